// Whole-run state and ports: each runtime gets its own state and its own installed ports, the
// process-wide stand-in serves outside any runtime, and a port falls back to its default.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/Port.h"
#include "foundation/RunState.h"

namespace {

struct Counter {
    int value = 0;
};

// A port whose default is the interface itself.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual std::string Greet() { return "default"; }
};

// A port whose default is a nested class.
class Store {
public:
    virtual ~Store() = default;
    virtual bool Buy() = 0;
    class Default;
};

class Store::Default : public Store {
public:
    bool Buy() override { return false; }
};

class LoudGreeter : public Greeter {
public:
    std::string Greet() override { return "installed"; }
};

class OpenStore : public Store {
public:
    bool Buy() override { return true; }
};

}  // namespace

TEST(RunStateTest, EachRuntimeStartsCleanAndTheOutsideStateStays) {
    RunState<Counter>().value = 7;  // no runtime: the process-wide instance
    EXPECT_EQ(FindRunState<Counter>(), nullptr);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        engine::testing::Harness harness;
        EXPECT_EQ(FindRunState<Counter>(), nullptr);
        EXPECT_EQ(RunState<Counter>().value, 0);
        RunState<Counter>().value = 40 + run;
        EXPECT_EQ(RunState<Counter>().value, 40 + run);
        ASSERT_NE(FindRunState<Counter>(), nullptr);
        harness.StepFrames(1);
        EXPECT_EQ(FindRunState<Counter>()->value, 40 + run);
    }
    EXPECT_EQ(RunState<Counter>().value, 7);
    RunState<Counter>().value = 0;
}

TEST(RunStateTest, ARemovedStateIsNotServedFromTheCache) {
    engine::testing::Harness harness;
    RunState<Counter>().value = 5;
    ForgetRunState<Counter>();
    EXPECT_EQ(FindRunState<Counter>(), nullptr);
    EXPECT_EQ(RunState<Counter>().value, 0);
}

// Reads the counter when its run ends.
struct CounterReader {
    static inline int seen = -1;
    ~CounterReader() { seen = RunState<Counter>().value; }
};

// A state read while its run ends (from another state's destructor) is the run's own, as it was
// left; the process-wide one is untouched.
TEST(RunStateTest, AStateReadWhileTheRunEndsIsTheRunsOwn) {
    CounterReader::seen = -1;
    {
        engine::testing::Harness harness;
        RunState<Counter>().value = 9;  // made first, so it goes after the reader
        RunState<CounterReader>();
    }
    EXPECT_EQ(CounterReader::seen, 9);
    EXPECT_EQ(RunState<Counter>().value, 0);
}

TEST(PortTest, DefaultsInstallsAndRunsApart) {
    {
        engine::testing::Harness harness;
        EXPECT_FALSE(Port<Greeter>::IsInstalled());
        EXPECT_EQ(Port<Greeter>::In().Greet(), "default");
        EXPECT_FALSE(Port<Store>::In().Buy());
        Port<Greeter>::Install(std::make_shared<LoudGreeter>());
        Port<Store>::Install(std::make_shared<OpenStore>());
        EXPECT_EQ(Port<Greeter>::In().Greet(), "installed");
        EXPECT_TRUE(Port<Store>::In().Buy());
        {
            ScopedPort<Store> scoped(nullptr);
            EXPECT_FALSE(Port<Store>::In().Buy());
        }
        EXPECT_TRUE(Port<Store>::In().Buy());
        Port<Greeter>::Install(nullptr);
        EXPECT_EQ(Port<Greeter>::In().Greet(), "default");
    }
    engine::testing::Harness next;
    EXPECT_FALSE(Port<Store>::IsInstalled());
    EXPECT_FALSE(Port<Store>::In().Buy());
    EXPECT_EQ(Port<Store>::Name(), "Store");
}
