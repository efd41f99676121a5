/*
 * Runs the quit question together with a medium ad and a row of promotion icons. AdMgr's events
 * drive it: one toggles the popup through init and close, the other hands over the promotion list,
 * which loadIcon turns into hidden slots that load in the background. Each opening lays everything
 * out for the current size, shuffles the slots and shows the first few. Retry timers and tap
 * handlers hold references to the slots, so the slots stay on the heap and pending timers are
 * cancelled before the slots are freed.
 */
#include "game/ui/PopExit.h"

#include "game/ArtNames.h"
#include "game/Assets.h"
#include "game/Main.h"
#include "game/events/AdEvent.h"
#include "game/manager/AdMgr.h"
#include "game/manager/HouseClickLog.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/platform/BannerAdExtension.h"
#include "game/util/ImageLoader.h"
#include "game/util/ZadUtil.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/json/JsonRead.h"
#include "runtime/textures/TextureLibrary.h"

namespace tolka {

namespace {

constexpr float BACKDROP_W = 3000;
constexpr float BACKDROP_H = 2000;
// Above the middle in portrait, below it in landscape.
constexpr float PORTRAIT_ICON_Y = -190;
constexpr float LANDSCAPE_ICON_Y = 150;

rt::Scheduler& scheduler() {
    return Main::runtime().scheduler();
}

// Puts the picture's middle on the parent's origin: one of 400 by 300 goes to (-200, -150). The
// parent owns the child; the pointer returned is for later use.
rt::Image* centredPicture(rt::Sprite& parent, const std::string& name) {
    rt::Image* picture = parent.addChild(Assets::create(name));
    picture->setPosition(-picture->width() / 2, -picture->height() / 2);
    return picture;
}

}  // namespace

PopExit::PopExit(std::function<void()> onQuit) : _onQuit(std::move(onQuit)) {
    setName("PopExit");
    // Far larger than any screen, so it covers everything from the centre.
    auto* backdrop = add<rt::Quad>(BACKDROP_W, BACKDROP_H, 0x000000);
    backdrop->setPosition(-BACKDROP_W / 2, -BACKDROP_H / 2);
    backdrop->setAlpha(0.7f);
    backdrop->setName("exitBackdrop");
    _portraitBg = centredPicture(*this, "exitBg0005"_bitmap);
    _landscapeBg = centredPicture(*this, "exitBg0006"_bitmap);
    _msgTxt = add<rt::TextField>(400, 50, "", "Verdana", 22, 0x3A2A1A, true);
    _msgTxt->setName("exitMsg");
    _msgTxt->setTouchable(false);
    _iconLayer = add<rt::Sprite>();
    _okBtn = add<rt::Button>(Assets::getTexture("exitOk0001"_bitmap));
    _okBtn->setName("exitOk");
    _cancelBtn = add<rt::Button>(Assets::getTexture("exitCancel0001"_bitmap));
    _cancelBtn->setName("exitCancel");
    setVisible(false);
    rt::EventDispatcher& ads = AdMgr::getInstance().events();
    // These two listeners live as long as the popup, even while it is hidden, because the toggle
    // event is what opens it. Their ids are kept for removal in the destructor.
    _toggleListener = ads.addEventListener(AdEvent::EXIT_TOGGLED, [this](rt::Event&) { init(); });
    _promotionsListener = ads.on<AdEvent>(AdEvent::EXIT_PROMOTIONS, [this](AdEvent& event) {
        loadIcon(event.promotions());
    });
}

// The listeners capture this and sit on AdMgr's dispatcher, which outlives the popup's own
// children, so they must be taken off by id. Clearing the icons also cancels retry calls that
// would otherwise run on a destroyed popup.
PopExit::~PopExit() {
    rt::EventDispatcher& ads = AdMgr::getInstance().events();
    ads.removeEventListener(_toggleListener);
    ads.removeEventListener(_promotionsListener);
    clearIcons();
}

void PopExit::setScreenSize(float width, float height) {
    _width = width;
    _height = height;
}

// Old listeners are removed in both cases, so turning listening on twice still leaves one handler
// per button.
void PopExit::listen(bool on) {
    _okBtn->removeEventListeners(rt::Event::TRIGGERED);
    _cancelBtn->removeEventListeners(rt::Event::TRIGGERED);
    if (!on) return;
    _okBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        // Calling an empty std::function throws, hence the test.
        if (_onQuit) _onQuit();
    });
    _cancelBtn->addEventListener(rt::Event::TRIGGERED, [this](rt::Event&) {
        SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
        close();
    });
}

void PopExit::layout() {
    const bool upright = portrait();
    // The shorter side is mapped to 480 units: a 720 by 1280 screen and a 1280 by 720 one both
    // give a scale of 1.5. The positions below are in those units, measured from the centre.
    setScale(upright ? _width / 480 : _height / 480);
    _portraitBg->setVisible(upright);
    _landscapeBg->setVisible(!upright);
    const float buttonW = _okBtn->width();
    const float buttonH = _okBtn->height();
    if (upright) {
        // Question on top, icons above the middle, the ad in the middle, buttons below.
        _msgTxt->setPosition(-200, -284);
        _okBtn->setPosition(-buttonW - 14, 176);
        _cancelBtn->setPosition(14, 176);
    } else {
        // The ad takes the top: the question goes under it, the buttons at the sides.
        _msgTxt->setPosition(-200, 34);
        _okBtn->setPosition(-290, -buttonH / 2);
        _cancelBtn->setPosition(290 - buttonW, -buttonH / 2);
    }
    // Shuffling at each opening gives every slot a chance at the visible places when there are
    // more than four. The unique_ptrs change places but the slots themselves do not move, so
    // references held by handlers and timers stay valid.
    ZadUtil::shuffle(_icons, Main::runtime().random());
    const float rowY = upright ? PORTRAIT_ICON_Y : LANDSCAPE_ICON_Y;
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        rt::Sprite* holder = _icons[i]->holder;
        const bool shown = i < SHOWN_ICONS;
        holder->setVisible(shown);
        const float size = ICON_SIZE * ICON_SCALE;
        // Subtracting 1.5 centres four icons on the origin: their middles fall at -159, -53, 53
        // and 159. A scaled icon is 90 wide, so the left edges are 45 less, from -204 to 114.
        // Slots past the fourth get a position too but stay hidden.
        holder->setPosition((static_cast<float>(i) - 1.5f) * ICON_PITCH - size / 2,
                            rowY - size / 2);
    }
}

void PopExit::init() {
    // The same call serves as a toggle, so a second back key press closes the popup just as Cancel
    // does, though without the click sound.
    if (visible()) {
        close();
        return;
    }
    layout();
    if (portrait()) {
        AdMgr::getInstance().showMediumAd(true, BannerAdExtension::MIDDLE_CENTER, 0);
    } else {
        AdMgr::getInstance().showMediumAd(true, BannerAdExtension::TOP_CENTER, 5);
    }
    // The language is read at each opening, so the textures and question follow a change made
    // since the last one.
    const bool ko = Main::LANG == "ko";
    _okBtn->setUpState(Assets::getTexture(ko ? "exitOk0001"_bitmap : "exitOk0002"_bitmap));
    _cancelBtn->setUpState(
        Assets::getTexture(ko ? "exitCancel0001"_bitmap : "exitCancel0002"_bitmap));
    _msgTxt->setText(ko ? "게임을 종료하시겠습니까?" : "Do you want to quit the game?");
    // The popup works without a Main; until setMain is called, nothing below is blocked.
    if (_main) _main->touchableGame(false);
    listen(true);
    setVisible(true);
    SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
}

// Undoes what init switched on: button listeners, the ad and the touch block on the game. The
// icons are kept, loaded or loading, for the next opening.
void PopExit::close() {
    listen(false);
    AdMgr::getInstance().showMediumAd(false);
    if (_main) _main->touchableGame(true);
    setVisible(false);
}

// ---------------------------------------------------------------- promotion icons

void PopExit::clearIcons() {
    for (const auto& slot : _icons) {
        // The delayed call holds a reference to the slot, so it must be cancelled before the slot
        // is freed. An id of 0 means that none is pending.
        if (slot->retryCall) scheduler().cancelCall(slot->retryCall);
        (void)slot->holder->removeFromParent();
    }
    _icons.clear();
}

// A new list replaces the old one entirely. Anything other than an array leaves the popup without
// icons.
void PopExit::loadIcon(const nlohmann::json& promotions) {
    clearIcons();
    if (!promotions.is_array()) return;
    const std::size_t count = std::min<std::size_t>(promotions.size(), MAX_ICONS);
    for (std::size_t i = 0; i < count; ++i) {
        const nlohmann::json& record = promotions[i];
        auto slot = std::make_unique<IconSlot>();
        // A record that is not an object still takes a slot, with its three texts left empty.
        if (record.is_object()) {
            slot->thumbnail = rt::stringOf(record, "thumbnail");
            slot->code = rt::stringOf(record, "code");
            slot->link = rt::stringOf(record, "url");
        }
        slot->holder = _iconLayer->add<rt::Sprite>();
        slot->holder->setName("exitIcon" + std::to_string(i));
        slot->holder->setScale(ICON_SCALE);
        // Only layout makes holders visible, so a list that arrives while the popup is open shows
        // its icons from the next opening.
        slot->holder->setVisible(false);
        // A clear square keeps the slot's place and takes its taps until the picture comes.
        auto* area = slot->holder->add<rt::Quad>(ICON_SIZE, ICON_SIZE, 0xFFFFFF);
        area->setAlpha(0);
        slot->image = slot->holder->add<rt::Image>(rt::TextureLibrary::placeholder());
        slot->image->setWidth(ICON_SIZE);
        slot->image->setHeight(ICON_SIZE);
        slot->image->setVisible(false);
        // The reference is to the slot on the heap, which stays put when the unique_ptr moves into
        // the vector. Capturing the local pointer by reference would leave the handler with a
        // dangling one.
        IconSlot& ref = *slot;
        slot->holder->on<rt::TouchEvent>(rt::TouchEvent::TAP,
                                         [this, &ref](rt::TouchEvent&) { onIconTap(ref); });
        _icons.push_back(std::move(slot));
        load(ref);
    }
}

void PopExit::load(IconSlot& slot) {
    // Assigning the new loader destroys the one before it, if this is a retry.
    slot.loader = std::make_unique<ImageLoader>(
        ConnectMgr::getInstance().webHost() + slot.thumbnail, slot.image);
    slot.loader->onDone([this, &slot](bool loaded) { onLoaded(slot, loaded); });
}

void PopExit::onLoaded(IconSlot& slot, bool loaded) {
    if (loaded) {
        slot.loaded = true;
        slot.image->setVisible(true);
        return;
    }
    // The first try is not counted, so a picture is requested at most six times: once, then five
    // retries, each 3 seconds after a failure. After that the slot keeps its clear square and can
    // still be tapped.
    if (slot.retries >= MAX_RETRIES) return;
    ++slot.retries;
    slot.retryCall = scheduler().delayCall(rt::seconds(RETRY_DELAY), [this, &slot] {
        // The call has now run, so its id is cleared to keep clearIcons from cancelling it later.
        slot.retryCall = 0;
        load(slot);
    });
}

void PopExit::onIconTap(const IconSlot& slot) {
    // Taps count only while the popup is open and the slot is among those shown. Whether the
    // picture has loaded is not asked.
    if (!visible() || !slot.holder->visible()) return;
    HouseClickLog::send(slot.code, "icon");
    ConnectMgr::getInstance().linkTo(slot.link);
}

}  // namespace tolka
