// QuitFlag: the "application is quitting" flag of the scene-manager bases. It belongs to the run it
// was set in, so a later runtime in the same process (the test binary runs many) starts clear.
#pragma once

namespace engine {
class Runtime;
}

namespace FoundationDetail {

class QuitFlag {
public:
    // Marks the current run as quitting (called from a quit hook).
    void Set();
    // Set in this run: a quit hook set it and the current runtime is the one that is quitting.
    bool IsSet() const;

private:
    const engine::Runtime* run_ = nullptr;
};

}  // namespace FoundationDetail
