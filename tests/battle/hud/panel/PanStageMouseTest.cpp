// The battle panel under the mouse: a hand card of the real panel pressed, dragged past the
// engine's drag threshold and released over a buildable tile builds there; a click without
// movement only selects the card, and a click on the bar's empty background lets it go. The
// pointer goes through the engine's input and pointer events.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "PanelWorld.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/Card.h"
#include "battle/traps/Trap.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/InputMan.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Map/TileController.h"
#include "data/rules/RuntimeCacheMan.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/View.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace paneltest {
namespace {

// A built trap that only has to stand on its tile.
class StandingTrap : public Trap {
public:
    bool IsActivating() const override { return IsActiveAndEnabled(); }
};

class PanelMouseTest : public PanelWorld {
protected:
    PanelMouseTest() {
        engine::Object* camObject = engine::Object::Create("mainCam");
        camObject->Tf().SetPosition(glm::vec3(0.0f, 1.75f, -10.0f));
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(12.0f);
        stageMan->mainCam = camera;

        engine::Object* holder = engine::Object::Create("tileHolder");
        tiles = engine::Object::Create("tiles")->AddComponent<TileController>();
        tiles->Init(&holder->Tf());
        tiles->GenerateTiles();

        // Every trap of the shipped cards comes out of the pool as a plain standing trap.
        Velmora::PoolingSystem::PoolMan::In()->CreatePool<Trap>(
            PoolFactory::TRAP,
            [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) -> Trap* {
                return engine::Object::Create(name)->AddComponent<StandingTrap>();
            });
        RuntimeCacheMan::In()->tutorialInstallFixTarget = nullptr;
    }

    // Starts the stage, binds the battle rules to it and waits for the whole hand.
    UI::Pan_Stage* StartWithHand() {
        UI::Pan_Stage* panel = Start();
        if (panel == nullptr) return nullptr;
        Logic_Stage::In()->Init(stage);
        mana->SetMana(mana->maxMana());
        const size_t slots = panel->GetHandCards().size();
        const bool dealt = harness.StepUntil(120, [&] {
            for (UI::Card* card : panel->GetHandCards())
                if (card == nullptr) return false;
            return slots > 0;
        });
        return dealt ? panel : nullptr;
    }

    // The screen point (pixels, y up) at the middle of a UI element.
    static glm::vec2 ScreenCentre(const engine::Object& object) {
        const auto* rect = object.GetComponent<engine::RectTransform>();
        const std::optional<std::array<glm::vec2, 4>> corners =
            rect != nullptr ? engine::RectTransformUtility::ScreenCorners(*rect) : std::nullopt;
        if (!corners) return glm::vec2(-1.0f);
        return ((*corners)[0] + (*corners)[2]) * 0.5f;
    }
    glm::vec2 ScreenOf(const InGame::Tile& tile) const {
        return glm::vec2(camera->WorldToScreenPoint(tile.Owner()->Tf().Position()));
    }
    // The first tile on which the card can be built.
    InGame::Tile* BuildableTileFor(const std::string& cardId) const {
        for (int32_t y = 0; y < TileController::MAP_Y; ++y)
            for (int32_t x = 0; x < TileController::MAP_X; ++x) {
                InGame::Tile* tile = tiles->GetTile(Map::Coord(x, y));
                if (tile != nullptr && tile->IsBuildPossible(cardId)) {
                    const glm::vec2 screen = ScreenOf(*tile);
                    // Above the bottom bar, on the screen.
                    if (screen.y > 200.0f && screen.y < 900.0f && screen.x > 20.0f && screen.x < 520.0f)
                        return tile;
                }
            }
        return nullptr;
    }

    void Queue(engine::InputEvent event) { harness.GetView()->GetInput().Queue(std::move(event)); }
    void Down(glm::vec2 at) {
        Queue(engine::InputEvent::MouseMove(at));
        Queue(engine::InputEvent::MouseDown(at));
        harness.StepFrames(1);
    }
    void Move(glm::vec2 at) {
        Queue(engine::InputEvent::MouseMove(at));
        harness.StepFrames(1);
    }
    void Up(glm::vec2 at) {
        Queue(engine::InputEvent::MouseMove(at));
        Queue(engine::InputEvent::MouseUp(at));
        harness.StepFrames(1);
    }

    engine::Camera* camera = nullptr;
    TileController* tiles = nullptr;
};

TEST_F(PanelMouseTest, TheBattlefieldStaysOpenToTapsAndTheHandSitsInTheBottomFifth) {
    UI::Pan_Stage* panel = StartWithHand();
    ASSERT_NE(panel, nullptr);
    const engine::Screen& screen = harness.GetView()->GetScreen();
    const glm::vec2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    // The map between the top row and the bottom bar takes the taps; the bar itself is panel.
    for (const glm::vec2 at :
         {size * glm::vec2(0.5f, 0.5f), size * glm::vec2(0.2f, 0.35f), size * glm::vec2(0.8f, 0.7f)}) {
        SCOPED_TRACE(at.y);
        EXPECT_FALSE(InputMan::IsPointerOverUIObject(at));
    }
    EXPECT_TRUE(InputMan::IsPointerOverUIObject(glm::vec2(size.x * 0.5f, 8.0f)));
    // Dragging a card past the fifth of the screen height takes it out of the hand.
    for (UI::Card* card : panel->GetHandCards()) {
        const glm::vec2 at = ScreenCentre(*card->Owner());
        EXPECT_GT(at.x, 0.0f);
        EXPECT_LT(at.x, size.x);
        EXPECT_LT(at.y, size.y * 0.2f);
    }
    for (const engine::Object* corner :
         {panel->trfPause.Get(), panel->trfStarter.Get(), panel->waveCounter.Get()}) {
        SCOPED_TRACE(corner->Name());
        const glm::vec2 at = ScreenCentre(*corner);
        EXPECT_TRUE(at.x > 0.0f && at.x < size.x && at.y > 0.0f && at.y < size.y);
    }
}

TEST_F(PanelMouseTest, ADragOntoABuildableTileBuildsAClickOnlySelectsAndTheEmptyBarLetsGo) {
    UI::Pan_Stage* panel = StartWithHand();
    ASSERT_NE(panel, nullptr) << "the hand was dealt";
    ASSERT_NE(harness.GetView(), nullptr);

    // A click without movement selects the card and builds nothing.
    UI::Card* first = panel->GetHandCard(0);
    const glm::vec2 firstAt = ScreenCentre(*first->Owner());
    Down(firstAt);
    Up(firstAt);
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), first) << "the click selected the card";
    EXPECT_EQ(panel->GetHandCard(0), first) << "and left it in the hand";
    // A click on the bottom bar's empty background clears the selection.
    const glm::vec2 empty(ScreenCentre(*panel->bottomArea->Owner()).x, 8.0f);
    Down(empty);
    Up(empty);
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), nullptr) << "the empty bar cleared the selection";

    // Press, move past the drag threshold, release over a tile that takes the card's trap.
    UI::Card* card = panel->GetHandCard(1);
    const std::string cardId = card->data.id;
    InGame::Tile* tile = BuildableTileFor(cardId);
    ASSERT_NE(tile, nullptr) << "a tile on screen takes " << cardId;
    const float before = mana->mana();
    const glm::vec2 from = ScreenCentre(*card->Owner());
    const glm::vec2 to = ScreenOf(*tile);
    Down(from);
    Move(from + glm::vec2(0.0f, 30.0f));  // past the threshold: the drag begins
    Move((from + to) * 0.5f);
    Move(to);
    Up(to);

    EXPECT_FALSE(tile->socket.IsEmpty()) << "the drop built on the tile";
    EXPECT_LT(mana->mana(), before) << "the build was paid";
    EXPECT_NE(panel->GetHandCard(1), card) << "the played card left its slot";
    EXPECT_EQ(Logic_Stage::In()->curCard.Get(), nullptr);
}

}  // namespace
}  // namespace paneltest
