#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/manager/EvtData.h"
#include "runtime/display/Sprite.h"

namespace tolka {

class ImageLoader;

// The event banner of the title screen: pictures fetched from the web at its top-left corner,
// shown for some seconds; a touch opens the event's address in the browser or the store.
class PopEvtBanner : public rt::Sprite {
  public:
    static constexpr int DEFAULT_SECONDS = 8;

    PopEvtBanner();
    ~PopEvtBanner() override;

    // Shows the picture at that address; a touch opens link; hides after seconds (0 or less:
    // stays). Pictures of earlier calls stay beneath.
    void setEvtBanner(const std::string& picture, const std::string& link,
                      int seconds = DEFAULT_SECONDS);
    // What a touch opens: a store link as it is, any other with the language query appended.
    static std::string linkAddress(const std::string& link, const std::string& lang);
    // The event whose banner the title shows: of the events running at now (server seconds)
    // with a picture in the language, the one that began last, the first listed among those
    // that began together; none when no event qualifies.
    static const EvtData* choose(const std::vector<EvtData>& events, int now,
                                 const std::string& lang);
    // The picture of an event in a language.
    static const std::string& pictureOf(const EvtData& event, const std::string& lang);

    const std::string& link() const { return _link; }
    int seconds() const { return _seconds; }
    std::size_t pictureCount() const { return _loaders.size(); }
    // True once the newest picture has arrived.
    bool pictureShown() const;

  private:
    void onTouch();

    std::string _link;
    int _seconds = DEFAULT_SECONDS;
    std::vector<std::unique_ptr<ImageLoader>> _loaders;
};

}  // namespace tolka
