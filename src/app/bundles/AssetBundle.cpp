// Reading bundle files.
#include "app/bundles/AssetBundle.h"

#include <nlohmann/json.hpp>

#include "engine/core/Templates.h"
#include "foundation/LogEx.h"

namespace AssetBundles {
namespace {

// Turns the bytes of a bundle file into a lookup of assets and scenes, then answers requests from
// it. Parse checks size, format and version first, then each entry, and gives up on the first bad
// one, so a caller gets a complete bundle or null with a reason. Either section may be absent and
// then stays empty. Template names are only checked for form while parsing; LoadAsset resolves
// them against the registered templates when the asset is asked for.
constexpr size_t kMaxNameLength = 256;

bool IsName(const std::string& name) {
    // The length 3 is needed because the character set starts with a NUL; without it the view
    // would be empty and no character would be refused. Names of 1 to 256 bytes pass.
    return !name.empty() && name.size() <= kMaxNameLength &&
           name.find_first_of(std::string_view("\0\n\r", 3)) == std::string::npos;
}

}  // namespace

std::shared_ptr<const AssetBundle> AssetBundle::Parse(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        error = "the bundle is larger than " + std::to_string(kMaxBytes) + " bytes";
        return nullptr;
    }
    // With exceptions turned off, malformed JSON comes back as a discarded value. The ordered type
    // keeps the keys in file order.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the bundle is no JSON object";
        return nullptr;
    }
    if (root.value("format", std::string()) != "deepvault-bundle" || !root.contains("version") ||
        !root["version"].is_number_integer() || root["version"].get<int64_t>() != kVersion) {
        error = "the bundle is not of format deepvault-bundle version " + std::to_string(kVersion);
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>();
    if (const auto assets = root.find("assets"); assets != root.end()) {
        if (!assets->is_object()) {
            error = "\"assets\" is no object";
            return nullptr;
        }
        for (const auto& [name, value] : assets->items()) {
            Entry entry;
            // The end iterator stands for "not found", so an entry that is no object matches none
            // of the three and is refused below. When several keys are usable, text wins over
            // json, and json over template.
            const auto text = value.is_object() ? value.find("text") : value.end();
            const auto json = value.is_object() ? value.find("json") : value.end();
            const auto tmpl = value.is_object() ? value.find("template") : value.end();
            if (!IsName(name)) {
                error = "an asset has no usable name";
                return nullptr;
            }
            if (text != value.end() && text->is_string()) {
                entry.text = text->get<std::string>();
            } else if (json != value.end()) {
                // Any JSON value is accepted and stored in compact form: {"b": 1, "a": 2} becomes
                // {"b":1,"a":2}.
                entry.text = json->dump();
            } else if (tmpl != value.end() && tmpl->is_string() && IsName(tmpl->get<std::string>())) {
                entry.templateName = tmpl->get<std::string>();
                entry.isTemplate = true;
            } else {
                error = "the asset " + name + " is no text, JSON or template";
                return nullptr;
            }
            bundle->assets_.Add(name, std::move(entry));
        }
    }
    if (const auto scenes = root.find("scenes"); scenes != root.end()) {
        if (!scenes->is_object()) {
            error = "\"scenes\" is no object";
            return nullptr;
        }
        for (const auto& [name, value] : scenes->items()) {
            // The range is checked on the 64-bit value, before the cast to int. Otherwise
            // 4294967298 could narrow to 2 and pass as a valid index.
            if (!IsName(name) || !value.is_number_integer() || value.get<int64_t>() < 0 ||
                value.get<int64_t>() > 1'000'000) {
                error = "the scene " + name + " has no usable build index";
                return nullptr;
            }
            bundle->scenes_.Add(name, static_cast<int>(value.get<int64_t>()));
        }
    }
    return bundle;
}

AssetPtr AssetBundle::LoadAsset(std::string_view name, AssetType type) const {
    const Entry* entry = assets_.Find(name);
    if (entry == nullptr) return nullptr;
    if (entry->isTemplate) {
        if (type == AssetType::Text) return nullptr;
        engine::Templates& templates = engine::Templates::Get();
        // Asking Has first turns an unregistered template into a logged null instead of a call to
        // Load with an unknown name.
        if (!templates.Has(entry->templateName)) {
            LogEx::E(Log::Asset, "the bundle asset {0} names the template {1}, which this build lacks", name,
                     entry->templateName);
            return nullptr;
        }
        return Asset::OfTemplate(templates.Load(entry->templateName));
    }
    if (type == AssetType::Template) return nullptr;
    return Asset::OfText(std::string(name), entry->text);
}

std::optional<int> AssetBundle::SceneBuildIndex(std::string_view name) const {
    // The pointer is tested, not the number, so build index 0 is still returned as a found scene.
    const int* index = scenes_.Find(name);
    return index ? std::optional<int>(*index) : std::nullopt;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(assets_.Count());
    for (const auto& [name, entry] : assets_)
        names.push_back(name);
    return names;
}

}  // namespace AssetBundles
