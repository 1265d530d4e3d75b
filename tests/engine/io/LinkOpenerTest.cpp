// Outside links: only web and mail links pass, the desktop opener gets the link as one argument
// with no shell in between, and headless runs only record.
#include "engine/io/LinkOpener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/io/LinkOpenerDesktop.h"
#include "engine/io/LinkRecorder.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shared by the three tests that expect a refusal. Besides other schemes it holds links with
// nothing usable after the scheme, with a space or line break, with a leading dash that a program
// could take for an option, and with bytes outside ASCII.
const char* const kRefused[] = {
    "",
    "file:///etc/passwd",
    "javascript:alert(1)",
    "instagram://user?username=someone",
    "fb://page/?id=1",
    "ftp://example.com/",
    "https://",
    "mailto:",
    "mailto:nobody",
    "https://example.com/a b",
    "https://example.com/\n--help",
    "-https://example.com",
    "https://exa\xc3\xa9mple.com",
};

TEST(LinkOpener, AllowsOnlyWebAndMailLinks) {
    // The scheme is matched without regard to case, and percent escapes are fine where the raw
    // characters would be refused.
    for (const char* url : {"https://example.com", "http://example.com/terms?lang=ko", "HTTPS://Example.com/",
                            "mailto:support@example.com?subject=A%20B&body=Device%20Model%20%3A%20x"}) {
        EXPECT_TRUE(LinkOpener::IsAllowed(url)) << url;
    }
    for (const char* url : kRefused) EXPECT_FALSE(LinkOpener::IsAllowed(url)) << url;
    // The summary is what may be shown in logs. For a mail link it is the scheme alone, for a web
    // link the scheme and host, so addresses, paths and queries stay out.
    EXPECT_EQ(LinkOpener::Summary("mailto:support@example.com?body=secret"), "mailto:");
    EXPECT_EQ(LinkOpener::Summary("https://example.com/page?id=1"), "https://example.com");
}

TEST(LinkRecorder, RecordsAllowedLinksAndRefusesTheRest) {
    testing::Harness h;
    LinkRecorder recorder;
    EXPECT_EQ(recorder.Open("https://example.com/privacy"), LinkResult::Recorded);
    for (const char* url : kRefused) EXPECT_EQ(recorder.Open(url), LinkResult::Refused) << url;
    ASSERT_EQ(recorder.Opened(), std::vector<std::string>{"https://example.com/privacy"});
    // Each refused link must log one warning, so the count equals the size of the list. A link
    // added to kRefused is covered without a change here.
    EXPECT_EQ(h.LogLines().Count(LogLevel::Warning, "Link refused"), std::size(kRefused));
    // The allowed link was recorded in full, but its path must not reach the log.
    EXPECT_FALSE(h.LogLines().Contains("/privacy"));
}

class LinkOpenerDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern must end in them and be a
        // writable string. The finished name is copied into folder_ only afterwards.
        std::string pattern = (fs::temp_directory_path() / "deepvault-links-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        // A stand-in opener that writes each argument it gets on a line of its own.
        script_ = folder_ / "opener";
        // The script changes to its own folder first, so "args" lands there wherever the test was
        // started. The stream is a temporary that closes at the end of this statement; a file
        // still open for writing may fail to start as a program.
        std::ofstream(script_) << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> args\n";
        // A newly written file is not executable, and the opener starts it directly as a program.
        fs::permissions(script_, fs::perms::owner_all);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed clean-up cannot break a test
        // that has passed.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string Arguments() const {
        // If no opener has run there is no such file, and the result is an empty string.
        std::ifstream in(folder_ / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    fs::path script_;
};

TEST_F(LinkOpenerDesktopTest, PassesTheLinkAsOneArgumentThatNoShellInterprets) {
    testing::Harness h;
    LinkOpenerDesktop opener(script_.string());
    // The link is full of characters that a shell would act on: substitutions, separators, quotes
    // and a pipe. Without a shell they arrive unchanged.
    const std::string url = "https://example.com/a?q=$(touch%20pwned);b=`touch%20pwned`&c='x'|touch%20pwned";
    ASSERT_EQ(opener.Open(url), LinkResult::Opened);
    opener.WaitForOpeners();  // one at a time, so the arguments land in order
    ASSERT_EQ(opener.Open("mailto:support@example.com?subject=Hi"), LinkResult::Opened);
    opener.WaitForOpeners();
    // Two opens give exactly two lines, so each link was one argument and nothing was added before
    // or after it.
    EXPECT_EQ(Arguments(), url + "\nmailto:support@example.com?subject=Hi\n");
    EXPECT_FALSE(fs::exists(folder_ / "pwned"));
    EXPECT_EQ(opener.RunningOpeners(), 0u);
}

TEST_F(LinkOpenerDesktopTest, RefusesBadLinksWithoutStartingAnythingAndReportsAMissingOpener) {
    testing::Harness h;
    LinkOpenerDesktop opener(script_.string());
    for (const char* url : kRefused) EXPECT_EQ(opener.Open(url), LinkResult::Refused) << url;
    // Waiting first gives an opener started by mistake the time to write its file, so the check
    // below cannot pass merely by being early.
    opener.WaitForOpeners();
    EXPECT_FALSE(fs::exists(folder_ / "args"));

    LinkOpenerDesktop missing((folder_ / "no-such-opener").string());
    // A program that cannot be started is reported by Open itself as Failed, so the caller learns
    // of it at once.
    EXPECT_EQ(missing.Open("https://example.com/"), LinkResult::Failed);
    EXPECT_EQ(h.LogLines().Count(LogLevel::Error, "Cannot open link https://example.com"), 1u);
}

TEST(LinkOpenerCurrent, IsTheInstalledOpenerWhileItLives) {
    {
        LinkRecorder recorder;
        LinkOpener::SetCurrent(&recorder);
        EXPECT_EQ(LinkOpener::Current(), &recorder);
    }
    // The recorder has gone out of scope without a call to SetCurrent, so its end must have
    // cleared the pointer.
    EXPECT_EQ(LinkOpener::Current(), nullptr);
}

}  // namespace
}  // namespace engine
