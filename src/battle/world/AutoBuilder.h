// AutoBuilder: the developer auto-player of a chapter battle. Only its hook-up to the stage is
// here: placing traps by itself comes with the developer tools.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StageWorld;

class AutoBuilder : public engine::Component {
public:
    AutoBuilder() = default;
    // A copy (a template instantiated) belongs to no stage until its Init.
    AutoBuilder(const AutoBuilder& other) : engine::Component(other) {}

    StageWorld* stage() const { return stage_.Get(); }
    void Init(StageWorld* stage);
    void Fin();

private:
    engine::Ref<StageWorld> stage_;
};
