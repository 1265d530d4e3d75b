// SortingLayers: the game's ordered list of sorting layer names, bottom to top, "Default" first.
// Renderers and canvases name their layer; drawing and hit-testing use the layer's position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
public:
    // Just "Default".
    SortingLayers();
    // An empty list keeps "Default"; a duplicate name is kept once, at its first place.
    explicit SortingLayers(std::vector<std::string> names);

    const std::vector<std::string>& Names() const { return names_; }
    int Count() const { return static_cast<int>(names_.size()); }
    bool IsValid(std::string_view name) const { return Find(name) >= 0; }
    // The position of a name, or -1.
    int Find(std::string_view name) const;
    // The position of a name; an unknown name maps to the first layer (0).
    int IndexOf(std::string_view name) const;
    // The name at a position clamped to the list.
    const std::string& NameAt(int index) const;
    // The layer `offset` places above `name` (below for negative offsets), clamped to the list;
    // an unknown name gives the first layer's name.
    const std::string& Offset(std::string_view name, int offset) const;

    // Differs between any two lists made in this process, so a cached index can tell its list.
    uint64_t Version() const { return version_; }

    // The list of the current view, or the "Default"-only list when no view exists.
    static const SortingLayers& Current();

private:
    std::vector<std::string> names_;
    uint64_t version_;
};

}  // namespace engine
