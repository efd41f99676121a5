#pragma once

#include <any>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "runtime/display/Sprite.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {
class Button;
class Image;
class TextField;
class TextInput;
}  // namespace rt

namespace tolka {

class Game;

// The one message box of the game. A caller names a message by key; the box knows its text in
// both languages, its buttons, its opening sound and what OK does. Messages that arrive while one
// shows can wait in a queue (reinit). It also fronts the loading overlay.
class PopMsg : public rt::Sprite {
  public:
    // The single instance (made on first use).
    static PopMsg& getInstance();
    // Hands the instance to the display tree that will own it (Game does this once).
    static std::unique_ptr<PopMsg> release();
    ~PopMsg() override;

    void setGame(Game* game) { _game = game; }

    // Shows key at once (for "reset_nick" the datum is the PopSetup* that shows the new name,
    // for "notice" the notice's text), replacing what is shown (its OK action is lost; the queue
    // waits).
    void init(const std::string& key, const std::any& data = {});
    // Queues key while a message shows; otherwise shows it at once.
    void reinit(const std::string& key, const std::any& data = {});
    // Closes the box; the next queued message, if any, shows at once.
    void destroy();

    void showLoading(const std::string& text = "");
    void hideLoading();

    // The OK and cancel buttons' actions (also run by a tap on them).
    void pressOk();
    void pressCancel();

    const std::string& type() const { return _type; }
    const std::any& data() const { return _data; }
    std::size_t queueSize() const { return _nextPopData.size(); }
    // 1: OK alone, 2: OK and cancel.
    int layout() const { return _layout; }
    rt::TextField* msgTxt() const { return _msgTxt; }
    rt::TextInput* inputReal() const { return _inputReal; }
    rt::Button* okBtn() const { return _okBtn; }
    rt::Button* cancelBtn() const { return _cancelBtn; }

    // The text of a key in a language ("ko" / "en"); "" for keys without a fixed text.
    static std::string textOf(const std::string& key, const std::string& lang);

  private:
    PopMsg();

    void setLayout(int layout);
    void reveal(unsigned serial);
    void attach();
    void detach();
    std::string inputText() const;
    void navigate(const std::string& id);

    Game* _game = nullptr;
    std::string _type;
    std::any _data;
    std::deque<std::pair<std::string, std::any>> _nextPopData;
    int _layout = 1;
    unsigned _serial = 0;
    rt::Image* _background = nullptr;
    rt::TextField* _msgTxt = nullptr;
    rt::TextInput* _inputReal = nullptr;
    rt::Button* _okBtn = nullptr;
    rt::Button* _cancelBtn = nullptr;
    rt::EventDispatcher::ListenerId _okListener = 0;
    rt::EventDispatcher::ListenerId _cancelListener = 0;
};

}  // namespace tolka
