#include "art/gen/Manifest.h"

#include <gtest/gtest.h>

namespace art {
namespace {

TEST(Manifest, ReadsFieldsParamsAndTexts) {
    Manifest m = Manifest::parse(
        "# comment\n"
        "game2  okBtn  2  140 62  button  color=green,icon=check | 확인 | OK\n"
        "game1  fixTxt 6  300 40  caption | 고정;제거;시작 | Fix;Remove;Start\n"
        "game1  highScoreTxt 4 200 40 caption | 최고점수;100 골드;1 루비;1 Ruby\n"
        "game2  exitOk 2 140 62 button first=1 | 확인 | OK\n"
        "sound  csound 3\n"
        "sound  music  1\n");
    ASSERT_EQ(m.entries().size(), 4u);
    EXPECT_EQ(m.soundNames(),
              (std::vector<std::string>{"csound0", "csound1", "csound2", "music0"}));
    const Entry& ok = m.entries()[0];
    EXPECT_EQ(ok.atlas, "game2");
    EXPECT_EQ(ok.width, 140);
    EXPECT_EQ(ok.param("icon"), "check");
    EXPECT_EQ(ok.frameName(1), "okBtn0001");
    const Entry& fix = m.entries()[1];
    // Korean frames first, English ones after them.
    const char* expected[] = {"고정", "제거", "시작", "Fix", "Remove", "Start"};
    for (int f = 0; f < 6; ++f) EXPECT_EQ(fix.textFor(f), expected[f]) << f;
    // A single list is read frame by frame.
    EXPECT_EQ(m.entries()[2].textFor(3), "1 Ruby");
    EXPECT_EQ(m.entries()[3].frameName(0), "exitOk0001");
    EXPECT_EQ(m.inAtlas("game1").size(), 2u);
}

TEST(Manifest, RejectsBadLines) {
    const char* bad[] = {
        "game2 okBtn 2 140\n",                           // fields missing
        "nowhere okBtn 2 140 62 button\n",               // unknown atlas
        "game2 okBtn 0 140 62 button\n",                 // no frames
        "game2 okBtn 1 4000 62 button\n",                // larger than any atlas page
        "game2 okBtn 1 40 62 button color\n",            // parameter without value
        "game2 a 1 4 4 button\ngame2 a 1 4 4 button\n",  // duplicate name
        "sound csound\n",                                // no count
        "sound csound 0\n",                              // no sounds
        "sound csound 2 wav\n",                          // more than bank and count
        "sound csound 2\nsound csound 3\n",              // duplicate bank
    };
    for (const char* text : bad) EXPECT_THROW(Manifest::parse(text), std::runtime_error) << text;
}

// Pictures with words come in both languages: as many English texts as Korean ones, and
// a frame for each (tabs and two-state buttons have two frames per text).
TEST(Manifest, EveryTextHasItsEnglishFrameAfterTheKorean) {
    Manifest m = Manifest::load(TOLKA_ART_MANIFEST);
    for (const Entry& e : m.entries()) {
        if (e.en.empty()) continue;
        EXPECT_EQ(e.ko.size(), e.en.size()) << e.name;
        // Laid-out pictures take all texts of a language on one frame.
        bool laidOut = !e.param("layout").empty();
        size_t states = laidOut ? 1 : size_t(e.number("states", 1)),
               perLanguage = laidOut ? 1 : e.ko.size();
        // An animated caption of one text shows it on each half of the clip.
        if (!laidOut && e.ko.size() == 1 && states == 1)
            EXPECT_EQ(e.frames % 2, 0) << e.name;
        else
            EXPECT_EQ(size_t(e.frames), states * 2 * perLanguage) << e.name;
        // The first text of a laid-out panel is its title, which may be left out.
        for (size_t i = laidOut ? 1 : 0; i < e.ko.size(); ++i) {
            EXPECT_FALSE(e.ko[i].empty()) << e.name;
            EXPECT_FALSE(e.en[i].empty()) << e.name;
        }
    }
}

}  // namespace
}  // namespace art
