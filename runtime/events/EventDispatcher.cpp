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
    listeners_.push_back({id, type, useCapture, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(listeners_, [&type](const Entry& e) { return e.type == type; });
}

void EventDispatcher::removeAllEventListeners() {
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&type](const Entry& e) { return e.type == type; });
}

bool EventDispatcher::invoke(Event& event, EventPhase phase) {
    bool wantCapture = phase == EventPhase::Capturing;
    // Snapshot the ids so that listeners added during the dispatch wait for the next one and
    // removed ones are skipped.
    std::vector<ListenerId> ids;
    for (const Entry& e : listeners_)
        if (e.type == event.type() && (phase == EventPhase::AtTarget || e.capture == wantCapture))
            ids.push_back(e.id);
    if (ids.empty()) return true;
    std::shared_ptr<bool> alive = alive_;
    event.currentTarget_ = this;
    event.phase_ = phase;
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        std::shared_ptr<Listener> fn = it->fn;  // survives removal of itself
        (*fn)(event);
        if (!*alive) return false;
        if (event.stoppedNow_) break;
    }
    return true;
}

void EventDispatcher::dispatchEvent(Event& event) {
    event.target_ = this;
    event.stopped_ = event.stoppedNow_ = false;
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) chain.push_back(p);
    // Liveness of every object on the path, so a listener may destroy any of them.
    std::vector<std::shared_ptr<bool>> alive;
    alive.reserve(chain.size());
    for (EventDispatcher* p : chain) alive.push_back(p->alive_);

    for (std::size_t i = chain.size(); i-- > 0 && !event.stopped_;)
        if (*alive[i] && chain[i]->hasEventListener(event.type()))
            chain[i]->invoke(event, EventPhase::Capturing);
    if (event.stopped_) return;
    std::shared_ptr<bool> self = alive_;
    if (!invoke(event, EventPhase::AtTarget) || !*self) return;
    if (!event.bubbles()) return;
    for (std::size_t i = 0; i < chain.size() && !event.stopped_; ++i)
        if (*alive[i] && chain[i]->hasEventListener(event.type()))
            chain[i]->invoke(event, EventPhase::Bubbling);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
    Event e(type, bubbles);
    dispatchEvent(e);
}

}  // namespace rt
