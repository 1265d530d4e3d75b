// PoolobjectMeshEffect: a pooled effect object that returns itself after a fixed life time.
#pragma once

#include "app/timedpool/Poolobject.h"
#include "engine/routine/Routine.h"

namespace DevelopeCommon {

class PoolobjectMeshEffect : public Poolobject {
public:
    // Seconds of scaled game time the object stays out; set in the template.
    float LifeTime = 1.0f;

    // Ignores life_time: the template's LifeTime rules.
    void Activate(float life_time) override;

private:
    engine::Routine ReturnAfter(float seconds);
    engine::Routine _pending;  // stops with the object
};

}  // namespace DevelopeCommon
