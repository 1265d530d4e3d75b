// The result popup tests' world: the game canvas with the real result popup registered and a probe
// screen standing in for the lucky box game, the shipped tables (the lucky-box rate set by each
// test, 0 by default), a live save whose current stage is a normal stage, and a slot pool of
// reward slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/Pop_StageResult.h"
#include "battle/hud/result/ResultTemplates.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Rules.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/io/SaveFileStore.h"
#include "engine/ui/RectTransform.h"
#include "progression/UISlotReward.h"
#include "progression/UISlotRewardPort.h"
#include "ui/UITestScreens.h"

namespace resulttest {

// The shipped rule's percentage replaced for a test (the tables must be loaded).
inline void SetLuckyBoxRate(int32_t percent) {
    const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data).luckyBoxPopRate = percent;
}

class ResultWorld : public uitest::UIFixture {
protected:
    ResultWorld() : UIFixture({UIID::Pop_LuckyBox}) {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        SetLuckyBoxRate(0);
        LocalData::In().Open("UserData");
        UserDataMan::cacheData()->stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
        TemplateRegistry::Register(engine::Templates::Get(), "battle-hud-result", ResultTemplates::List());
        UI::UISlotRewardPort::Install();  // the gains row's slots

        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        pools->CreatePool<UI::UISlot>(PoolFactory::UISlot,
                                      [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                                          engine::Object* object = engine::Object::Create(name);
                                          object->AddComponent<engine::RectTransform>();
                                          return static_cast<UI::UISlot*>(object->AddComponent<UI::UISlotReward>());
                                      })
            ->Preload(UI::UISlotReward::kTemplate, std::nullopt, 3);
    }
    ~ResultWorld() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    static std::shared_ptr<UI::Pop_StageResult::Data> Record(bool isWin, int32_t curWave, int32_t maxWave,
                                                             int32_t stars, int32_t diamond = 0, int32_t key = 0,
                                                             int32_t gold = 0) {
        std::shared_ptr<UI::Pop_StageResult::Data> data = UI::Pop_StageResult::Data::New();
        data->isWin = isWin;
        data->chapterNo = 1;
        data->stageNo = 1;
        data->curWave = curWave;
        data->maxWave = maxWave;
        data->starCount = stars;
        data->assets.Set("diamond", diamond);
        data->assets.Set("key", key);
        data->assets.Set("gold", gold);
        return data;
    }
    static UI::Pop_StageResult* Open(const std::shared_ptr<UI::Pop_StageResult::Data>& data) {
        return dynamic_cast<UI::Pop_StageResult*>(data->Open());
    }
    uitest::ProbeScreen* LuckyBox() const {
        return dynamic_cast<uitest::ProbeScreen*>(game->GetLastOpened(UIID::Pop_LuckyBox));
    }
    // The index of the button set on show, -1 for none.
    static int ShownButtons(const UI::Pop_StageResult& popup) {
        int shown = -1;
        const auto& sets = popup.btnToggler->group();
        for (size_t i = 0; i < sets.size(); ++i) {
            if (!sets[i]->ActiveSelf()) continue;
            if (shown != -1) return -2;  // more than one
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // The save file on disk as the store reads it, joined.
    std::string SavedFile() const {
        std::string joined;
        const engine::SaveFileStore store(harness.DataDir());
        const std::vector<std::string> parts = store.OpenReader("UserData").Strings();
        for (const std::string& part : parts)
            joined += part + "\n";
        return joined;
    }
    // Gold set to a value no save held before; its digits, to look for in the file.
    static std::string MarkGold(int32_t value) {
        UserDataMan::data().asset()->SetGold(value);
        return std::to_string(value);
    }
};

}  // namespace resulttest
