// Renderer: the base of everything drawn in the world (sprites, lines, skeletons, particles). It
// carries a sorting layer by name and an order in that layer; the frame sorts world drawing by
// (render queue, layer index, order, hierarchy order), and renderers under a SortingGroup sort as
// one unit. Its material names the shader it draws with and the render queue.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayerRef.h"

namespace engine {

// What a renderer draws with for one camera.
struct WorldDrawContext {
    DrawList& list;
    glm::mat4 worldToScreen;  // world units to screen pixels (y up)
    DrawState state;          // the renderer's sort key and the camera's clip, filled in
};

class Renderer : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayer_.Name(); }
    void SetSortingLayerName(std::string name) { sortingLayer_.SetName(std::move(name)); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Both at once (the game's SetSortingVal).
    void SetSorting(std::string layerName, int order);
    // The layer's position in the current sorting layer list (0 for an unknown name).
    int SortingLayerIndex() const { return sortingLayer_.Index(); }

    // The renderer's own material (plain, queue 3000 until set).
    Material& SharedMaterial() { return material_; }
    const Material& SharedMaterial() const { return material_; }
    // Every material the renderer draws with, its own first.
    virtual std::vector<Material*> SharedMaterials() { return {&material_}; }
    int RenderQueue() const { return material_.renderQueue; }

    // Adds this renderer's drawing for one camera.
    virtual void Submit(WorldDrawContext& context) const = 0;

private:
    SortingLayerRef sortingLayer_;
    int sortingOrder_ = 0;
    Material material_{"Default", Color::White(), Shader::Find(Shader::kDefault)};
};

}  // namespace engine
