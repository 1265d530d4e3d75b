// Save-file store speed: writing and reading back a 20-string save of 200 KB, with every sync.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveReader.h"

namespace {

namespace fs = std::filesystem;

// Times SaveFileStore on a fixed save of twenty strings. Each benchmark makes a temporary folder,
// writes the save once before its timed loop, repeats only the write or the read, and clears up at
// the end. The byte rates use a literal 200 * 1024, so they hold only while this function returns
// exactly that much.
std::vector<std::string> Save200K() {
    std::vector<std::string> strings;
    for (int i = 0; i < 20; ++i) {
        std::string text = "{\"part\":" + std::to_string(i) + ",\"data\":\"";
        // Pads each string to exactly 10,240 bytes; the 2 leaves room for the closing quote and
        // brace. For part 0 the opening takes 18 bytes, so 10,220 letters are added.
        text.append(10 * 1024 - text.size() - 2, static_cast<char>('a' + i));
        text += "\"}";
        strings.push_back(std::move(text));
    }
    return strings;
}

fs::path TempFolder() {
    // mkdtemp writes the generated name over the six X characters in place, so it needs a writable
    // string, and pattern then holds the real path.
    std::string pattern = (fs::temp_directory_path() / "deepvault-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fs::temp_directory_path();
    return pattern;
}

void BM_SaveFileStoreWrite(benchmark::State& state) {
    const fs::path folder = TempFolder();
    const engine::SaveFileStore store(folder);
    const auto strings = Save200K();
    store.Write("UserData", strings);  // a file to back up, as in play
    for (auto _ : state) {
        if (store.Write("UserData", strings) != engine::SaveStatus::Ok) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 200 * 1024);
    // With an error code, remove_all reports a failed clean-up here instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveFileStoreWrite)->Unit(benchmark::kMillisecond);

void BM_SaveFileStoreRead(benchmark::State& state) {
    const fs::path folder = TempFolder();
    const engine::SaveFileStore store(folder);
    store.Write("UserData", Save200K());
    for (auto _ : state) {
        engine::SaveReader reader = store.OpenReader("UserData");
        // Both the state and the count are checked, so a partial read shows up as an error and not
        // as a fast result.
        if (reader.State() != engine::SaveReadState::Whole || reader.Count() != 20) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reader.Strings().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 200 * 1024);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_SaveFileStoreRead)->Unit(benchmark::kMicrosecond);

}  // namespace
