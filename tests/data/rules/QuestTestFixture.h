// The fixture of the daily quest and badge tests: three quests and five stamp boards, a daily-quest
// unlock opened by one watched ad, the live save over a file system that counts the save writes,
// the reward display as a probe screen, and the quest events recorded in the order sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/rules/CondiMan.h"
#include "data/rules/RewardTestFixture.h"
#include "data/rules/RulesTestFixture.h"
#include "data/save/LocalData.h"
#include "data/save/SavedParts.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/SaveFileStore.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/AndroidBack.h"
#include "ui/UIGame.h"
#include "ui/UIRulesPresenter.h"
#include "ui/UITemplates.h"
#include "ui/UITestScreens.h"

namespace questtest {

constexpr int32_t kCompleteBonus = 50;  // diamonds after the fifth board

// kill_any: every kill, steps of 3 then 10 kills worth 3 then 2 stamps. kill_goblin: goblin kills
// only, one step. stage_enter: one step of 2 stage entries.
inline const char* kDailyQuest = R"({"version": "t", "data": {
    "kill_any":    {"id": "kill_any", "condiKind": "Kill", "eventNo": 0, "condiTarget": "",
                    "requires": [3, 10], "stamps": [3, 2]},
    "kill_goblin": {"id": "kill_goblin", "condiKind": "Kill", "eventNo": 0, "condiTarget": "m_goblin",
                    "requires": [1], "stamps": [1]},
    "stage_enter": {"id": "stage_enter", "condiKind": "Stage", "eventNo": 0,
                    "requires": [2], "stamps": [5]}
}})";

// Board n gives n + 1 keys.
inline std::string DailyQuestRewardTable() {
    engine::Json rows = engine::Json::array();
    for (int board = 0; board < 5; ++board) {
        rows.push_back(
            {{"No", board},
             {"RequireStamp", 5},
             {"rewardables",
              {{{"reward", {{"kind", 2}, {"id", "key"}, {"quantity", board + 1}}}, {"ratio", 100}}}},
             {"weights", {100}}});
    }
    return engine::Json{{"version", "t"}, {"data", rows}}.dump();
}

inline const char* kUnlock = R"({"version": "t", "data": {
    "dailyQuest": {"id": "dailyQuest", "category": 1, "contentsId": "", "condi": {"kind": "Ad", "eventNo": 0, "count": 1}}
}})";

inline std::string RulesText() {
    std::ifstream in(rulestest::FixtureRoot() / "Tables" / "Rules.json", std::ios::binary);
    engine::Json rules = engine::Json::parse(in);
    rules["data"]["dailyQuestCompleteDiamondBonus"] = kCompleteBonus;
    return rules.dump();
}

inline std::map<std::string, std::string> QuestTables(std::map<std::string, std::string> more = {}) {
    more.emplace("Tables/DailyQuest", kDailyQuest);
    more.emplace("Tables/DailyQuestReward", DailyQuestRewardTable());
    more.emplace("Tables/Unlock", kUnlock);
    more.emplace("Tables/Rules", RulesText());
    return more;
}

// One recorded send of the event bus.
struct Sent {
    std::string name;
    int value = 0;  // the integer argument, 0 for events without one
    friend bool operator==(const Sent&, const Sent&) = default;
};

inline void PrintTo(const Sent& sent, std::ostream* out) {
    *out << sent.name << "(" << sent.value << ")";
}

// The save is opened on the counting file system, so it is the world's own rather than a ScopedSave.
class QuestTest : public gametest::GameWorld<rulestest::RulesTables> {
protected:
    // Without the display no screen canvas exists, so the reward display cannot open.
    explicit QuestTest(std::map<std::string, std::string> moreTables = {}, bool withDisplay = true)
        : GameWorld(uitest::WithGameLayers(), QuestTables(std::move(moreTables))) {
        uitest::Journal().clear();
        AndroidBack::Clear();
        UIRulesPresenter::Install();
        if (withDisplay) {
            engine::Templates& store = engine::Templates::Get();
            UITemplates::Register(store);
            TemplateRegistry::Register(store, "test", {uitest::ProbeTemplate(UIID::Pop_OpenReward)});
            store.Instantiate("UI/UIGame");
        }
        OpenSave();
        for (const char* name : {Constant::Event::DAILY_QUEST_PROGRESS_CHANGED,
                                 Constant::Event::DAILY_QUEST_RESET, Constant::Event::RefreshAsset})
            DevelopeCommon::Broadcaster<>::EnableListener(name, Recorder(name));
        DevelopeCommon::Broadcaster<int>::EnableListener(Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED,
                                                         boardListener);
    }
    ~QuestTest() override {
        for (const char* name : {Constant::Event::DAILY_QUEST_PROGRESS_CHANGED,
                                 Constant::Event::DAILY_QUEST_RESET, Constant::Event::RefreshAsset})
            DevelopeCommon::Broadcaster<>::DisableListener(name, Recorder(name));
        DevelopeCommon::Broadcaster<int>::DisableListener(Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED,
                                                          boardListener);
        rewardtest::CloseLiveSave();
    }

    // The live save (a new player) with its store on the counting file system, and the bus started.
    void OpenSave() {
        rewardtest::OpenLiveSave(harness.DataDir(), files);
        CondiMan::In()->Init();
    }
    // Forgets the live parts and reads the save file back.
    void ReopenSave() {
        LocalData::In().db.reset();
        LocalData::In().Destroy();
        LocalData::In().Open("UserData");
    }

    static UserData::Quests& Quests() { return *UserDataMan::data().quests(); }
    static int32_t Asset(UserData::AssetKind kind) { return UserDataMan::data().asset()->Get(kind); }
    static void Report(ConditionKind kind, int32_t eventNo, std::optional<std::string> target,
                       int32_t count = 1) {
        CondiMan::In()->BroadCast(kind, eventNo, std::move(target), count);
    }
    static void UnlockDailyQuests() { Report(ConditionKind::Ad, 0, std::nullopt); }
    std::vector<Sent> TakeSent() { return std::exchange(sent, {}); }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }

    rewardtest::CountingFileSystem files;
    std::vector<Sent> sent;

private:
    // One recorder per name; built from the same member each time so that it removes as it was added.
    DevelopeCommon::Call<> Recorder(const char* name) {
        auto found = recorders.find(name);
        if (found != recorders.end()) return found->second;
        DevelopeCommon::Call<> call = [this, name] { sent.push_back({name, 0}); };
        recorders.emplace(name, call);
        return call;
    }
    std::map<std::string, DevelopeCommon::Call<>> recorders;
    DevelopeCommon::Call<int> boardListener{[this](int carried) {
        sent.push_back({Constant::Event::DAILY_QUEST_STEP_REWRAD_RECEIVED, carried});
    }};
};

}  // namespace questtest
