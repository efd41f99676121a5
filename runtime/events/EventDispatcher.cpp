#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

namespace {
EventDispatcher::ListenerId nextListenerId = 1;
}

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() {
    *alive_ = false;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type,
                                                              Listener listener, bool useCapture) {
    ListenerId id = nextListenerId++;
    shapeChanged();
    listeners_.push_back({id, type, useCapture, std::make_shared<Listener>(std::move(listener))});
    return id;
}

// During a dispatch entries are only cleared, so the running index loop stays valid; they are
// dropped once the outermost dispatch on this object ends.
void EventDispatcher::removeEventListener(ListenerId id) {
    for (Entry& e : listeners_)
        if (e.id == id) e.fn = nullptr;
    shapeChanged();
    compact();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (Entry& e : listeners_)
        if (e.type == type) e.fn = nullptr;
    shapeChanged();
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (Entry& e : listeners_) e.fn = nullptr;
    shapeChanged();
    compact();
}

void EventDispatcher::compact() {
    if (dispatching_ == 0) std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&type](const Entry& e) { return e.fn && e.type == type; });
}

bool EventDispatcher::invoke(Event& event, EventPhase phase) {
    bool wantCapture = phase == EventPhase::Capturing;
    std::shared_ptr<bool> alive = alive_;
    event.currentTarget_ = this;
    event.phase_ = phase;
    ++dispatching_;
    // Listeners added meanwhile lie beyond n and wait for the next dispatch.
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = listeners_[i];
        if (!e.fn || e.type != event.type()) continue;
        if (phase != EventPhase::AtTarget && e.capture != wantCapture) continue;
        std::shared_ptr<Listener> fn = e.fn;  // survives removal of itself
        (*fn)(event);
        if (!*alive) return false;
        if (event.stoppedNow_) break;
    }
    --dispatching_;
    compact();
    return true;
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    // The path is walked afresh from the target each time: an ancestor can only be destroyed
    // together with the target (parents own children), and the target's liveness is checked.
    std::shared_ptr<bool> self = alive_;
    int depth = 0;
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) ++depth;
    for (int level = depth; level >= 1 && !event.stopped_; --level) {
        EventDispatcher* p = this;
        for (int i = 0; i < level && p; ++i) p = p->bubbleParent();
        if (p && p->hasEventListener(event.type()) && !p->invoke(event, EventPhase::Capturing))
            return;
        if (!*self) return;
    }
    if (event.stopped_) return;
    if (!invoke(event, EventPhase::AtTarget) || !event.bubbles()) return;
    for (EventDispatcher* p = bubbleParent(); p && !event.stopped_; p = p->bubbleParent()) {
        if (p->hasEventListener(event.type()) && !p->invoke(event, EventPhase::Bubbling)) return;
        if (!*self) return;
    }
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace rt
