#include "server/game/StartPrice.h"

#include <algorithm>
#include <vector>

namespace tolka::server {

bool StartPrice::valid(const EconomySettings& economy, int64_t price, int playType,
                       int furthestStage) {
    if (price < 0) return false;
    // Items 0, 1, 2, 3 and 5; item 4 is the start fruit, items 6 and 7 are bought in play.
    std::vector<int64_t> items{economy.itemPrices[0], economy.itemPrices[1], economy.itemPrices[2],
                               economy.itemPrices[5]};
    bool timed = playType == 0 || playType == 2;
    if (timed) items.push_back(economy.itemPrices[3]);

    // Survival offers the fruit of the player's progress; the map any stage reached so far.
    int last = std::min(furthestStage, 9);
    std::vector<int64_t> fruits{0};
    if (playType == 0) {
        fruits.push_back(economy.startFruitPrices[last]);
    } else {
        for (int stage = 0; stage <= last; ++stage)
            fruits.push_back(economy.startFruitPrices[stage]);
    }

    for (unsigned mask = 0; mask < (1u << items.size()); ++mask) {
        int64_t sum = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (mask & (1u << i)) sum += items[i];
        for (int64_t fruit : fruits)
            if (sum + fruit == price) return true;
    }
    return false;
}

}  // namespace tolka::server
