// Monster components that write each lifecycle call to a shared journal ("ai.Activate"), and the
// battle entity whose status the monster's activation reads.
#pragma once

#include <string>
#include <vector>

#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/MonEntityBase.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/RenderEntity.h"
#include "engine/physics/PlatformerCharacter.h"

namespace monstertest {

using Journal = std::vector<std::string>;

// The journal is shared by pointer, so the copies a template instantiation makes write to it too.
template <class Base>
class Recording : public Base {
public:
    Journal* journal = nullptr;
    std::string name;

    void Init(Monster* owner) override {
        Base::Init(owner);
        Note("Init");
    }
    void Fin() override { Note("Fin"); }
    void Activate() override { Note("Activate"); }
    void DeActivate() override { Note("DeActivate"); }

protected:
    void Note(const char* call) const {
        if (journal != nullptr) journal->push_back(name + "." + call);
    }
};

template <class Base>
class RecordingEntity : public Recording<Base> {
public:
    void Process() override { this->Note("Process"); }
};

// The behaviour: its Init makes the state machine the way the monster's behaviour does.
class RecordingAI : public RecordingEntity<AIEntity> {
public:
    void Init(Monster* owner) override {
        RecordingEntity<AIEntity>::Init(owner);
        _BindFsmState();
    }
    // Activation forces the machine into Idle.
    void Activate() override {
        RecordingEntity<AIEntity>::Activate();
        if (fsm != nullptr) fsm->Transition(Fsm::State::Idle, nullptr, true);
    }
    int32_t GetTreasureWeight() const override { return 0; }
    Treasure* GetCarriedTreasure() const override { return nullptr; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override {}
    void LookAtDirForCurState() override {}
};

// The combat entity: activation resets the status to live.
class RecordingBattle : public RecordingEntity<BattleEntity> {
public:
    void Activate() override {
        RecordingEntity<BattleEntity>::Activate();
        status.Reset();
    }
    BuffContainer* buffCon() const override { return nullptr; }
};

class RecordingControl : public RecordingEntity<ControlEntity> {};
class RecordingRender : public Recording<RenderEntity> {};
class RecordingActives : public RecordingEntity<MonsterActiveEntity> {};
class RecordingEvents : public Recording<MonsterAnimEventEntity> {};

}  // namespace monstertest
