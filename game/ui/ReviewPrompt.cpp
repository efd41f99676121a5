/*
 * Asks the player now and then for a rating, and remembers an agreement through a marker file that
 * offer checks before it opens the dialog again. A refusal writes nothing, so the question may
 * return.
 */
#include "game/ui/ReviewPrompt.h"

#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "runtime/app/Application.h"
#include "runtime/storage/Storage.h"
#include "runtime/system/Random.h"
#include "runtime/ui/AlertDialog.h"

namespace tolka {

bool ReviewPrompt::offer(int level) {
    if (level < MIN_LEVEL) return false;
    // The draw comes before the file check, so storage is asked only when the prompt would
    // otherwise open.
    if (Main::runtime().random().next() >= CHANCE) return false;
    if (Main::runtime().storage().exists(MARKER_FILE)) return false;
    open();
    return true;
}

void ReviewPrompt::open() {
    if (Main::LANG == "ko") {
        rt::AlertDialog::show(Main::current().application().stage(), "평가하기",
                              "게임을 재미있게 하셨으면 좋은 평가(★5) 주시고 가세요~", "네",
                              "아니오", [](int choice) {
                                  // The choice is the index of the button: agreeing is 0 here but
                                  // 1 in the English dialog, whose buttons are reversed.
                                  if (choice == 0) rate();
                              });
    } else {
        // The English prompt puts the refusal first.
        rt::AlertDialog::show(Main::current().application().stage(), "Rate & review",
                              "Did you have fun games? Rate please~(★5)", "NO", "YES",
                              [](int choice) {
                                  if (choice == 1) rate();
                              });
    }
}

void ReviewPrompt::rate() {
    rt::Storage& storage = Main::runtime().storage();
    // Written before the store page is opened, so the agreement is recorded whatever happens
    // there.
    if (!storage.exists(MARKER_FILE)) storage.writeInt(MARKER_FILE, 1);
    ConnectMgr::getInstance().linkMarket();
}

}  // namespace tolka
