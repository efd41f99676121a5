/*
 * Gives each test a new TestStore of the kind named by its string parameter, with a macro that
 * runs a suite on both kinds.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/server/support/TestStores.h"

namespace tolka::server::test {

// Runs a test on each store: TEST_P(SomeTest, ...) with INSTANTIATE_ON_BOTH_STORES(SomeTest).
class StoreParam : public ::testing::TestWithParam<std::string> {
  protected:
    // The probe comes before the store is built, because its constructor needs the cluster's url
    // file. GTEST_SKIP returns from here and gtest leaves out the test body, so store() is not
    // reached with a null pointer.
    void SetUp() override {
        if (GetParam() == "postgresql") {
            std::string why = TestStore::pgUnavailable();
            if (!why.empty()) GTEST_SKIP() << "PostgreSQL unavailable: " << why;
        }
        testStore_ = std::make_unique<TestStore>(GetParam());
    }
    Store& store() { return testStore_->store(); }
    TestStore& testStore() { return *testStore_; }

  private:
    std::unique_ptr<TestStore> testStore_;
};

#define INSTANTIATE_ON_BOTH_STORES(Suite)                                              \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values("sqlite", "postgresql"), \
                             [](const auto& info) { return info.param; })

}  // namespace tolka::server::test
