/*
 * Plays a list of textures by swapping the one the base Image shows. The clip is registered with
 * the scheduler just while playing, and advanceTime turns elapsed milliseconds into whole frame
 * steps, carrying the remainder over.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>

#include "runtime/anim/Scheduler.h"

namespace rt {

MovieClip::MovieClip(Scheduler& scheduler, std::vector<TexturePtr> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()),
      scheduler_(scheduler),
      frames_(std::move(frames)),
      fps_(fps) {
    // Reads the member, because the parameter has been moved from by now.
    setName(frames_.empty() ? "MovieClip" : frames_.front()->name());
}

MovieClip::~MovieClip() {
    // Keeps the scheduler from holding a pointer to a destroyed clip.
    scheduler_.removeAnimatable(this);
}

void MovieClip::play() {
    if (playing_ || frames_.empty()) return;
    playing_ = true;
    scheduler_.addAnimatable(this);
}

void MovieClip::pause() {
    if (!playing_) return;
    playing_ = false;
    scheduler_.removeAnimatable(this);
}

void MovieClip::stop() {
    pause();
    setCurrentFrame(0);
}

void MovieClip::setFps(float fps) {
    fps_ = fps > 0 ? fps : 1;
}

void MovieClip::setCurrentFrame(int frame) {
    // With no frames the clamp below would have an upper limit of -1, under its lower one.
    if (frames_.empty()) return;
    current_ = std::clamp(frame, 0, numFrames() - 1);
    elapsed_ = 0;
    setTexture(frames_[current_]);
}

void MovieClip::setFrames(std::vector<TexturePtr> frames) {
    frames_ = std::move(frames);
    current_ = 0;
    elapsed_ = 0;
    setTexture(frames_.empty() ? nullptr : frames_.front());
    if (frames_.empty()) pause();
}

void MovieClip::addFrame(TexturePtr frame) {
    frames_.push_back(std::move(frame));
    if (frames_.size() == 1) setTexture(frames_.front());
}

void MovieClip::advanceTime(std::int64_t ms) {
    if (!playing_ || frames_.empty() || ms <= 0) return;
    // Frame steps in exact integer arithmetic: elapsed_ counts ms x fps (in thousandths).
    const std::int64_t step = 1000 * 1000;  // one frame, in ms x fps-thousandths
    // At 12 fps the rate is 12000, so 83 ms gives 996000, short of a frame, and 84 ms gives
    // 1008000: one step, with 8000 left over.
    const std::int64_t rate = static_cast<std::int64_t>(fps_ * 1000);
    elapsed_ += ms * rate;
    // A COMPLETE listener may destroy the clip; this local token still tells after members are
    // gone.
    std::shared_ptr<const bool> alive = aliveToken();
    while (elapsed_ >= step && playing_) {
        elapsed_ -= step;
        if (current_ + 1 < numFrames()) {
            ++current_;
            setTexture(frames_[current_]);
            continue;
        }
        // The last frame has had its time: wrap or stop there, and report either way.
        if (loop_) {
            current_ = 0;
            setTexture(frames_[0]);
        } else {
            // Pausing before the dispatch lets a listener call play() again.
            pause();
            elapsed_ = 0;
        }
        dispatchEventWith(Event::COMPLETE);
        if (!*alive) return;
    }
}

}  // namespace rt
