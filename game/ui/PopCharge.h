#pragma once

#include <string>

#include "game/ui/PopPanel.h"

namespace tolka {

class Game;
class Main;

// The charge popup: rubies exchanged for gold on its gold tab, the offerwalls on its free tab.
class PopCharge : public PopPanel {
  public:
    static constexpr int TAB_GOLD = 0;
    static constexpr int TAB_FREE = 1;

    explicit PopCharge(Game& game);

    // Opens on the gold tab for "gold", on the free tab for "ruby" and "free".
    void init(const std::any& data) override;
    using PopPanel::init;
    void setMain(Main* main) { _main = main; }
    int tab() const { return _tab; }

  private:
    Main* _main = nullptr;
    int _tab = TAB_GOLD;
};

}  // namespace tolka
