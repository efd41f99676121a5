/*
 * Makes two kinds of picture from a finished atlas: grid pages that show its sprites one per cell
 * with their names, and a 480x800 stage with chosen sprites at given positions. The layout methods
 * draw nothing; they return lists of names and positions that the preview painter takes in order,
 * so later items cover earlier ones and backgrounds must come first. Both kinds copy straight from
 * the shared atlas image, using each sprite's rectangle to cut it out.
 */
#include "art/gen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "art/draw/TextArt.h"

namespace art {
namespace {

// Two light greys in squares of 10, so that transparent areas show up behind a sprite. Squares at
// the right and bottom edges are cut to the box: in an area 172 wide the last column is only 2
// wide.
void checker(cairo_t* cr, const Box& b) {
    for (int y = 0; y < b.h; y += 10)
        for (int x = 0; x < b.w; x += 10) {
            double v = ((x + y) / 10) % 2 ? 0.86 : 0.94;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, b.x + x, b.y + y, std::min(10.0, b.w - x), std::min(10.0, b.h - y));
            cairo_fill(cr);
        }
}

// The pointer leads into atlas.sprites, so it holds only while that vector is unchanged.
const Sprite* find(const BuiltAtlas& atlas, const std::string& name) {
    for (const Sprite& s : atlas.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Draws a sub-texture with its top-left (untrimmed frame) at x, y.
void blit(cairo_t* cr, const BuiltAtlas& atlas, const std::string& name, double x, double y) {
    const Sprite* s = find(atlas, name);
    // A name the atlas does not have leaves a gap in the preview and raises no error, so a
    // mistyped layout name shows only in the picture.
    if (!s) return;
    // Moves from the corner of the untrimmed frame to that of the stored pixels: a frameX of -5
    // puts them 5 further right.
    x -= s->frameX, y -= s->frameY;
    // The whole atlas image is shifted until the sprite's corner lies at x, y; the rectangle then
    // keeps its neighbours in the atlas out.
    cairo_set_source_surface(cr, atlas.image->surface(), x - s->x, y - s->y);
    cairo_rectangle(cr, x, y, s->w, s->h);
    cairo_fill(cr);
}

}  // namespace

void ContactSheet::writePreview(const BuiltAtlas& atlas, const std::vector<Placement>& layout,
                                const std::filesystem::path& file) {
    Canvas stage(480, 800);
    cairo_set_source_rgb(stage.cr(), 0.74, 0.88, 0.98);
    cairo_paint(stage.cr());
    for (const Placement& p : layout) blit(stage.cr(), atlas, p.name, p.x, p.y);
    stage.writePng(file);
}

std::vector<ContactSheet::Placement> ContactSheet::boardLayout() {
    // Survival look: its background, the clock and the score panel where survival puts them.
    std::vector<Placement> out = {
        {"bg20000", 0, 0},           {"boardBg0000", 11, 146},    {"scoreBg0000", 21, 53},
        {"timerBg0000", 297, 87},    {"timerBar0000", 302, 119},  {"pauseBtn0000", 440, 5},
        {"usedItem00000", 348, 613}, {"usedItem10000", 390, 613}, {"usedItem20000", 430, 613},
        {"charRound0002", 161, 605}, {"charImgD0001", 165, 605},  {"charImgG0007", 237, 605}};
    char name[32];
    for (int level = 1; level <= 16; ++level) {
        // Cell centres, four to a row. Level 6 is column 1 of row 1: cx = 78 + 109 = 187, cy = 214
        // + 110 = 324, and it takes blockObj0005.
        double cx = 78 + (level - 1) % 4 * 109, cy = 214 + (level - 1) / 4 * 110;
        // There are sixteen cells but fifteen pictures, so the last cell repeats blockObj0014.
        std::snprintf(name, sizeof name, "blockObj%04d", std::min(level, 15) - 1);
        out.push_back({name, cx - 52, cy - 52});
        // Badges go on levels 2, 5, 8, 11 and 14, with frames 2, 5, 8, 11 and again 2.
        if (level % 3 == 2) {
            std::snprintf(name, sizeof name, "blockPlus%04d", level % 12);
            out.push_back({name, cx - 35, cy + 42 - 15});
        }
    }
    out.push_back({"undoBtn0000", 16, 700});
    out.push_back({"passBtn0001", 244, 710});
    return out;
}

std::vector<ContactSheet::Placement> ContactSheet::mapLayout() {
    // The layer at its starting position (x -20, y -631): stages 0 to 3 in view.
    const double lx = -20, ly = -631;
    // Each row holds the centre x, the foot y and the picture width of an island, in layer
    // coordinates.
    const double islands[][3] = {
        {260, 1201, 220}, {354, 1073, 220}, {167, 970, 220}, {347, 865, 220}};
    std::vector<Placement> out = {
        {"mapSeaBg0000", 0, 0}, {"mapBottom0000", lx, ly + 1211}, {"mapLine0000", lx, ly - 100}};
    const double waves[][2] = {{60, 900},   {400, 980},  {90, 1150},
                               {420, 1260}, {250, 1330}, {30, 1040}};
    for (const auto& w : waves) out.push_back({"mapWave0035", lx + w[0], ly + w[1]});
    out.push_back({"mapLand0000", lx + 40, ly + 1250});
    out.push_back({"mapStar10000", lx + 420, ly + 1120});
    char name[32];
    for (int i = 0; i < 4; ++i) {
        // For stage 0, x = -20 + 260 = 240 and y = 1201 - 631 = 570. The island, 220 wide and 180
        // high, then has its corner at 130, 390, with the ring placed before it so that it lies
        // underneath.
        double x = lx + islands[i][0], y = ly + islands[i][1], h = 180;
        out.push_back({"mapRing0005", x - 115, y - 50});
        std::snprintf(name, sizeof name, "mis%d%04d", i, i == 0 ? 0 : 1);  // stages 1-3 locked
        out.push_back({name, x - islands[i][2] / 2, y - h});
        if (i == 0) {
            out.push_back({"mapBadgeBg0000", x - 42, y - h - 20});
            out.push_back({"mapMisImg0000", x - 32, y - h - 10});
            out.push_back({"mapStageNum0000", x - 28, y - 30});  // locked ones show no number
        } else {
            out.push_back({"mapLock0000", x - 40, y - h + 20});
        }
    }
    // From here on the positions are on the stage itself and do not move with lx and ly.
    out.push_back({"mapCloudTop0000", 0, 0});
    out.push_back({"mapModeBtn0000", 10, 697});
    out.push_back({"inviteBtn0000", 150, 731 - 20});
    out.push_back({"mailBtn0000", 250, 740 - 24});
    out.push_back({"newMailIcon0000", 320, 712});
    out.push_back({"charShopBtn0000", 370, 685});
    return out;
}

std::vector<ContactSheet::Placement> ContactSheet::lobbyLayout() {
    // The ranking screen's own pieces over a plain sky (its backdrop lives in the map atlas).
    std::vector<Placement> out = {{"topBg0000", 0, 0},          {"topLevel0000", 6, 14},
                                  {"topGoldBtn0000", 78, 10},   {"topRubyBtn0000", 216, 10},
                                  {"topBerryBtn0000", 334, 10}, {"topSetupBtn0000", 432, 48},
                                  {"topMax0000", 372, 52},      {"topTitle0000", 140, 96},
                                  {"rankWeekTab0001", 50, 150}, {"rankFriendTab0000", 250, 150}};
    char name[32];
    for (int i = 0; i < 6; ++i) {
        double y = 206 + i * 70;
        out.push_back({i == 0 ? "rankObj0001" : "rankObj0000", 25, y});
        // Row 0 has its own background and no medal; rows 1 to 3 take medal frames 0 to 2.
        if (i > 0 && i < 4) {
            std::snprintf(name, sizeof name, "rankMedal%04d", i - 1);
            out.push_back({name, 36, y + 9});
        }
        out.push_back({"defaultThumb0000", 88, y - 4});
        // Steps of 4 modulo 9 give frames 0, 4, 8, 3, 7 and 2, so the six rows show six different
        // characters.
        std::snprintf(name, sizeof name, "rankChar%04d", (i * 4) % 9);
        out.push_back({name, 300, y + 5});
        out.push_back({i == 0 ? "rankBerryBtn0000" : "rankBerryBtn0002", 376, y + 13});
    }
    out.push_back({"rankTimeBg0000", 120, 626});
    out.push_back({"rankModeBtn0000", 10, 690});
    out.push_back({"readyBtn0000", 140, 680});
    out.push_back({"mailBtn0000", 296, 700});
    out.push_back({"charShopBtn0000", 380, 690});
    return out;
}

std::vector<ContactSheet::Placement> ContactSheet::introLayout() {
    return {{"introBg0000", 0, 0},         {"light0000", 0, 40},
            {"title0000", 20, 70},         {"muni0000", 125, 270},
            {"servModeBtn0000", 100, 510}, {"misModeBtn0000", 100, 612},
            {"moreGamesM0000", 390, 700},  {"chkBtnS0001", 30, 610}};
}

void ContactSheet::write(const BuiltAtlas& atlas, const std::filesystem::path& dir,
                         const std::string& stem) {
    const size_t perPage = kColumns * kRows;
    // A page holds 48 sprites and the last is only as tall as its rows need: 100 sprites make
    // three pages, the third with 4 sprites in one row, 1440x180. An atlas without sprites writes
    // no page.
    for (size_t first = 0, page = 1; first < atlas.sprites.size(); first += perPage, ++page) {
        size_t count = std::min(perPage, atlas.sprites.size() - first);
        int rows = int((count + kColumns - 1) / kColumns);
        Canvas sheet(kColumns * kCell, rows * kCell);
        cairo_t* cr = sheet.cr();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (size_t i = 0; i < count; ++i) {
            const Sprite& s = atlas.sprites[first + i];
            Box cell{double(i % kColumns * kCell), double(i / kColumns * kCell), kCell, kCell};
            Box area = {cell.x + 4, cell.y + 4, cell.w - 8, cell.h - 8 - kLabel};
            checker(cr, area);
            // Large sprites shrink to the area and small ones stay at their real size: one 344
            // wide in an area of 172 is drawn at 0.5.
            double scale = std::min({1.0, area.w / s.w, area.h / s.h});
            cairo_save(cr);
            cairo_translate(cr, area.x + (area.w - s.w * scale) / 2,
                            area.y + (area.h - s.h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, atlas.image->surface(), -s.x, -s.y);
            cairo_rectangle(cr, 0, 0, s.w, s.h);
            cairo_fill(cr);
            cairo_restore(cr);
            char size[32];
            std::snprintf(size, sizeof size, " %dx%d", s.w, s.h);
            // The values follow the field order of TextStyle, so reordering that struct would
            // change the labels. align keeps its default, which centres them, and long names
            // shrink to the strip.
            TextStyle label{11, Color::hex(0x222222), Color::hex(0), 0, false, false};
            TextArt::draw(cr, s.name + size,
                          {cell.x + 2, cell.y + cell.h - kLabel - 2, cell.w - 4, kLabel}, label);
        }
        char file[64];
        std::snprintf(file, sizeof file, "_%02zu.png", page);
        sheet.writePng(dir / (stem + file));
    }
}

}  // namespace art
