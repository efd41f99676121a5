/*
 * Checks how a context is created from a registered id, how calls reach the extension behind it,
 * and how status events get back. Events sent during a call are queued, even from another thread,
 * and reach the listeners only when the registry is polled.
 */
#include "runtime/native/ExtensionContext.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/native/ExtensionRegistry.h"

namespace rt {
namespace {

// An extension that echoes its arguments and reports a status event on "show".
class EchoExtension : public Extension {
  public:
    nlohmann::json call(const std::string& name, const nlohmann::json& args) override {
        if (name == "getId") return "device-42";
        if (name == "sum") return args.at(0).get<int>() + args.at(1).get<int>();
        if (name == "show") {
            dispatchStatus("tnkFullOnLoad", "ok");
            // Joining before the return means both events are queued, in a fixed order, by the
            // time call gives back its result.
            std::thread([this] { dispatchStatus("tnkOnClose", "from-thread"); }).join();
            return true;
        }
        // Becomes a JSON null, the answer for a name the extension does not know.
        return nullptr;
    }
};

class ExtensionContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registry.add("test.Echo", [] { return std::make_unique<EchoExtension>(); });
    }
    // The contexts are locals of the tests, so they are destroyed before the registry they were
    // created from.
    ExtensionRegistry registry;
};

TEST_F(ExtensionContextTest, UnknownIdGivesNoContext) {
    EXPECT_EQ(ExtensionContext::create(registry, "com.example.Missing"), nullptr);
    EXPECT_TRUE(registry.has("test.Echo"));
    registry.remove("test.Echo");
    EXPECT_EQ(ExtensionContext::create(registry, "test.Echo"), nullptr);
}

TEST_F(ExtensionContextTest, CallsReturnTheImplementationsValues) {
    auto context = ExtensionContext::create(registry, "test.Echo");
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->id(), "test.Echo");
    EXPECT_EQ(context->call("getId"), "device-42");
    // The braces build a JSON array, which the extension reads by position.
    EXPECT_EQ(context->call("sum", {2, 3}), 5);
    EXPECT_TRUE(context->call("nothing").is_null());
}

TEST_F(ExtensionContextTest, StatusEventsWaitForPollInOrder) {
    auto context = ExtensionContext::create(registry, "test.Echo");
    std::vector<std::string> seen;
    const auto id =
        context->addStatusListener([&](const std::string& code, const std::string& level) {
            seen.push_back(code + "/" + level);
        });
    context->call("show");
    // Nothing is delivered during the call itself, so listeners need not expect to be run from
    // inside call or from the extension's thread.
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(registry.pending(), 2u);
    registry.poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"tnkFullOnLoad/ok", "tnkOnClose/from-thread"}));

    context->removeStatusListener(id);
    // Sends two more events; with the listener removed, polling must leave the list at its two
    // earlier entries.
    context->call("show");
    registry.poll();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ExtensionContextTest, EventsOfADestroyedContextAreDropped) {
    auto context = ExtensionContext::create(registry, "test.Echo");
    bool called = false;
    context->addStatusListener([&](const std::string&, const std::string&) { called = true; });
    context->call("show");
    // The two events are still waiting when their context goes away; the poll must neither deliver
    // them nor leave them queued.
    context.reset();
    registry.poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(registry.pending(), 0u);
}

}  // namespace
}  // namespace rt
