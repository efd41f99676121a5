/*
 * Supplies the tip texts of the pre-game popup, handing both language versions to Main::text,
 * which returns the one to show. getTip draws an index and tipAt reads the table with it; the two
 * quest tips are fixed texts outside the table. The class keeps no state of its own.
 */
#include "game/manager/TipMgr.h"

#include "game/Main.h"
#include "runtime/system/Random.h"

namespace tolka {

namespace {

struct Tip {
    const char* ko;
    const char* en;
};

// TIP_COUNT fixes the size: an extra entry does not compile, while a missing one leaves null
// pointers that tipAt would hand to Main::text. Change the count and the table together.
constexpr Tip TIPS[TipMgr::TIP_COUNT] = {
    {"피버가 발동되면 더 많은 점수와 보너스 시간을 얻을 수 있어요.",
     "In Fever Mode, you can get more score and more time."},
    {"과일을 없앨 때 마다 점수와 보너스 시간을 얻을 수 있어요.",
     "Whatever you remove the Fruit, you can get score and time."},
    {"높은 숫자의 과일을 만들면 더 많은 골드와 경험치를 얻을 수 있어요",
     "Whatever you make the Fruit of High Number, you can get more gold and more experience."},
    {"퀘스트를 클리어하고 루비를 얻어보세요~", "Do the mission and get the Ruby."},
    {"딸기가 부족하면 친구들에게 딸기 선물을 부탁해보세요~",
     "If you dont have a strawberry, please try to request a strawberry to your friends."},
    {"캐릭터를 장착해서 다양한 효과를 얻어보세요~",
     "Attached to the character and please try to get various effects."},
    {"캐릭터 슬롯을 확장하면 두배의 효과를 얻을 수 있어요!",
     "If you expand the character slots, you can get twice the effect."},
    {"더 높은 점수나 미션 클리어를 원한다면 다양한 아이템을 구매해보세요",
     "If you want to get higher score or to do easier mission, please try to buy various "
     "items."},
    {"친구를 많이 모아보세요~ 친구 수에 따라 특별한 보상을 드려요~",
     "Please try to join friends~. According number of friends you can get special "
     "compensation~."},
    {"무료충전소를 통해 무료 루비를 얻을 수 있어요~",
     "You can get free Ruby in a free charging station. "},
    {"랭킹을 통해 나의 랭킹을 알아보고 친구들의 랭킹을 볼 수도 있어요.",
     "you can see your ranking and your friend's ranking in the Ranking."},
};

}  // namespace

TipMgr& TipMgr::getInstance() {
    static TipMgr instance;
    return instance;
}

std::string TipMgr::tipAt(int index) {
    // An index outside 0..10, such as -1 or 11, gives an empty string instead of reading past the
    // table.
    if (index < 0 || index >= TIP_COUNT) return {};
    return Main::text(TIPS[index].ko, TIPS[index].en);
}

std::string TipMgr::getTip() const {
    // The bound is TIP_COUNT, so a new tip takes part in the draw once the count is raised.
    return tipAt(Main::runtime().random().nextInt(TIP_COUNT));
}

std::string TipMgr::getTimeQuestTip() const {
    return Main::text("제한된 시간안에 미션 목표를 달성해주세요.\n최초 클리어시 5 루비를 드립니다!",
                      "Please do mission for a limited time. When you do mission, you can get 5 "
                      "Ruby.");
}

std::string TipMgr::getBlockQuestTip() const {
    return Main::text(
        "방해블럭을 피해서 미션 목표를 달성해주세요.\n최초 클리어시 5 루비를 드립니다!",
        "Please do mission while avoiding the brick. When you do mission, you can "
        "get 5 Ruby.");
}

}  // namespace tolka
