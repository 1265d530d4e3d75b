// A player with a mouse for the whole-battle runs: it boots the game headless, then plays the
// battle screen only through mouse presses, moves and releases queued into the view's input, the
// way the window delivers them. It drags affordable hand cards onto tiles that take them (a wall
// only behind the traps that hurt, as a player would), presses
// the wave-start button when offered, taps a roulette column and the select button when the
// level-up popup shows, and taps the close button of the stage result.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/boot/BootWorld.h"
#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/Pop_StageResult.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/roulette/UISkillSlotController.h"
#include "battle/hud/roulette/UISlotSkillSelector.h"
#include "battle/hud/wave/Pop_SelectSkill.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/hud/wavectl/UIWaveTimer.h"
#include "battle/traps/Trap.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/FSMState.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/InputMan.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Status.h"
#include "battle/world/UserSkillMan.h"
#include "battle/world/WaveController.h"
#include "battle/world/WorldGenerator.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/ExtentionMethod.h"
#include "ui/UIGame.h"
#include "ui/UIID.h"

namespace e2etest {

class PointerPlayer : public boottest::BootWorld {
public:
    // Every draw of the run comes from the seed: the global generator, the clock-seeded ones (the
    // deal) and the collection generator (wave groups, roulette offers).
    // DEEPVAULT_E2E_SEED=N plays the run with another seed and clock reading, for sweeps by hand.
    PointerPlayer() {
        uint32_t seed = engine::Random::FixedSeed().value_or(12345u);
        if (const char* env = std::getenv("DEEPVAULT_E2E_SEED")) {
            static uint32_t repeat = 0;  // each --gtest_repeat round a seed of its own
            seed = static_cast<uint32_t>(std::strtoul(env, nullptr, 10)) + repeat++;
            harness.Device().SetUtcNowMs(harness.Device().UtcNowMs() + static_cast<int64_t>(seed) * 7919);
            harness.Device().SetTickCount(seed * 104729u);
            std::fprintf(stderr, "mouse run with seed %u\n", seed);
        }
        engine::Random::FixSeeds(seed);
        engine::Random::Seed(seed);
        ExtentionMethod::Generator().Seed(seed);
    }

protected:
    // What one run did, for the checks after it.
    struct Played {
        int builds = 0;         // cards that left the hand by a drop on a tile
        int waveStarts = 0;     // presses of the start button that started a wave
        int skillPicks = 0;     // level-up popups closed by the select button
        std::vector<std::string> pickedSkills;  // the skills of the tapped columns
        int pickedLevelsUp = 0;  // picks whose skill went up a level in the battle
        bool resultShown = false;
        int countdownsSeen = 0;      // rounds in which the wave countdown gauge showed
        int countdownsOnField = 0;   // of those, rounds with it over the battlefield
    };

    // --- the pointer ---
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
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    // Press, a few moves past the drag threshold, release.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Down(from);
        Move(from + glm::vec2(0.0f, 30.0f));
        for (int i = 1; i <= 4; ++i) Move(glm::mix(from, to, static_cast<float>(i) / 4.0f));
        Up(to);
    }

    // --- where things are on the screen (pixels, y up) ---
    glm::vec2 ScreenSize() {
        const engine::Screen& screen = harness.GetView()->GetScreen();
        return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    }
    static std::optional<glm::vec2> ScreenCentre(const engine::Object* object) {
        if (object == nullptr || !object->ActiveInHierarchy()) return std::nullopt;
        const auto* rect = object->GetComponent<engine::RectTransform>();
        if (rect == nullptr) return std::nullopt;
        const std::optional<std::array<glm::vec2, 4>> corners = engine::RectTransformUtility::ScreenCorners(*rect);
        if (!corners) return std::nullopt;
        return ((*corners)[0] + (*corners)[2]) * 0.5f;
    }
    bool OnScreen(glm::vec2 at) {
        const glm::vec2 size = ScreenSize();
        return at.x > 0.0f && at.y > 0.0f && at.x < size.x && at.y < size.y;
    }
    // The button's middle, when it is shown, on the screen and takes clicks.
    std::optional<glm::vec2> Clickable(const engine::Button* button) {
        if (button == nullptr || !button->Interactable()) return std::nullopt;
        const std::optional<glm::vec2> at = ScreenCentre(button->Owner());
        if (!at || !OnScreen(*at)) return std::nullopt;
        return at;
    }

    // --- the battle as the player sees it ---
    static StageWorld* Stage() {
        StageMan* man = StageMan::In();
        return man != nullptr ? dynamic_cast<StageWorld*>(man->stage.Get()) : nullptr;
    }
    static UI::Pan_Stage* Panel() {
        StageWorld* stage = Stage();
        return stage != nullptr ? stage->uiStage.Get() : nullptr;
    }
    template <typename T>
    static T* Opened(UIID id) {
        UIGame* game = UIGame::In();
        if (game == nullptr) return nullptr;
        UIObject* last = game->GetLastOpened(id);
        return last != nullptr && last->IsOpened() ? dynamic_cast<T*>(last) : nullptr;
    }

    // Steps until the current scene's stage is playing with its panel and a full hand.
    bool StepUntilBattle(int maxFrames = 1200) {
        return harness.StepUntil(maxFrames, [] {
            StageMan* man = StageMan::In();
            UI::Pan_Stage* panel = Panel();
            if (man == nullptr || !man->IsPlaying() || panel == nullptr) return false;
            const std::vector<UI::Card*> cards = panel->GetHandCards();
            if (cards.empty()) return false;
            for (const UI::Card* card : cards)
                if (card == nullptr) return false;
            return true;
        });
    }

    // A point of the tile that a drop reaches: on the screen and under no panel widget.
    std::optional<glm::vec2> DropPoint(const InGame::Tile& tile) {
        StageMan* man = StageMan::In();
        engine::Camera* camera = man != nullptr ? man->mainCam.Get() : nullptr;
        if (camera == nullptr) return std::nullopt;
        const glm::vec2 at(camera->WorldToScreenPoint(tile.Owner()->Tf().Position()));
        if (!OnScreen(at) || at.y < ScreenSize().y * 0.2f || InputMan::IsPointerOverUIObject(at))
            return std::nullopt;
        return at;
    }
    static bool IsWallCard(const std::string& cardId) {
        const Tables::Card::Data* card = Tables::Card::Get(cardId);
        const Tables::Trap::Data* trap = card != nullptr ? Tables::Trap::Get(card->trapId, 1) : nullptr;
        return trap != nullptr && trap->trapLocateKind == TrapLocateKind::Wall;
    }
    // Where the monsters come onto that floor on their way down (x, world units); none for a
    // floor no way leads down to.
    static std::optional<float> EntryX(int32_t floor) {
        for (const BattleLayout::Transporter& way : BattleLayout::BuiltIn().transporters)
            if (way.exitFloor == floor &&
                (way.kind == "Teleport" || way.kind == "JumpDown" || way.kind == "VerticalMoveDown"))
                return way.exit.x;
        return std::nullopt;
    }
    // Whether the tile is where a player would build that card. A wall holds the monsters where
    // they meet it, so it goes behind every trap of the floor that hurts them (one at least), and
    // nothing goes behind a wall: a wall in front of the traps only shields the monsters, and one
    // that cannot attack takes minutes of play to wear the wall down.
    static bool Sensible(const InGame::Tile& tile, bool wall) {
        StageWorld* stage = Stage();
        const std::optional<float> entry = EntryX(tile.floor());
        if (stage == nullptr || !entry) return !wall;
        const float x = tile.Owner()->Tf().Position().x;
        int hurting = 0;
        for (const engine::Ref<Trap>& held : stage->cUnit.traps) {
            const Trap* trap = held.Get();
            if (trap == nullptr || !trap->IsActivating() || trap->floor != tile.floor()) continue;
            const bool before = (trap->position().x - x) * (*entry - x) > 0.0f;  // met before the tile
            if (trap->data.IsWall()) {
                if (before) return false;
            } else if (wall) {
                if (!before) return false;
                ++hurting;
            }
        }
        return !wall || hurting > 0;
    }
    // The tile to drop the card on: the trap of its kind to merge into first, else a free one
    // (the lowest floors first, where the monsters walk longest), where it makes sense.
    std::optional<glm::vec2> TargetFor(const std::string& cardId) {
        StageWorld* stage = Stage();
        TileController* tiles = stage != nullptr && stage->world ? stage->world->tileCon.Get() : nullptr;
        if (tiles == nullptr) return std::nullopt;
        if (InGame::Tile* merge = tiles->GetMergableTile(cardId))
            if (std::optional<glm::vec2> at = DropPoint(*merge)) return at;
        const bool wall = IsWallCard(cardId);
        for (int32_t y = 0; y < TileController::MAP_Y; ++y)
            for (int32_t x = 0; x < TileController::MAP_X; ++x) {
                InGame::Tile* tile = tiles->GetTile(Map::Coord(x, y));
                if (tile == nullptr || !tile->IsBuildPossible(cardId)) continue;
                if (!Sensible(*tile, wall)) continue;
                if (std::optional<glm::vec2> at = DropPoint(*tile)) return at;
            }
        return std::nullopt;
    }

    // One card the mana pays for, dragged onto its tile; false when none could be played.
    bool PlayOneCard(Played& played) {
        UI::Pan_Stage* panel = Panel();
        StageWorld* stage = Stage();
        if (panel == nullptr || stage == nullptr || stage->manaCon.Get() == nullptr) return false;
        const float mana = stage->manaCon->mana();
        const std::vector<UI::Card*> cards = panel->GetHandCards();
        for (size_t i = 0; i < cards.size(); ++i) {
            UI::Card* card = cards[i];
            if (card == nullptr || static_cast<float>(card->data.manaCost) > mana) continue;
            const std::optional<glm::vec2> from = ScreenCentre(card->Owner());
            const std::optional<glm::vec2> to = TargetFor(card->data.id);
            if (!from || !to) continue;
            Drag(*from, *to);
            if (panel->GetHandCard(static_cast<int32_t>(i)) != card) {
                ++played.builds;
                return true;
            }
        }
        return false;
    }

    // The start button, pressed while it is offered.
    bool PressWaveStart(Played& played) {
        UI::Pan_Stage* panel = Panel();
        if (panel == nullptr || !panel->uiWaveCon || !panel->uiWaveCon->starter) return false;
        if (!panel->uiWaveCon->starter->isWaitStartBtnPush) return false;
        const std::optional<glm::vec2> at = Clickable(panel->btnWaveStart.Get());
        if (!at) return false;
        Tap(*at);
        if (panel->uiWaveCon->starter->isWaitStartBtnPush) return false;
        ++played.waveStarts;
        return true;
    }

    // The level-up popup: once its reels stopped, the column after the preselected one is tapped
    // and the select button pressed.
    bool PickSkill(Played& played) {
        auto* popup = Opened<UI::Pop_SelectSkill>(UIID::Pop_SelectSkill);
        if (popup == nullptr || !popup->slotCon) return false;
        if (!popup->trfSelectButton || popup->trfSelectButton->Tf().LocalScale().x < 0.99f) return false;
        UI::UISlotSkillSelector* column = popup->slotCon->slots[1].Get();
        if (column == nullptr) return false;
        const std::optional<glm::vec2> columnAt = Clickable(column->btnSlot.Get());
        const std::optional<glm::vec2> selectAt = Clickable(popup->btnSelect.Get());
        if (!columnAt || !selectAt) return false;
        Tap(*columnAt);
        const std::string skill = popup->slotCon->curSkillId;
        EXPECT_EQ(skill, column->skillId) << "the tap chose the column";
        UserSkillMan* perks = UserSkillMan::In();
        const int32_t before = perks != nullptr ? perks->data.GetLv(skill) : 0;
        const engine::Ref<UI::Pop_SelectSkill> held(popup);  // the closed popup is destroyed
        Tap(*selectAt);
        EXPECT_TRUE(!held || !held->IsOpened()) << "the select button closed the popup";
        ++played.skillPicks;
        played.pickedSkills.push_back(skill);
        if (perks != nullptr && perks->data.GetLv(skill) == before + 1) ++played.pickedLevelsUp;
        return true;
    }

    // The close button of the result's shown button set.
    bool CloseResult() {
        auto* result = Opened<UI::Pop_StageResult>(UIID::Pop_StageResult);
        if (result == nullptr) return false;
        for (const engine::Ref<engine::Button>& button : result->btnCloses)
            if (const std::optional<glm::vec2> at = Clickable(button.Get())) {
                const engine::Ref<UI::Pop_StageResult> held(result);  // the closed popup is destroyed
                Tap(*at);
                return !held || !held->IsOpened();
            }
        return false;
    }

    // The countdown gauge, while it shows: over the battlefield, between the top row and the hand.
    void LookAtCountdown(Played& played) {
        UI::Pan_Stage* panel = Panel();
        UI::UIWaveTimer* gauge = panel != nullptr && panel->uiWaveCon ? panel->uiWaveCon->timer.Get() : nullptr;
        if (gauge == nullptr || !gauge->holder || !gauge->holder->ActiveInHierarchy()) return;
        ++played.countdownsSeen;
        const std::optional<glm::vec2> at = ScreenCentre(gauge->holder.Get());
        const glm::vec2 size = ScreenSize();
        if (at && OnScreen(*at) && at->y > size.y * 0.2f && at->y < size.y * 0.9f) ++played.countdownsOnField;
    }

    // Where a run that did not end stands, for its failure message.
    std::string Situation() {
        std::string text;
        StageWorld* stage = Stage();
        if (stage == nullptr) return "no stage";
        text += "playing " + std::to_string(StageMan::In()->IsPlaying());
        if (stage->wave) text += ", wave " + std::to_string(stage->wave->curWave);
        if (stage->manaCon) text += ", mana " + std::to_string(stage->manaCon->mana());
        if (const WaveController* waves = stage->wave.Get())
            text += ", wave state " + std::to_string(static_cast<int>(waves->state)) + ", left to spawn " +
                    std::to_string(waves->leftMonsterCountBeGenerate);
        for (const engine::Ref<Monster>& entry : stage->cUnit.monsters) {
            const Monster* monster = entry.Get();
            if (monster == nullptr) continue;
            const Status* status = monster->status();
            const AIEntity* ai = monster->ai.Get();
            char line[256];
            std::snprintf(line, sizeof line, "\n  monster %s act %d floor %d at (%.2f, %.2f) hp %.1f live %d dis %d dying %d stun %d jump %d dig %d fly %d state %s",
                          monster->id.c_str(), monster->IsActivating(), monster->floor, monster->position().x,
                          monster->position().y, monster->battle.Get() ? monster->battle->GetCurHp() : -1.0f,
                          status ? status->isLive : -1, status ? status->isDisappear : -1, status ? status->isDying : -1,
                          status ? status->isStun : -1, status ? status->isJumping : -1, status ? status->isDigging : -1,
                          status ? status->isFlyaway : -1,
                          ai && ai->fsm && ai->fsm->curState ? engine::ToString(ai->fsm->curState->stateID).c_str() : "-");
            text += line;
        }
        if (auto* popup = Opened<UI::Pop_SelectSkill>(UIID::Pop_SelectSkill))
            text += ", roulette open (select scale " +
                    std::to_string(popup->trfSelectButton ? popup->trfSelectButton->Tf().LocalScale().x : -1.0f) + ")";
        if (UIGame* game = UIGame::In())
            if (UIObject* last = game->GetLastOpened(); last != nullptr && last->IsOpened())
                text += ", top screen " + last->Owner()->Name();
        return text;
    }

    // Plays until the result popup shows (or the frames run out): each round a pick, a start, the
    // cards the mana pays for, then a quarter second of play.
    Played PlayUntilResult(int maxFrames) {
        Played played;
        for (int frames = 0; frames < maxFrames; frames += 15) {
            if (Opened<UI::Pop_StageResult>(UIID::Pop_StageResult) != nullptr) {
                played.resultShown = true;
                break;
            }
            PickSkill(played);
            LookAtCountdown(played);
            if (StageMan::In() != nullptr && StageMan::In()->IsPlaying() &&
                Opened<UI::Pop_SelectSkill>(UIID::Pop_SelectSkill) == nullptr) {
                for (int i = 0; i < 4 && PlayOneCard(played); ++i) {
                }
                PressWaveStart(played);
            }
            harness.StepFrames(15);
        }
        return played;
    }
};

}  // namespace e2etest
