/*
 * Tracks each finger in active_ from began to ended and sends its events to the target hit at the
 * start, even when the finger moves elsewhere. Each entry pairs the plain target pointer with its
 * alive token, which dispatch checks before using the pointer. Listeners can call back into this
 * class, so the map is brought up to date before events go out.
 */
#include "runtime/input/TouchProcessor.h"

#include "runtime/app/Runtime.h"
#include "runtime/app/Stage.h"
#include "runtime/input/TouchEvent.h"

namespace rt {

TouchProcessor::TouchProcessor(Stage& stage) : stage_(stage) {}

void TouchProcessor::dispatch(Active& a) {
    if (!a.touch.target || !*a.targetAlive) return;
    TouchEvent e(TouchEvent::TOUCH, {a.touch});
    a.touch.target->dispatchEvent(e);
}

void TouchProcessor::began(int id, float x, float y) {
    if (active_.count(id)) ended(id, x, y);  // a lost "up": finish the old touch first
    Touch t;
    t.id = id;
    t.phase = TouchPhase::Began;
    t.globalX = t.previousGlobalX = t.startX = x;
    t.globalY = t.previousGlobalY = t.startY = y;
    t.timestamp = stage_.runtime().clock().now();
    t.target = stage_.hitTestStage({x, y});
    if (!t.target) return;
    // dispatch reads nothing from a once listeners run, so a listener may end this touch and erase
    // the entry.
    Active& a = active_[id] = {t, t.target->aliveToken()};
    dispatch(a);
}

void TouchProcessor::moved(int id, float x, float y) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Touch& t = it->second.touch;
    if (t.globalX == x && t.globalY == y) return;
    t.previousGlobalX = t.globalX;
    t.previousGlobalY = t.globalY;
    t.globalX = x;
    t.globalY = y;
    t.phase = TouchPhase::Moved;
    t.timestamp = stage_.runtime().clock().now();
    Active copy = it->second;  // listeners may start or end touches
    dispatch(copy);
}

void TouchProcessor::ended(int id, float x, float y) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    Active a = it->second;
    // Erased before dispatch, so a listener that calls ended or cancelAll does not end this touch
    // twice.
    active_.erase(it);
    a.touch.previousGlobalX = a.touch.globalX;
    a.touch.previousGlobalY = a.touch.globalY;
    a.touch.globalX = x;
    a.touch.globalY = y;
    a.touch.phase = TouchPhase::Ended;
    a.touch.timestamp = stage_.runtime().clock().now();
    dispatch(a);
    // Listeners of the ended touch may have destroyed the target, so the pointer must not be used
    // for a tap then.
    if (!*a.targetAlive) return;
    // A tap only when the finger is lifted over the node it went down on.
    if (stage_.hitTestStage({x, y}) == a.touch.target) {
        TouchEvent tap(TouchEvent::TAP, {a.touch});
        a.touch.target->dispatchEvent(tap);
    }
}

void TouchProcessor::cancelAll() {
    std::map<int, Active> all;
    // Emptying active_ first lets listeners begin new touches without disturbing the loop.
    all.swap(active_);
    for (auto& [id, a] : all) {
        a.touch.phase = TouchPhase::Ended;
        a.touch.previousGlobalX = a.touch.globalX;
        a.touch.previousGlobalY = a.touch.globalY;
        dispatch(a);
    }
}

}  // namespace rt
