/*
 * Shows the attendance card, whose parts are drawn once and refilled at each opening. init takes
 * the day count from ConnectMgr, shows the stamps up to today and schedules today's; that delayed
 * call starts the stamp's growth and lets OK answer. A press on OK closes the card through Game
 * and moves on to the next popup. init and hide both raise a serial number, by which a delayed
 * call from an earlier opening knows that it is out of date.
 */
#include "game/ui/PopAttend.h"

#include <cstdio>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/net/ConnectMgr.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"

namespace tolka {

namespace {

constexpr int COLUMNS = 4;
constexpr float CELL_STEP = 90;

// Pads the frame number to four digits, so frame 3 adds "0003" to the base name.
std::string frameName(const std::string& base, int frame) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", frame);
    return base + digits;
}

}  // namespace

PopAttend::PopAttend(Game& game) : _game(game) {
    setName("PopAttend");
}

void PopAttend::drawScreen() {
    if (!_drawn) {
        _drawn = true;
        rt::TextureLibrary& atlas = Assets::getAtlas2();
        auto* bg = add<rt::Image>(atlas.texture("attendBg0000"_game2));
        const float w = bg->width();
        const float h = bg->height();
        bg->setPosition(-w / 2, -h / 2);
        _title = add<rt::TextField>(w - 40, 44, "", "Verdana", 22, 0x1E5E2A, true);
        _title->setName("attendTitle");
        _title->setPosition(-(w - 40) / 2, -h / 2 + 26);
        // The last column's gap of 10 is left out to centre the grid: (4 * 90 - 10) / 2 puts its
        // left edge at -175.
        const float gridX = -(COLUMNS * CELL_STEP - 10) / 2;
        for (int i = 0; i < STAMPS; ++i) {
            const float x = gridX + (i % COLUMNS) * CELL_STEP;
            const float y = -h / 2 + 80 + (i / COLUMNS) * CELL_STEP;
            _cells[i] = add<rt::Image>(atlas.texture(frameName("attendCell"_game2, i)));
            _cells[i]->setPosition(x, y);
            _stamps[i] = add<rt::Image>(atlas.texture("attendStamp0000"_game2));
            _stamps[i]->setName("attendStamp" + std::to_string(i));
            // The pivot is the stamp's middle, so that it shrinks into place around its own
            // centre; the 40 added below is half of a cell's 80 (step 90 less the gap of 10).
            _stamps[i]->setPivot(_stamps[i]->width() / 2, _stamps[i]->height() / 2);
            _stamps[i]->setPosition(x + 40, y + 40);
            _stamps[i]->setTouchable(false);
        }
        _note = add<rt::TextField>(w - 50, 100, "", "Verdana", 16, 0x2A4A2A);
        _note->setName("attendNote");
        _note->setPosition(-(w - 50) / 2, -h / 2 + 80 + 3 * CELL_STEP + 6);
        _ok = add<rt::Button>(atlas.texture("okBtn0000"_game2));
        _ok->setName("attendOk");
        _ok->setPosition(-_ok->width() / 2, h / 2 - _ok->height() - 22);
        _ok->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { pressOk(); });
    }
    // Stands outside the drawn check, so a call that finds the card already drawn still reports.
    _game.makeScreenHandler(this);
}

void PopAttend::init(const std::any&) {
    if (!_drawn) drawScreen();
    ConnectMgr& connect = ConnectMgr::getInstance();
    // Turns the count into a stamp index: a count of 3 gives 2, so stamps 0 and 1 show at once and
    // stamp 2 comes in later. A count of 0 gives -1 and shows none.
    const int today = connect.getAttend() - 1;
    connect.setAttend(0);
    const bool ko = Main::LANG == "ko";
    _title->setText(Main::text("매일매일 출석해 선물을 받으세요!", "Please do daily attendance!"));
    _note->setText(
        Main::text("매일 찾아오면 선물을 줄께~\n\n연속 출석을 하면 더 좋은\n선물을 받을 수 있어~",
                   "If you do continuous attendance, you can receive more good gift."));
    _ok->setUpState(Assets::getAtlas2().texture(ko ? "okBtn0000"_game2 : "okBtn0001"_game2));
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    const unsigned serial = ++_serial;
    _okActive = false;
    for (int i = 0; i < STAMPS; ++i) {
        rt::Image* stamp = _stamps[i];
        stamp->setTexture(
            Assets::getAtlas2().texture(ko ? "attendStamp0000"_game2 : "attendStamp0001"_game2));
        // A tween left from an earlier opening would go on changing the scale and alpha that are
        // reset next.
        scheduler.removeTweens(stamp);
        stamp->setScale(1);
        stamp->setAlpha(1);
        stamp->setVisible(i <= today);
        if (i != today) continue;
        stamp->setAlpha(0);
        scheduler.delayCall(rt::seconds(STAMP_DELAY), [this, stamp, serial] {
            // Skips the growth if the card was hidden or opened again during the delay.
            if (serial != _serial || !visible()) return;
            stamp->setScale(STAMP_START_SCALE);
            Main::runtime()
                .scheduler()
                .tween(stamp, rt::seconds(STAMP_TIME), rt::Easing::easeOutBounce)
                ->scaleTo(1)
                .fadeTo(1);
            // OK answers from the start of the growth, without waiting for its end.
            activateOk();
        });
    }
    // Past the tenth day every stamp is an earlier one (and without a count there is none):
    // nothing grows in, so OK answers at once.
    if (today < 0 || today >= STAMPS) activateOk();
    setVisible(true);
}

void PopAttend::activateOk() {
    _okActive = true;
}

void PopAttend::pressOk() {
    if (!_okActive || !visible()) return;
    // Cleared before the closing starts, so a second press cannot close the card or call
    // initPrePopup again.
    _okActive = false;
    _game.hidePop("attend");
    _game.initPrePopup();
}

void PopAttend::hide() {
    _okActive = false;
    ++_serial;
}

}  // namespace tolka
