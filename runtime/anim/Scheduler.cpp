#include "runtime/anim/Scheduler.h"

#include <algorithm>

#include "runtime/anim/Timer.h"

namespace rt {

namespace {
// A tween still to run: not removed, and its target not destroyed.
bool live(const TweenPtr& t) {
    return t && !t->targetGone();
}
}  // namespace

TweenPtr Scheduler::add(TweenPtr tween) {
    if (tween && std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end())
        tweens_.push_back(tween);
    return tween;
}

TweenPtr Scheduler::tween(DisplayObject* target, Millis durationMs, EaseFn ease) {
    return add(std::make_shared<Tween>(target, durationMs, ease));
}

// Removal only clears the slot; the running step skips it and compact() drops it afterwards.
void Scheduler::remove(const TweenPtr& tween) {
    for (TweenPtr& t : tweens_)
        if (t == tween) t = nullptr;
}

void Scheduler::removeTweens(const DisplayObject* target) {
    if (!target) return;
    for (TweenPtr& t : tweens_)
        if (t && t->target() == target) t = nullptr;
}

bool Scheduler::containsTweens(const DisplayObject* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& t) {
        return live(t) && !t->isComplete() && t->target() == target;
    });
}

Scheduler::CallId Scheduler::schedule(Millis due, std::function<void()> fn, Timer* timer) {
    CallId id = nextId_++;
    calls_.push_back({id, due, seq_++, now_, std::move(fn), timer});
    return id;
}

Scheduler::CallId Scheduler::delayCall(Millis ms, std::function<void()> fn) {
    return schedule(now_ + std::max<Millis>(0, ms), std::move(fn), nullptr);
}

void Scheduler::cancelCall(CallId id) {
    std::erase_if(calls_, [id](const Call& c) { return c.id == id; });
}

void Scheduler::cancelTimer(Timer* timer) {
    std::erase_if(calls_, [timer](const Call& c) { return c.timer == timer; });
}

void Scheduler::addAnimatable(Animatable* a) {
    if (a && std::find(animatables_.begin(), animatables_.end(), a) == animatables_.end())
        animatables_.push_back(a);
}

void Scheduler::removeAnimatable(Animatable* a) {
    for (Animatable*& x : animatables_)
        if (x == a) x = nullptr;
}

Millis Scheduler::nextTweenEnd(Millis target) const {
    Millis best = target;
    for (const TweenPtr& t : tweens_) {
        if (!live(t) || t->isComplete()) continue;
        // An end at "now" is reached by the next step of any length.
        Millis left = t->remaining();
        if (left > 0) best = std::min(best, now_ + left);
    }
    return best;
}

int Scheduler::nextCall(Millis target, std::uint64_t seqAtStart) const {
    int best = -1;
    for (int i = 0; i < static_cast<int>(calls_.size()); ++i) {
        const Call& c = calls_[i];
        // A call made during this advance for "now" waits for the next one, so a call that
        // re-schedules itself with no delay cannot hold the frame forever.
        if (c.due > target || (c.seq >= seqAtStart && c.due <= c.createdAt)) continue;
        if (best < 0 || c.due < calls_[best].due ||
            (c.due == calls_[best].due && c.seq < calls_[best].seq))
            best = i;
    }
    return best;
}

void Scheduler::stepTweens(Millis ms) {
    if (ms <= 0) return;
    // Index loops: entries appended meanwhile wait for the next step, cleared ones are skipped.
    std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenPtr t = tweens_[i];  // the tween survives its own removal
        if (t && t->targetGone()) {
            tweens_[i] = nullptr;
            continue;
        }
        if (t && !t->isComplete()) t->advance(ms);
        if (t && t->isComplete() && i < tweens_.size() && tweens_[i] == t) tweens_[i] = nullptr;
    }
    std::size_t m = animatables_.size();
    for (std::size_t i = 0; i < m; ++i)
        if (Animatable* a = animatables_[i]) a->advanceTime(ms);
}

void Scheduler::compact() {
    std::erase(tweens_, nullptr);
    std::erase(animatables_, nullptr);
}

void Scheduler::advance(Millis ms) {
    if (advancing_ || ms < 0) return;  // no re-entrant advance from inside a callback
    advancing_ = true;
    const Millis target = now_ + ms;
    const std::uint64_t seqAtStart = seq_;
    while (true) {
        int call = nextCall(target, seqAtStart);
        Millis until = call >= 0 ? calls_[call].due : target;
        Millis stop = std::min(until, nextTweenEnd(until));
        if (stop > now_) {
            Millis delta = stop - now_;
            now_ = stop;
            stepTweens(delta);
            continue;  // the tweens' callbacks may have changed the calls
        }
        if (call < 0) break;
        Call c = std::move(calls_[call]);
        calls_.erase(calls_.begin() + call);
        if (c.timer)
            c.timer->tick();
        else
            c.fn();
    }
    now_ = target;
    compact();
    advancing_ = false;
}

void Scheduler::clear() {
    calls_.clear();
    for (TweenPtr& t : tweens_) t = nullptr;
    for (Animatable*& a : animatables_) a = nullptr;
    if (!advancing_) compact();
}

std::size_t Scheduler::pendingCount() const {
    return calls_.size() + std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
               return live(t) && !t->isComplete();
           });
}

}  // namespace rt
