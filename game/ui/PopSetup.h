#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/GamePop.h"
#include "runtime/system/Bitmap.h"

namespace rt {
class Button;
class HttpLoader;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class Game;
class ImageLoader;

// The settings popup: the player's picture, ID and nickname, sound and push switches, the
// board and more-games links, and the reset of every datum. A new picture from the gallery is
// cut to 60 x 60, uploaded and then shown from the server like every other player's.
class PopSetup : public GamePop {
  public:
    // The push service's switch (registered or not); the push client sets it when it starts.
    struct PushSwitch {
        std::function<bool()> active;
        std::function<void(bool)> set;
    };

    explicit PopSetup(Game& game);
    ~PopSetup() override;

    // Fills and shows the popup (drawn on first use); every button answers.
    void init(const std::any& data) override;
    using GamePop::init;
    // The buttons stop answering.
    void hide() override;

    // Shows a new nickname (the nickname box calls it).
    void updateNick(const std::string& nick);
    // A picture from the gallery or dropped on the window: cut, encoded and uploaded; a picture
    // that cannot be read is ignored.
    void setPicture(const std::optional<rt::Bitmap>& picture);

    // The buttons' actions.
    void pressSound();
    void pressPush();
    void pressNick();
    void pressBoard();
    void pressMoreGames();
    void pressReset();
    void pressPicture();

    void setPushSwitch(PushSwitch push) { _push = std::move(push); }

    const std::string& nick() const { return _nick; }
    bool pushOn() const { return _pushOn; }
    bool uploading() const;
    // The picture shown (the default until one arrives).
    rt::Image* thumb() const { return _thumb; }
    const ImageLoader* thumbLoader() const { return _thumbLoader.get(); }

  private:
    void draw();
    void listen(bool on);
    void showToggles();
    void loadThumb();
    void onUploaded(long status, const std::string& body);

    Game& _game;
    bool _drawn = false;
    bool _listening = false;
    std::string _nick;
    bool _pushOn = false;
    PushSwitch _push;
    rt::Sprite* _content = nullptr;
    rt::Image* _title = nullptr;
    rt::Image* _thumb = nullptr;
    rt::Sprite* _thumbBtn = nullptr;
    rt::Image* _editTxt = nullptr;
    rt::TextField* _idTxt = nullptr;
    rt::TextField* _nickTxt = nullptr;
    rt::TextField* _soundLabel = nullptr;
    rt::TextField* _pushLabel = nullptr;
    rt::Button* _editBtn = nullptr;
    rt::Button* _boardBtn = nullptr;
    rt::Button* _moreBtn = nullptr;
    rt::Button* _soundBtn = nullptr;
    rt::Button* _pushBtn = nullptr;
    rt::Button* _resetBtn = nullptr;
    rt::Button* _okBtn = nullptr;
    ListenerId _thumbListener = 0;
    std::unique_ptr<ImageLoader> _thumbLoader;
    std::unique_ptr<rt::HttpLoader> _upload;
};

}  // namespace tolka
