// SortingLayerRef: a sorting layer held by name, with its index in the current list cached until
// the name or the list changes (drawing asks for it every frame).
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class SortingLayerRef {
public:
    explicit SortingLayerRef(std::string name = "Default") : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        version_ = 0;
    }
    // The index in SortingLayers::Current(); 0 for an unknown name.
    int Index() const;

private:
    std::string name_;
    mutable uint64_t version_ = 0;
    mutable int index_ = 0;
};

}  // namespace engine
