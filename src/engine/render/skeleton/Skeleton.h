// Skeleton: the live pose of one skeleton: bone placements (local and world, in the skeleton's own
// space), the attachment each slot shows, the skin, and the look of the whole figure (tint, flip,
// fill colour and fill phase for flashes).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace engine {

class Skeleton {
public:
    struct Bone {
        const BoneData* data = nullptr;
        int parent = -1;
        // Local pose (units, degrees, factors).
        float x = 0;
        float y = 0;
        float rotation = 0;
        float scaleX = 1;
        float scaleY = 1;
        // World placement in the skeleton's space: the columns (a, c) and (b, d) of the bone's axes
        // and its origin.
        float a = 1;
        float b = 0;
        float c = 0;
        float d = 1;
        float worldX = 0;
        float worldY = 0;

        const std::string& Name() const { return data->name; }
        glm::vec2 WorldPosition() const { return {worldX, worldY}; }
        // A point of the bone's own space in the skeleton's space.
        glm::vec2 LocalToWorld(glm::vec2 local) const {
            return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY};
        }
        // Degrees, counter-clockwise from the skeleton's x axis.
        float WorldRotation() const;
    };

    struct Slot {
        const SlotData* data = nullptr;
        const AttachmentData* attachment = nullptr;  // null: nothing shown
        std::string attachmentName;
        Color color = Color::White();
        const std::string& Name() const { return data->name; }
    };

    explicit Skeleton(SkeletonDataPtr data);

    const SkeletonData& Data() const { return *data_; }
    const SkeletonDataPtr& DataPtr() const { return data_; }

    std::vector<Bone>& Bones() { return bones_; }
    const std::vector<Bone>& Bones() const { return bones_; }
    std::vector<Slot>& Slots() { return slots_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Every slot back to its set-up attachment (looked up in the current skin) and colour.
    void SetSlotsToSetupPose();
    // Recomputes the world placements from the local poses, parents first.
    void UpdateWorldTransform();

    // The skin by name; false (nothing changed) for a name the data lacks. The slots keep their
    // attachments by name, now taken from the new skin: call SetSlotsToSetupPose for a clean start.
    bool SetSkin(std::string_view name);
    const SkinData& Skin() const { return *skin_; }
    // The attachment a slot shows, by name ("" for none); false for an unknown slot, or a name that
    // neither the skin nor the default skin has for it.
    bool SetAttachment(std::string_view slot, std::string_view attachment);
    // An attachment of the current skin, or of the default skin when the current one lacks it.
    const AttachmentData* GetAttachment(int slot, std::string_view name) const;

    // The look of the whole figure.
    Color color = Color::White();  // tint and alpha
    bool flipX = false;
    bool flipY = false;
    Color fillColor = Color::White();  // drawn over the figure by fillPhase (0..1)
    float fillPhase = 0.0f;
    Color outlineColor = Color::White();
    float outlineWidth = 0.0f;  // skeleton units around the figure; 0 draws none

private:
    SkeletonDataPtr data_;
    const SkinData* skin_ = nullptr;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace engine
