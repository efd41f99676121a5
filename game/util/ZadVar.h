#pragma once

#include <cstdint>

namespace tolka {

// An int cell that never holds its value in plain form, so that a memory scanner cannot find and
// patch the player's gold or level. Every write picks a new mask; a cell whose check word no
// longer matches (it was patched from outside) reads as 0.
class ZadVar {
  public:
    explicit ZadVar(int value = 0);

    int get() const;
    void set(int value);

  private:
    std::uint32_t _mask = 0;
    std::uint32_t _hidden = 0;
    std::uint32_t _check = 0;
};

}  // namespace tolka
