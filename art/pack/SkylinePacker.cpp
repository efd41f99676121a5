#include "art/pack/SkylinePacker.h"

#include <algorithm>
#include <climits>

namespace art {

bool SkylinePacker::pack(std::vector<PackRect>& rects) {
    for (PackRect& r : rects)
        if (!place(r)) return false;
    return true;
}

// Lowest y at which a rect of width w fits starting at segment `start`, or -1.
int SkylinePacker::fitY(size_t start, int w) const {
    if (skyline_[start].x + w > width_) return -1;
    int y = 0, left = w;
    for (size_t i = start; left > 0 && i < skyline_.size(); ++i) {
        y = std::max(y, skyline_[i].y);
        left -= skyline_[i].w;
    }
    return y;
}

bool SkylinePacker::place(PackRect& r) {
    int bestTop = INT_MAX, bestX = 0, bestY = 0;
    for (size_t i = 0; i < skyline_.size(); ++i) {
        int y = fitY(i, r.w);
        if (y >= 0 && y + r.h < bestTop) bestTop = y + r.h, bestX = skyline_[i].x, bestY = y;
    }
    if (bestTop == INT_MAX) return false;
    r.x = bestX;
    r.y = bestY;
    height_ = std::max(height_, bestTop);
    // Replace the covered span of the skyline by the new top edge.
    std::vector<Segment> next;
    int end = bestX + r.w;
    for (const Segment& s : skyline_)
        if (s.x < bestX) next.push_back({s.x, s.y, std::min(s.w, bestX - s.x)});
    next.push_back({bestX, bestTop, r.w});
    for (const Segment& s : skyline_)
        if (s.x + s.w > end)
            next.push_back({std::max(s.x, end), s.y, s.x + s.w - std::max(s.x, end)});
    // Merge neighbours of equal height so the search stays short.
    skyline_.clear();
    for (const Segment& s : next) {
        if (!skyline_.empty() && skyline_.back().y == s.y &&
            skyline_.back().x + skyline_.back().w == s.x)
            skyline_.back().w += s.w;
        else
            skyline_.push_back(s);
    }
    return true;
}

}  // namespace art
