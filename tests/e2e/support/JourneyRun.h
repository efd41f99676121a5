#pragma once

// Runs journey scripts with the real game binary, headless and strict, against a real
// tolka-server on loopback, and reads what they leave: dumps, the display tree, the server's
// request log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/support/LocalServer.h"

namespace tolka::test {

class JourneyRun : public ::testing::Test {
  protected:
    using json = nlohmann::json;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = std::filesystem::path(OUT_DIR) / (std::string("lobby_") + info->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        server = std::make_unique<LocalServer>(TOLKA_SERVER_BIN, _dir / "server");
    }

    // The data directory of a player (one device each).
    std::filesystem::path device(const std::string& name) const { return _dir / name; }

    // The phone's own number and contacts of a device, as its desktop stand-in reads them.
    void contacts(const std::string& name, const std::vector<std::string>& lines) const {
        std::filesystem::create_directories(device(name));
        std::ofstream out(device(name) / "contacts.txt");
        for (const std::string& line : lines) out << line << "\n";
    }

    // Plays a journey script on a device; its frames and dumps land in the device's folder.
    void play(const std::string& script, const std::string& name = "player",
              const std::string& lang = "en") {
        const std::filesystem::path folder = device(name);
        std::filesystem::create_directories(folder);
        const std::string url = server->url();
        const std::string command = "cd '" + folder.string() +
                                    "' && '" TOLKA_BIN "' --headless --strict --lang " + lang + " --server " +
                                    url + " --web " + url + " --push " + url + " --data '" +
                                    folder.string() + "' --script '" JOURNEY_DIR "/" + script +
                                    ".txt' > " + script + ".log 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (folder / (script + ".log"));
    }

    json dump(const std::string& file, const std::string& name = "player") const {
        std::ifstream in(device(name) / file);
        EXPECT_TRUE(in.good()) << file;
        return json::parse(in, nullptr, false);
    }

    // The first node of that name in a display tree, or null.
    static const json* node(const json& tree, const std::string& name) {
        if (tree.value("name", "") == name) return &tree;
        if (!tree.contains("children")) return nullptr;
        for (const auto& child : tree["children"]) {
            if (const json* found = node(child, name)) return found;
        }
        return nullptr;
    }
    // The first node of a name inside the first node of another.
    static const json* child(const json& tree, const std::string& parent, const std::string& name) {
        const json* holder = node(tree, parent);
        return holder ? node(*holder, name) : nullptr;
    }
    // The text of the first node of that name (a text field's, a digit display's number).
    static std::string textOf(const json& tree, const std::string& name) {
        const json* found = node(tree, name);
        return found ? found->value("text", "") : "";
    }
    // Every node of that name, in tree order.
    static void nodes(const json& tree, const std::string& name, std::vector<const json*>& out) {
        if (tree.value("name", "") == name) out.push_back(&tree);
        if (!tree.contains("children")) return;
        for (const auto& child : tree["children"]) nodes(child, name, out);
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

    // The actions the server was sent, in order.
    std::vector<std::string> flags() const {
        std::vector<std::string> out;
        std::istringstream log(server->log());
        for (std::string line; std::getline(log, line);) {
            const auto at = line.find(" flag=");
            if (at == std::string::npos) continue;
            out.push_back(line.substr(at + 6, line.find(' ', at + 6) - at - 6));
        }
        return out;
    }

    std::filesystem::path _dir;
    std::unique_ptr<LocalServer> server;
};

}  // namespace tolka::test
