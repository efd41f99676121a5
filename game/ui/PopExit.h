#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class ImageLoader;
class Main;

// The exit confirmation in the overlay layer, opened and closed by the back key (AdMgr's
// events bring the key and the promotions). It shows the
// exit ad (a medium rectangle) and up to four icons of the studio's other games, loaded from the
// web host after the version check; OK ends the application. While it shows, the game below
// takes no touches. Laid out for the full screen's orientation and scaled to its size.
class PopExit : public rt::Sprite {
  public:
    static constexpr int MAX_ICONS = 8;
    static constexpr int SHOWN_ICONS = 4;
    static constexpr int MAX_RETRIES = 5;
    static constexpr double RETRY_DELAY = 3;  // seconds
    static constexpr float ICON_SIZE = 100;
    static constexpr float ICON_SCALE = 0.9f;
    static constexpr float ICON_PITCH = 106;

    // One promotion of the exit popup.
    struct IconSlot {
        std::string thumbnail;  // path on the web host
        std::string code;       // the promoted game's id
        std::string link;       // where a tap leads
        int retries = 0;
        rt::Sprite* holder = nullptr;
        rt::Image* image = nullptr;
        std::unique_ptr<ImageLoader> loader;
        std::uint64_t retryCall = 0;
        bool loaded = false;
    };

    // onQuit ends the application.
    explicit PopExit(std::function<void()> onQuit);
    ~PopExit() override;

    void setMain(Main* main) { _main = main; }
    // The full screen's size in the overlay's units; portrait when narrower than high.
    void setScreenSize(float width, float height);
    // Opens the popup, or closes it when it shows.
    void init();
    void close();
    // Starts loading the icons of the promotion list (records of thumbnail, code and url); up to
    // MAX_ICONS, each retried up to MAX_RETRIES times RETRY_DELAY after a failure.
    void loadIcon(const nlohmann::json& promotions);

    bool portrait() const { return _width < _height; }
    rt::Button* okBtn() const { return _okBtn; }
    rt::Button* cancelBtn() const { return _cancelBtn; }
    // The slots in their current order: the first SHOWN_ICONS show while the popup is open.
    const std::vector<std::unique_ptr<IconSlot>>& icons() const { return _icons; }

  private:
    void listen(bool on);
    void layout();
    void load(IconSlot& slot);
    void onLoaded(IconSlot& slot, bool loaded);
    void onIconTap(const IconSlot& slot);
    void clearIcons();

    Main* _main = nullptr;
    std::function<void()> _onQuit;
    float _width = 480;
    float _height = 800;
    rt::Image* _portraitBg = nullptr;
    rt::Image* _landscapeBg = nullptr;
    rt::TextField* _msgTxt = nullptr;
    rt::Button* _okBtn = nullptr;
    rt::Button* _cancelBtn = nullptr;
    rt::Sprite* _iconLayer = nullptr;
    std::vector<std::unique_ptr<IconSlot>> _icons;
    std::uint64_t _toggleListener = 0;      // on AdMgr::events()
    std::uint64_t _promotionsListener = 0;  // on AdMgr::events()
};

}  // namespace tolka
