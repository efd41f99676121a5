/*
 * Gives the shop's inner popups their shared opening and closing: open and close tween the
 * backdrop and panel, and _closing marks the time between the start of a close and its end.
 */
#include "game/ui/PopCharShopLayer.h"

#include "game/Main.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Quad.h"

namespace tolka {

PopCharShopLayer::PopCharShopLayer() {
    _backdrop = add<rt::Quad>(480, 800, 0x000000);
    _backdrop->setName("charLayerBackdrop");
    _panel = add<rt::Sprite>();
    _panel->setPosition(240, 400);
    setVisible(false);
}

void PopCharShopLayer::open() {
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    // Reopening during a close removes the tween whose completion would have cleared this flag.
    _closing = false;
    setVisible(true);
    scheduler.removeTweens(_backdrop);
    scheduler.removeTweens(_panel);
    _backdrop->setAlpha(0);
    _panel->setScale(0.3f);
    scheduler.tween(_backdrop, rt::seconds(OPEN_TIME))->fadeTo(BACKDROP_ALPHA);
    scheduler.tween(_panel, rt::seconds(OPEN_TIME), rt::Easing::easeOutBack)->scaleTo(1);
}

void PopCharShopLayer::close() {
    if (!isOpen()) return;
    // Set before onClose, so isOpen() is already false there and a second close returns early.
    _closing = true;
    onClose();
    rt::Scheduler& scheduler = Main::runtime().scheduler();
    scheduler.removeTweens(_backdrop);
    scheduler.removeTweens(_panel);
    scheduler.tween(_backdrop, rt::seconds(OPEN_TIME))->fadeTo(0);
    scheduler.tween(_panel, rt::seconds(OPEN_TIME), rt::Easing::easeInBack)
        ->scaleTo(0.3f)
        .onComplete([this] {
            _closing = false;
            setVisible(false);
        });
}

}  // namespace tolka
