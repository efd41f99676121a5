#pragma once

#include <string>

#include "runtime/events/Event.h"

namespace tolka {

// A status report of the TNK extension, dispatched by TnkANE; data is the report's level text.
class TNKANEEvent : public rt::Event {
  public:
    static constexpr const char* TNK_FAIL_NO_AD = "tnkFailNoAd";
    static constexpr const char* TNK_FAIL_NO_IMAGE = "tnkFailNoImage";
    static constexpr const char* TNK_FAIL_TIMEOUT = "tnkFailTimeout";
    static constexpr const char* TNK_FAIL_CANCELED = "tnkFailCanceled";
    static constexpr const char* TNK_FAIL_SYSTEM = "tnkFailSystem";
    static constexpr const char* TNK_FULL_ONCLOSE = "tnkOnClose";
    static constexpr const char* TNK_FULL_ONLOAD = "tnkFullOnLoad";
    static constexpr const char* TNK_VIDEO_ONLOAD = "tnkVideoOnLoad";
    static constexpr const char* TNK_VIDEO_COMPLETED = "tnkVideoCompleted";
    static constexpr const char* TNK_VIDEO_ONCLOSE = "tnkVideoOnClose";
    // Reports of the extension's other products, which TnkANE does not pass on.
    static constexpr const char* QUERY_POINT = "queryPoint";
    static constexpr const char* WITHDRAW_POINT = "withdrawPoint";
    static constexpr const char* UNITY_ADS_COMPLETE = "unityAdsComplete";
    static constexpr const char* UNITY_ADS_SKIPPED = "unityAdsSkipped";

    TNKANEEvent(std::string type, std::string data)
        : rt::Event(std::move(type)), data(std::move(data)) {}

    std::string data;
};

}  // namespace tolka
