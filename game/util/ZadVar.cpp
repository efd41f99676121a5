/*
 * Stores an int XORed with a mask, beside a check word computed from both; set rewrites all three
 * words, and get tests the check before unmasking.
 */
#include "game/util/ZadVar.h"

namespace tolka {

namespace {

// Golden-ratio increment: consecutive masks share no obvious bits.
constexpr std::uint32_t MASK_STEP = 0x9E3779B9u;
constexpr std::uint32_t CHECK_SALT = 0x5A17C3E1u;

std::uint32_t checkOf(std::uint32_t hidden, std::uint32_t mask) {
    return (hidden ^ CHECK_SALT) + (mask << 7 | mask >> 25);
}

}  // namespace

ZadVar::ZadVar(int value) {
    set(value);
}

int ZadVar::get() const {
    if (checkOf(_hidden, _mask) != _check) return 0;
    return static_cast<int>(_hidden ^ _mask);
}

void ZadVar::set(int value) {
    // The mask is stored and get never uses the address, so a copied cell still reads correctly.
    _mask = (_mask + MASK_STEP) ^ (reinterpret_cast<std::uintptr_t>(this) >> 4);
    _hidden = static_cast<std::uint32_t>(value) ^ _mask;
    _check = checkOf(_hidden, _mask);
}

}  // namespace tolka
