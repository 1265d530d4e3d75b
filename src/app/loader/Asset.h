// Asset: what a resource load or a bundle load gives back: a template (its prototype, which never
// runs hooks) or a text asset. Callers ask for the kind they expect with As<T>().
#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// A text asset: the file's bytes as they were read (UTF-8 text or JSON as a rule).
struct TextAsset {
    std::string name;
    std::string text;
};

// The kinds a load may ask for; Any takes whatever the name holds.
enum class AssetType { Any, Template, Text };

class Asset;
using AssetPtr = std::shared_ptr<const Asset>;

class Asset {
public:
    static AssetPtr OfTemplate(engine::Object* prototype);
    static AssetPtr OfText(std::string name, std::string text);

    // The template, or the text asset; null when the asset is of the other kind (or the
    // template's prototype has been freed since).
    template <class T>
    T* As() const {
        if constexpr (std::is_same_v<T, engine::Object>) {
            return prototype_.Get();
        } else if constexpr (std::is_same_v<T, TextAsset>) {
            return text_.get();
        } else {
            static_assert(std::is_same_v<T, engine::Object> || std::is_same_v<T, TextAsset>,
                          "an asset is a template (engine::Object) or a TextAsset");
            return nullptr;
        }
    }
    bool Is(AssetType type) const;
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    engine::Ref<engine::Object> prototype_;
    std::shared_ptr<TextAsset> text_;
};
