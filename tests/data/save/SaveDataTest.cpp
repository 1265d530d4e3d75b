// SaveData over probe parts: when OnLoaded runs, a save asked for during a save, a part that cannot
// be written, a store that cannot write, and a save file that can be neither read nor moved aside.
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/save/PartJson.h"
#include "data/save/SaveData.h"
#include "data/save/SaveTestFixture.h"
#include "engine/io/SaveFileSystem.h"

namespace {

using savetest::SaveTest;

// A part that counts its hooks and can be told to fail or to save from inside its own writing.
class Probe : public UserData::PartJson::ObjectPart<Probe> {
public:
    int32_t value = 0;

    // The hook state is static because SaveData makes the parts itself from the types given to
    // addTag, so a test has no instance to set up beforehand. One flag therefore acts on the parts
    // under all three tags alike.
    static inline int loadedCalls = 0;
    static inline bool failWrite = false;
    static inline SaveData* saveFromWrite = nullptr;
    static inline SaveData::SaveResult nestedResult = SaveData::SaveResult::Saved;

    void Init() override { value = 0; }
    void SetStartData() override { value = 1; }
    void SetEmptyData() override { value = 0; }
    void OnLoaded() override { ++loadedCalls; }
    void CopyFrom(const Probe& data) { value = data.value; }

    // Called while the part is being turned into JSON, so it runs inside SaveAll. It is const and
    // can only report through the statics; each part that asks for a save overwrites nestedResult,
    // which ends up holding the last answer.
    void BeforeJsonWrite() const {
        if (failWrite) throw std::runtime_error("probe refuses to be written");
        if (saveFromWrite != nullptr) nestedResult = saveFromWrite->SaveAll();
    }

    DEEPVAULT_JSON_FIELDS(value)
};

class ProbeHandler : public SaveData::IDataHandler {
public:
    // The order of these calls is the order of the strings in the file, after the version. One
    // type under three tags lets a test fail the writing at "a" while the changed value sits in
    // "b".
    void InitSaveDataTag(const SaveData::AddTagDelegate& addTag) override {
        addTag("a", UserData::PartType::Of<Probe>());
        addTag("b", UserData::PartType::Of<Probe>());
        addTag("c", UserData::PartType::Of<Probe>());
    }
    // Init leaves value at 0 and SetStartData then raises it to 1, so a 1 in a test shows that the
    // part was newly made and not loaded.
    void InitSaveDataOnCreated(const std::string& /*tag*/, UserData::IUserData& data) override {
        data.Init();
        data.SetStartData();
    }
    // The handler makes the OnLoaded calls itself, one for each part, so one load raises
    // loadedCalls by 3.
    void InitSaveDataOnLoaded(SaveData::Parts& db) override {
        for (const auto& [tag, part] : db)
            part->OnLoaded();
    }
};

class SaveDataTest : public SaveTest {
protected:
    // Statics outlive a test, so each test starts from cleared hooks whatever ran before it.
    SaveDataTest() {
        Probe::loadedCalls = 0;
        Probe::failWrite = false;
        Probe::saveFromWrite = nullptr;
    }
    // A SaveData that saveFromWrite points at is a local of the test body and is gone by now, so
    // the pointer must not live on into the next test.
    ~SaveDataTest() override {
        Probe::failWrite = false;
        Probe::saveFromWrite = nullptr;
    }
    // The cast to a reference throws std::bad_cast if "b" holds another type, so a wrong part
    // fails the test at once.
    Probe& PartB(SaveData& save) { return dynamic_cast<Probe&>(*save.Item("b")); }

    ProbeHandler handler;
};

TEST_F(SaveDataTest, OnLoadedRunsAfterALoadOnly) {
    SaveData created;
    // Open returns false when there is nothing to load; the parts then come from
    // InitSaveDataOnCreated, which calls no OnLoaded.
    EXPECT_FALSE(created.Open("Probe", "v1", false, &handler));
    EXPECT_EQ(Probe::loadedCalls, 0);
    EXPECT_EQ(PartB(created).value, 1);
    ASSERT_EQ(created.SaveAll(), SaveData::SaveResult::Saved);
    EXPECT_EQ(Strings("Probe"),
              (std::vector<std::string>{R"("v1")", R"({"value":1})", R"({"value":1})", R"({"value":1})"}));

    SaveData loaded;
    EXPECT_TRUE(loaded.Open("Probe", "v1", false, &handler));
    EXPECT_EQ(Probe::loadedCalls, 3);
    EXPECT_EQ(loaded.keys(), (std::vector<std::string>{"version", "a", "b", "c"}));
    EXPECT_EQ(loaded.Version(), "v1");
}

TEST_F(SaveDataTest, ASaveAskedForDuringASaveReturnsAtOnce) {
    SaveData save;
    save.Open("Probe", "v1", false, &handler);
    // Set only after Open, so that the parts ask the very SaveData that is writing them for
    // another save.
    Probe::saveFromWrite = &save;
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Saved);
    // Without this early answer, SaveAll and BeforeJsonWrite would call each other without end.
    EXPECT_EQ(Probe::nestedResult, SaveData::SaveResult::Busy);
    Probe::saveFromWrite = nullptr;
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Saved);  // the mark was cleared
}

TEST_F(SaveDataTest, APartThatCannotBeWrittenLeavesTheFileAsItWas) {
    SaveData save;
    save.Open("Probe", "v1", false, &handler);
    ASSERT_EQ(save.SaveAll(), SaveData::SaveResult::Saved);
    const std::string before = Bytes("Probe");

    // The change is in "b" while the writing already fails at "a". Equal bytes afterwards show
    // that a save is all or nothing: no changed part reaches the file when another cannot be
    // written.
    PartB(save).value = 42;
    Probe::failWrite = true;
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Failed);
    EXPECT_TRUE(Logged("[Probe] WriteString failed! - tag:'a', probe refuses to be written"));
    EXPECT_TRUE(Logged("[Probe] not saved: a part could not be written; the file keeps its last save"));
    EXPECT_EQ(Bytes("Probe"), before);

    Probe::failWrite = false;
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Saved);  // a failed save blocks nothing later
    // Index 0 is the version and 1 is "a", so 2 is "b". The 42 stayed in memory through the failed
    // save and is written by the next one.
    EXPECT_EQ(Strings("Probe")[2], R"({"value":42})");
}

TEST_F(SaveDataTest, AStoreThatCannotWriteReportsTheFailure) {
    // Nothing creates this folder, so there is nowhere to write. The second SaveAll must answer
    // Failed again and not Busy, which shows that a failure also clears the mark of a running
    // save.
    SaveData save(engine::SaveFileStore(harness.DataDir() / "missing-folder"));
    EXPECT_FALSE(save.Open("Probe", "v1", false, &handler));
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Failed);
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Failed);
}

TEST_F(SaveDataTest, ANameThatIsNoPlainFileNameIsNeverWritten) {
    SaveData save;
    // The name would lead to the parent of the data folder. Open still hands out usable parts with
    // their start data, but every save is refused and nothing appears at that path.
    EXPECT_FALSE(save.Open("../Probe", "v1", false, &handler));
    EXPECT_EQ(PartB(save).value, 1);
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(harness.DataDir().parent_path() / "Probe"));
}

TEST_F(SaveDataTest, AnEmptyOrNullPartReadsAsNothing) {
    std::string error;
    // A null result carries its reason in the optional error text. Blanks around null do not
    // matter, and the last call below leaves the error argument out.
    EXPECT_EQ(SaveData::FromJson("", UserData::PartType::Of<Probe>(), &error), nullptr);
    EXPECT_EQ(error, "the part is empty");
    EXPECT_EQ(SaveData::FromJson(" null ", UserData::PartType::Of<Probe>(), &error), nullptr);
    EXPECT_EQ(error, "the part is null");
    std::shared_ptr<UserData::IUserData> read =
        SaveData::FromJson(R"({"value":5})", UserData::PartType::Of<Probe>());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(dynamic_cast<Probe&>(*read).value, 5);
}

// The real file system, except that the save file cannot be read or renamed.
class UnreadableMain : public engine::PosixSaveFileSystem {
public:
    explicit UnreadableMain(std::filesystem::path main) : main_(std::move(main)) {}
    // Only the exact path given to the constructor fails, with an I/O error and not a missing
    // file; other paths are read as usual.
    std::optional<std::string> ReadAll(const Path& path, std::error_code& error) override {
        if (path == main_) {
            error = std::error_code(EIO, std::generic_category());
            return std::nullopt;
        }
        return PosixSaveFileSystem::ReadAll(path, error);
    }
    // Only moving main_ away is refused. A rename from another file onto main_ still goes through,
    // so this class does not itself protect the file from being replaced; SaveData has to hold
    // back.
    bool Rename(const Path& from, const Path& to, std::error_code& error) override {
        if (from == main_) {
            error = std::error_code(EACCES, std::generic_category());
            return false;
        }
        return PosixSaveFileSystem::Rename(from, to, error);
    }

private:
    std::filesystem::path main_;
};

TEST_F(SaveDataTest, ASaveFileThatCanBeNeitherReadNorMovedIsNeverOverwritten) {
    {
        SaveData first;
        first.Open("Probe", "v1", false, &handler);
        // The 9 differs from the start value 1, so a save of freshly made parts over this file
        // would change its bytes.
        PartB(first).value = 9;
        ASSERT_EQ(first.SaveAll(), SaveData::SaveResult::Saved);
    }
    const std::string before = Bytes("Probe");
    UnreadableMain fileSystem(PathOf("Probe"));
    SaveData save(engine::SaveFileStore(harness.DataDir(), fileSystem));
    EXPECT_FALSE(save.Open("Probe", "v1", false, &handler));
    EXPECT_FALSE(save.CanSave());
    EXPECT_TRUE(Logged("saving is off until the next start"));
    EXPECT_EQ(save.SaveAll(), SaveData::SaveResult::Failed);
    EXPECT_EQ(Bytes("Probe"), before);
}

}  // namespace
