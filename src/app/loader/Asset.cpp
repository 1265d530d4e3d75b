// Templates and text assets as load results.
#include "app/loader/Asset.h"

// Wraps a template or a text in a shared Asset, filling one of its two holders, and Is() tells the
// kind by which one is set. A text is owned by the asset, while a template is reached through a
// Ref and no longer counts as one when that gives null.
AssetPtr Asset::OfTemplate(engine::Object* prototype) {
    if (prototype == nullptr) return nullptr;
    auto asset = std::make_shared<Asset>();
    asset->name_ = prototype->Name();
    asset->prototype_ = prototype;
    return asset;
}

AssetPtr Asset::OfText(std::string name, std::string text) {
    auto asset = std::make_shared<Asset>();
    // Copied here because the next line moves the name into the TextAsset.
    asset->name_ = name;
    asset->text_ = std::make_shared<TextAsset>(TextAsset{std::move(name), std::move(text)});
    return asset;
}

bool Asset::Is(AssetType type) const {
    switch (type) {
        case AssetType::Any:
            return true;
        case AssetType::Template:
            return prototype_.Get() != nullptr;
        case AssetType::Text:
            return text_ != nullptr;
    }
    return false;
}
