// The fixture of the reward tests: the rules fixture's tables with a few trap cards by grade and a
// small item box table, and the live save over a file system that counts the save writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "data/rules/RulesTestFixture.h"
#include "data/save/LocalData.h"
#include "data/save/SavedParts.h"
#include "engine/io/Json.h"
#include "engine/io/SaveFileStore.h"
#include "engine/io/SaveFileSystem.h"
#include "engine/testing/Harness.h"

namespace rewardtest {

// The real file system, counting every save that reached the file (the rename over it).
class CountingFileSystem : public engine::PosixSaveFileSystem {
public:
    bool Rename(const Path& from, const Path& to, std::error_code& error) override {
        const bool done = PosixSaveFileSystem::Rename(from, to, error);
        if (done && to.filename() == "UserData") ++saves;
        return done;
    }
    int saves = 0;
};

// Trap cards: c_blade and c_wall of grade 1, c_spike alone in grade 2.
inline std::string CardTable() {
    std::ifstream in(rulestest::FixtureRoot() / "Tables" / "Card.json", std::ios::binary);
    engine::Json table = engine::Json::parse(in);
    engine::Json spike = table["data"]["c_blade"];
    spike["id"] = "c_spike";
    spike["grade"] = 2;
    table["data"]["c_spike"] = spike;
    table["cards"] = {{"Trap", {"c_blade", "c_wall", "c_spike"}}};
    return table.dump();
}

inline std::string ItemBoxTable() {
    return R"({"version": "reward-tests", "data": {
        "cg_grade1": {"boxInfo": [{"kind": "cgBox", "KindNo": 1}],
                      "cardGradePick": [{"grade": 1, "exceptions": []}],
                      "desc": [{"sprite": "", "frameSprite": "", "nameID": "box_cg1", "count": []}]},
        "cg_grade2": {"boxInfo": [{"kind": "cgBox", "KindNo": 1}],
                      "cardGradePick": [{"grade": 2, "exceptions": []}]},
        "gold_pack": {"boxInfo": [{"kind": "assetBox", "KindNo": 2}],
                      "asset": [{"kind": "gold", "quantity": 50}],
                      "card": [{"id": "c_spike", "quantity": 1}]}
    }})";
}

// Opens the live save (a new player) with its store in `folder` on the given file system.
inline void OpenLiveSave(const std::filesystem::path& folder, engine::SaveFileSystem& files) {
    LocalData& data = LocalData::In();
    data.Open("UserData");
    data.db = std::make_unique<SaveData>(engine::SaveFileStore(folder, files));
    data.db->Open("UserData", LocalData::DATA_VERSION, false, &data);
    for (const auto& [tag, type] : UserData::SavedParts()) data.datas.Set(tag, data.db->values().At(tag));
}
// Drops the live save; its store must not outlive the file system it writes through.
inline void CloseLiveSave() {
    if (!LocalData::HasInstance()) return;
    LocalData::In().db.reset();
    LocalData::In().Destroy();
}

// The save is opened on the counting file system, so it is the world's own rather than a ScopedSave.
class RewardTest : public gametest::GameWorld<rulestest::RulesTables> {
protected:
    explicit RewardTest(engine::testing::HarnessOptions options = {})
        : GameWorld(std::move(options), std::map<std::string, std::string>{{"Tables/Card", CardTable()},
                                                                           {"Tables/ItemBox", ItemBoxTable()}}) {}
    ~RewardTest() override { CloseLiveSave(); }

    // Opens the live save (a new player) with its store on the counting file system.
    void OpenSave() { OpenLiveSave(harness.DataDir(), files); }
    // Forgets the live parts and reads the save file back.
    void ReopenSave() {
        LocalData::In().Destroy();
        LocalData::In().Open("UserData");
    }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }

    CountingFileSystem files;
};

}  // namespace rewardtest
