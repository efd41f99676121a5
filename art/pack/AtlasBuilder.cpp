#include "art/pack/AtlasBuilder.h"

#include <algorithm>
#include <pugixml.hpp>
#include <stdexcept>

#include "art/pack/SkylinePacker.h"
#include "art/paint/Painters.h"

namespace art {
namespace {

struct Piece {
    std::string name;
    std::unique_ptr<Canvas> picture;
};

int roundUp4(int v) {
    return (v + 3) / 4 * 4;
}

}  // namespace

BuiltAtlas AtlasBuilder::build(const std::vector<const Entry*>& entries) {
    std::vector<Piece> pieces;
    for (const Entry* e : entries)
        for (int f = 0; f < e->frames; ++f)
            pieces.push_back({e->frameName(f), Painters::render(*e, f)});
    // Tall pieces first packs tightest; the name breaks ties so the layout is stable.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        if (a.picture->height() != b.picture->height())
            return a.picture->height() > b.picture->height();
        if (a.picture->width() != b.picture->width())
            return a.picture->width() > b.picture->width();
        return a.name < b.name;
    });
    std::vector<PackRect> rects;
    int widest = 0;
    long area = 0;
    for (const Piece& p : pieces) {
        rects.push_back({p.picture->width() + kPadding, p.picture->height() + kPadding});
        widest = std::max(widest, rects.back().w);
        area += long(rects.back().w) * rects.back().h;
    }
    // The narrowest power-of-two-ish width that keeps the sheet roughly square.
    int width = 256;
    while (width < kMaxSide && (width < widest || long(width) * width < area)) width *= 2;
    SkylinePacker packer(width);
    if (!packer.pack(rects) || packer.usedHeight() > kMaxSide)
        throw std::runtime_error("atlas does not fit in " + std::to_string(kMaxSide) + " points");
    BuiltAtlas out;
    out.image = std::make_unique<Canvas>(width, roundUp4(std::max(1, packer.usedHeight())));
    cairo_t* cr = out.image->cr();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PackRect& r = rects[i];
        cairo_set_source_surface(cr, pieces[i].picture->surface(), r.x, r.y);
        cairo_paint(cr);
        out.sprites.push_back(
            {pieces[i].name, r.x, r.y, pieces[i].picture->width(), pieces[i].picture->height()});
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
    }
    if (!doc.save_file((dir / xml).c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw std::runtime_error("cannot write " + (dir / xml).string());
}

}  // namespace art
