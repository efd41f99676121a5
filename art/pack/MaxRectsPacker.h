#pragma once

#include <cstddef>
#include <vector>

namespace art {

struct PackRect {
    int w = 0, h = 0;  // size including padding
    int x = 0, y = 0;  // placed position
};

// Maximal-rectangles packing (best short side fit) into a sheet of fixed size.
class MaxRectsPacker {
  public:
    MaxRectsPacker(int width, int height)
        : width_(width), height_(height), free_{{0, 0, width, height}} {}

    // Places every rect in the given order; false when one finds no room.
    bool pack(std::vector<PackRect>& rects);
    // The lowest bottom edge of anything placed.
    int usedHeight() const { return used_; }

  private:
    struct Area {
        int x, y, w, h;
    };
    bool place(PackRect& r);
    void split(const Area& placed);
    void prune();

    int width_, height_;
    int used_ = 0;
    std::vector<Area> free_;
};

}  // namespace art
