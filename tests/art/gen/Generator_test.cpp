/*
 * Checks the generated art against the manifest, and the generator against small manifests of its
 * own. The GeneratedAssets tests read the files under TOLKA_ASSETS_DIR and never run the
 * generator, so the art must be made from the current manifest before they start. readAtlas turns
 * an atlas description into a map from picture name to rectangle, and the tests compare that map
 * with the manifest, the page image or the places on the stage. The plain Generator tests write
 * into temporary folders named by process id and remove them at the end.
 */
#include "art/gen/Generator.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "art/gen/Manifest.h"
#include "generated/ArtManifest.h"

namespace art {
namespace {

const std::filesystem::path kAssets = TOLKA_ASSETS_DIR;

// A file that cannot be read leaves the size at 0 by 0, so look at ok before trusting the numbers.
struct Png {
    int width = 0, height = 0;
    bool ok = false;
};

// Cairo reports a failed load through the surface's status and returns a valid error surface, not
// null, so the destroy below is right on both paths.
Png readPng(const std::filesystem::path& file) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    Png p;
    p.ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    if (p.ok)
        p.width = cairo_image_surface_get_width(s), p.height = cairo_image_surface_get_height(s);
    cairo_surface_destroy(s);
    return p;
}

// The first four fields are the rectangle on the page. The frame offsets are zero or negative: a
// frameX of -3 means that three transparent columns were cut from the left.
struct SubTexture {
    int x, y, w, h;
    int frameW, frameH;  // the untrimmed size
    int frameX = 0, frameY = 0;
};

// Returns the sub-textures by name and passes the page's file name out through imagePath. The
// checks are EXPECT because gtest's ASSERT macros need a function returning void. A file that does
// not load is recorded as a failure and gives an empty map, as pugixml's null nodes have no
// children.
std::map<std::string, SubTexture> readAtlas(const AtlasFiles& files, std::string& imagePath) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file((kAssets / files.xml).c_str());
    EXPECT_TRUE(parsed) << files.xml << ": " << parsed.description();
    pugi::xml_node root = doc.child("TextureAtlas");
    imagePath = root.attribute("imagePath").as_string();
    std::map<std::string, SubTexture> out;
    for (pugi::xml_node n : root.children("SubTexture")) {
        std::string name = n.attribute("name").as_string();
        // Checked before storing, since the map would silently keep just one of two pictures with
        // the same name.
        EXPECT_FALSE(out.count(name)) << files.xml << " repeats " << name;
        SubTexture t{n.attribute("x").as_int(),
                     n.attribute("y").as_int(),
                     n.attribute("width").as_int(),
                     n.attribute("height").as_int(),
                     0,
                     0};
        // An untrimmed picture needs no frame attributes: the offsets fall back to 0 and the frame
        // to the picture's own size, and the checks below then hold with equality.
        t.frameX = n.attribute("frameX").as_int(0);
        t.frameY = n.attribute("frameY").as_int(0);
        t.frameW = n.attribute("frameWidth").as_int(t.w);
        t.frameH = n.attribute("frameHeight").as_int(t.h);
        // A trimmed picture lies within its frame.
        EXPECT_LE(n.attribute("frameX").as_int(0), 0) << name;
        EXPECT_LE(n.attribute("frameY").as_int(0), 0) << name;
        // Subtracting the negative offset adds the cut margin back: a picture 20 wide with frameX
        // -3 needs a frame of at least 23.
        EXPECT_LE(t.w - n.attribute("frameX").as_int(0), t.frameW) << name;
        EXPECT_LE(t.h - n.attribute("frameY").as_int(0), t.frameH) << name;
        out[name] = t;
    }
    return out;
}

// The manifest is loaded once before the first test of the suite and deleted after the last. All
// tests share it, so none may change it.
class GeneratedAssets : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { manifest_ = new Manifest(Manifest::load(TOLKA_ART_MANIFEST)); }
    static void TearDownTestSuite() { delete manifest_; }
    static Manifest* manifest_;
};
Manifest* GeneratedAssets::manifest_ = nullptr;

// Compares in both directions: each manifest frame must be in the atlas at its untrimmed size, and
// the final count then shows that the atlas holds nothing more.
TEST_F(GeneratedAssets, EveryEntryIsInItsAtlasWithItsFrameCountAndSize) {
    for (const AtlasFiles& files : Manifest::atlases()) {
        std::string imagePath;
        std::map<std::string, SubTexture> subs = readAtlas(files, imagePath);
        EXPECT_EQ(imagePath, files.png);
        size_t frames = 0;
        for (const Entry* e : manifest_->inAtlas(files.key)) {
            for (int f = 0; f < e->frames; ++f) {
                auto it = subs.find(e->frameName(f));
                // This must stop the test, because the iterator is dereferenced next.
                ASSERT_NE(it, subs.end()) << files.xml << " lacks " << e->frameName(f);
                int w, h;
                e->sizeFor(f, w, h);
                EXPECT_EQ(it->second.frameW, w) << e->frameName(f);
                EXPECT_EQ(it->second.frameH, h) << e->frameName(f);
            }
            // The clip ends where the manifest says: a frame sequence takes every frame.
            EXPECT_FALSE(subs.count(e->frameName(e->frames))) << e->frameName(e->frames);
            frames += e->frames;
        }
        EXPECT_EQ(subs.size(), frames) << files.xml << " holds pictures the manifest does not list";
    }
}

// The game asks an atlas for a clip by base name: every sub-texture named the base plus four
// digits, in order. That lookup must give exactly the entry's frames, whatever else is there.
TEST_F(GeneratedAssets, ClipLookupByBaseNameGivesExactlyTheEntrysFrames) {
    for (const AtlasFiles& files : Manifest::atlases()) {
        std::string imagePath;
        std::map<std::string, SubTexture> subs = readAtlas(files, imagePath);
        for (const Entry* e : manifest_->inAtlas(files.key)) {
            std::vector<std::string> clip;
            // The map runs in name order, and four zero-padded digits make that the frame order.
            // The exact length keeps longer names out: for the base okBtn only names of nine
            // characters count, so okBtn20000 is passed over, and the digit test drops a name like
            // okBtnOver.
            for (const auto& [name, sub] : subs)
                if (name.size() == e->name.size() + 4 &&
                    name.compare(0, e->name.size(), e->name) == 0 &&
                    std::all_of(name.end() - 4, name.end(),
                                [](char ch) { return ch >= '0' && ch <= '9'; }))
                    clip.push_back(name);
            // The size has to be right before the loop below indexes the clip.
            ASSERT_EQ(clip.size(), size_t(e->frames)) << files.xml << " " << e->name;
            for (int f = 0; f < e->frames; ++f) EXPECT_EQ(clip[f], e->frameName(f)) << e->name;
        }
    }
}

// The pictures the game may name: the list its picture names are checked against when it compiles
// (game/ArtNames.h, made from the manifest by the build). Each lies in the atlas it is read from
// with every frame, or is a file of its own; and the list holds the whole manifest, as the
// generator reads it.
TEST_F(GeneratedAssets, EveryPictureTheGameCanNameIsWhereItIsReadFrom) {
    // The atlases are read once up front, because the list below may jump between them in any
    // order.
    std::map<std::string, std::map<std::string, SubTexture>> atlases;
    for (const AtlasFiles& files : Manifest::atlases()) {
        std::string imagePath;
        atlases[files.key] = readAtlas(files, imagePath);
    }
    std::size_t listed = 0;
    for (const tolka::art::ManifestPicture& picture : tolka::art::MANIFEST) {
        const std::string atlas(picture.atlas);
        const std::string name(picture.name);
        // Atlas and name are matched together, since a name alone is not unique: homeBtn frames
        // are in both game1 and game2.
        const auto entry =
            std::find_if(manifest_->entries().begin(), manifest_->entries().end(),
                         [&](const Entry& e) { return e.atlas == atlas && e.name == name; });
        ASSERT_NE(entry, manifest_->entries().end()) << atlas << " " << name;
        EXPECT_EQ(picture.frames, entry->frames) << name;
        EXPECT_EQ(picture.first, entry->first) << name;
        ++listed;
        for (int f = 0; f < picture.frames; ++f) {
            // These two kinds have no atlas. Each frame is a PNG of its own, with the web ones in
            // a subfolder.
            if (atlas == "bitmap" || atlas == "web") {
                const auto folder = atlas == "web" ? kAssets / "web" : kAssets;
                EXPECT_TRUE(readPng(folder / Generator::bitmapFile(*entry, f)).ok) << name << f;
            } else {
                ASSERT_TRUE(atlases.count(atlas)) << atlas;
                EXPECT_TRUE(atlases[atlas].count(entry->frameName(f)))
                    << atlas << " lacks " << entry->frameName(f);
            }
        }
    }
    // Every listed picture was found in the manifest above, so equal counts mean that none is left
    // out, provided the list has no repeats.
    EXPECT_EQ(listed, manifest_->entries().size());
}

TEST_F(GeneratedAssets, SubTexturesLieInsideTheirPageAndNeverOverlap) {
    for (const AtlasFiles& files : Manifest::atlases()) {
        std::string imagePath;
        std::map<std::string, SubTexture> subs = readAtlas(files, imagePath);
        Png page = readPng(kAssets / files.png);
        ASSERT_TRUE(page.ok) << files.png;
        EXPECT_LE(page.width, 2048);
        EXPECT_LE(page.height, 2048);
        std::vector<std::pair<std::string, SubTexture>> list(subs.begin(), subs.end());
        std::sort(list.begin(), list.end(),
                  [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
        for (size_t i = 0; i < list.size(); ++i) {
            const SubTexture& a = list[i].second;
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= page.width && a.y + a.h <= page.height)
                << list[i].first << " leaves " << files.png;
            // Sorted by x, so only rects starting before a's right edge can meet it.
            for (size_t j = i + 1; j < list.size() && list[j].second.x < a.x + a.w; ++j) {
                const SubTexture& b = list[j].second;
                // The loop condition already ensures that the two share columns, so only the rows
                // are left to compare. The comparison is strict, so rectangles that merely touch
                // pass: one at y 0 with height 10 and another at y 10 do not overlap.
                EXPECT_FALSE(a.y < b.y + b.h && b.y < a.y + a.h)
                    << list[i].first << " overlaps " << list[j].first;
            }
        }
    }
}

TEST_F(GeneratedAssets, BitmapsAndHostedPicturesDecodeAtTheirSize) {
    for (const Entry& e : manifest_->entries()) {
        if (e.atlas != "bitmap" && e.atlas != "web") continue;
        for (int f = 0; f < e.frames; ++f) {
            std::filesystem::path file =
                (e.atlas == "web" ? kAssets / "web" : kAssets) / Generator::bitmapFile(e, f);
            Png p = readPng(file);
            // Stops here on a bad file, as its 0 by 0 size would only add misleading failures.
            ASSERT_TRUE(p.ok) << file;
            int w, h;
            e.sizeFor(f, w, h);
            EXPECT_EQ(p.width, w) << file;
            EXPECT_EQ(p.height, h) << file;
        }
    }
    // The names the shell and the exit popup load directly.
    for (const char* name : {"logo", "Bgmask", "XBtn0", "exitBg0005", "exitBg0006", "exitOk0001",
                             "exitOk0002", "exitCancel0001", "exitCancel0002"})
        EXPECT_TRUE(readPng(kAssets / (std::string(name) + ".png")).ok) << name;
}

TEST_F(GeneratedAssets, ParticleDescriptionParsesAndNamesAnAdfreePicture) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / Generator::kParticleFile).c_str()));
    pugi::xml_node root = doc.child("particleEmitterConfig");
    ASSERT_TRUE(root);
    for (const char* field : {"sourcePosition", "sourcePositionVariance", "speed", "angle",
                              "gravity", "particleLifeSpan", "startColor", "finishColor",
                              "startParticleSize", "finishParticleSize", "maxParticles", "duration",
                              "blendFuncSource", "blendFuncDestination", "emitterType"})
        EXPECT_TRUE(root.child(field)) << field;
    // A missing element or attribute reads as 0 in pugixml, so this line catches that too.
    EXPECT_GT(root.child("maxParticles").attribute("value").as_int(), 0);
    std::string imagePath;
    auto subs = readAtlas(*Manifest::atlasFiles("adfree"), imagePath);
    // The emitter's texture must be a full sub-texture name of the adfree atlas, because the map
    // is keyed by full names.
    EXPECT_TRUE(subs.count(root.child("texture").attribute("name").as_string()));
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the caller has to check for.
std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs one manifest twice into sibling folders and compares the files byte by byte. The three
// lines cover two atlases and a standalone bitmap, with Korean text among them.
TEST(Generator, SameManifestGivesTheSameBytes) {
    Manifest m = Manifest::parse(
        "game1 blockObj 15 104 104 fruit\n"
        "game2 okBtn 2 140 62 button color=green | 확인 | OK\n"
        "bitmap logo 1 48 80 caption | 톨카\n");
    // The process id keeps test processes that run at the same time out of each other's folders.
    auto base =
        std::filesystem::temp_directory_path() / ("artgen_det_" + std::to_string(::getpid()));
    Generator::run(m, base / "a", std::nullopt);
    Generator::run(m, base / "b", std::nullopt);
    for (const char* file : {"AtlasTextureGame1.png", "AtlasTextureGameXml1.xml",
                             "AtlasTextureGame2.png", "logo.png", "AdfreeeConfig.pex"}) {
        std::string a = slurp(base / "a" / file);
        // Without this, two missing files would both read as empty and count as equal.
        EXPECT_FALSE(a.empty()) << file;
        EXPECT_EQ(a, slurp(base / "b" / file)) << file;
    }
    std::filesystem::remove_all(base);
}

// Old pictures go from a folder the generator made, and from no other.
TEST(Generator, ClearsRemovedPicturesOnlyFromItsOwnFolder) {
    auto base =
        std::filesystem::temp_directory_path() / ("artgen_clean_" + std::to_string(::getpid()));
    Manifest m = Manifest::parse("web promo0 1 40 40 promo theme=1\n");
    // This first run creates the folder, which makes it the generator's own.
    Generator::run(m, base / "own", std::nullopt);
    std::ofstream(base / "own" / "gone.png") << "old";
    std::ofstream(base / "own" / "music9.wav") << "kept";
    // The second run finds two files that the manifest does not name: the stray PNG must go and
    // the sound must stay, while promo0.png is still listed and has to be there afterwards.
    Generator::run(m, base / "own", std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(base / "own" / "gone.png"));
    EXPECT_TRUE(std::filesystem::exists(base / "own" / "music9.wav"));
    EXPECT_TRUE(std::filesystem::exists(base / "own" / "web" / "promo0.png"));
    std::filesystem::create_directories(base / "other");
    // This folder holds a picture before the generator first writes to it, so it does not count as
    // the generator's and the picture must survive the run.
    std::ofstream(base / "other" / "photo.png") << "someone else's";
    Generator::run(m, base / "other", std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(base / "other" / "photo.png"));
    std::filesystem::remove_all(base);
}

TEST(Generator, NamesTheManifestLineOfABadParameter) {
    // Parsing has to accept level=x, as it happens outside the try block. The bad number comes to
    // light only when the generator runs, and by then the error must still know the line and the
    // entry's name.
    Manifest m = Manifest::parse("game1 a 1 10 10 fruit\ngame1 b 1 10 10 fruit level=x\n");
    auto base =
        std::filesystem::temp_directory_path() / ("artgen_bad_" + std::to_string(::getpid()));
    try {
        Generator::run(m, base, std::nullopt);
        // Reached only if nothing was thrown; otherwise the test would pass without having checked
        // anything.
        ADD_FAILURE() << "a bad number was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("manifest line 2 (b)"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(base);
}

// Buttons the game places side by side at points of different heights are drawn so that
// what the player sees lines up: the same top and bottom edge on the stage.
TEST_F(GeneratedAssets, ButtonsPlacedSideBySideShareTheirEdges) {
    struct Placed {
        const char* picture;
        int x, y;  // where the game puts the picture's frame
    };
    // Buttons that stand next to each other on one screen. The first is the one the others are
    // measured against.
    struct Row {
        const char* atlas;
        std::vector<Placed> buttons;
    };
    const std::vector<Row> rows = {
        {"game1", {{"undoBtn0000", 16, 700}, {"passBtn0000", 244, 710}}},
        {"game1",
         {{"homeBtn0000", 6, 530}, {"resumeBtn0000", 164, 542}, {"restartBtn0001", 321, 534}}},
        {"game2", {{"homeBtn0001", 69, 296}, {"restartBtn0000", 229, 303}}},
    };
    for (const Row& row : rows) {
        const AtlasFiles* files = Manifest::atlasFiles(row.atlas);
        std::string imagePath;
        std::map<std::string, SubTexture> subs = readAtlas(*files, imagePath);
        cairo_surface_t* page = cairo_image_surface_create_from_png((kAssets / files->png).c_str());
        ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
        const unsigned char* px = cairo_image_surface_get_data(page);
        const int stride = cairo_image_surface_get_stride(page);
        std::vector<std::pair<int, int>> edges;
        for (const Placed& b : row.buttons) {
            const SubTexture& t = subs.at(b.picture);
            int top = -1, bottom = -1;
            for (int yy = 0; yy < t.h; ++yy)
                for (int xx = 0; xx < t.w; ++xx) {
                    // Native-endian ARGB32: alpha is the top byte of each pixel word.
                    uint32_t word;
                    // The stride counts bytes and a pixel takes four, so the row and column
                    // offsets are added in bytes. Copying the word avoids reading the byte buffer
                    // through a pointer of another type.
                    std::memcpy(&word, px + (t.y + yy) * stride + (t.x + xx) * 4, 4);
                    // Pixels less than half opaque do not count as part of the visible edge, so
                    // soft rims and faint shadows cannot shift it.
                    if ((word >> 24) < 128) continue;
                    // Rows are scanned downwards, so the first solid pixel fixes the top and the
                    // last one seen leaves the bottom.
                    if (top < 0) top = yy;
                    bottom = yy;
                }
            ASSERT_GE(top, 0) << b.picture;
            // Converts rows of the trimmed picture to stage rows. As frameY is zero or negative,
            // subtracting it adds the cut margin: a frame placed at y 700 with frameY -4 and its
            // first solid row at 2 has its top edge at 706.
            edges.push_back({b.y - t.frameY + top, b.y - t.frameY + bottom});
        }
        // The pixel pointer belongs to this surface, so it is released only after the last button
        // is measured.
        cairo_surface_destroy(page);
        for (size_t i = 1; i < edges.size(); ++i) {
            // Each button may be one pixel off the first, so two later ones can differ by two.
            EXPECT_NEAR(edges[i].first, edges[0].first, 1) << row.buttons[i].picture;
            EXPECT_NEAR(edges[i].second, edges[0].second, 1) << row.buttons[i].picture;
        }
    }
}

}  // namespace
}  // namespace art
