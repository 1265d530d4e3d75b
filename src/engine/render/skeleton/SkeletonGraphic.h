// SkeletonGraphic: a skeleton inside a UI canvas: the same data, pose and state as a world
// skeleton, drawn as a stylised figure at its rectangle's pivot, `unitsPerSkeletonUnit` local
// units to one skeleton unit, tinted by the graphic's colour and its canvas groups.
#pragma once

#include <optional>

#include "engine/render/skeleton/SkeletonComponent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent<Graphic> {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other) = default;

    // Rectangle units per skeleton unit (100 unless set).
    float UnitsPerSkeletonUnit() const { return unitsPerSkeletonUnit_; }
    void SetUnitsPerSkeletonUnit(float units) { unitsPerSkeletonUnit_ = units > 0 ? units : 100.0f; }

    std::optional<float> PreferredSize(RectAxis axis) const override;

protected:
    void Populate(GraphicDrawContext& context) const override;

private:
    float unitsPerSkeletonUnit_ = 100.0f;
};

}  // namespace engine
