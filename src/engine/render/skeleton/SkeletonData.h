// SkeletonData: one skeleton as its file describes it (assets/Skeletons/<name>.json): size,
// palette, bones with their set-up pose, slots, skins of attachments, and animations with keyed
// bone motion, attachment swaps and named events. Shared, never changed once loaded.
// The file format is documented in assets/Skeletons/README.md.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/io/Json.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    // Set-up pose relative to the parent: units, degrees (counter-clockwise), factors.
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float length = 0;              // units along the bone's own x axis, for drawing
    Color color = Color::White();  // drawn colour of the bone itself
};

enum class AttachmentShape { Box, Ellipse, Circle, Capsule, Triangle };

// A shape drawn in a slot, placed in its bone's space.
struct AttachmentData {
    std::string name;
    AttachmentShape shape = AttachmentShape::Box;
    float x = 0;  // units, in the bone's space
    float y = 0;
    float rotation = 0;  // degrees
    float width = 0.2f;  // units
    float height = 0.2f;
    Color color = Color::White();
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose; empty for none
    Color color = Color::White();
};

struct SkinData {
    std::string name;
    // (slot index, attachment name) -> attachment.
    std::map<std::pair<int, std::string>, AttachmentData, std::less<>> attachments;
    const AttachmentData* Find(int slot, std::string_view name) const;
};

// How a key's value goes on to the next key's.
struct KeyCurve {
    enum class Kind { Linear, Stepped, Eased };
    Kind kind = Kind::Linear;
    Ease ease = Ease::Linear;
    float Apply(float t) const;
};

struct VectorKey {
    float time = 0;  // seconds
    float x = 0;
    float y = 0;
    KeyCurve curve;
};

struct AngleKey {
    float time = 0;
    float angle = 0;  // degrees
    KeyCurve curve;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: nothing shown
};

struct BoneTimeline {
    int bone = 0;
    std::vector<VectorKey> translate;  // offsets from the set-up position (units)
    std::vector<AngleKey> rotate;      // added to the set-up rotation (degrees)
    std::vector<VectorKey> scale;      // multiply the set-up scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;  // seconds into the animation
    SkeletonEventData data;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // by time, equal times in file order
};

class SkeletonData {
public:
    // Reads a skeleton from its JSON text's value. Null with `error` set when it cannot be used at
    // all (not an object, bones missing or cyclic, a slot on an unknown bone); smaller faults (an
    // animation keying an unknown bone, a key that is not numbers) are skipped and listed in
    // `warnings`.
    static std::shared_ptr<const SkeletonData> FromJson(const Json& json, std::string name,
                                                        std::string* error = nullptr,
                                                        std::vector<std::string>* warnings = nullptr);
    // "Skeletons/<name>" from the resources, parsed once per file and kept; null (with the reason
    // logged) when it is missing or unusable.
    static std::shared_ptr<const SkeletonData> Load(std::string_view name);
    // Forgets the loaded files (tests that change the asset root).
    static void ClearCache();

    const std::string& Name() const { return name_; }
    glm::vec2 Size() const { return size_; }
    const std::vector<BoneData>& Bones() const { return bones_; }
    const std::vector<SlotData>& Slots() const { return slots_; }
    const std::vector<SkinData>& Skins() const { return skins_; }
    const std::vector<AnimationData>& Animations() const { return animations_; }
    const std::map<std::string, Color, std::less<>>& Palette() const { return palette_; }

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    // The skin named "default" (always present, maybe empty).
    const SkinData& DefaultSkin() const { return skins_.front(); }
    const AnimationData* FindAnimation(std::string_view name) const;

private:
    friend class SkeletonDataReader;
    std::string name_;
    glm::vec2 size_{1.0f, 1.0f};
    std::map<std::string, Color, std::less<>> palette_;
    std::vector<BoneData> bones_;  // parents before children
    std::vector<SlotData> slots_;  // in drawing order, back to front
    std::vector<SkinData> skins_;  // "default" first
    std::vector<AnimationData> animations_;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

}  // namespace engine
