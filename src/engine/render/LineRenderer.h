// LineRenderer: a polyline in the world (a laser, a guide), as quads of a width in world units
// that runs from the start width to the end width, coloured from the start colour to the end
// colour, in world space or in the object's local space, optionally closed into a loop. With
// materials it is drawn once per material, each pass tinted by that material's colour.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    const std::vector<glm::vec3>& Positions() const { return positions_; }
    void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
    size_t PositionCount() const { return positions_.size(); }
    // Grows or shrinks the list (new points at the origin).
    void SetPositionCount(size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
    // Out-of-range indices are ignored.
    void SetPosition(size_t index, glm::vec3 position);
    glm::vec3 GetPosition(size_t index) const;

    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    const Color& StartColor() const { return startColor_; }
    const Color& EndColor() const { return endColor_; }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // The drawing passes, in order (none: drawn once, untinted).
    const std::vector<Material>& Materials() const { return materials_; }
    void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
    // Null out of range.
    Material* GetMaterial(size_t index) { return index < materials_.size() ? &materials_[index] : nullptr; }
    const Material* GetMaterial(size_t index) const {
        return index < materials_.size() ? &materials_[index] : nullptr;
    }

    std::vector<Material*> SharedMaterials() override {
        std::vector<Material*> all = Renderer::SharedMaterials();
        for (Material& material : materials_)
            all.push_back(&material);
        return all;
    }

    void Submit(WorldDrawContext& context) const override;

private:
    std::vector<glm::vec3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
    bool useWorldSpace_ = true;
    bool loop_ = false;
    std::vector<Material> materials_;
};

}  // namespace engine
