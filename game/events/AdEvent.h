#pragma once

#include <nlohmann/json.hpp>
#include <utility>

#include "runtime/events/Event.h"

namespace tolka {

// News of the paid ads (AdMgr::events()) for the views they concern: the ad-free button, the
// exit popup and the application's root, which the full-screen ad covers.
class AdEvent : public rt::Event {
  public:
    // A video can be watched: the ad-free button shows.
    static constexpr const char* VIDEO_READY = "adVideoReady";
    // A video was seen to its end: the button goes with a burst.
    static constexpr const char* ADFREE_EARNED = "adfreeEarned";
    // The back key: the exit popup opens, or closes when it shows.
    static constexpr const char* EXIT_TOGGLED = "adExitToggled";
    // The version check's promotions for the exit popup (promotions()).
    static constexpr const char* EXIT_PROMOTIONS = "adExitPromotions";
    // A full-screen ad covers the game, or no longer does.
    static constexpr const char* COVERED = "adCovered";
    static constexpr const char* UNCOVERED = "adUncovered";

    explicit AdEvent(const char* type, nlohmann::json promotions = {})
        : rt::Event(type), _promotions(std::move(promotions)) {}

    const nlohmann::json& promotions() const { return _promotions; }

  private:
    nlohmann::json _promotions;
};

}  // namespace tolka
