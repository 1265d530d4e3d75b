// StageMan: the battle scene's stage manager, the one way the rest of the battle reaches the
// stage being played: units enter and leave through it, deaths, clears and thefts are reported
// to it, and it steps the stage each frame. It lives and dies with its scene.
#pragma once

#include <string>

#include "battle/world/BattleLayout.h"
#include "battle/world/GameCameraController.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMode.h"
#include "battle/world/WorldData.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/SingletonMonoD.h"

namespace engine {
class Transform;
}
class Monster;
class StageWorld;
class Unit;

class StageMan : public SingletonMonoD<StageMan> {
public:
    StageMode mode = StageMode::None;  // the kind of battle this scene plays
    engine::Ref<StageBase> stage;      // the scene's stage
    engine::Ref<StageHolder> holders;  // parents of the battle's objects
    engine::Ref<GameCameraController> cameraCon;
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<FloorFinder> floorFinder;
    engine::Ref<engine::Object> mapTriggers;  // the transporters and map triggers of the layout
    engine::Ref<engine::Object> ground;       // the floor slabs and floor-end walls of the layout

    // Records the played mode, reads the battle layout and builds the scene parts still unset
    // (holders, floor markers, the camera rig with its letter-box camera, the floors and walls,
    // the stage's world generator, the transporters and map triggers with the mantle's
    // transporter switches), then the stage's Init.
    void Init(const WorldData& worldData);
    void StartStage();
    void EndStage();
    // Every pooled object still out of its pool goes back, then the stage's Fin.
    void Fin();

    void GenerateUnit(Unit* unit);
    void RemoveUnit(Unit* unit);
    // A monster's hit points reached 0.
    void OnUnitDie(Unit* unit);
    // A monster's death has played out.
    void OnMonsterDieClear(Monster* monster);
    // A monster took a treasure out of the room.
    void PickOutTreasure();

    // The stage's frame step, while a stage is set.
    void OnUpdate() override;

    // Where the units' HUD elements are parented: the stage panel's HUD holder, or null.
    engine::Transform* GetHudHolder() const;
    // The current stage is playing; false while the scene has no stage.
    bool IsPlaying() const {
        const StageBase* current = stage.Get();
        return current != nullptr && current->IsPlaying();
    }
    // 1 (logged) without a stage.
    int32_t GetMonsterLv(const std::string& monsterId) const;
    std::string GetWaveId() const;
    // The stage when it is a chapter or tutorial stage; null for a PVP stage or none.
    StageWorld* GetStageWorld() const;

    // The layout read by the last Init (the built-in one before).
    const BattleLayout& layout() const { return layout_; }
    // Builds the holders, floor markers, cameras, floors and walls the scene left unset, from the
    // layout.
    void PrepareScene(const BattleLayout& sceneLayout);
    // The colliders a battle stands on, under a new object of `parent`: per floor one one-way slab
    // whose top is the floor's surface, over the columns that have land (a shaft ends it), and
    // the layout's walls as solid boxes.
    static engine::Object* BuildGround(const BattleLayout& sceneLayout, engine::Object* parent);

private:
    // The stage, or null after an error line naming the operation.
    StageBase* Stage(const char* operation) const;

    BattleLayout layout_ = BattleLayout::BuiltIn();
};
