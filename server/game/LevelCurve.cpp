/*
 * Hands exp straight to the shared rules, with no check added here.
 */
#include "server/game/LevelCurve.h"

#include "rules/LevelCurve.h"

namespace tolka::server {

int LevelCurve::levelFor(int64_t exp) {
    return rules::LevelCurve::levelFor(exp);
}

}  // namespace tolka::server
