// StagePerkListener: the battle's side of the condition bus: the perks of the scene's user-skill
// manager hear each counted condition while a stage plays.
#pragma once

#include "data/rules/BattlePerkListener.h"

class StagePerkListener : public BattlePerkListener {
public:
    void OnConditionChanged(const CondiKey& key, uint64_t value) override;
};
