// The wave tests' world: a headless chapter stage (the real StageWorld, WaveController and mana
// pool) over the shipped tables plus a few rows of its own, a live save whose current stage is the
// test's, a monster pool of stand-ins, UI tokens, and recorders for the wave events and skill picks.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/wave/UIToken.h"
#include "battle/hud/wave/WaveHudTemplates.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Token.h"
#include "battle/world/WaveController.h"
#include "battle/world/units/UnitDoubles.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/Rules.h"
#include "data/tables/SkillLv.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "data/tables/Wave.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/UICanvas.h"
#include "ui/UIObject.h"

namespace wavetest {

using Strings = std::vector<std::string>;
using Party = Tables::MonsterGroup::Party;

// Waves whose skill picks the test opens and closes itself: each pick is a bare screen object.
class TestWaves : public WaveController {
public:
    std::vector<int32_t> pickLevels;
    std::vector<engine::Ref<UIObject>> picks;
    bool pickOpens = true;  // false: the pick fails to open

protected:
    UIObject* OpenSelectSkill(int32_t lv) override {
        pickLevels.push_back(lv);
        if (!pickOpens) return nullptr;
        auto* pick = engine::Object::Create("Pop_SelectSkill")->AddComponent<UIObject>();
        picks.emplace_back(pick);
        return pick;
    }
};

// The chapter stage without a battle panel: opening it would only log the missing canvas.
class PanelFreeStage : public StageWorld {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
};

// Frames of 1/16 s: exact in binary, so every delay and term of the rows ends on a frame.
inline engine::testing::HarnessOptions SixteenthSecondFrames() {
    engine::testing::HarnessOptions options;
    options.step = 0.0625;
    return options;
}

class WaveWorld : public ::testing::Test {
protected:
    static constexpr const char* kMonsterTemplate = "WaveTestMonster";
    static constexpr int kFrames = 4000;  // 250 s of game time: more than any wave here needs

    WaveWorld() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        AddRows();
        SetSkillLevels(std::vector<int32_t>(8, 1000));  // no level-up unless a test wants one
        LocalData::In().Open("UserData");
        UserDataMan::cacheData()->stageId = "wt_span";

        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        auto* monsters = pools->CreatePool<Monster>(
            PoolFactory::MONSTER,
            [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) -> Monster* {
                return engine::Object::Create(name)->AddComponent<unittest::TestMonster>();
            });
        monsters->Preload(kMonsterTemplate, {}, 4);
        TemplateRegistry::Register(harness.GetRuntime().TemplateStore(), "waves", WaveHudTemplates::List());
        auto* uiTokens = pools->CreatePool<UI::UIToken>(
            PoolFactory::POOL_OBJ_UIToken,
            [](const std::string&, const Velmora::PoolingSystem::PoolParam&) -> UI::UIToken* {
                engine::Object* object = engine::Templates::Get().Instantiate(WaveHudTemplates::UITOKEN);
                return object != nullptr ? object->GetComponent<UI::UIToken>() : nullptr;
            });
        uiTokens->Preload(UI::UIToken::TEMPLATE, {}, 2);
        pools->CreatePool<Token>(
            PoolFactory::POOL_OBJ_Token,
            [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) -> Token* {
                return engine::Object::Create(name)->AddComponent<Token>();
            });

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        stageMan->mode = StageMode::Chapter;
        mana = scene->AddComponent<ManaController>();
        waves = scene->AddComponent<TestWaves>();
        stage = scene->AddComponent<PanelFreeStage>();
        stage->manaCon = mana;
        stage->wave = waves;
        stageMan->stage = stage;
        stage->Init(WorldData{});
        mana->Init(0, 1000, 0.0f, 0);

        for (const char* name : {"WavePartyGenStart", "WaveGroupGenComplete", "WaveClear", "WaveStart"})
            DevelopeCommon::Broadcaster<>::EnableListener(name, Recorder(name));
        DevelopeCommon::Broadcaster<int32_t>::EnableListener("WaveGroupGenStart", groupStart);
        DevelopeCommon::Broadcaster<const Tables::Wave::Data*>::EnableListener("WaveReady", ready);
        DevelopeCommon::Broadcaster<WaveController::ExpTokenRefresh>::EnableListener(
            "RefreshUserSkillExpToken", refresh);
    }
    ~WaveWorld() override {
        for (const char* name : {"WavePartyGenStart", "WaveGroupGenComplete", "WaveClear", "WaveStart"})
            DevelopeCommon::Broadcaster<>::DisableListener(name, Recorder(name));
        DevelopeCommon::Broadcaster<int32_t>::DisableListener("WaveGroupGenStart", groupStart);
        DevelopeCommon::Broadcaster<const Tables::Wave::Data*>::DisableListener("WaveReady", ready);
        DevelopeCommon::Broadcaster<WaveController::ExpTokenRefresh>::DisableListener(
            "RefreshUserSkillExpToken", refresh);
    }

    // --- rows of the test ---
    template <class Table>
    static auto& Rows() {
        return const_cast<std::remove_const_t<std::remove_reference_t<decltype(Table::Db().data)>>&>(
            Table::Db().data);
    }
    static void AddGroup(const std::string& id, int32_t groupCount, std::vector<Party> parties) {
        Tables::MonsterGroup::Data row;
        row.id = id;
        row.groupCount = groupCount;
        row.parties = std::move(parties);
        Rows<Tables::MonsterGroup>().Set(id, row);
    }
    static void AddWave(const std::string& id, int32_t span, Strings groups, int32_t waveExp) {
        Tables::Wave::Data row;
        row.id = id;
        row.type = Tables::Wave::Data{}.type;
        row.min = 1;
        row.max = span;
        row.monsterGroups = std::move(groups);
        row.waveExp = waveExp;
        row.waveTerm = 10;
        Rows<Tables::Wave>().Set(id, row);
    }
    static void AddStage(const std::string& id, Strings waveRows) {
        Tables::Stage::Data row = Rows<Tables::Stage>().begin()->second;
        row.id = id;
        row.waves = std::move(waveRows);
        Rows<Tables::Stage>().Set(id, row);
    }
    static void AddRows() {
        for (const char* id : {"wt_m1", "wt_m2"}) {
            Tables::Monster::Data row = Rows<Tables::Monster>().begin()->second;
            row.id = id;
            row.prefabName = kMonsterTemplate;
            row.locate = LocateType::land;
            row.dropMana = 0;
            row.expToken = 0;
            row.keyDropRatio = 0;
            row.goldMin = row.goldMax = 0;
            Rows<Tables::Monster>().Set(id, row);
        }
        // A row of span 2 over three one-monster groups, then one of span 3 over three others.
        for (const char* id : {"wt_a1", "wt_a2", "wt_a3", "wt_b1", "wt_b2", "wt_b3"})
            AddGroup(id, 1, {Party{1, {"wt_m1"}, 0.5f, 0.5f}});
        AddWave("wt_a", 2, {"wt_a1", "wt_a2", "wt_a3"}, 10);
        AddWave("wt_b", 3, {"wt_b1", "wt_b2", "wt_b3"}, 10);
        AddStage("wt_span", {"wt_a", "wt_b"});
        // Two parties: two monsters 0.5 s apart after 1 s, then one after 2 s more.
        AddGroup("wt_two", 2, {Party{1, {"wt_m1", "wt_m2"}, 1.0f, 0.5f}, Party{2, {"wt_m2"}, 2.0f, 0.5f}});
        AddWave("wt_parties", 2, {"wt_two", "wt_a1"}, 10);
        AddStage("wt_party", {"wt_parties"});
        // A span of 3 over 2 groups: data the validator refuses.
        AddWave("wt_short", 3, {"wt_a1", "wt_a2"}, 10);
        AddStage("wt_shortage", {"wt_short"});

        auto& rules = const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data);
        rules.waveSkipBonus = 3;
        rules.waveSkipBonusDiv = 2;
    }
    // Experience needed from each level to the next, from level 1.
    static void SetSkillLevels(const std::vector<int32_t>& reqExp) {
        auto& rows = const_cast<Tables::SkillLvDataSet&>(Tables::SkillLv::Db()).data;
        for (size_t i = 0; i < reqExp.size() && i < rows.size(); ++i)
            rows[i].reqExp = reqExp[i];
    }

    // --- playing ---
    // The monsters of the stage still activating.
    std::vector<unittest::TestMonster*> Alive() const {
        std::vector<unittest::TestMonster*> alive;
        for (const auto& entry : stage->cUnit.monsters) {
            auto* monster = dynamic_cast<unittest::TestMonster*>(entry.Get());
            if (monster != nullptr && monster->IsActivating()) alive.push_back(monster);
        }
        return alive;
    }
    // A monster's hit points ran out: it stops activating and the stage hears of its death.
    void Kill(unittest::TestMonster* monster) {
        monster->active = false;
        stageMan->OnUnitDie(monster);
    }
    // Starts the current wave, lets it spawn everything, kills every monster and waits for the
    // wave's clear to finish (the next "WaveReady", or the stage's end).
    void PlayWave() {
        const size_t readyBefore = readies.size();
        waves->StartWave(0.0f);
        ASSERT_TRUE(harness.StepUntil(kFrames, [&] { return waves->leftMonsterCountBeGenerate == 0; }));
        for (unittest::TestMonster* monster : Alive())
            Kill(monster);
        ASSERT_TRUE(harness.StepUntil(
            kFrames, [&] { return readies.size() > readyBefore || stage->state != StageBase::State::Play; }));
        harness.StepFrames(10);  // the 1 s after "WaveReady"
    }
    // Events sent under the name so far.
    int Sent(const std::string& name) const {
        int count = 0;
        for (const std::string& sent : journal)
            count += sent == name ? 1 : 0;
        return count;
    }
    static double Now() { return engine::Time::Elapsed(); }

    mutable engine::testing::Harness harness{SixteenthSecondFrames()};
    StageMan* stageMan = nullptr;
    ManaController* mana = nullptr;
    TestWaves* waves = nullptr;
    PanelFreeStage* stage = nullptr;

    Strings journal;  // event names in sending order
    std::vector<int32_t> groupCounts;
    std::vector<const Tables::Wave::Data*> readies;
    std::vector<WaveController::ExpTokenRefresh> refreshes;
    DevelopeCommon::Call<int32_t> groupStart{[this](int32_t count) {
        journal.push_back("WaveGroupGenStart");
        groupCounts.push_back(count);
    }};
    DevelopeCommon::Call<const Tables::Wave::Data*> ready{[this](const Tables::Wave::Data* row) {
        journal.push_back("WaveReady");
        readies.push_back(row);
    }};
    DevelopeCommon::Call<WaveController::ExpTokenRefresh> refresh{
        [this](WaveController::ExpTokenRefresh info) { refreshes.push_back(info); }};

private:
    // One recorder per name, so that it is removed as it was added.
    DevelopeCommon::Call<> Recorder(const char* name) {
        auto found = recorders.find(name);
        if (found != recorders.end()) return found->second;
        DevelopeCommon::Call<> call = [this, name] { journal.emplace_back(name); };
        recorders.emplace(name, call);
        return call;
    }
    std::map<std::string, DevelopeCommon::Call<>> recorders;
};

}  // namespace wavetest
