// TransporterEnter: who a transporter moves and how.
#include "battle/world/Map/TransporterEnter.h"

#include <memory>

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/UnitCacher.h"
#include "battle/world/Status.h"
#include "engine/physics/Collider.h"
#include "foundation/GTools.h"

namespace {

// The running stage's unit lists, or null outside a stage.
const UnitCacher* StageUnits() {
    // The manager or its stage may be null, for example before a stage is loaded. Both helpers
    // below read a null result as "no treasure", so outside a stage neither opens a way.
    StageMan* stageMan = StageMan::In();
    const StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    return stage != nullptr ? &stage->cUnit : nullptr;
}

// With no stage this is false, and TeleportOut then takes only carriers.
bool TreasureOnGroundFloor() {
    const UnitCacher* units = StageUnits();
    return units != nullptr && units->IsTreasrureOnGroundFloor();
}

// Asked by VerticalMoveDown for a flyer that has been in the room and carries nothing; false
// without a stage.
bool LooseTreasureBelow(int32_t floor) {
    const UnitCacher* units = StageUnits();
    return units != nullptr && units->IsLooseTreasureBelow(floor);
}

}  // namespace

// The tag test comes before the component lookup, and a tagged collider whose object has no
// Monster is ignored.
void TransporterEnter::OnTriggerEnter(engine::Collider& other) {
    if (!GTools::IsCol(&other, "Monster")) return;
    if (Monster* monster = other.Owner()->GetComponent<Monster>()) Transport(monster);
}

// Gates first, then the kind decides. A monster that fails a gate is neither moved nor turned, and
// nothing here retries it: Transport runs again on the next entry.
void TransporterEnter::Transport(Monster* monster) {
    if (monster == nullptr) return;
    const Status* status = monster->status();
    if (status == nullptr || !status->IsAIJudgePossible()) return;
    AIEntity* ai = monster->ai.Get();
    const MonsterBodyController* body = Fsm::steps::Body(monster);
    // Without a behaviour the monster counts as a walker, so it needs a body that reports ground
    // under it to get past the check below.
    const bool flying = ai != nullptr && ai->IsFlying();
    const bool grounded = body != nullptr && body->State().grounded;
    if (!flying && !grounded) return;  // mid-air: the ride would start from a jump

    const bool carrying = monster->HasTreasure();
    const bool beenInRoom = ai != nullptr && ai->everBeenTreasureRoom;
    const bool falling = body != nullptr && body->State().falling;
    Controller::MovementController* movement = Fsm::steps::Movement(monster);
    // May be null when no exit is set. A ride is then dropped, while the jump down and the
    // vertical move still start with a null target in their record.
    engine::Object* target = exit.Get() != nullptr ? exit->ExitObject() : nullptr;

    auto ride = [&]() {
        if (target == nullptr) return;
        auto record = std::make_shared<Fsm::TransportData>();
        record->targetPos = target->Tf().Position();
        record->floor = exitFloor;
        record->disappearDelay = kDisappearDelay;
        monster->ChangeState(Fsm::State::Transport, record, false);
    };
    // dir is -1 for down and +1 for up. A flyer that is falling is not moved; without a body it
    // counts as not falling.
    auto verticalMove = [&](int32_t dir) {
        if (!status->IsAIJudgePossible() || falling) return;
        auto record = std::make_shared<Fsm::VerticalMoveData>();
        record->dir = dir;
        record->target = target;
        record->exitFloor = exitFloor;
        monster->ChangeState(Fsm::State::VerticalMove, record, false);
    };

    switch (kind) {
        case TransportKind::Teleport:
            if (!carrying) ride();
            break;
        case TransportKind::JumpDown:
            // Flyers pass a JumpDown entry untouched, as walkers pass the two vertical kinds.
            if (flying) break;
            if (carrying) {
                // A carrier is on its way out, so it is turned back at the shaft instead of taking
                // the treasure deeper.
                if (movement != nullptr) movement->FlipDirWithMove();
            } else {
                auto record = std::make_shared<Fsm::JumpDownData>();
                record->target = target;
                record->floor = exitFloor;
                monster->ChangeState(Fsm::State::JumpDown, record, false);
            }
            break;
        case TransportKind::VerticalMoveDown:
            if (!flying) break;
            // A flyer back from an emptied room has no way up unless it carries (the way out lets
            // only carriers through): turned back here too it would pace its floor for good while
            // the treasure a dead carrier dropped lies below. It goes down for that treasure.
            if (carrying || (beenInRoom && !LooseTreasureBelow(enterFloor))) {
                // With enterFloor 3, an empty-handed flyer that has been in the room turns here
                // when no loose treasure lies below floor 3, and sinks when some does. One that
                // has never been in the room sinks without that question.
                if (movement != nullptr) movement->FlipDirWithoutMove();
            } else {
                verticalMove(-1);
            }
            break;
        case TransportKind::JumpUp:
            // A walker that neither carries nor has been in the room is still heading inward and
            // walks past.
            if (flying || !(carrying || beenInRoom)) break;
            {
                auto record = std::make_shared<Fsm::JumpUpData>();
                // The heading comes from the floor being left, not from exitFloor: enterFloor 3
                // gives -1, enterFloor 4 gives +1.
                record->dir = GetDirByJumpUpWithFloor(enterFloor);
                monster->ChangeState(Fsm::State::JumpUp, record, false);
            }
            break;
        case TransportKind::TeleportOut:
            // Walkers and flyers alike. Having been in the room is not enough here: an
            // empty-handed monster leaves only while the treasure is on the ground floor.
            if (carrying || TreasureOnGroundFloor()) ride();
            break;
        case TransportKind::VerticalMoveUp:
            if (!flying) break;
            // The reverse of the way down: a flyer still heading inward is turned round, and one
            // on its way back rises.
            if (!(carrying || beenInRoom)) {
                if (movement != nullptr) movement->FlipDirWithoutMove();
            } else {
                verticalMove(+1);
            }
            break;
    }
}
