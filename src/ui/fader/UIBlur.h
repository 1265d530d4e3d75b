// UIBlur: blurs the UI graphic on its object by handing it a blur material in place of its own.
// The renderer has no shader stage yet, so the material carries the blur size for when it has.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UiEffect.h"

class UIBlur : public engine::UiEffect {
public:
    static constexpr const char* ShaderName = "UI/GaussianBlur";
    static constexpr const char* BlurSizeProperty = "_blurSizeXY";

    // A shader name and the float properties set on it.
    struct Material {
        std::string shader;
        std::vector<std::pair<std::string, float>> floats;
        void SetFloat(const std::string& name, float value);
        // 0 for a property never set.
        float GetFloat(const std::string& name) const;
    };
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
};
