/*
 * Shows event pictures and opens the current link when touched. The static helpers pick the
 * running event, its picture for the language and the final address; setEvtBanner takes a picture
 * and link, stacks a new image on the earlier ones and may start a hide timer. The link belongs to
 * the latest call, whichever picture is touched.
 */
#include "game/ui/PopEvtBanner.h"

#include "game/Main.h"
#include "game/util/ImageLoader.h"
#include "runtime/anim/Scheduler.h"
#include "runtime/display/Image.h"
#include "runtime/input/TouchEvent.h"
#include "runtime/system/Browser.h"

namespace tolka {

PopEvtBanner::PopEvtBanner() {
    setName("PopEvtBanner");
    // Reacting to the Began phase alone opens the link once per press, not again on moves or
    // release.
    on<rt::TouchEvent>(rt::TouchEvent::TOUCH, [this](rt::TouchEvent& event) {
        if (event.getTouch(this, rt::TouchPhase::Began)) onTouch();
    });
}

// Defined here because destroying the loaders needs the complete ImageLoader type, which the
// header only declares.
PopEvtBanner::~PopEvtBanner() = default;

void PopEvtBanner::setEvtBanner(const std::string& picture, const std::string& link, int seconds) {
    _link = link;
    _seconds = seconds;
    setVisible(true);
    if (seconds > 0) {
        // Counted from this call, not from the picture's arrival.
        Main::runtime().scheduler().delayCall(rt::seconds(seconds), [this] { setVisible(false); });
    }
    // The picture has no size until it arrives, so it takes no touch before then.
    auto* image = add<rt::Image>(nullptr);
    image->setName("evtBannerImg");
    _loaders.push_back(std::make_unique<ImageLoader>(picture, image, ImageLoader::Fit::Picture));
}

bool PopEvtBanner::pictureShown() const {
    // The empty test must come first, since back() on an empty vector is undefined.
    return !_loaders.empty() && _loaders.back()->loaded();
}

std::string PopEvtBanner::linkAddress(const std::string& link, const std::string& lang) {
    if (link.find("market") != std::string::npos) return link;
    // For example, "page" with language "ko" becomes "page?LANG=ko".
    return link + "?LANG=" + lang;
}

const std::string& PopEvtBanner::pictureOf(const EvtData& event, const std::string& lang) {
    return lang == "ko" ? event.banner_k : event.banner_e;
}

// The result points into the given vector, so it holds only while that vector lives and is not
// changed.
const EvtData* PopEvtBanner::choose(const std::vector<EvtData>& events, int now,
                                    const std::string& lang) {
    const EvtData* chosen = nullptr;
    for (const EvtData& event : events) {
        // The start is included and the end is not: an event from 100 to 200 runs at 100 and at
        // 199, but no longer at 200.
        const bool running = event.sdate <= now && now < event.edate;
        if (!running || pictureOf(event, lang).empty()) continue;
        if (!chosen || event.sdate > chosen->sdate) chosen = &event;
    }
    return chosen;
}

void PopEvtBanner::onTouch() {
    if (_link.empty()) return;
    Main::runtime().browser().open(linkAddress(_link, Main::LANG));
}

}  // namespace tolka
