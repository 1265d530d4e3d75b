// The skill popups' test world: the game canvas with the two popups, the reel cells' pool and the
// skill toast registered, the shipped tables with the first chapter's user skills replaced by the
// test's own rows, a live save on that chapter, a user-skill manager stand-in holding the real
// battle data, and scripted network and ad answers.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/roulette/ForcedSpeed.h"
#include "battle/hud/roulette/RouletteTemplates.h"
#include "battle/hud/skillexp/Pop_UserSkillDesc.h"
#include "battle/hud/skillexp/SkillExpTemplates.h"
#include "battle/world/GTimer.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/AdsManager.h"
#include "data/rules/InternetChecker.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "data/tables/TableTextLookup.h"
#include "foundation/StringEx.h"
#include "support/LangTexts.h"
#include "ui/UITestScreens.h"
#include "ui/loading/LoadingTemplates.h"
#include "ui/slot/UISlot.h"

namespace roulettetest {

// The scene's user-skill manager as far as the popups need it: the real battle data, no perks.
class TestPerks : public UserSkillMan {
public:
    void OnConditionChanged(const CondiKey& /*key*/, uint64_t /*val*/) override {}
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void PlayEtcSfx(UserSkillKind /*kind*/) override {}
};

class ScriptedAds : public AdsManager {
public:
    void ShowRewardVideoAds(ResultCallback onComplete) override { pending.push_back(std::move(onComplete)); }
    void Answer(eResult result) {
        std::vector<ResultCallback> calls;
        calls.swap(pending);
        for (ResultCallback& call : calls)
            call(result);
    }
    std::vector<ResultCallback> pending;
};

class ScriptedChecker : public InternetChecker {
public:
    void Check(ResultCall onResult) override { pending.push_back(std::move(onResult)); }
    void Answer(bool reachable) {
        std::vector<ResultCall> calls;
        calls.swap(pending);
        for (ResultCall& call : calls)
            call(reachable);
    }
    std::vector<ResultCall> pending;
};

// A test skill row: its id, pick rate and maximum level.
struct SkillRow {
    std::string id;
    int32_t pickRate = 10;
    int32_t maxLv = 3;
};

inline engine::Json ShippedTable(const std::string& name) {
    auto text = engine::Resources::LoadText("Tables/" + name);
    return engine::Json::parse(text.Value());
}

class RouletteWorld : public uitest::UIFixture {
protected:
    static constexpr const char* kChapter = "normal_1";

    RouletteWorld() {
        engine::Templates& store = engine::Templates::Get();
        TemplateRegistry::Register(store, "roulette", RouletteTemplates::List());
        TemplateRegistry::Register(store, "skillexp", UI::SkillExpTemplates::List());
        TemplateRegistry::Register(store, "loading", UI::LoadingTemplates::List());
        Velmora::PoolingSystem::PoolMan::In()->Init();
        auto* pool = Velmora::PoolingSystem::PoolMan::In()->CreatePool<UI::UISlot>(
            PoolFactory::UISlot, [](const std::string&, const Velmora::PoolingSystem::PoolParam&) {
                engine::Object* cell = engine::Templates::Get().Instantiate(RouletteTemplates::CELL);
                return cell != nullptr ? cell->GetComponent<UI::UISlot>() : nullptr;
            });
        pool->Preload("UISlotSkillRulletCell", std::nullopt, 19);
        perks = engine::Object::Create("perks")->AddComponent<TestPerks>();
        AdsManager::Install(ads);
        InternetChecker::Install(checker);
        GTimer::In()->SetMode(SpeedMode::x1, true);
    }
    ~RouletteWorld() override {
        AdsManager::Install(nullptr);
        InternetChecker::Install(nullptr);
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    // Loads the tables with these skill rows in place of the first chapter's, and opens a save
    // whose current stage is that chapter's first.
    void UseSkills(const std::vector<SkillRow>& rows, const std::vector<std::string>& exceptBonus = {}) {
        engine::Json skills = ShippedTable("UserSkill");
        engine::Json chapters = ShippedTable("Chapter");
        const engine::Json model = skills["data"].begin().value();
        engine::Json ids = engine::Json::array();
        for (const SkillRow& row : rows) {
            engine::Json made = model;
            made["id"] = row.id;
            made["name"] = row.id + "_name";
            made["desc"] = row.id + "_desc";
            made["pickRate"] = row.pickRate;
            made["maxLv"] = row.maxLv;
            made["getSfx"] = "";
            skills["data"][row.id] = made;
            ids.push_back(row.id);
        }
        chapters["data"][kChapter]["userSkills"] = ids;
        chapters["data"][kChapter]["exceptBonus"] = exceptBonus;
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource(
            [texts = std::map<std::string, std::string>{{"Tables/UserSkill", skills.dump()},
                                                        {"Tables/Chapter", chapters.dump()}}](
                std::string_view path) -> engine::ResourceResult<std::string> {
                if (auto found = texts.find(std::string(path)); found != texts.end()) return found->second;
                return engine::Resources::LoadText(path);
            });
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // After the load, which installs the tables' own; the system texts stay the tables'.
        texts.emplace(lang);
        if (!LocalData::HasInstance()) LocalData::In().Open("UserData");
        UserDataMan::cacheData()->stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
        ASSERT_EQ(UserDataMan::cacheData()->chapterId(), kChapter);
    }

    UserSkillData& data() { return perks->data; }
    // The skill toasts open now, by the skill name they show.
    std::vector<std::string> Toasts() const {
        std::vector<std::string> names;
        if (const auto* list = game->GetOpenedList(UIID::Pop_UserSkillDesc)) {
            for (const auto& ref : *list) {
                if (const auto* toast = dynamic_cast<const UI::Pop_UserSkillDesc*>(ref.Get()))
                    names.push_back(toast->txtName ? toast->txtName->GetText() : std::string());
            }
        }
        return names;
    }
    static SpeedMode Speed() { return GTimer::In()->GetMode(); }

    // The texts of text ids while the tables are loaded: the id itself unless a test says otherwise.
    gametest::LangTexts<>::Texts lang = [](std::string_view id) { return std::string(id); };
    std::optional<gametest::ScopedLangTexts<Tables::TableTextLookup>> texts;
    TestPerks* perks = nullptr;
    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<ScriptedChecker> checker = std::make_shared<ScriptedChecker>();
};

}  // namespace roulettetest
