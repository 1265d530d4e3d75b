// UI::SkillPopupKit: what the two skill popups share: the battle's user-skill data, a skill's
// name, description and picture (empty for an unknown id), granting a skill and its toast.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"

class UserSkillData;

namespace UI {

class SkillPopupKit {
public:
    // The user-skill data of the battle scene's manager; null without a manager.
    static UserSkillData* BattleData();
    // The battle level of a skill; 0 without battle data.
    static int32_t GetLv(const std::string& skillId);
    // True at the skill's maximum battle level; false without battle data.
    static bool IsMaxLv(const std::string& skillId);

    // Localized texts and picture of a row; empty (and no picture) for an id without one.
    static std::string Name(const std::string& skillId);
    static std::string Desc(const std::string& skillId);
    static engine::SpritePtr Sprite(const std::string& skillId);

    // Adds one level of the skill to the battle and announces it with the skill toast. An empty
    // id adds nothing; without battle data the skill is lost with an error. True when added.
    static bool Grant(const std::string& skillId, const char* who);
    // Opens the toast of a skill just taken.
    static void ShowToast(const std::string& skillId);
};

}  // namespace UI
