// The card tests' world: the battle-tap world (tile grid, view, camera, hover pools) under a playing
// stage with a mana pool, the card templates registered, and a recorder of the card events.
// Fixture cards: c001 builds the top trap t001 at a cost of 2, c002 t002 (both parts), c003 t003.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/TemplateRegistry.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/card/CardTemplates.h"
#include "battle/hud/card/CardTrap.h"
#include "battle/hud/card/CardView.h"
#include "battle/world/Logic_CardController.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageMan.h"
#include "battle/world/WorldGenerator.h"
#include "battle/world/stage/PlainStage.h"
#include "battle/world/taps/TapsWorld.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UnlockMan.h"
#include "data/rules/UserMan.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "engine/core/Templates.h"
#include "engine/render/Screen.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace cardtest {

using StateChange = Logic_CardController::StateChange;

class CardWorld : public tapstest::TapsWorld {
protected:
    static constexpr const char* kCardEvents[] = {
        Constant::Event::CardDragUpperSide, Constant::Event::CardDragBottomSide, Constant::Event::CardRemoved,
        Constant::Event::MergeCard,         Constant::Event::BuildCard,          Constant::Event::TrashCard};

    CardWorld() {
        TemplateRegistry::Register(engine::Templates::Get(), "card", CardTemplates::List());
        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        manager->mainCam = camera;
        stage = object->AddComponent<stagetest::PlainStage>();
        manager->stage = stage;
        stage->state = StageBase::State::Play;
        WorldGenerator* world = object->AddComponent<WorldGenerator>();
        world->tileCon = controller;
        stage->world = world;
        mana = object->AddComponent<ManaController>();
        mana->Init(10, 100, 0.0f, 0);
        stage->manaCon = mana;
        Logic_Stage::In()->Init(stage);
        Logic_StageWorld::In()->Init(stage);
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_CardController::In()->curCard = nullptr;
        Logic_CardController::In()->controlState = CardControlState::none;
        RuntimeCacheMan::In()->tutorialLockInstall = false;
        RuntimeCacheMan::In()->tutorialInstallFixTarget = nullptr;
        UserMan::In()->rStat = std::make_shared<StatResearch>();
        UnlockMan::In()->alreadyUnlocks.clear();
        for (const char* event : kCardEvents) {
            const std::string name = event;
            listeners.emplace_back(name, DevelopeCommon::Call<std::string>([this, name](std::string id) {
                                       cardEvents.emplace_back(name, id);
                                   }));
            CardBus::EnableListener(event, listeners.back().second);
        }
        StateBus::EnableListener(Constant::Event::CardControlState, stateListener);
    }
    ~CardWorld() override {
        for (const auto& [event, listener] : listeners)
            CardBus::DisableListener(event, listener);
        StateBus::DisableListener(Constant::Event::CardControlState, stateListener);
        RuntimeCacheMan::In()->tutorialLockInstall = false;
        UserMan::In()->rStat = nullptr;
        Logic_Stage::In()->curTrap = nullptr;
        Logic_Stage::In()->curCard = nullptr;
        Logic_CardController::In()->curCard = nullptr;
    }

    // A trap card from its template, dealt with the card's row; `used` counts its use callback.
    UI::CardTrap* Deal(const std::string& cardId = "c001") {
        engine::Object* object = engine::Templates::Get().Instantiate(CardTemplates::CARD_TRAP);
        auto* card = object->GetComponent<UI::CardTrap>();
        card->Activate(UI::Card::Data::NewTrapCard(cardId), [this] { ++used; });
        return card;
    }
    // A trap standing on the tile and registered with the stage, as a built one is.
    maptest::TrapDouble* Standing(InGame::Tile* tile, const std::string& trapId = "t001",
                                  const std::string& cardId = "c001") {
        maptest::TrapDouble* trap = BuildOn(tile, trapId);
        trap->data.cardId = cardId;
        stage->GenerateUnit(trap);
        return trap;
    }
    // The tile's trap that a c001 card would merge into, or none.
    static Trap* Top(const InGame::Tile* tile) { return tile->GetMergePossibleTrap("c001"); }
    // The tile takes the pointer ray.
    InGame::Tile* Hit(InGame::Tile* tile) {
        AddTapCollider(*tile->Owner());
        return tile;
    }
    // The pointer at a world point, in screen pixels as the engine hands it over.
    engine::PointerEventData PointerAt(glm::vec2 world) const {
        engine::PointerEventData e;
        e.position = glm::vec2(camera->WorldToScreenPoint(glm::vec3(world, 0.0f)));
        return e;
    }
    static engine::PointerEventData PointerAtY(float screenY) {
        engine::PointerEventData e;
        e.position = glm::vec2(10.0f, screenY);
        return e;
    }
    static float ScreenHeight() { return static_cast<float>(engine::Screen::Current().Height()); }
    // Begin, one move and the end of a drag onto the world point.
    static void DragTo(UI::CardTrap* card, engine::PointerEventData e) {
        card->OnBeginDrag(e);
        card->OnDrag(e);
        card->OnEndDrag(e);
    }
    size_t Notices() { return harness.LogLines().Count(engine::LogLevel::Error, "Pop_Notice"); }
    static Tables::Rules::Data& Rules() { return const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data); }
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& [event, id] : cardEvents)
            if (event == name) out.push_back(id);
        return out;
    }

    using CardBus = DevelopeCommon::Broadcaster<std::string>;
    using StateBus = DevelopeCommon::Broadcaster<StateChange>;

    StageMan* manager = nullptr;
    stagetest::PlainStage* stage = nullptr;
    ManaController* mana = nullptr;
    int used = 0;
    std::vector<std::pair<std::string, std::string>> cardEvents;  // (event, card id), in order
    std::vector<StateChange> states;
    std::vector<std::pair<std::string, DevelopeCommon::Call<std::string>>> listeners;
    DevelopeCommon::Call<StateChange> stateListener{[this](StateChange change) { states.push_back(change); }};
};

}  // namespace cardtest
