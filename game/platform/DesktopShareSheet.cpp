/*
 * Shares a text on a computer that has no share sheet, by saving it, copying it and telling the
 * player about it in a dialog.
 */
#include "game/platform/DesktopShareSheet.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/Stage.h"
#include "runtime/ui/AlertDialog.h"

namespace tolka {

void DesktopShareSheet::share(rt::Stage& stage, const std::string& title,
                              const std::string& subject, const std::string& content, bool korean) {
    // The file is written before the copy is tried, since the note for a failed copy sends the
    // player to it. It holds subject and content, while the clipboard gets the content alone.
    stage.runtime().storage().writeBytes(SHARED_FILE, subject + "\n" + content + "\n");
    // What a messenger would receive from the phone's sheet is the message itself.
    const bool copied = stage.runtime().clipboard().setText(content);
    const char* note = copied
                           ? (korean ? "초대 메시지를 클립보드에 복사했어요. 붙여 넣어 보내 주세요."
                                     : "The invitation was copied to the clipboard: paste it "
                                       "into a message.")
                           : (korean ? "클립보드에 복사하지 못했어요. 메시지는 shared.txt에 "
                                       "저장했어요."
                                     : "The invitation could not be copied to the clipboard; "
                                       "it was saved in shared.txt.");
    // The dialog repeats the whole message above the note, so the player can read what is being
    // shared.
    rt::AlertDialog::show(stage, title, subject + "\n\n" + content + "\n\n" + note,
                          korean ? "확인" : "OK", "", nullptr);
}

}  // namespace tolka
