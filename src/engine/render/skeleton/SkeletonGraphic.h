// SkeletonGraphic: a skeleton inside a UI canvas: the same data, pose and state as a world
// skeleton, drawn as a stylised figure at its rectangle's pivot, `unitsPerSkeletonUnit` local
// units to one skeleton unit, tinted by the graphic's colour and its canvas groups.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/skeleton/SkeletonPlayer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other);

    bool SetSkeletonData(std::string_view name, bool initialize = true);
    void SetSkeletonData(SkeletonDataPtr data, bool initialize = true) {
        player_.SetData(std::move(data), initialize);
    }
    const SkeletonDataPtr& SkeletonDataAsset() const { return player_.Data(); }
    bool Initialize(bool overwrite) { return player_.Initialize(overwrite); }
    bool IsValid() const { return player_.IsValid(); }

    Skeleton* GetSkeleton() const { return player_.GetSkeleton(); }
    AnimationState* GetState() const { return player_.GetState(); }

    // The skin, with the slots back to their set-up attachments and the pose applied at once;
    // false (logged) for a skin the data lacks.
    bool SetSkin(std::string_view name) { return player_.SetSkin(name); }
    void SetInitialSkin(std::string name) { player_.initialSkin = std::move(name); }
    void SetInitialAnimation(std::string name, bool loop) {
        player_.initialAnimation = std::move(name);
        player_.initialLoop = loop;
    }
    bool UnscaledTime() const { return player_.unscaledTime; }
    void SetUnscaledTime(bool unscaled) { player_.unscaledTime = unscaled; }
    // Rectangle units per skeleton unit (100 unless set).
    float UnitsPerSkeletonUnit() const { return unitsPerSkeletonUnit_; }
    void SetUnitsPerSkeletonUnit(float units) { unitsPerSkeletonUnit_ = units > 0 ? units : 100.0f; }
    void Advance(float seconds) { player_.Advance(seconds); }

    std::optional<float> PreferredSize(RectAxis axis) const override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void Populate(GraphicDrawContext& context) const override;

private:
    SkeletonPlayer player_;
    float unitsPerSkeletonUnit_ = 100.0f;
};

}  // namespace engine
