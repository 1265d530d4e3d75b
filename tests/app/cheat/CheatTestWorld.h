// The world of the cheat tests: the shipped design tables, a save open in the test's data folder,
// the condition bus started, the game canvas with the real alert and notice screens, probe screens
// for the screens the cheats open that other subsystems own, and the cheat slot pool.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/cheat/CheatLinks.h"
#include "app/cheat/CheatMan.h"
#include "app/cheat/CheatTemplates.h"
#include "app/cheat/UISlotCheat.h"
#include "app/pools/PoolFactory.h"
#include "data/rules/CondiMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/TableMan.h"
#include "engine/core/Templates.h"
#include "ui/UITestScreens.h"
#include "ui/notice/NoticeTemplates.h"
#include "ui/slot/UISlot.h"
#include "ui/slot/UISlotFactory.h"

namespace cheattest {

class CheatWorld : public uitest::UIFixture {
protected:
    static constexpr const char* kSave = "UserData";

    CheatWorld()
        : UIFixture({UIID::Pop_UserLevelUp, UIID::Pop_SupportBox, UIID::Pop_PromotionPackage,
                     UIID::Pop_PvpNickName, UIID::Pop_LanguageSelectInConfig}) {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        engine::Templates& store = engine::Templates::Get();
        TemplateRegistry::Register(store, "ui-notice", UI::NoticeTemplates::List());
        TemplateRegistry::Register(store, "app-cheat", UI::CheatTemplates::List());
        ResourceMan::In()->LoadAllPrefabs("Prefabs/UI/Slot");
        Velmora::PoolingSystem::PoolMan::In()->Init();
        slots = Velmora::PoolingSystem::PoolMan::In()->CreatePool<UI::UISlot>(PoolFactory::UISlot,
                                                                             &UISlotFactory::Create);
        slots->Preload(UI::UISlotCheat::kTemplate, std::nullopt, 4);
        OpenSave();
    }
    ~CheatWorld() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    // The save of that name opened afresh from its file (a new player when there is none), and the
    // condition bus started on it as the boot starts it.
    static void OpenSave(const std::string& name = kSave) {
        if (LocalData::HasInstance()) LocalData::In().Destroy();
        LocalData::In().Open(name);
        CondiMan::In()->Init();
    }
    static LocalData& Save() { return UserDataMan::data(); }
    static CheatMan& Cheats() { return *CheatMan::In(); }

    // The top screen of the game canvas when it is of that id, else null.
    UIObject* Top(UIID id) const {
        UIObject* top = game->GetLastOpened(id);
        return top != nullptr && top->IsOpened() ? top : nullptr;
    }
    bool Logged(const std::string& text) { return harness.LogLines().Contains(text); }

    Velmora::PoolingSystem::Pool<UI::UISlot>* slots = nullptr;
};

}  // namespace cheattest
