#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/input/KeyboardEvent.h"

namespace rt {
class Quad;
class Image;
}  // namespace rt

namespace tolka {

class Main;
class AdfreeObj;
class GamePop;
class GameScreen;
class Intro;
class InMap;
class InRank;
class PopReady;
class PopCharShop;
class PopCharBuy;
class PopCharge;
class PopLoading;
class PopMsg;
class TopInter;
class NavigationEvent;

// The root of the game's display tree. It builds every screen and popup once, in drawing order,
// draws seven of them in timed stages, switches screens on navigation ids and opens and closes
// the shared popups by name behind one dim layer.
// A popup is registered by name with addPop so that showPop / hidePop find it.
class Game : public rt::Sprite {
  public:
    static constexpr float DIM_ALPHA = 0.7f;
    static constexpr double POP_TIME = 0.3;
    static constexpr int DEFAULT_MASK_HEIGHT = 64;
    static constexpr int SMALL_MASK_HEIGHT = 44;

    Game();
    ~Game() override;

    // The banner mask height for a screen height in density-independent pixels.
    static int maskHeightFor(int dp, bool debug, bool adFlag);

    // Builds every object of the table in order; runs once, when Game enters the stage.
    void build();
    bool built() const { return _built; }

    // Remembers the application object and hands it (and Game) to those that need it.
    void setMain(Main* main);
    Main* main() const { return _main; }
    // Starts the title screen.
    void init();
    // Staged drawing of the other screens, then the version check (ConnectMgr).
    void makeScreen();
    // Called by each staged object when its drawScreen is done.
    void makeScreenHandler(rt::DisplayObject* screen);

    // The shared popups by name: "mail", "invite", "berry", "gold", "ruby", "free", "setup",
    // "attend", "continue", "charbuy", "misrank"; the charge popup closes as "charge".
    void showPop(const std::string& name, const std::any& data = {});
    void hidePop(const std::string& name);
    void destroyPop(const std::string& name);

    void showReady(bool animated = true);
    void hideReady();
    void showCharShop(bool animated = true);
    void hideCharShop();
    // Whether pre-game item index (0..5) is selected.
    bool getActiveItem(int index) const;
    // The popups shown on entering a lobby screen: attendance, else the queued notices.
    void initPrePopup();
    // Enters the ranking screen from the title screen or the map.
    void gotoInRank();
    // Deactivation and activation relayed by Main.
    void pauseGame();
    void resumeGame();
    // The small loading overlay.
    void showLoading(const std::string& text = "");
    void hideLoading();
    int getBerryNum() const;
    int getDefaultBerry() const;
    void afterCharBuy();
    // The title screen's event banner: picture address, link and seconds on screen.
    void setEvtBanner(const std::string& picture, const std::string& link, int seconds);
    void setResetFlag(bool flag) { _resetFlag = flag; }
    bool resetFlag() const { return _resetFlag; }
    // A key other than back goes to the screen being shown, unless a popup, the message box
    // or the loading overlay covers it.
    void keyDown(rt::KeyboardEvent& event);

    int maskHeight() const { return _maskHeight; }
    bool stagedDrawingBegun() const { return _stagedBegun; }
    std::size_t stagedWaiting() const { return _waiting.size(); }

    // Adds a popup in the next table slot and registers it under name.
    template <class T, class... Args>
    T* addPop(const std::string& name, Args&&... args) {
        T* pop = add<T>(std::forward<Args>(args)...);
        _pops[name] = pop;
        return pop;
    }
    // The popup registered under a name ("gold", "ruby" and "free" give the charge popup).
    GamePop* pop(const std::string& name) const;

    Intro* intro() const { return _intro; }
    GameScreen* inGame() const { return _inGame; }
    InMap* inMap() const { return _inMap; }
    InRank* inRank() const { return _inRank; }
    PopReady* popReady() const { return _popReady; }
    PopCharShop* popCharShop() const { return _popCharShop; }
    TopInter* topInter() const { return _topInter; }
    PopLoading* popLoading() const { return _popLoading; }
    rt::Quad* dimLayer() const { return _dim; }
    rt::Sprite* adfreeBtnHolder() const { return _adfreeHolder; }
    AdfreeObj* adfreeBtn() const { return _adfreeBtn; }
    // (Re)builds the ad-free button in its holder for a render driver of that name, which
    // decides whether it has the particle burst (AdfreeObj::particlesOn). Built once for the
    // device's driver; a test names another.
    AdfreeObj* makeAdfreeBtn(const std::string& driverName);
    // The screen now entered (visible), or null.
    GameScreen* activeScreen() const;

  private:
    void onChangeScreen(NavigationEvent& event);
    void leaveScreen(const std::string& from);
    void enterScreen(const std::string& to);
    // The popup showPop / hidePop act on for a name.
    static std::string popKey(const std::string& name);
    // True when closing this popup must leave the dim layer for a popup below it.
    bool keepsDim(const std::string& name) const;
    // True when a popup other than this one is open and not closing.
    bool anotherPopOpen(const std::string& name) const;
    void restoreLobbyTitle();
    void drawLater(double seconds, rt::DisplayObject* object, std::function<void()> draw);

    Main* _main = nullptr;
    bool _built = false;
    int _maskHeight = 0;
    bool _resetFlag = false;
    bool _stagedBegun = false;
    std::vector<rt::DisplayObject*> _waiting;

    Intro* _intro = nullptr;
    GameScreen* _inGame = nullptr;
    InMap* _inMap = nullptr;
    InRank* _inRank = nullptr;
    PopReady* _popReady = nullptr;
    PopCharShop* _popCharShop = nullptr;
    TopInter* _topInter = nullptr;
    rt::Quad* _dim = nullptr;
    PopCharge* _popCharge = nullptr;
    PopCharBuy* _popCharBuy = nullptr;
    PopLoading* _popLoading = nullptr;
    rt::Sprite* _adfreeHolder = nullptr;
    AdfreeObj* _adfreeBtn = nullptr;
    rt::Image* _bottomMask = nullptr;
    std::map<std::string, GamePop*> _pops;
    // Popups closing, by key: the delayed call that will make each invisible.
    std::map<std::string, std::uint64_t> _closing;
};

}  // namespace tolka
