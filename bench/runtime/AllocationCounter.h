#pragma once

#include <cstddef>

// Counts calls of the global operator new in this benchmark program (it replaces them).
class AllocationCounter {
  public:
    // Allocations since the program started.
    static std::size_t count();
};
