// BeeBullet: the bee's spread, its homing and its search for a new target.
#include "battle/traps/Gun/BeeBullet.h"

#include <algorithm>
#include <string>

#include "app/ResourceMan.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"

// A flight has two phases: a curve from the start to a random point, then a straight chase that
// calls Arrived at the aim. Activation puts the bee back into the first phase and dresses its
// renderer, and OverrideMove switches to the second once _actionTime reaches 1. SearchTarget
// stores what it finds in data.target, which TrackPoint reads on each tracking move, so a new
// target bends the flight at once.
void BeeBullet::Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                         Dir dir) {
    Bullet::Activate(affectData, startPos, endPoint, dir);
    if (isRecycled()) return;  // no usable row: the shot ended at once
    state = State::Spread;
    randHomingPos = _posStart + _randOffset * kSpreadRadius;
    LoadSkeleton();
    if (SkeletonAnimRenderer* renderer = render.Get()) {
        renderer->SetSkin(kSkinPrefix + std::to_string(data.lv));
        renderer->PlayAnimation(kFlyAnim, true);
    }
}

void BeeBullet::OverrideMove() {
    const float dt = GTimer::dt();
    if (state == State::Spread) {
        // The control point lies halfway in x and _curveHeight above the start: from (0, 0) to (4,
        // 2) with height 3 it is (2, 3).
        const glm::vec3 control((_posStart.x + randHomingPos.x) * 0.5f, _posStart.y + _curveHeight(), 0.0f);
        _RotateAndMoveNext(Bezier(_posStart, control, randHomingPos, _actionTime));
        // Time advances after the move. At 0.25 a move, counted from 0, the curve is drawn at 0,
        // 0.25, 0.5 and 0.75, and tracking takes over from there.
        _actionTime = std::min(1.0f, _actionTime + dt * _speed());
        if (_actionTime >= 1.0f) state = State::Tracking;
        return;
    }
    const glm::vec3 aim = TrackPoint();
    const glm::vec3 here = position();
    const float step = dt * _speed() * _speefOffset;
    const float distance = glm::length(aim - here);
    _LookTarget(aim, -90.0f);
    // Snapping to the aim within one step prevents overshooting and also keeps a zero distance out
    // of the division.
    SetPosition(distance <= step ? aim : here + (aim - here) * (step / distance));
    if (glm::length(aim - position()) < kArriveDistance) Arrived();
}

Unit* BeeBullet::SearchTarget() {
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    if (stage == nullptr) return nullptr;
    Unit* found = stage->finder.GetNearestUnitInDistanceX(Unit::Kind::monster, position(), kSearchDistance);
    // When nothing is found, the old target reference is left as it was.
    if (found != nullptr) data.target = found;
    return found;
}

void BeeBullet::LoadSkeleton() {
    SkeletonAnimRenderer* renderer = render.Get();
    if (renderer == nullptr || renderer->_skeletonDataAsset() != nullptr || skeletonDataName.empty()) return;
    if (auto skeleton = ResourceMan::In()->GetSkeletonData(kSkeletonPath, skeletonDataName))
        renderer->SetSkeletonData(std::move(skeleton), true);
}

glm::vec3 BeeBullet::TrackPoint() const {
    const Unit* target = data.target.Get();
    return target != nullptr ? target->position() : _nonTargetEndPoint;
}
