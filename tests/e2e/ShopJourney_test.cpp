// Journeys through the shops, the mailbox, the attendance card and the settings, played by the
// real game binary headless against a real tolka-server; the test reads the dumps, the server's
// request log and the stored records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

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

TEST_F(ShopJourneyTest, MailboxDrawsSlotsAndPurchases) {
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
    server->restart({"--clock-offset", "-3400"});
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

}  // namespace
