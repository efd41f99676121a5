/*
 * Shows an invitation panel whose send button passes the work to FriendMgr and whose close button
 * asks Game to hide it. The children are built at the first init; each init then sets the
 * language's art and text and attaches fresh listeners, which hide takes off again.
 */
#include "game/ui/PopInvite.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/FriendMgr.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

PopInvite::PopInvite(Game& game) : _game(game) {
    setName("PopInvite");
}

void PopInvite::build() {
    if (_built) return;
    _built = true;
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    auto* bg = add<rt::Image>(atlas.texture("inviteBg0000"_game2));
    // The panel is centred on the origin, so its edges lie at plus and minus half its size. With a
    // width of 400, the text is 340 wide and starts at -170, which leaves 30 on either side.
    const float w = bg->width();
    const float h = bg->height();
    bg->setPosition(-w / 2, -h / 2);
    _title = add<rt::Image>(atlas.texture("inviteTitle0000"_game2));
    _title->setPosition(-_title->width() / 2, -h / 2 - 20);
    _text = add<rt::TextField>(w - 60, 80, "", "Verdana", 20, 0x8A1040, true);
    _text->setPosition(-(w - 60) / 2, -h / 2 + 56);
    _invite = add<rt::Button>(atlas.texture("inviteSendBtn0000"_game2));
    _invite->setName("inviteSendBtn");
    _invite->setPosition(-_invite->width() / 2, -h / 2 + 150);
    _close = add<rt::Button>(atlas.texture("closeBtn0000"_game2));
    _close->setName("inviteClose");
    _close->setPosition(-_close->width() / 2, h / 2 - _close->height() - 20);
}

void PopInvite::init(const std::any&) {
    build();
    const bool ko = Main::LANG == "ko";
    rt::TextureLibrary& atlas = Assets::getAtlas2();
    // Only textures are swapped here. The positions were worked out in build from the 0000 art and
    // are not computed again for the other language.
    _title->setTexture(atlas.texture(ko ? "inviteTitle0000"_game2 : "inviteTitle0001"_game2));
    _invite->setUpState(atlas.texture(ko ? "inviteSendBtn0000"_game2 : "inviteSendBtn0001"_game2));
    _close->setUpState(atlas.texture(ko ? "closeBtn0000"_game2 : "closeBtn0001"_game2));
    _text->setText(Main::text("친구를 초대하고 선물 받으세요!", "Invite a friend and get a gift!"));
    // Used here to drop the listeners of an earlier init; otherwise one press would send the
    // invitation twice. It must follow build, as it does nothing before the buttons exist.
    hide();
    _invite->addEventListener(rt::Event::TRIGGERED,
                              [](rt::Event&) { FriendMgr::getInstance().sendInviteMsg(); });
    _close->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { _game.hidePop("invite"); });
    setVisible(true);
}

// Takes off the listeners but leaves the visible flag alone.
void PopInvite::hide() {
    if (!_built) return;
    _invite->removeEventListeners(rt::Event::TRIGGERED);
    _close->removeEventListeners(rt::Event::TRIGGERED);
}

}  // namespace tolka
