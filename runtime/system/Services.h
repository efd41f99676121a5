#pragma once

namespace rt {

// The runtime services that deliver results on the game thread.
class Services {
  public:
    // Delivers HTTP completions, extension status events, gallery picks and frees finished
    // sounds; the frame loop calls it once per frame.
    static void poll();
};

}  // namespace rt
