// Reading and querying the bundle manifest.
#include "app/bundles/AssetBundleManifest.h"

#include <algorithm>
#include <cctype>
#include <deque>

#include <nlohmann/json.hpp>

namespace AssetBundles {
namespace {

// Turns the manifest's JSON into an in-memory table of bundles and answers questions about it.
// Parse checks names, hashes and dependency lists while it fills the table, then makes a second
// pass to see that the dependencies exist, and hands out a const object, so the queries read data
// that is complete. The queries return copies, and an unlisted name gives an empty list or nullopt
// instead of an error.
constexpr size_t kMaxNameLength = 128;

// Checks for 64 hex digits and lower-cases them in place, the form BundleCache accepts. When it
// returns false the string may already be partly converted; Parse then drops the entry.
bool IsHash(std::string& hash) {
    if (hash.size() != 64) return false;
    for (char& c : hash) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return true;
}

}  // namespace

bool AssetBundleManifest::IsValidBundleName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    const bool allowed = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' ||
               c == '/';
    });
    if (!allowed) return false;
    size_t start = 0;
    // Runs up to and including start == size, so a trailing slash still yields a last, empty part:
    // "ui/" gives "ui" and then "", and is refused. For "ui/hd" the parts are "ui" and "hd", and
    // start = 6 ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::shared_ptr<const AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text,
                                                                      std::string& error) {
    // The last argument turns parse exceptions off: broken text gives a discarded value, which the
    // next check catches.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("bundles") ||
        !root["bundles"].is_object()) {
        error = "the manifest is no JSON object with a \"bundles\" object";
        return nullptr;
    }
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (const auto& [name, value] : root["bundles"].items()) {
        if (!IsValidBundleName(name)) {
            error = "the bundle name \"" + name.substr(0, kMaxNameLength) + "\" is not allowed";
            return nullptr;
        }
        Entry entry;
        if (value.is_object() && value.contains("hash") && value["hash"].is_string())
            entry.hash = value["hash"].get<std::string>();
        if (!IsHash(entry.hash)) {
            error = "the bundle " + name + " has no SHA-256 hash";
            return nullptr;
        }
        if (value.contains("dependencies")) {
            const auto& dependencies = value["dependencies"];
            if (!dependencies.is_array()) {
                error = "the dependencies of " + name + " are no list";
                return nullptr;
            }
            for (const auto& dependency : dependencies) {
                if (!dependency.is_string()) {
                    error = "a dependency of " + name + " is no name";
                    return nullptr;
                }
                entry.dependencies.push_back(dependency.get<std::string>());
            }
        }
        manifest->bundles_.Add(name, std::move(entry));
    }
    // Needs the full table, as a bundle may depend on one that comes later in the file. It also
    // covers the dependency names, which get no IsValidBundleName call of their own: a match means
    // the name passed as a bundle.
    for (const auto& [name, entry] : manifest->bundles_) {
        for (const std::string& dependency : entry.dependencies) {
            if (!manifest->bundles_.Contains(dependency)) {
                error = "the bundle " + name + " depends on " + dependency.substr(0, kMaxNameLength) +
                        ", which the manifest does not list";
                return nullptr;
            }
        }
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : bundles_)
        names.push_back(name);
    return names;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : bundles_) {
        if (name.find('.') != std::string::npos) names.push_back(name);
    }
    return names;
}

// Works through a queue of names. If a lists b and c, and b lists c and a, taking b leaves c, c, a
// in the queue; the result is b, c, because the second c is already found and a is the bundle
// asked for.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
    std::vector<std::string> found;
    std::deque<std::string> next;
    if (const Entry* entry = bundles_.Find(name))
        next.assign(entry->dependencies.begin(), entry->dependencies.end());
    // Breadth first, each once: a cycle in the manifest ends instead of looping.
    while (!next.empty()) {
        std::string dependency = std::move(next.front());
        next.pop_front();
        if (dependency == name || std::find(found.begin(), found.end(), dependency) != found.end()) continue;
        if (const Entry* entry = bundles_.Find(dependency))
            next.insert(next.end(), entry->dependencies.begin(), entry->dependencies.end());
        found.push_back(std::move(dependency));
    }
    return found;
}

std::optional<std::string> AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    const Entry* entry = bundles_.Find(name);
    return entry ? std::optional<std::string>(entry->hash) : std::nullopt;
}

}  // namespace AssetBundles
