// The property writers animator clips use.
#include "engine/render/animator/AnimatorProperties.h"

#include <map>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Maps property names to functions that write one float into an object. Find hands out a pointer
// to the stored writer, which an animator can keep per curve instead of looking the name up for
// each sample. Built-in entries are made when the table is first touched, so Register can add to
// them or replace them at any time after that.
void SetAxis(Object& target, int axis, float value, bool scale) {
    Transform& tf = target.Tf();
    glm::vec3 v = scale ? tf.LocalScale() : tf.LocalPosition();
    v[axis] = value;
    if (scale) {
        tf.SetLocalScale(v);
    } else {
        tf.SetLocalPosition(v);
    }
}

// Only the first component found in this order is written, so an object with both a canvas group
// and a graphic fades through the group. An object with none of them is left alone.
void SetAlpha(Object& target, float value) {
    if (auto* group = target.GetComponent<CanvasGroup>()) {
        group->SetAlpha(value);
    } else if (auto* graphic = target.GetComponent<Graphic>()) {
        graphic->SetAlpha(value);
    } else if (auto* sprite = target.GetComponent<SpriteRenderer>()) {
        sprite->SetAlpha(value);
    } else if (auto* skeleton = target.GetComponent<SkeletonAnimation>()) {
        if (Skeleton* pose = skeleton->GetSkeleton()) pose->color.a = value;
    }
}

// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, AnimatorProperties::Writer, std::less<>>& Table() {
    static std::map<std::string, AnimatorProperties::Writer, std::less<>> table = [] {
        std::map<std::string, AnimatorProperties::Writer, std::less<>> t;
        t["scale"] = [](Object& o, float v) { o.Tf().SetLocalScale(glm::vec3(v)); };
        t["scale.x"] = [](Object& o, float v) { SetAxis(o, 0, v, true); };
        t["scale.y"] = [](Object& o, float v) { SetAxis(o, 1, v, true); };
        t["scale.z"] = [](Object& o, float v) { SetAxis(o, 2, v, true); };
        t["position.x"] = [](Object& o, float v) { SetAxis(o, 0, v, false); };
        t["position.y"] = [](Object& o, float v) { SetAxis(o, 1, v, false); };
        t["position.z"] = [](Object& o, float v) { SetAxis(o, 2, v, false); };
        t["rotation.z"] = [](Object& o, float v) {
            glm::vec3 angles = o.Tf().LocalEulerAngles();
            angles.z = v;
            o.Tf().SetLocalEulerAngles(angles);
        };
        t["active"] = [](Object& o, float v) {
            const bool active = v >= 0.5f;
            // Skips the call when nothing changes, since a curve writes its value again on each
            // sample.
            if (o.ActiveSelf() != active) o.SetActive(active);
        };
        t["alpha"] = [](Object& o, float v) { SetAlpha(o, v); };
        return t;
    }();
    return table;
}

}  // namespace

void AnimatorProperties::Register(std::string name, Writer writer) {
    // Map nodes do not move, so pointers from Find survive later additions; replacing a name
    // assigns in place, and holders of the pointer then call the new writer.
    Table()[std::move(name)] = std::move(writer);
}

const AnimatorProperties::Writer* AnimatorProperties::Find(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
