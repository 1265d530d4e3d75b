// UIBlur: blurs what lies behind the UI graphic on its object (a popup's backdrop) by handing the
// graphic a blur material in place of its own; the frame then blurs the graphic's rectangle of what
// is already drawn before the graphic draws over it.
#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiEffect.h"

class UIBlur : public engine::UiEffect {
public:
    static constexpr const char* ShaderName = engine::Shader::kBlur;
    // The blur radius, in canvas units.
    static constexpr const char* BlurSizeProperty = "_blurSizeXY";

    using Material = engine::Material;
    using MaterialPtr = std::shared_ptr<Material>;

    // Blur radius in canvas units.
    float blurSize = 5.0f;
    MaterialPtr myMaterial;

    // The blur material in place of the graphic's own (the base one until enabled).
    MaterialPtr GetModifiedMaterial(const MaterialPtr& baseMaterial) const;

    UIBlur() = default;
    UIBlur(const UIBlur& other) : engine::UiEffect(other), blurSize(other.blurSize) {}

    void OnEnable() override;
    void OnUpdate() override;
    // Adds the blur of the graphic's rectangle ahead of the graphic's own drawing.
    void Modify(const engine::Graphic& graphic, engine::GraphicDrawContext& context) const override;
};
