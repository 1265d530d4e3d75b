// The blur material modifier.
#include "ui/fader/UIBlur.h"

#include <algorithm>

void UIBlur::Material::SetFloat(const std::string& name, float value) {
    auto found =
        std::find_if(floats.begin(), floats.end(), [&](const auto& each) { return each.first == name; });
    if (found != floats.end()) {
        found->second = value;
    } else {
        floats.emplace_back(name, value);
    }
}

float UIBlur::Material::GetFloat(const std::string& name) const {
    auto found =
        std::find_if(floats.begin(), floats.end(), [&](const auto& each) { return each.first == name; });
    return found != floats.end() ? found->second : 0.0f;
}

UIBlur::MaterialPtr UIBlur::GetModifiedMaterial(const MaterialPtr& baseMaterial) const {
    return myMaterial ? myMaterial : baseMaterial;
}

void UIBlur::OnEnable() {
    myMaterial = std::make_shared<Material>();
    myMaterial->shader = ShaderName;
    myMaterial->SetFloat(BlurSizeProperty, blurSize);
}

void UIBlur::OnUpdate() {
    if (myMaterial) myMaterial->SetFloat(BlurSizeProperty, blurSize);
}
