#pragma once

#include <array>

namespace tolka::rules {

// A character draw puts each catalogue entry into its ticket pool this many times, by draw type
// (0 the normal draw for gold, 1 the premium draw for rubies) and the entry's grade (0..2). The
// client draws from this pool and shows its odds; the server refuses a draw of a grade that has
// no ticket.
inline constexpr int DRAW_TYPES = 2;
inline constexpr int GRADES = 3;
inline constexpr std::array<std::array<int, GRADES>, DRAW_TYPES> DRAW_TICKETS = {{
    {5, 1, 0},
    {0, 3, 1},
}};

// Tickets of one entry; 0 for a type or grade out of range.
constexpr int drawTickets(int type, int grade) {
    if (type < 0 || type >= DRAW_TYPES || grade < 0 || grade >= GRADES) return 0;
    return DRAW_TICKETS[type][grade];
}

}  // namespace tolka::rules
