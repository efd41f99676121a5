#pragma once

#include <string>

#include "game/ui/PopPanel.h"

namespace tolka {

// The event banner on the title screen: a remote picture with a link, shown for some seconds.
class PopEvtBanner : public PopPanel {
  public:
    PopEvtBanner();

    // Remembers the banner to show: picture address, link and seconds on screen.
    void setEvtBanner(const std::string& picture, const std::string& link, int seconds);
    const std::string& picture() const { return _picture; }
    const std::string& link() const { return _link; }
    int seconds() const { return _seconds; }

  private:
    std::string _picture;
    std::string _link;
    int _seconds = 0;
};

}  // namespace tolka
