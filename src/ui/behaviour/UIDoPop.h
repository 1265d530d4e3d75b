// UIDoPop: a text or icon that rises to a fixed local height and fades out once.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace UI {

class UIDoPop : public engine::Component {
public:
    bool isPlayOnEnable = false;
    float AnimTime = 1.0f;       // seconds of game time
    float height = 100.0f;       // the local y it ends at, not an offset
    float fadeStartTime = 0.5f;  // seconds before the fade starts
    engine::Ref<engine::CanvasGroup> cg;
    engine::Transform* trf = nullptr;  // its own when not set

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Play();
};

}  // namespace UI
