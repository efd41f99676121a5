/*
 * Renders the frames of a set of entries, packs them into one sheet and writes that sheet with an
 * XML descriptor. Building measures each picture first, then tries several sort orders on a fresh
 * packer and keeps the layout with the lowest sheet. Pictures stay in the working list during the
 * trials and are handed to the winning layout by name afterwards. From then on pieces and rects
 * are parallel lists, so neither may be reordered alone before the drawing loop ends.
 */
#include "art/pack/AtlasBuilder.h"

#include <algorithm>
#include <cstdint>
#include <pugixml.hpp>
#include <stdexcept>
#include <tuple>

#include "art/pack/MaxRectsPacker.h"
#include "art/paint/Painters.h"

namespace art {
namespace {

struct Piece {
    std::string name;
    // Null in the copies kept for the best trial, until the pictures are moved back.
    std::unique_ptr<Canvas> picture;
    Box used;  // the part of the picture that is stored
    bool trimmed = false;
};

// The smallest rectangle holding every pixel that is not fully transparent.
Box opaqueBounds(const Canvas& c) {
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(c.surface());
    const unsigned char* data = cairo_image_surface_get_data(c.surface());
    int stride = cairo_image_surface_get_stride(c.surface());
    // The bounds start inside out, so the first visible pixel sets all four, and x1 is still -1 if
    // there was none.
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        // The stride counts bytes, not pixels. Read as a native 32-bit word, an ARGB32 pixel has
        // its alpha in the top eight bits on either byte order.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < c.width(); ++x)
            if (row[x] >> 24)
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                y1 = std::max(y1, y);
    }
    if (x1 < 0) return {0, 0, 1, 1};  // an empty frame keeps one pixel
    // Both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

// Expects v >= 0: 5 gives 8 / 4 * 4 = 8, and 8 gives 11 / 4 * 4 = 8.
int roundUp4(int v) {
    return (v + 3) / 4 * 4;
}

}  // namespace

// Throws when no order fits. An empty list still yields a sheet, 256 wide and 4 high, without
// sprites.
BuiltAtlas AtlasBuilder::build(const std::vector<const Entry*>& entries) {
    std::vector<Piece> pieces;
    for (const Entry* e : entries)
        for (int f = 0; f < e->frames; ++f) {
            Piece p{e->frameName(f), Painters::render(*e, f), {}, e->number("trim", 0) != 0};
            p.used = p.trimmed ? opaqueBounds(*p.picture) : p.picture->bounds();
            pieces.push_back(std::move(p));
        }
    std::vector<PackRect> rects;
    int widest = 0;
    // Padded area sets a lower bound for the width: at 300000, 256 * 256 = 65536 and 512 * 512 =
    // 262144 are too small, so the width becomes 1024 if no piece is wider.
    long area = 0;
    for (const Piece& p : pieces) {
        widest = std::max(widest, int(p.used.w) + kPadding);
        area += long(p.used.w + kPadding) * long(p.used.h + kPadding);
    }
    // The narrowest power-of-two width that can hold the pictures; then a few orders, of
    // which the one with the lowest sheet wins (ties break by name, so the layout is stable).
    int width = 256;
    while (width < kMaxSide && (width < widest || long(width) * width < area)) width *= 2;
    using Order = bool (*)(const Piece&, const Piece&);
    // Tallest first, widest first, largest area first, longest side first. Sizes are compared with
    // a and b swapped, which sorts them downwards, while names keep their places and sort upwards.
    static const Order orders[] = {
        [](const Piece& a, const Piece& b) {
            return std::tie(b.used.h, b.used.w, a.name) < std::tie(a.used.h, a.used.w, b.name);
        },
        [](const Piece& a, const Piece& b) {
            return std::tie(b.used.w, b.used.h, a.name) < std::tie(a.used.w, a.used.h, b.name);
        },
        [](const Piece& a, const Piece& b) {
            double ka = a.used.w * a.used.h, kb = b.used.w * b.used.h;
            return std::tie(kb, a.name) < std::tie(ka, b.name);
        },
        [](const Piece& a, const Piece& b) {
            double ka = std::max(a.used.w, a.used.h), kb = std::max(b.used.w, b.used.h);
            return std::tie(kb, a.name) < std::tie(ka, b.name);
        },
    };
    // One more than any height the packer can return, so the first order that fits is accepted.
    int bestHeight = kMaxSide + 1;
    std::vector<Piece> best;
    for (Order order : orders) {
        std::sort(pieces.begin(), pieces.end(), order);
        std::vector<PackRect> trial;
        for (const Piece& p : pieces)
            trial.push_back({int(p.used.w) + kPadding, int(p.used.h) + kPadding});
        // A packer remembers what it has placed, so each order needs its own.
        MaxRectsPacker packer(width, kMaxSide);
        if (packer.pack(trial) && packer.usedHeight() < bestHeight) {
            bestHeight = packer.usedHeight();
            rects = trial;
            best.clear();
            // A unique_ptr cannot be copied, and later orders still sort pieces, so only names and
            // geometry are saved here.
            for (Piece& p : pieces) best.push_back({p.name, nullptr, p.used, p.trimmed});
        }
    }
    // The percentage can be below 100, since packing leaves gaps.
    if (bestHeight > kMaxSide)
        throw std::runtime_error("does not fit in " + std::to_string(kMaxSide) + " points (" +
                                 std::to_string(area * 100 / (long(kMaxSide) * kMaxSide)) +
                                 "% of a page in pictures)");
    // Put the pictures back into the winning order.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.name < b.name; });
    for (Piece& slot : best) {
        // The binary search relies on the sort by name just above. Frame names must be unique, as
        // a picture can be moved out only once.
        auto it = std::lower_bound(pieces.begin(), pieces.end(), slot.name,
                                   [](const Piece& p, const std::string& n) { return p.name < n; });
        slot.picture = std::move(it->picture);
    }
    pieces = std::move(best);
    BuiltAtlas out;
    out.image = std::make_unique<Canvas>(width, roundUp4(std::max(1, bestHeight)));
    cairo_t* cr = out.image->cr();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PackRect& r = rects[i];
        const Piece& p = pieces[i];
        // Shifts the picture so that its used corner lands on the rect: with used.x = 12 and r.x =
        // 100 its origin is at 88. The rectangle then keeps the rest of the picture off its
        // neighbours, and the padding stays empty to the right and below.
        cairo_set_source_surface(cr, p.picture->surface(), r.x - p.used.x, r.y - p.used.y);
        cairo_rectangle(cr, r.x, r.y, p.used.w, p.used.h);
        cairo_fill(cr);
        out.sprites.push_back({p.name, r.x, r.y, int(p.used.w), int(p.used.h), p.trimmed,
                               -int(p.used.x), -int(p.used.y), p.picture->width(),
                               p.picture->height()});
    }
    std::sort(out.sprites.begin(), out.sprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    return out;
}

void AtlasBuilder::write(const BuiltAtlas& atlas, const std::filesystem::path& dir,
                         const std::string& png, const std::string& xml) {
    atlas.image->writePng(dir / png);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("TextureAtlas");
    root.append_attribute("imagePath") = png.c_str();
    for (const Sprite& s : atlas.sprites) {
        pugi::xml_node n = root.append_child("SubTexture");
        n.append_attribute("name") = s.name.c_str();
        n.append_attribute("x") = s.x;
        n.append_attribute("y") = s.y;
        n.append_attribute("width") = s.w;
        n.append_attribute("height") = s.h;
        // A 64x64 frame whose visible part is 40x30 at (12, 20) gets width 40, height 30, frameX
        // -12, frameY -20 and a frame size of 64x64.
        if (s.trimmed) {
            n.append_attribute("frameX") = s.frameX;
            n.append_attribute("frameY") = s.frameY;
            n.append_attribute("frameWidth") = s.frameW;
            n.append_attribute("frameHeight") = s.frameH;
        }
    }
    if (!doc.save_file((dir / xml).c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw std::runtime_error("cannot write " + (dir / xml).string());
}

}  // namespace art
