/*
 * Plays a make-believe video: the constructor builds the scene, notes the start time and schedules
 * the end, and each frame animate() derives the picture from the clock alone. Because positions
 * come from progress() and not from per-frame steps, a slow frame rate skips pictures but does not
 * lengthen the video. The scheduled end and the close button both lead to finish(), which reports
 * the result once.
 */
#include "game/platform/VideoAdPage.h"

#include <algorithm>
#include <cmath>

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/platform/PromotedGames.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/textures/TextureLibrary.h"

namespace tolka {

namespace {

constexpr int FRUITS = 7;
// With the scene at y 120 on an 800 high stage, 560 leaves equal bands of 120 above and below.
constexpr float SCENE_H = 560;
constexpr float BAR_X = 40, BAR_Y = 744, BAR_W = 400, BAR_H = 16;

}  // namespace

VideoAdPage::VideoAdPage(int game, std::function<void(bool)> onEnd) : _onEnd(std::move(onEnd)) {
    setName("VideoAdPage");
    const bool ko = Main::LANG == "ko";
    // Letterboxed like a film: black bands above and below the picture.
    add<rt::Quad>(480, 800, 0x000000)->setName("videoBg");
    _scene = add<rt::Sprite>();
    _scene->setPosition(0, 120);
    _scene->setTouchable(false);
    // Fruits travel from y -60 to 620, beyond both edges of the scene; the clip keeps them off the
    // black bands.
    _scene->setClipRect(rt::Rect{0, 0, 480, SCENE_H});
    auto* backdrop = _scene->addChild(Assets::create(adFrame("adPageBg"_bitmap, game)));
    backdrop->setHeight(SCENE_H);
    rt::TextureLibrary& play = Assets::getAtlas();
    for (int i = 0; i < FRUITS; ++i) {
        // Steps of 3 modulo 10 give seven different pictures: game 0 shows 0, 3, 6, 9, 2, 5, 8.
        auto* fruit =
            _scene->add<rt::Image>(play.texture(adFrame("blockObj"_game1, (i * 3 + game) % 10)));
        // The pivot is taken before scaling, from the unscaled size, so the fruit spins about its
        // middle.
        fruit->setPivot(fruit->width() / 2, fruit->height() / 2);
        fruit->setScale(0.55f);
        _fruits.push_back(fruit);
    }
    _icon = _scene->addChild(Assets::create(adFrame("adPageIcon"_bitmap, game)));
    _icon->setPivot(_icon->width() / 2, _icon->height() / 2);
    _icon->setPosition(240, 240);
    auto* title = _scene->addChild(Assets::create(adTitleFrame(game, ko)));
    title->setPosition(240 - title->width() / 2, 420);

    auto* caption = add<rt::TextField>(300, 40, Main::text("동영상 광고", "Video ad"), "Verdana",
                                       18, 0xFFFFFF, true);
    caption->setHAlign(rt::HAlign::Left);
    caption->setPosition(24, 40);
    add<rt::Quad>(BAR_W, BAR_H, 0x3A3A4A)->setPosition(BAR_X, BAR_Y);
    _bar = addChild(Assets::create("adVideoBar"_bitmap));
    _bar->setPosition(BAR_X, BAR_Y);
    _timeTxt = add<rt::TextField>(120, 30, "", "Verdana", 16, 0xFFFFFF, true);
    _timeTxt->setHAlign(rt::HAlign::Right);
    _timeTxt->setPosition(BAR_X + BAR_W - 120, BAR_Y - 34);
    _closeBtn = add<rt::Button>(Assets::getTexture("adClose"_bitmap));
    _closeBtn->setName("videoClose");
    _closeBtn->setPosition(410, 30);
    _closeBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) { close(); });

    _startedAt = Main::runtime().clock().now();
    _endCall = Main::runtime().scheduler().delayCall(rt::seconds(LENGTH), [this] {
        // The call is already running, so its id is dropped first and finish() has nothing to
        // cancel.
        _endCall = 0;
        finish(true);
    });
    addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { animate(); });
    // Lays out the first picture now, before a frame event arrives.
    animate();
}

VideoAdPage::~VideoAdPage() {
    // The pending call captures this and must not outlive the page. Destruction does not report
    // through _onEnd.
    if (_endCall) Main::runtime().scheduler().cancelCall(_endCall);
}

double VideoAdPage::progress() const {
    const double played = static_cast<double>(Main::runtime().clock().now() - _startedAt);
    return std::clamp(played / rt::seconds(LENGTH), 0.0, 1.0);
}

void VideoAdPage::animate() {
    const double p = progress();
    const double t = p * LENGTH;
    // Fruits fall through the picture in turn, each on its own column and spin.
    for (int i = 0; i < FRUITS; ++i) {
        // A fall takes 1 / 0.55, about 1.8 seconds, and fruit i starts i/7 of a fall ahead. At t =
        // 0 fruit 3 has phase 0.43 and stands near y 231.
        const double phase = std::fmod(t * 0.55 + i / static_cast<double>(FRUITS), 1.0);
        // Columns are 67 apart and wrap at 380: fruit 5 is at x 385, fruit 6 at 50 + 22 = 72.
        _fruits[i]->setPosition(static_cast<float>(50 + (i * 67) % 380),
                                static_cast<float>(-60 + phase * 680));
        _fruits[i]->setRotation(static_cast<float>(t * (i % 2 ? 1.4 : -1.1)));
    }
    _icon->setScale(static_cast<float>(0.9 + 0.12 * std::fabs(std::sin(t * 2.4))));
    _bar->setWidth(std::max(1.0f, static_cast<float>(BAR_W * p)));
    // Rounded up, so the text starts at 0:06 and reaches 0:00 only at the very end.
    const int left = static_cast<int>(std::ceil(LENGTH * (1 - p)));
    const std::string seconds = std::to_string(left % 60);
    _timeTxt->setText(std::to_string(left / 60) + (seconds.size() < 2 ? ":0" : ":") + seconds);
}

void VideoAdPage::close() {
    finish(false);
}

void VideoAdPage::finish(bool shownToEnd) {
    if (_ended) return;
    // Set before the callback, so a close() made from inside it returns at once.
    _ended = true;
    if (_endCall) Main::runtime().scheduler().cancelCall(_endCall);
    _endCall = 0;
    setVisible(false);
    if (_onEnd) _onEnd(shownToEnd);
}

}  // namespace tolka
