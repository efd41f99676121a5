#include "game/ui/PopEvtBanner.h"

namespace tolka {

PopEvtBanner::PopEvtBanner() : PopPanel("이벤트", "Event", [this] { close(); }) {
    setName("PopEvtBanner");
}

void PopEvtBanner::setEvtBanner(const std::string& picture, const std::string& link, int seconds) {
    _picture = picture;
    _link = link;
    _seconds = seconds;
}

}  // namespace tolka
