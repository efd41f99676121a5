/*
 * Places rects one by one in a sheet by tracking the free areas, which may overlap each other.
 * Each placement picks an area, cuts the placed rect out of every free area it touches, then drops
 * the redundant ones. State carries over between calls, and after a failure the rects placed
 * earlier keep their positions.
 */
#include "art/pack/MaxRectsPacker.h"

#include <algorithm>
#include <climits>

namespace art {

bool MaxRectsPacker::pack(std::vector<PackRect>& rects) {
    for (PackRect& r : rects)
        if (!place(r)) return false;
    return true;
}

bool MaxRectsPacker::place(PackRect& r) {
    // Best short side fit; lower positions win ties so the sheet stays short.
    int bestShort = INT_MAX, bestLong = INT_MAX, bestY = INT_MAX;
    const Area* best = nullptr;
    for (const Area& a : free_) {
        if (a.w < r.w || a.h < r.h) continue;
        int dw = a.w - r.w, dh = a.h - r.h;
        int s = std::min(dw, dh), l = std::max(dw, dh);
        // The resulting bottom edge decides first; the leftover short side, then the long side,
        // only separate equal edges.
        if (a.y + r.h < bestY ||
            (a.y + r.h == bestY && (s < bestShort || (s == bestShort && l < bestLong)))) {
            best = &a, bestShort = s, bestLong = l, bestY = a.y + r.h;
        }
    }
    if (!best) return false;
    // best points into free_, so it must be read before split replaces that list.
    r.x = best->x;
    r.y = best->y;
    used_ = std::max(used_, r.y + r.h);
    split({r.x, r.y, r.w, r.h});
    prune();
    return true;
}

void MaxRectsPacker::split(const Area& p) {
    std::vector<Area> next;
    for (const Area& a : free_) {
        if (p.x >= a.x + a.w || p.x + p.w <= a.x || p.y >= a.y + a.h || p.y + p.h <= a.y) {
            next.push_back(a);
            continue;
        }
        // Each strip keeps the area's full height or width: a 40x30 rect in the corner of a
        // 100x100 area leaves 60x100 on the right and 100x70 below, overlapping.
        if (p.x > a.x) next.push_back({a.x, a.y, p.x - a.x, a.h});
        if (p.x + p.w < a.x + a.w) next.push_back({p.x + p.w, a.y, a.x + a.w - p.x - p.w, a.h});
        if (p.y > a.y) next.push_back({a.x, a.y, a.w, p.y - a.y});
        if (p.y + p.h < a.y + a.h) next.push_back({a.x, p.y + p.h, a.w, a.y + a.h - p.y - p.h});
    }
    free_ = std::move(next);
}

// Drops free areas that lie wholly inside another one.
void MaxRectsPacker::prune() {
    auto inside = [](const Area& a, const Area& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    };
    std::vector<Area> kept;
    for (size_t i = 0; i < free_.size(); ++i) {
        bool contained = false;
        // Of two identical areas the earlier one stays; without the index test both would go.
        for (size_t j = 0; j < free_.size() && !contained; ++j)
            contained =
                i != j && inside(free_[i], free_[j]) && !(inside(free_[j], free_[i]) && j > i);
        if (!contained) kept.push_back(free_[i]);
    }
    free_ = std::move(kept);
}

}  // namespace art
