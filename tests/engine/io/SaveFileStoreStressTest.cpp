// Stress test of the save-file store: a child process saving in a loop is killed a few hundred
// times at whatever point it has reached; every kill must leave a whole file of one generation.
// Run it alone with --gtest_filter='SaveFileStoreStress.*' (or ctest -R SaveFileStoreStress);
// DEEPVAULT_SAVE_STRESS_KILLS sets the number of kills (300 by default).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kStrings = 20;

// Generation g: every string names g and its place, with lengths that change between generations
// so that a mix of two generations cannot pass for one.
std::vector<std::string> Generation(long generation) {
    std::vector<std::string> strings;
    for (int i = 0; i < kStrings; ++i) {
        std::string text = "{\"g\":" + std::to_string(generation) + ",\"i\":" + std::to_string(i) + ",\"pad\":\"";
        text.append(static_cast<size_t>(200 + (generation * 37 + i * 11) % 700), static_cast<char>('a' + i));
        text += "\"}";
        strings.push_back(std::move(text));
    }
    return strings;
}

long GenerationOf(const std::vector<std::string>& strings) {
    if (strings.empty()) return 0;
    return std::strtol(strings[0].c_str() + 5, nullptr, 10);
}

// The child: saves generation after generation and reports each finished save on the pipe.
[[noreturn]] void SaveForever(const fs::path& folder, int reportFd) {
    Log::SetSinks({});
    SaveFileStore store(folder);
    SaveReader reader = store.OpenReader("UserData");
    long generation = GenerationOf(reader.Strings());
    while (true) {
        ++generation;
        if (store.Write("UserData", Generation(generation)) != SaveStatus::Ok) ::_exit(3);
        const char mark = 1;
        if (::write(reportFd, &mark, 1) != 1) ::_exit(4);
    }
}

TEST(SaveFileStoreStress, KilledWritersAlwaysLeaveAWholeFileOfOneGeneration) {
    int kills = 300;
    if (const char* text = std::getenv("DEEPVAULT_SAVE_STRESS_KILLS")) kills = std::max(1, std::atoi(text));
    std::string pattern = (fs::temp_directory_path() / "deepvault-stress-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    SaveFileStore store(folder);

    long reported = 0;  // the newest generation a child said it finished
    for (int kill = 0; kill < kills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(folder, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let the child finish one to three saves, then kill it somewhere inside the next.
        const int saves = 1 + kill % 3;
        for (int i = 0; i < saves; ++i) {
            char mark;
            ASSERT_EQ(::read(pipeFds[0], &mark, 1), 1) << "the writer died on its own";
            ++reported;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed with exit status " << WEXITSTATUS(status);

        SaveReader reader = store.OpenReader("UserData");
        ASSERT_EQ(reader.State(), SaveReadState::Whole) << "after kill " << kill;
        const long generation = GenerationOf(reader.Strings());
        // The file holds the last reported save or a later one the child finished before the kill.
        ASSERT_GE(generation, reported) << "after kill " << kill;
        ASSERT_EQ(reader.Strings(), Generation(generation)) << "after kill " << kill;
        reported = generation;
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
}  // namespace engine
