#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class TextField;
}  // namespace rt

namespace tolka {

// The small waiting layer over the whole stage while a request or a resource build runs. Calls
// are not counted: one destroy hides it whatever number of init calls came before.
class PopLoading : public rt::Sprite {
  public:
    PopLoading();

    // Shows the overlay (starting its clips) if hidden; always sets the status line.
    void init(const std::string& text = "");
    // Stops the clips and hides the overlay.
    void destroy();

    rt::TextField* statusTxt() const { return _statusTxt; }
    rt::MovieClip* runClip() const { return _run; }
    rt::MovieClip* starClip() const { return _star; }

  private:
    rt::MovieClip* _run = nullptr;
    rt::MovieClip* _star = nullptr;
    rt::TextField* _statusTxt = nullptr;
};

}  // namespace tolka
