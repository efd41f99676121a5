#pragma once

namespace rt {
class HeadlessRunner;
}

namespace tolka {

class Game;

// Headless commands of the server client and the player record:
//   record KEY=VALUE...           sets the record a game starts from, without a server: gold,
//                                 ruby, level, exp, plus, fulltime, slot0, slot1, chars (the
//                                 24-digit save string), stage0..stage9, suv, item0..item7
//   first-login NICK              the nickname box's OK at a first start
//   start-game MODE STAGE [ITEM...]  the pre-game popup's start with items 0..5 selected
//   rank TYPE                     asks for a ranking list (week, friend, mis_total, mis_friend)
// and the dump section "net": identity, the last request, what covers the screen, the record,
// the server clock, attendance, mail and the cached rankings.
void registerClientCommands(rt::HeadlessRunner& runner, Game& game);

}  // namespace tolka
