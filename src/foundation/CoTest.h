// CoTest: a developer component that keeps one routine waiting on the shared timed waits, to watch
// the wait cache at work; the keys A and S switch the wait between 1 and 5 seconds.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class CoTest : public engine::Component {
public:
    // Seconds of scaled game time of each wait.
    float term = 5.0f;

    void ChangeSpeed(float time) { term = time; }

    void OnStart() override;
    void OnUpdate() override;

private:
    static engine::Routine Endless(CoTest* self);
};
