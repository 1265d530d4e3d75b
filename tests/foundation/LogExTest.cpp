// The log front end: tags by kind, by ILoggable and by context object; format only with values;
// the LogOn switch of information lines by kind; Dbg tags and call stacks; DevDebug lines.
#include "foundation/LogEx.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "foundation/Dbg.h"
#include "foundation/DevelopeCommon/DevDebug.h"
#include "foundation/LogSwitch.h"
#include "foundation/Port.h"

namespace {

// Writes through the log front ends and reads the captured lines back from the harness to check
// message, level and context. Each fixture test gets a harness of its own, so line counts start
// fresh. Tagged supplies a tag through ILoggable, and FlagSwitch, installed through a ScopedPort,
// turns information lines off and on during a test. The Dbg tests judge returned text alone and
// use no harness.
struct Tagged : ILoggable {
    std::string LogPrefix() const override { return "[Resource]"; }
};

// Follows the test's own flag.
class FlagSwitch : public LogSwitch {
public:
    // Binds to the caller's bool instead of copying it, so a later change of that bool shows in
    // LogOn at once. The bool must outlive this switch.
    explicit FlagSwitch(const bool& on) : on_(on) {}
    bool LogOn() const override { return on_; }

private:
    const bool& on_;
};

class LogExTest : public ::testing::Test {
protected:
    std::vector<engine::LogLine> Lines() { return harness.LogLines().Lines(); }
    // An empty log gives "(nothing)", because back() on an empty vector is undefined; a failed
    // check then also prints something readable.
    std::string Last() {
        auto lines = Lines();
        return lines.empty() ? std::string("(nothing)") : lines.back().message;
    }
    engine::testing::Harness harness;
};

TEST_F(LogExTest, PrefixTable) {
    struct Case {
        Log kind;
        const char* text;
        const char* expected;
    };
    // Log::to adds no tag, null text counts as empty, and a kind without a name shows its number,
    // as in "[99] x". The space after the tag stays even when no text follows.
    const Case cases[] = {
        {Log::to, "x", "x"},
        {Log::Table, "x", "[Table] x"},
        {Log::UD, "", "[UD] "},
        {Log::UD, nullptr, "[UD] "},
        {Log::EventLog, "done", "[EventLog] done"},
        {static_cast<Log>(99), "x", "[99] x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LogEx::Prefix(c.kind, c.text), c.expected);
    }
    EXPECT_EQ(LogEx::Prefix(Tagged{}, "x"), "[Resource] x");
    EXPECT_EQ(LogEx::Prefix("Time", nullptr), "[Time] ");
}

TEST_F(LogExTest, WritersTagTheLineAndFormatOnlyWithValues) {
    LogEx::E(Log::to, "x");
    EXPECT_EQ(Last(), "x");
    LogEx::E(Log::Table, "x");
    EXPECT_EQ(Last(), "[Table] x");
    LogEx::W(Log::UD, nullptr);
    EXPECT_EQ(Last(), "[UD] ");
    LogEx::L(Log::App, "n={0}", 5);
    EXPECT_EQ(Last(), "[App] n=5");
    // No values are passed, so the text is not formatted and its braces reach the log unchanged.
    LogEx::L(Log::App, "n={0}");
    EXPECT_EQ(Last(), "[App] n={0}");
    LogEx::L(Tagged{}, "loaded {0} of {1}", 2, "atlases");
    EXPECT_EQ(Last(), "[Resource] loaded 2 of atlases");
    // A Log value passed as an argument is written by its name, not its number.
    LogEx::E(Log::Check, "kind {0}", Log::Stage);
    EXPECT_EQ(Last(), "[Check] kind Stage");

    const auto lines = Lines();
    // Stops the test here if lines are missing, since the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[2].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[3].level, engine::LogLevel::Info);
}

TEST_F(LogExTest, InformationByKindObeysLogOnButNotByLoggable) {
    int built = 0;
    LogEx::I(Log::App, "on by default");
    EXPECT_EQ(Last(), "[App] on by default");

    // Declared before the ScopedPort, so it is destroyed after it and the reference inside
    // FlagSwitch stays valid.
    bool logOn = false;
    ScopedPort<LogSwitch> flagSwitch(std::make_shared<FlagSwitch>(logOn));
    // Counting lines is what proves that nothing was written; Last() would just return the earlier
    // line.
    const size_t before = Lines().size();
    LogEx::I(Log::App, "hidden {0}", 1);
    EXPECT_EQ(Lines().size(), before);
    LogEx::I(Tagged{}, "shown");
    EXPECT_EQ(Last(), "[Resource] shown");
    // A callable builds the text. It runs once, and its result is written as it is, so "{0}" is
    // not treated as a format.
    LogEx::I(Tagged{}, [&] {
        ++built;
        return std::string("made {0}");
    });
    EXPECT_EQ(Last(), "[Resource] made {0}");
    EXPECT_EQ(built, 1);

    // Takes effect through the reference held by the installed switch; nothing needs to be
    // installed again.
    logOn = true;
    LogEx::I(Log::App, "shown {0}", 2);
    EXPECT_EQ(Last(), "[App] shown 2");
}

TEST_F(LogExTest, ContextLinesCarryTheObjectAndItsNameAsTag) {
    engine::Object* context = engine::Object::Create("Trap_03");
    LogEx::logW(context, "no target in {0}", "range");
    const auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "[Trap_03] no target in range");
    EXPECT_EQ(lines.back().context, "Trap_03");
    EXPECT_EQ(lines.back().level, engine::LogLevel::Warning);
}

TEST_F(LogExTest, AssertionsWriteNothing) {
    // The conditions below are all false, with plain text, with a format and with no text, yet the
    // line count must not move.
    const size_t before = Lines().size();
    LogEx::A(Log::App, false, "bad {0}", 1);
    Dbg::A(false, "bad");
    DevelopeCommon::DevDebug::Assert(false, "bad");
    DevelopeCommon::DevDebug::Assert(false, "bad {0}", 3);
    DevelopeCommon::DevDebug::Assert(false);
    EXPECT_EQ(Lines().size(), before);
}

TEST(DbgTest, PrefixBracketsEachText) {
    EXPECT_EQ(Dbg::Prefix("Time"), "[Time]");
    EXPECT_EQ(Dbg::Prefix("A", "B", std::string("C")), "[A][B][C]");
}

// Out of line and not a tail call, so that it keeps a frame of its own below GetCallStackInfo.
[[gnu::noinline]] std::string StackSeenByANamedCaller(int frame, int count) {
    std::string text = Dbg::GetCallStackInfo(frame, count);
    // Emits no instruction, but it stands between the call and the return, so the call cannot
    // become a jump that would drop this frame.
    asm volatile("" ::: "memory");
    return text;
}

// Returns the lines without their breaks: "a\nb\n" gives "a" and "b", and empty text gives none.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    // After the loop, from is just past the last break. For "a\nb" it is 2 while the size is 3, so
    // an unfinished last line fails the check and is not returned.
    EXPECT_EQ(from, text.size()) << "every line ends in a line break";
    return lines;
}

TEST(DbgTest, CallStackInfoStartsWithTheCaller) {
    // Frame 0 is the function that calls GetCallStackInfo, and a count of 0 sets no limit.
    const std::vector<std::string> all = SplitLines(StackSeenByANamedCaller(0, 0));
    ASSERT_GE(all.size(), 2u);
    EXPECT_NE(all[0].find("StackSeenByANamedCaller(int, int) (at "), std::string::npos) << all[0];
    EXPECT_NE(all[0].find("deepvault_game_tests:"), std::string::npos) << all[0];
    EXPECT_NE(all[1].find("CallStackInfoStartsWithTheCaller"), std::string::npos) << all[1];
    // Frame 1 starts one further down; a count ends the text at frame + count.
    const std::vector<std::string> fromTest = SplitLines(StackSeenByANamedCaller(1, 0));
    ASSERT_FALSE(fromTest.empty());
    EXPECT_NE(fromTest[0].find("CallStackInfoStartsWithTheCaller"), std::string::npos) << fromTest[0];
    // The count includes one frame that is not printed: 2 gives a single line, and 1 gives empty
    // text.
    EXPECT_EQ(SplitLines(StackSeenByANamedCaller(0, 2)), (std::vector<std::string>{all[0]}));
    EXPECT_EQ(StackSeenByANamedCaller(0, 1), "");
}

TEST_F(LogExTest, DevDebugLines) {
    using DevelopeCommon::DevDebug;
    // Without values the line gets neither formatting nor a colour; the calls with values below
    // are wrapped in a colour tag, a different one for errors and warnings.
    DevDebug::LogError("plain {0}");
    EXPECT_EQ(Last(), "plain {0}");
    DevDebug::LogError("hp {0}", 3);
    EXPECT_EQ(Last(), "<color=#ff0000ff>hp 3</color>");
    DevDebug::LogWarning("mp {0}", 4);
    EXPECT_EQ(Last(), "<color=#ff00ffff>mp 4</color>");
    DevDebug::LogDevice("id {0}", 7);
    EXPECT_EQ(Last(), "[DeviceLog] id 7");

    const size_t before = Lines().size();
    // The log type decides: Warning is dropped, while Exception below is written with the text and
    // the stack on separate lines.
    DevDebug::HandleException("boom", "at A", DevDebug::LogType::Warning);
    EXPECT_EQ(Lines().size(), before);
    DevDebug::HandleException("boom", "at A", DevDebug::LogType::Exception);
    EXPECT_EQ(Last(), "######## Unhandled Exception: boom\nat A");

    DevDebug::SetupLogFile();
    const std::optional<std::string> logFile = DevDebug::system_log_file;
    ASSERT_TRUE(logFile.has_value());
    EXPECT_EQ(*logFile, (harness.DataDir() / "log_output.log").string());
}

}  // namespace
