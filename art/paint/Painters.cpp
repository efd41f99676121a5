/*
 * Turns a manifest entry into a picture by looking up the draw function for its kind and running
 * it on a canvas of the frame's size. All lookups go through one constant table, so a kind exists
 * once it has a row there. A failure comes out as a runtime_error that names the manifest line,
 * and the half-drawn canvas is freed on the way.
 */
#include "art/paint/Painters.h"

#include <map>
#include <stdexcept>

#include "art/paint/BackdropPainter.h"
#include "art/paint/BarPainter.h"
#include "art/paint/BoardPainter.h"
#include "art/paint/ButtonPainter.h"
#include "art/paint/CaptionPainter.h"
#include "art/paint/CharacterPainter.h"
#include "art/paint/DigitPainter.h"
#include "art/paint/EffectPainter.h"
#include "art/paint/FruitPainter.h"
#include "art/paint/IconPainter.h"
#include "art/paint/IslandPainter.h"
#include "art/paint/PanelPainter.h"
#include "art/paint/TitlePainter.h"

namespace art {
namespace {

const std::map<std::string, PaintFn>& registry() {
    // Built on the first call and then shared. Keys are unique, so of two rows with the same name
    // only one would survive.
    static const std::map<std::string, PaintFn> painters = {
        {"backdrop", BackdropPainter::paint}, {"bar", BarPainter::paint},
        {"board", BoardPainter::paint},       {"character", CharacterPainter::paint},
        {"effect", EffectPainter::paint},     {"island", IslandPainter::paint},
        {"button", ButtonPainter::paint},     {"caption", CaptionPainter::paint},
        {"digits", DigitPainter::paint},      {"fruit", FruitPainter::paint},
        {"icon", IconPainter::paint},         {"panel", PanelPainter::paint},
        {"title", TitlePainter::title},       {"logo", TitlePainter::logo},
        {"promo", TitlePainter::promo},
    };
    return painters;
}

}  // namespace

// The match is exact and case-sensitive; an unknown kind gives nullptr, which callers must test
// before calling.
PaintFn Painters::find(const std::string& kind) {
    auto it = registry().find(kind);
    return it == registry().end() ? nullptr : it->second;
}

// The names come out in alphabetical order, as the map sorts them, not in table order.
std::vector<std::string> Painters::kinds() {
    std::vector<std::string> out;
    for (const auto& [kind, fn] : registry()) out.push_back(kind);
    return out;
}

std::unique_ptr<Canvas> Painters::render(const Entry& e, int frame) {
    PaintFn paint = find(e.kind);
    if (!paint)
        throw std::runtime_error("manifest line " + std::to_string(e.line) + ": unknown kind " +
                                 e.kind);
    int w, h;
    e.sizeFor(frame, w, h);
    auto canvas = std::make_unique<Canvas>(w, h);
    try {
        paint(*canvas, e, frame);
    } catch (const std::exception& error) {
        // Bad numbers or names in parameters surface here; say which line holds them.
        throw std::runtime_error("manifest line " + std::to_string(e.line) + " (" + e.name +
                                 "): " + error.what());
    }
    return canvas;
}

}  // namespace art
