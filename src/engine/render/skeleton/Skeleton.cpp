// Skeleton poses: set-up pose, world placements, skins and attachments.
#include "engine/render/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {
// Turns the shared, constant skeleton data into a live pose. The constructor links each bone and
// slot to its data by index, then takes the set-up pose and computes world placements. Local
// values may be changed freely afterwards, but the world values follow only when
// UpdateWorldTransform runs. Slots keep an attachment's name beside its pointer, so that a skin
// change can look the name up again.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}

float Skeleton::Bone::WorldRotation() const {
    // The angle of the bone's world x axis (a, c): a = 0, c = 1 gives 90 degrees.
    return std::atan2(c, a) * kDegrees;
}

Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
    // The skin must be set before SetToSetupPose, which looks attachments up through it. The data
    // pointers taken below stay valid because data_ shares ownership.
    skin_ = &data_->DefaultSkin();
    bones_.resize(data_->Bones().size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &data_->Bones()[i];
        bones_[i].parent = bones_[i].data->parent;
    }
    slots_.resize(data_->Slots().size());
    for (size_t i = 0; i < slots_.size(); ++i)
        slots_[i].data = &data_->Slots()[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

Skeleton::Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& bone : bones_)
        if (bone.data->name == name) return &bone;
    return nullptr;
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
    return const_cast<Skeleton*>(this)->FindBone(name);
}

Skeleton::Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& slot : slots_)
        if (slot.data->name == name) return &slot;
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& bone : bones_) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.color = slot.data->color;
        slot.attachmentName = slot.data->attachment;
        slot.attachment =
            slot.attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.attachmentName);
    }
}

void Skeleton::UpdateWorldTransform() {
    // The skeleton's own space is mirrored by the flips.
    const float rootA = flipX ? -1.0f : 1.0f;
    const float rootD = flipY ? -1.0f : 1.0f;
    // One pass is enough because the data lists parents before children, so a parent's world
    // values are already new when its child reads them.
    for (Bone& bone : bones_) {
        const float radians = bone.rotation / kDegrees;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        const float la = cosine * bone.scaleX;
        const float lb = -sine * bone.scaleY;
        const float lc = sine * bone.scaleX;
        const float ld = cosine * bone.scaleY;
        float pa = rootA;
        float pb = 0;
        float pc = 0;
        float pd = rootD;
        float px = 0;
        float py = 0;
        if (bone.parent >= 0) {
            const Bone& parent = bones_[static_cast<size_t>(bone.parent)];
            pa = parent.a;
            pb = parent.b;
            pc = parent.c;
            pd = parent.d;
            px = parent.worldX;
            py = parent.worldY;
        }
        // Parent axes times local axes. With a parent at (2, 0) turned 90 degrees (a 0, b -1, c 1,
        // d 0), a child at x = 1, y = 0 lands at (2, 1).
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
        bone.worldX = pa * bone.x + pb * bone.y + px;
        bone.worldY = pc * bone.x + pd * bone.y + py;
    }
}

bool Skeleton::SetSkin(std::string_view name) {
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) return false;
    skin_ = skin;
    // A name that neither skin has shows nothing but is kept, so a later skin can bring it back.
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        slot.attachment =
            slot.attachmentName.empty() ? nullptr : GetAttachment(static_cast<int>(i), slot.attachmentName);
    }
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachment) {
    const int index = data_->FindSlot(slotName);
    if (index < 0) return false;
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (attachment.empty()) {
        slot.attachment = nullptr;
        slot.attachmentName.clear();
        return true;
    }
    const AttachmentData* found = GetAttachment(index, attachment);
    // Returning before any write leaves the slot showing what it did.
    if (!found) return false;
    slot.attachment = found;
    slot.attachmentName = std::string(attachment);
    return true;
}

const AttachmentData* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (const AttachmentData* found = skin_->Find(slot, name)) return found;
    return data_->DefaultSkin().Find(slot, name);
}

}  // namespace engine
