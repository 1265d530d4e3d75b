// Resources under a fixture root: lookups by resource path, listings, errors, unsafe paths;
// and the JSON text reader under them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"

namespace {

namespace fs = std::filesystem;

// Builds a small asset tree in a temporary folder and points the static Resources lookups at it
// through the root override, which TearDown clears again so that later tests don't look in a
// deleted folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("deepvault-res-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "Tables");
        // The members stand as b, a so that a parser that sorts keys is caught.
        Put("Tables/Card.json", R"({"version":"3","data":{"b":1,"a":2}})");
        // The upper-case extension must still match a ".json" listing filter.
        Put("Tables/Stage.JSON", R"({"data":[]})");
        // Neither the array nor the object is closed, so the text loads but doesn't parse.
        Put("Tables/Broken.json", R"({"data": [1, 2)");
        Put("Tables/notes.txt", "plain text");
        Put("GameConfig.json", R"({"LogOn": true})");
        // A folder among the files: it must be neither listed nor read as a resource.
        fs::create_directories(root_ / "Tables" / "Sub");
        engine::Resources::SetRootOverride(root_);
    }
    void TearDown() override {
        engine::Resources::SetRootOverride(std::nullopt);
        fs::remove_all(root_);
    }
    // The parent folder must exist already, since an output stream creates none.
    void Put(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    fs::path root_;
};

TEST_F(ResourcesTest, TextAndJsonByResourcePath) {
    auto text = engine::Resources::LoadText("Tables/Card");
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(*text, R"({"version":"3","data":{"b":1,"a":2}})");
    // A path may leave the extension out or spell it; both forms reach the same file.
    EXPECT_EQ(*engine::Resources::LoadText("Tables/notes"), "plain text");
    EXPECT_EQ(*engine::Resources::LoadText("Tables/notes.txt"), "plain text");

    auto json = engine::Resources::LoadJson("Tables/Card");
    ASSERT_TRUE(json) << json.Error();
    // Members keep their text order.
    EXPECT_EQ(engine::DumpJson((*json)["data"]), R"({"b":1,"a":2})");
    EXPECT_TRUE(engine::Resources::LoadJson("GameConfig"));
    EXPECT_TRUE(engine::Resources::Exists("GameConfig"));
    EXPECT_FALSE(engine::Resources::Exists("Tables/Nope"));
    EXPECT_EQ(engine::Resources::FileOf("Tables/Card"), root_ / "Tables/Card.json");
}

TEST_F(ResourcesTest, MissingUnreadableAndBrokenResourcesAreClearErrors) {
    auto missing = engine::Resources::LoadText("Tables/Nope");
    ASSERT_FALSE(missing);
    // The message names the resource path as the caller gave it.
    EXPECT_NE(missing.Error().find("Tables/Nope: no such resource"), std::string::npos) << missing.Error();

    auto broken = engine::Resources::LoadJson("Tables/Broken");
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.Error().find("Tables/Broken: not valid JSON at byte"), std::string::npos)
        << broken.Error();

    // A folder where a file should be cannot be read as a resource.
    EXPECT_FALSE(engine::Resources::LoadJson("Tables/Sub"));
    EXPECT_FALSE(engine::Resources::LoadJson("Tables/Nope"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // Covers the empty path, an absolute one, climbing at the start, climbing midway
    // (Tables/../../x goes down one level and up two), a backslash and a bare "..". Tables\Card is
    // refused although Tables/Card exists.
    for (const char* path : {"", "/etc/passwd", "../outside", "Tables/../../x", "Tables\\Card", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(engine::Resources::FileOf(path));
        EXPECT_FALSE(engine::Resources::LoadText(path));
        EXPECT_FALSE(engine::Resources::LoadJson(path));
        EXPECT_FALSE(engine::Resources::Exists(path));
    }
    EXPECT_FALSE(engine::Resources::List("../"));
}

TEST_F(ResourcesTest, ListsAFolderSortedWithoutExtensions) {
    auto all = engine::Resources::List("Tables");
    ASSERT_TRUE(all) << all.Error();
    // The order is by byte value, so upper-case names come before "notes". Sub is left out because
    // it is a folder.
    EXPECT_EQ(*all,
              (std::vector<std::string>{"Tables/Broken", "Tables/Card", "Tables/Stage", "Tables/notes"}));
    // A trailing slash must not end up doubled in the returned names.
    auto json = engine::Resources::List("Tables/", ".json");
    ASSERT_TRUE(json);
    EXPECT_EQ(*json, (std::vector<std::string>{"Tables/Broken", "Tables/Card", "Tables/Stage"}));
    // For a listing the empty path means the root itself, while as a resource path it is refused.
    auto top = engine::Resources::List("", ".json");
    ASSERT_TRUE(top);
    EXPECT_EQ(*top, std::vector<std::string>{"GameConfig"});
    EXPECT_FALSE(engine::Resources::List("Nope"));
}

TEST(ResourcesRoot, EnvironmentThenSourceTree) {
    engine::Resources::SetRootOverride(std::nullopt);
    const char* saved = std::getenv("DEEPVAULT_ASSETS");
    // Copied at once, because changing the environment may invalidate the pointer from getenv.
    std::string keep = saved ? saved : "";
    ::setenv("DEEPVAULT_ASSETS", "/some/where", 1);
    EXPECT_EQ(engine::Resources::Root(), fs::path("/some/where"));
    ::unsetenv("DEEPVAULT_ASSETS");
    // Without an assets folder beside the test binary, the source tree's is used.
    if (!fs::is_directory(fs::read_symlink("/proc/self/exe").parent_path() / "assets")) {
        EXPECT_EQ(engine::Resources::Root(), engine::Resources::SourceRoot());
    }
    // If the variable was not set at the start, the unset above has already restored that.
    if (saved) ::setenv("DEEPVAULT_ASSETS", keep.c_str(), 1);
}

TEST(TextFile, AtomicWriteReplacesAndReadsBack) {
    fs::path folder = fs::temp_directory_path() / "deepvault-textfile";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path file = folder / "a.json";
    // The result is an error text, so an empty string means success. The first call creates the
    // file and the second replaces it.
    EXPECT_EQ(engine::TextFile::WriteAtomically(file, "one"), "");
    // The explicit length of 9 keeps the NUL and what follows it; without it the string would end
    // after "two".
    EXPECT_EQ(engine::TextFile::WriteAtomically(file, std::string("two\0three", 9)), "");
    auto back = engine::TextFile::Read(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, std::string("two\0three", 9));
    EXPECT_FALSE(fs::exists(folder / "a.json.tmp"));
    // Missing parent folders are not created; the write reports an error.
    EXPECT_NE(engine::TextFile::WriteAtomically(folder / "no" / "such" / "file", "x"), "");
    EXPECT_FALSE(engine::TextFile::Read(folder / "missing"));
    fs::remove_all(folder);
}

TEST(JsonParse, DuplicatesDepthAndErrors) {
    // A repeated key keeps its first place and takes the last value, also in a large object.
    std::string big = "{";
    for (int i = 0; i < 100; ++i)
        big += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Repeats two of the hundred keys, so the object must end with 100 members, not 102. The
    // loop's last comma makes this continuation valid.
    big += "\"k5\":\"last\",\"k99\":[1]}";
    std::optional<engine::Json> json = engine::ParseJson(big);
    ASSERT_TRUE(json);
    EXPECT_EQ(json->size(), 100u);
    EXPECT_EQ((*json)["k5"], "last");
    EXPECT_EQ(json->begin().key(), "k0");
    // The sixth place is still k5, although its value came last in the text.
    EXPECT_EQ(std::next(json->begin(), 5).key(), "k5");
    EXPECT_EQ(engine::DumpJson(*engine::ParseJson(R"({"a":1,"b":2,"a":3})")), R"({"a":3,"b":2})");

    std::string error;
    // Exactly the permitted depth parses, and one more pair of brackets is refused.
    std::string deep(engine::kJsonMaxDepth, '[');
    deep += std::string(engine::kJsonMaxDepth, ']');
    EXPECT_TRUE(engine::ParseJson(deep, &error)) << error;
    EXPECT_FALSE(engine::ParseJson("[" + deep + "]", &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    // So many open brackets would exhaust the stack of a parser that recursed without a limit;
    // here it has to be an ordinary error.
    EXPECT_FALSE(engine::ParseJson(std::string(100000, '['), &error));

    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "1 2", "\"\xFF\"", "{\"a\":1}}"}) {
        SCOPED_TRACE(bad);
        // A message left from the previous text would satisfy the check below.
        error.clear();
        EXPECT_FALSE(engine::ParseJson(bad, &error));
        EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    }
    // Nothing may follow the value, not even after a NUL byte.
    EXPECT_FALSE(engine::ParseJson(std::string("{}\0 junk", 8), &error));
    // This is 2^64 - 1, the largest unsigned 64-bit value. Held as a double it would round to 2^64
    // and print other digits.
    EXPECT_EQ(engine::DumpJson(*engine::ParseJson("18446744073709551615")), "18446744073709551615");
    // Printing replaces bad UTF-8 instead of throwing.
    EXPECT_EQ(engine::DumpJson(engine::Json(std::string("a\xFF"))), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
