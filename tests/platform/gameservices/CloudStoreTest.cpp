// The cloud key-value store: buffered sets, atomic synchronisation that survives a restart and an
// interruption with the old value whole, outside changes, and key and account names.
#include "platform/gameservices/CloudStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/io/TextFile.h"
#include "platform/StandInTest.h"

namespace platform {
namespace {

using testing::Recorder;

// The real file system, with faults to arm: writes that stop half-way, renames that fail, and a
// crash after which nothing is tidied up.
class FaultyFileSystem : public engine::PosixSaveFileSystem {
public:
    // Writes stop short and finally fail while this is set; the other operations are not affected.
    bool failWrites = false;
    bool failRenames = false;
    bool crashed = false;  // removes fail too, as nothing runs after a crash

    // Takes half of what it is given and refuses a single byte. A caller that goes on with the
    // remainder of 10 bytes gets 5, 2, 1 and 1 written, then an error on the last byte, so the
    // file is never complete.
    size_t Write(Handle file, const char* data, size_t size, std::error_code& error) override {
        if (!failWrites) return PosixSaveFileSystem::Write(file, data, size, error);
        if (size > 1) return PosixSaveFileSystem::Write(file, data, size / 2, error);
        error = std::make_error_code(std::errc::no_space_on_device);
        return 0;
    }
    // A failing rename does not touch the disk, so the target keeps its old content and the source
    // stays where it was.
    bool Rename(const Path& from, const Path& to, std::error_code& error) override {
        if (!failRenames) return PosixSaveFileSystem::Rename(from, to, error);
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
    bool Remove(const Path& path, std::error_code& error) override {
        if (!crashed) return PosixSaveFileSystem::Remove(path, error);
        error = std::make_error_code(std::errc::io_error);
        return false;
    }
};

// Each test works on a CloudStore over the harness's data folder, through a file system whose
// faults can be switched on at any time. Restart builds a fresh store on the same files, so what
// it reads back is what really reached the disk. OnDisk reads the files directly and GetString
// asks the store, which lets a test tell a buffered value from a written one.
class CloudStoreTest : public ::testing::Test {
protected:
    CloudStoreTest() : harness_(testing::StepOptions()) { Restart(); }

    // A new store over the same folder, as at the next start of the game.
    void Restart() {
        cloud_ = std::make_unique<CloudStore>(std::filesystem::path{}, files_);
        // Handlers belong to the store object, so each new store needs them attached again.
        cloud_->onSavedDataChanged += [this](CloudChangeReason reason, int keys) {
            recorder_.Note(std::string(ToString(reason)) + ":" + std::to_string(keys));
        };
        cloud_->onUserChanged += recorder_.On("userChanged");
        cloud_->Open("player-1");
    }

    bool Sync() {
        // The callback writes to this local variable, so the helper suits only outcomes that
        // answer within the one frame stepped below. The optional separates "no answer" from
        // "answered false".
        std::optional<bool> result;
        cloud_->Synchronize([&](bool ok) { result = ok; });
        harness_.StepFrames(1);
        EXPECT_TRUE(result.has_value());
        return result.value_or(false);
    }

    std::filesystem::path KeyFile(const std::string& key) const {
        return cloud_->Folder() / CloudStore::FileNameOf(key);
    }
    std::string OnDisk(const std::string& key) const {
        // Bypasses the store, so a value that is only buffered does not appear here.
        auto text = engine::TextFile::Read(KeyFile(key));
        return text ? *text : "<missing>";
    }

    engine::testing::Harness harness_;
    // Declared before the store, which uses it for its file operations, so it is still there when
    // the store is destroyed.
    FaultyFileSystem files_;
    Recorder recorder_;
    std::unique_ptr<CloudStore> cloud_;
};

TEST_F(CloudStoreTest, SetOnlyBuffersAndSynchronizeWritesWhatSurvivesARestart) {
    EXPECT_EQ(cloud_->Folder(), harness_.DataDir() / "cloud" / "player-1");
    ASSERT_TRUE(cloud_->SetString("key_user", R"({"level":3})"));
    EXPECT_EQ(cloud_->GetString("key_user"), R"({"level":3})");
    EXPECT_EQ(OnDisk("key_user"), "<missing>");
    EXPECT_TRUE(Sync());
    EXPECT_EQ(OnDisk("key_user"), R"({"level":3})");
    EXPECT_EQ(cloud_->PendingCount(), 0u);

    ASSERT_TRUE(cloud_->SetString("key_user", R"({"level":4})"));
    recorder_.Clear();
    recorder_.Restart();
    Restart();  // never synchronised: the buffered value is gone, the synchronised one stays
    EXPECT_EQ(cloud_->GetString("key_user"), R"({"level":3})");
    harness_.StepFrames(1);
    // The new store finds one key in the folder and reports it one frame after it was opened.
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"FirstRead:1@1"}));
}

TEST_F(CloudStoreTest, AnInterruptedSynchronizeKeepsTheOldValueWhole) {
    ASSERT_TRUE(cloud_->SetString("key_user", "old save"));
    ASSERT_TRUE(Sync());

    struct Fault {
        const char* name;
        bool writes;
        bool renames;
    };
    for (const Fault& fault :
         {Fault{"write stops half-way", true, false}, Fault{"rename fails", false, true}}) {
        SCOPED_TRACE(fault.name);
        files_.failWrites = fault.writes;
        files_.failRenames = fault.renames;
        // Longer than the old value, so a write made in place would visibly damage the old one.
        ASSERT_TRUE(cloud_->SetString("key_user", "new save, much longer than the old one"));
        EXPECT_FALSE(Sync());
        EXPECT_EQ(OnDisk("key_user"), "old save");
        EXPECT_EQ(cloud_->GetString("key_user"), "new save, much longer than the old one")
            << "kept for the next try";
        EXPECT_EQ(cloud_->PendingCount(), 1u);
        files_.failWrites = files_.failRenames = false;
        // No new SetString comes before this: the value kept from the failed try is what gets
        // written.
        EXPECT_TRUE(Sync());
        EXPECT_EQ(OnDisk("key_user"), "new save, much longer than the old one");
        // Puts the old value back, so the next fault, and the crash below, start from the same
        // state.
        ASSERT_TRUE(cloud_->SetString("key_user", "old save"));
        ASSERT_TRUE(Sync());
    }

    // A crash half-way through a write: the temporary file is left behind, the old value is not touched.
    files_.failWrites = true;
    // With removal failing as well, the store cannot tidy up its temporary file, which is how a
    // sudden stop would leave the folder.
    files_.crashed = true;
    ASSERT_TRUE(cloud_->SetString("key_user", "the save being written when the power went"));
    EXPECT_FALSE(Sync());
    std::filesystem::path temporary = KeyFile("key_user");
    temporary += ".tmp";
    EXPECT_TRUE(std::filesystem::exists(temporary));
    // Lifted before the restart, as the new store has to be able to remove the left-over.
    files_.failWrites = files_.crashed = false;
    Restart();
    EXPECT_EQ(cloud_->GetString("key_user"), "old save");
    EXPECT_FALSE(std::filesystem::exists(temporary)) << "the left-over is cleared at the next start";
}

TEST_F(CloudStoreTest, ChangesMadeElsewhereArriveWithTheNextSynchronize) {
    ASSERT_TRUE(cloud_->SetString("a", "1"));
    ASSERT_TRUE(cloud_->SetString("b", "2"));
    ASSERT_TRUE(Sync());
    recorder_.Clear();
    recorder_.Restart();
    // Another device changes "a" and adds "c"; "b" is being set here.
    { std::ofstream(KeyFile("a")) << "10"; }
    { std::ofstream(cloud_->Folder() / CloudStore::FileNameOf("c")) << "30"; }
    { std::ofstream(cloud_->Folder() / "stray.txt") << "not a key"; }
    ASSERT_TRUE(cloud_->SetString("b", "20"));
    // The file already holds "10", but the store serves the value it knows until the next
    // synchronisation.
    EXPECT_EQ(cloud_->GetString("a"), "1");
    EXPECT_TRUE(Sync());
    EXPECT_EQ(cloud_->GetString("a"), "10");
    EXPECT_EQ(cloud_->GetString("b"), "20");
    EXPECT_EQ(cloud_->GetString("c"), "30");
    EXPECT_EQ(cloud_->GetString("stray"), "");
    // The count is two, for "a" and "c". The store's own write of "b" is not an outside change,
    // and "stray.txt" does not have the name of a key file.
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"OutsideChange:2@1"}));
}

// `pendingAfter` is the number of values still waiting to be written once the frames have passed.
struct SyncCase {
    const char* name;
    Outcome<> outcome;
    std::vector<std::string> seen;
    size_t pendingAfter;
    std::vector<std::string> trace;  // from the set on
};

class CloudSyncTest : public CloudStoreTest, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(CloudSyncTest, AnswersAsScripted) {
    const SyncCase& c = GetParam();
    // Lets anything still due from opening the store arrive first, so that it is cleared and not
    // counted against the case.
    harness_.StepFrames(1);
    recorder_.Clear();
    recorder_.Restart();
    ASSERT_TRUE(cloud_->SetString("key_user", "save"));
    cloud_->SynchronizeScript().Push(c.outcome);
    // Both ways of hearing the result are recorded; the expected lists fix that the call's own
    // callback runs before the event.
    cloud_->onSynchronizeComplete +=
        [this](bool ok) { recorder_.Note(ok ? "complete:true" : "complete:false"); };
    cloud_->Synchronize([this](bool ok) { recorder_.Note(ok ? "done:true" : "done:false"); });
    EXPECT_TRUE(recorder_.Seen().empty());
    harness_.StepFrames(20);
    EXPECT_EQ(recorder_.Seen(), c.seen);
    EXPECT_EQ(cloud_->PendingCount(), c.pendingAfter);
    EXPECT_EQ(testing::TraceTail(cloud_->GetTrace(), c.trace.size()), c.trace);
}

// A value leaves the pending count only when it was written, so "Fails" and "Never" keep 1. The
// trace of "Never" reaches back to "call:Open" because its tail is also three names long, which
// shows that no answer follows the Synchronize.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CloudSyncTest,
    ::testing::ValuesIn(std::vector<SyncCase>{
        {"Written",
         Outcome<>::Succeed(),
         {"done:true@1", "complete:true@1"},
         0,
         {"call:SetString", "call:Synchronize", "answer:Synchronized"}},
        {"Late",
         Outcome<>::Succeed(1.0),
         {"done:true@8", "complete:true@8"},
         0,
         {"call:SetString", "call:Synchronize", "answer:Synchronized"}},
        {"Fails",
         Outcome<>::Fail("quota"),
         {"done:false@1", "complete:false@1"},
         1,
         {"call:SetString", "call:Synchronize", "answer:Synchronized"}},
        {"Never", Outcome<>::Never(), {}, 1, {"call:Open", "call:SetString", "call:Synchronize"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudStoreTest, AnotherAccountIsAnotherFolderAndAChangeOfUser) {
    ASSERT_TRUE(cloud_->SetString("key_user", "first player's save"));
    ASSERT_TRUE(Sync());
    recorder_.Clear();
    recorder_.Restart();
    ASSERT_TRUE(cloud_->Open("player-2"));
    EXPECT_EQ(cloud_->GetString("key_user"), "");
    harness_.StepFrames(1);
    EXPECT_EQ(recorder_.Seen(), (std::vector<std::string>{"userChanged@1"}));
    EXPECT_FALSE(cloud_->Open("../player-1"));
    cloud_->Close();
    // With no account open a set is refused, but the synchronisation below still answers, with
    // false, so its caller is not left waiting.
    EXPECT_FALSE(cloud_->SetString("key_user", "x"));
    std::optional<bool> result;
    cloud_->Synchronize([&](bool ok) { result = ok; });
    harness_.StepFrames(1);
    // An empty optional does not equal false, so this also proves that the callback ran.
    EXPECT_EQ(result, false);
}

// Characters that are unsuitable in a file name become "%" and their hexadecimal code, such as "/"
// to "%2F". Dots are encoded too, so a key can neither name a parent folder nor end like a
// temporary file. Accounts are refused instead of encoded; a dot is accepted inside a name but not
// at its start.
TEST(CloudStoreNames, KeysBecomeSafeFileNamesAndAccountsStayInTheirFolder) {
    EXPECT_EQ(CloudStore::FileNameOf("key_user"), "key_user.value");
    EXPECT_EQ(CloudStore::FileNameOf("a/b"), "a%2Fb.value");
    EXPECT_EQ(CloudStore::FileNameOf(".."), "%2E%2E.value");
    EXPECT_EQ(CloudStore::FileNameOf("x.tmp"), "x%2Etmp.value");
    EXPECT_TRUE(CloudStore::IsValidKey(std::string(64, 'k')));
    EXPECT_FALSE(CloudStore::IsValidKey(std::string(65, 'k')));
    EXPECT_FALSE(CloudStore::IsValidKey(""));
    for (const char* account : {"", ".", "..", ".hidden", "a/b", "a b", "../x"}) {
        SCOPED_TRACE(account);
        EXPECT_FALSE(CloudStore::IsValidAccount(account));
    }
    EXPECT_TRUE(CloudStore::IsValidAccount("player-1.local_2"));
}

TEST_F(CloudStoreTest, RefusesKeysAndValuesBeyondTheLimits) {
    // The limit is inclusive: "8 bytes!" has exactly eight bytes and passes, while "nine byte" has
    // nine and is refused.
    cloud_->SetMaxValueBytes(8);
    EXPECT_FALSE(cloud_->SetString("key_user", "nine byte"));
    EXPECT_FALSE(cloud_->SetString(std::string(65, 'k'), "v"));
    EXPECT_TRUE(cloud_->SetString("key_user", "8 bytes!"));
    // Only the accepted value is pending; the refused calls left nothing behind.
    EXPECT_EQ(cloud_->PendingCount(), 1u);
}

}  // namespace
}  // namespace platform
