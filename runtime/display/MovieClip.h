#pragma once

#include <cstdint>
#include <vector>

#include "runtime/anim/Animatable.h"
#include "runtime/display/Image.h"

namespace rt {

class Scheduler;

// A frame-animated image. While playing it advances with its scheduler's time and
// dispatches Event::COMPLETE each time it passes its last frame (a looping clip goes on).
class MovieClip : public Image, public Animatable {
  public:
    // A clip of frames at fps frames per second (stopped at frame 0 until play()).
    MovieClip(Scheduler& scheduler, std::vector<TexturePtr> frames, float fps = 12);
    ~MovieClip() override;

    // Starts or resumes playing.
    void play();
    // Pauses at the current frame.
    void pause();
    // Stops and rewinds to frame 0.
    void stop();
    // True while playing.
    bool isPlaying() const { return playing_; }
    // Repeats from the first frame after the last (true by default).
    bool loop() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }
    // Frames per second.
    float fps() const { return fps_; }
    void setFps(float fps);
    // The frame shown, 0-based.
    int currentFrame() const { return current_; }
    void setCurrentFrame(int frame);
    // Number of frames.
    int numFrames() const { return static_cast<int>(frames_.size()); }
    // Replaces the frames (the clip goes to frame 0).
    void setFrames(std::vector<TexturePtr> frames);
    // Appends a frame.
    void addFrame(TexturePtr frame);
    // Advances by elapsed milliseconds (the scheduler calls this).
    void advanceTime(std::int64_t ms) override;

    const char* typeName() const override { return "MovieClip"; }

  private:
    Scheduler& scheduler_;
    std::vector<TexturePtr> frames_;
    float fps_;
    bool loop_ = true;
    bool playing_ = false;
    int current_ = 0;
    std::int64_t elapsed_ = 0;  // time into the current frame in ms x fps x 1000 (exact steps)
};

}  // namespace rt
