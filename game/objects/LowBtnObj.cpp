/*
 * Lays out five labelled buttons from a table and routes their triggers by index to the game, the
 * message popup or the play callback. Nothing responds until listen(true) attaches the handlers.
 * Sliding in and hiding act on the whole row, so the buttons keep their own positions.
 */
#include "game/objects/LowBtnObj.h"

#include "game/Game.h"
#include "game/Main.h"
#include "game/objects/LabelBtnObj.h"
#include "game/ui/PopMsg.h"
#include "runtime/anim/Scheduler.h"

namespace tolka {

namespace {

constexpr float REST_Y = 700;

struct ButtonLook {
    const char* name;
    const char* ko;
    const char* en;
    float x;
    float y;
    float width;
};

// Entries must stay in the order of the MODE to PLAY constants, because the same index picks the
// look, the button and the action. The play button is 70 high at y -10, so it stands out 10 above
// and 10 below the others, which are 50 high.
constexpr ButtonLook LOOKS[] = {
    {"modeBtn", "모드", "MODE", 12, 0, 80},      {"mailBtn", "우편", "MAIL", 100, 0, 80},
    {"inviteBtn", "초대", "INVITE", 188, 0, 80}, {"charBtn", "캐릭터", "CHARS", 276, 0, 80},
    {"playBtn", "시작", "PLAY", 364, -10, 104},
};

}  // namespace

LowBtnObj::LowBtnObj(Game& game, std::string modeKey, std::function<void()> onPlay)
    : _game(game), _modeKey(std::move(modeKey)), _onPlay(std::move(onPlay)) {
    setName("LowBtnObj");
    setY(REST_Y);
    for (int i = 0; i < COUNT; ++i) {
        const ButtonLook& look = LOOKS[i];
        _buttons[i] = add<LabelBtnObj>(look.width, i == PLAY ? 70 : 50, look.en,
                                       i == PLAY ? 0x3BA55C : 0xE8743B);
        _buttons[i]->setName(look.name);
        _buttons[i]->setPosition(look.x, look.y);
    }
}

void LowBtnObj::listen(bool on) {
    for (int i = 0; i < COUNT; ++i) {
        // Clearing first keeps a repeated listen(true) from making one tap act twice.
        _buttons[i]->removeEventListeners(rt::Event::TRIGGERED);
        if (on) {
            // The constructor gives every button its English label; the language is applied here,
            // each time listening starts.
            _buttons[i]->setLabel(Main::text(LOOKS[i].ko, LOOKS[i].en));
            _buttons[i]->addEventListener(rt::Event::TRIGGERED,
                                          [this, i](rt::Event&) { press(i); });
        }
    }
}

void LowBtnObj::press(int index) {
    switch (index) {
        case MODE:
            PopMsg::getInstance().init(_modeKey);
            break;
        case MAIL:
            _game.showPop("mail");
            break;
        case INVITE:
            _game.showPop("invite");
            break;
        case CHAR:
            // The shop and play take the row away, while the mode, mail and invite popups leave it
            // in place.
            hide();
            _game.showCharShop();
            break;
        default:
            hide();
            if (_onPlay) _onPlay();
            break;
    }
}

void LowBtnObj::show(bool animated) {
    setVisible(true);
    rt::Scheduler& scheduler = rt::Scheduler::shared();
    // A slide still running would go on changing y after the row is placed at rest.
    scheduler.removeTweens(this);
    if (!animated) {
        setY(REST_Y);
        return;
    }
    // Starts 100 below the resting height of 700 and eases up to it.
    setY(800);
    scheduler.tween(this, rt::seconds(0.3), rt::Easing::easeOutBack)->y(REST_Y);
}

void LowBtnObj::hide() {
    rt::Scheduler::shared().removeTweens(this);
    setVisible(false);
}

}  // namespace tolka
