#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/manager/MailData.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Button;
class Image;
class TextField;
}  // namespace rt

namespace tolka {

class ImageLoader;

// One row of the mailbox: the sender's picture and name, what the gift is, and its confirm
// button. A gift of a kind this game does not know shows its sender and cannot be collected.
class MailObj : public rt::Sprite {
  public:
    static constexpr float HEIGHT = 66;

    // onConfirm receives the row's mail.
    explicit MailObj(std::function<void(const MailData&)> onConfirm);
    ~MailObj() override;

    // True for the gift kinds a row can collect ("BE", "AGD", "ARB", "ACH").
    static bool collectable(const std::string& type);
    // The row's text for a gift in a language ("ko" / "en").
    static std::string contentText(const MailData& mail, const std::string& lang);
    // The sender's name as shown: the operator is "MASTER" in English.
    static std::string senderName(const std::string& nick, const std::string& lang);

    // Fills the row; the sender's picture comes from pictureAddress when it is not empty.
    void init(const MailData& mail, const std::string& pictureAddress);
    // Clears the row and detaches the confirm button.
    void destroy();

    const MailData& mail() const { return _mail; }
    rt::TextField* title() const { return _title; }
    rt::TextField* content() const { return _content; }
    rt::Button* confirm() const { return _confirm; }

  private:
    std::function<void(const MailData&)> _onConfirm;
    MailData _mail;
    rt::Image* _thumb = nullptr;
    rt::TextField* _title = nullptr;
    rt::TextField* _content = nullptr;
    rt::Button* _confirm = nullptr;
    std::unique_ptr<ImageLoader> _thumbLoader;
};

}  // namespace tolka
