// A seeded script is a replay: run twice, each time in a fresh folder, it writes the same dumps
// and the same frames byte for byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plays a scenario into folder; the files it wrote, by name.
void play(const std::string& scenario, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string command = "cd '" + folder.string() +
                                "' && '" TOLKA_BIN "' --headless --strict --lang en --data '" +
                                (folder / "data").string() + "' --script '" SCENARIO_DIR "/" +
                                scenario + ".txt' > run.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / "run.log");
}

TEST(ReplayTest, TheSameSeededScriptTwiceWritesTheSameDumpsAndFrames) {
    for (const std::string scenario : {"survival_fever", "block_remove"}) {
        SCOPED_TRACE(scenario);
        const fs::path first = fs::path(OUT_DIR) / ("replay_" + scenario + "_1");
        const fs::path second = fs::path(OUT_DIR) / ("replay_" + scenario + "_2");
        play(scenario, first);
        play(scenario, second);
        int compared = 0;
        for (const auto& entry : fs::directory_iterator(first)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".json" && ext != ".png") continue;
            const fs::path twin = second / entry.path().filename();
            ASSERT_TRUE(fs::exists(twin)) << twin;
            EXPECT_EQ(contents(entry.path()), contents(twin)) << entry.path().filename();
            ++compared;
        }
        EXPECT_GE(compared, 3);  // several dumps (and frames) along the game
    }
}

}  // namespace
