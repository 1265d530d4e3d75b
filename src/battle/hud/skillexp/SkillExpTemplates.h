// SkillExpTemplates: the skill toast's screen template, and the layout of the experience bar the
// battle panel places on itself.
#pragma once

#include "app/TemplateRegistry.h"

namespace engine {
class Object;
}

namespace UI {

class UISkillExpController;

class SkillExpTemplates {
public:
    // "UI/Game/Pop_UserSkillDesc".
    static TemplateRegistry::List List();
    // Builds the bar (holder, fill, level and experience texts) under `parent`, every field set.
    static UISkillExpController* BuildBar(engine::Object& parent);
};

}  // namespace UI
