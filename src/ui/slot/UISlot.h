// UI::UISlot: the base of the pooled list slots; each slot class has a template of its own name and
// is taken from and put back into the "UISlot" pool.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "foundation/Actor.h"

namespace engine {
class Object;
class RectTransform;
}  // namespace engine

namespace UI {

class UISlot : public Actor {
public:
    engine::Ref<engine::RectTransform> rect;

    void OnCreate() override;

    // A slot of that template from the pool, under holder; none when the pool has none (logged).
    static UISlot* Gen(std::string_view templateName, engine::Object* holder);
    // Back to its pool at scale 1 and position zero, ready for its next list. Virtual because lists
    // hold their slots as UISlot*: a slot's own clean-up (tweens, sounds, callbacks) must still run.
    virtual void Recycle();
};

}  // namespace UI
