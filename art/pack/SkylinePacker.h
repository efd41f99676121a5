#pragma once

#include <cstddef>
#include <vector>

namespace art {

struct PackRect {
    int w = 0, h = 0;  // size including padding
    int x = 0, y = 0;  // placed position
};

// Bottom-left skyline packing into a fixed width; the height grows as needed.
class SkylinePacker {
  public:
    explicit SkylinePacker(int width) : width_(width), skyline_{{0, 0, width}} {}

    // Places every rect in the given order; false when one is wider than the sheet.
    bool pack(std::vector<PackRect>& rects);
    int usedHeight() const { return height_; }

  private:
    struct Segment {
        int x, y, w;
    };
    bool place(PackRect& r);
    int fitY(size_t start, int w) const;

    int width_;
    int height_ = 0;
    std::vector<Segment> skyline_;
};

}  // namespace art
