// Journeys through the shops, the mailbox, the attendance card and the settings, played by the
// real game binary headless against a real tolka-server; the test reads the dumps, the server's
// request log and the stored records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <utility>

#include "tests/game/support/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ShopJourneyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::path(OUT_DIR) / (std::string("journey_") + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        server = std::make_unique<tolka::test::LocalServer>(TOLKA_SERVER_BIN, _dir / "server");
    }

    // Plays a journey script against the server; the frames and dumps land in the folder.
    void play(const std::string& name, const std::string& environment = "") {
        const std::string url = server->url();
        const std::string command = "cd '" + _dir.string() + "' && " + environment +
                                    " '" TOLKA_BIN "' --headless --strict --lang en --server " +
                                    url + " --web " + url + " --push " + url + " --data '" +
                                    (_dir / "data").string() + "' --script '" JOURNEY_DIR "/" +
                                    name + ".txt' > " + name + ".log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (_dir / (name + ".log"));
    }

    json dump(const std::string& file) const {
        std::ifstream in(_dir / file);
        EXPECT_TRUE(in.good()) << file;
        return json::parse(in, nullptr, false);
    }

    static const json* node(const json& tree, const std::string& name) {
        if (tree.value("name", "") == name) return &tree;
        if (!tree.contains("children")) return nullptr;
        for (const auto& child : tree["children"]) {
            if (const json* found = node(child, name)) return found;
        }
        return nullptr;
    }
    // Shown when the node and every parent up to the root are visible.
    static bool shown(const json& tree, const std::string& name) {
        if (tree.value("name", "") == name) return tree.value("visible", false);
        if (!tree.value("visible", false) || !tree.contains("children")) return false;
        for (const auto& child : tree["children"]) {
            if (shown(child, name)) return true;
        }
        return false;
    }
    static bool shown(const json& d, const std::string& name, bool) {
        return shown(d["tree"], name);
    }

    // A value of the player's record in a dump's server client section.
    static int record(const json& d, const std::string& key) {
        return d["net"]["record"].value(key, -999);
    }

    // How many requests of an action the server has logged since it (re)started.
    int logged(const std::string& flag) const {
        const std::string log = server->log();
        const std::regex pattern(" flag=" + flag + " ");
        return static_cast<int>(std::distance(std::sregex_iterator(log.begin(), log.end(), pattern),
                                              std::sregex_iterator()));
    }

    fs::path _dir;
    std::unique_ptr<tolka::test::LocalServer> server;
};

TEST_F(ShopJourneyTest, AttendanceOnTwoConsecutiveDays) {
    play("first_login");
    const json day1 = dump("day1_card.json");
    EXPECT_TRUE(shown(day1, "PopAttend", true));
    EXPECT_TRUE(shown(day1, "attendStamp0", true));
    EXPECT_FALSE(shown(day1, "attendStamp1", true));
    EXPECT_FALSE(shown(dump("day1_rank.json"), "PopAttend", true));

    server->restart({"--clock-offset", "86400"});
    play("next_day");
    const json early = dump("day2_early.json");
    EXPECT_TRUE(shown(early, "PopAttend", true));  // OK did nothing in the first second
    const json day2 = dump("day2_card.json");
    EXPECT_TRUE(shown(day2, "attendStamp0", true));
    EXPECT_TRUE(shown(day2, "attendStamp1", true));
    EXPECT_FALSE(shown(day2, "attendStamp2", true));
    EXPECT_NEAR(node(day2["tree"], "attendStamp1")->value("alpha", 0.0), 1.0, 0.01);
    EXPECT_FALSE(shown(dump("day2_rank.json"), "PopAttend", true));
    EXPECT_EQ(server->player("000000001").value("attend_streak", 0), 2);
}

// A clock offset that puts the server at noon of today in Korea, where the game's days turn,
// so that moving it back an hour stays within the same day whatever time the test runs.
long noonInKorea() {
    constexpr long kDay = 86400, kKorea = 9 * 3600, kNoon = 12 * 3600;
    const long now = static_cast<long>(std::time(nullptr));
    return kNoon - (now + kKorea) % kDay;
}

TEST_F(ShopJourneyTest, MailboxDrawsSlotsAndPurchases) {
    const long noon = noonInKorea();
    server->restart({"--clock-offset", std::to_string(noon)});
    play("first_login");
    play("one_game");
    const std::string me = "000000001";
    for (const char* gift :
         {"BE 5", "BE 2", "AGD 20000", "ARB 194", "ACH 0", "ACH 0", "ACH 0", "ACH 0", "ACH 0"}) {
        const std::string words = gift;
        const auto space = words.find(' ');
        server->admin({"gift", me, words.substr(0, space), words.substr(space + 1)});
    }
    // The strawberry spent an hour ago by this clock: none left to start with.
    server->restart({"--clock-offset", std::to_string(noon - 3400)});
    play("shop_visit");
    server->stop();  // the request log is whole once the server has stopped

    EXPECT_EQ(record(dump("visit_start.json"), "berries"), 0);
    EXPECT_EQ(record(dump("mail_gold.json"), "gold"), 23000);
    EXPECT_EQ(record(dump("mail_berry.json"), "berries"), 1);
    const json full = dump("mail_full.json");
    EXPECT_EQ(full["net"].value("message", ""), "berry_full");
    EXPECT_TRUE(shown(full, "MailObj1", true));  // the five and the attendance gift stay
    EXPECT_FALSE(shown(full, "MailObj2", true));

    // New, one level more, and already at the top: each shows its caption.
    for (const auto& [file, frame] :
         {std::pair{"draw_new.json", 4}, std::pair{"draw_levelup.json", 5},
          std::pair{"draw_top.json", 3}}) {
        const json d = dump(file);
        EXPECT_TRUE(shown(d, "PopCharDesc", true)) << file;
        EXPECT_EQ(node(d["tree"], "charBuyTxt")->value("texture", ""),
                  "charBuyTxt000" + std::to_string(frame))
            << file;
        EXPECT_FALSE(shown(d, "PopCharBuy", true)) << file;
    }
    EXPECT_FALSE(shown(dump("dragged.json"), "PopCharDesc", true));
    const json equipped = dump("equipped.json");
    EXPECT_EQ(equipped["net"]["record"]["slots"], json::array({0, 12}));

    EXPECT_EQ(dump("charge_left.json")["net"].value("message", "?"), "");
    EXPECT_EQ(record(dump("charge_done.json"), "gold"), 23000 - 10000 + 55000);
    EXPECT_EQ(record(dump("berry_done.json"), "ruby"), 29);
    EXPECT_EQ(dump("charge_short.json")["net"].value("message", ""), "link_rubycharge");

    const json stored = server->player(me);
    EXPECT_EQ(stored.value("char_level", ""), "200000000000100000050000");
    EXPECT_EQ(stored.value("slot0", -9), 0);
    EXPECT_EQ(stored.value("slot1", -9), 12);
    EXPECT_EQ(stored.value("ruby", -1), 29);
    EXPECT_EQ(stored.value("gold", -1), 68000);
    EXPECT_EQ(stored.value("mails", -1), 2);
    EXPECT_EQ(logged("usedchar"), 1);
    EXPECT_EQ(logged("buychar"), 3);
    EXPECT_EQ(logged("charge"), 1);
    EXPECT_EQ(logged("berry"), 1);
    EXPECT_EQ(logged("rubyinfo"), 2);  // the charge popup closed twice
}

// A 24-bit BMP of width x height: red, with a green middle half.
void writeBmp(const fs::path& file, int width, int height) {
    const int row = (width * 3 + 3) / 4 * 4;
    const int size = 54 + row * height;
    std::string bmp(size, '\0');
    auto put = [&bmp](int at, int value, int bytes) {
        for (int i = 0; i < bytes; ++i) bmp[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, width, 4);
    put(22, height, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool middle = x >= width / 4 && x < width * 3 / 4;
            const int at = 54 + y * row + x * 3;  // blue, green, red
            bmp[at + 1] = static_cast<char>(middle ? 255 : 0);
            bmp[at + 2] = static_cast<char>(middle ? 0 : 255);
        }
    }
    std::ofstream(file, std::ios::binary) << bmp;
}

// The size a baseline JPEG announces in its frame header; (0, 0) when there is none.
std::pair<int, int> jpegSize(const std::string& jpeg) {
    const auto at = jpeg.find("\xFF\xC0");
    if (at == std::string::npos || at + 9 > jpeg.size()) return {0, 0};
    auto byte = [&jpeg](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    return {byte(at + 7) << 8 | byte(at + 8), byte(at + 5) << 8 | byte(at + 6)};
}

TEST_F(ShopJourneyTest, ProfilePictureAndDataResets) {
    play("first_login");
    // The desktop's gallery is a file chooser: this one always picks a 120 x 90 picture.
    const fs::path picture = _dir / "holiday.bmp";
    writeBmp(picture, 120, 90);
    fs::create_directories(_dir / "bin");
    {
        std::ofstream chooser(_dir / "bin" / "zenity");
        chooser << "#!/bin/sh\necho '" << picture.string() << "'\n";
    }
    fs::permissions(_dir / "bin" / "zenity", fs::perms::owner_all);
    play("profile_reset", "PATH='" + (_dir / "bin").string() + ":'\"$PATH\"");

    const std::string me = "000000001";
    std::ifstream stored(server->folder() / "data" / "profile" / "1" / (me + ".profile_img"),
                         std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(stored)), {});
    EXPECT_EQ(jpegSize(jpeg), std::make_pair(60, 60));

    auto texture = [this](const std::string& file, const std::string& name) {
        const json d = dump(file);
        const json* image = node(d["tree"], name);
        return image && image->contains("children") && !(*image)["children"].empty()
                   ? (*image)["children"][0].value("texture", "")
               : image ? image->value("texture", "")
                       : "";
    };
    EXPECT_EQ(texture("setup_default.json", "profileThumb"), "defaultThumb0000");
    EXPECT_NE(texture("setup_picture.json", "profileThumb"), "defaultThumb0000");
    EXPECT_NE(texture("rank_picture.json", "rankThumb"), "defaultThumb0000");

    // After the reset: the title's mode choice, and a record as a new player's.
    const json title = dump("reset_title.json");
    EXPECT_TRUE(shown(title, "misModeBtn", true));
    EXPECT_EQ(title["net"].value("custno", ""), me);
    const json fresh = dump("reset_map.json");
    EXPECT_EQ(record(fresh, "gold"), 3000);
    EXPECT_EQ(record(fresh, "ruby"), 10);
    EXPECT_EQ(record(fresh, "suvScore"), 0);

    play("map_reset");
    EXPECT_EQ(record(dump("map_before.json"), "ruby"), 5);
    EXPECT_TRUE(shown(dump("map_reset_title.json"), "misModeBtn", true));
    const json mapFresh = dump("map_reset.json");
    EXPECT_TRUE(shown(mapFresh, "InMap", true));
    EXPECT_EQ(record(mapFresh, "berries"), 10);  // the bought bonus strawberries are gone
    EXPECT_EQ(record(mapFresh, "ruby"), 5);      // never above what the player held
}

}  // namespace
