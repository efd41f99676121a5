#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tolka::test {

// A fresh directory for the running test, unique across parallel runs of the test program.
inline std::filesystem::path tempDir(const std::string& purpose) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info ? std::string(info->test_suite_name()) + "-" + info->name() : "";
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tolka-" + purpose + "-" + std::to_string(::getpid()) + "-" + test);
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace tolka::test
