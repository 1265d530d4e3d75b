// GM::GameMode: the base of the one script every scene holds; its start hook prepares the scene.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/base/Log.h"
#include "foundation/Compose.h"
#include "foundation/LogText.h"

namespace GM {

class GameMode : public engine::Component {
public:
    // Nothing calls it; kept for the subclasses' sake.
    virtual void Finish() {}

    // "[GameMode][<class>] " + the line.
    template <class... Args>
    void L(FoundationDetail::LogText format, const Args&... args) const {
        engine::Log::Info(Prefix() + FoundationDetail::Compose(format.View(), args...));
    }
    template <class... Args>
    void W(FoundationDetail::LogText format, const Args&... args) const {
        engine::Log::Warning(Prefix() + FoundationDetail::Compose(format.View(), args...));
    }
    template <class... Args>
    void I(FoundationDetail::LogText /*format*/, const Args&... /*args*/) const {}

protected:
    GameMode() = default;
    // The class name without namespaces.
    std::string ShortName() const;

private:
    std::string Prefix() const { return "[GameMode][" + ShortName() + "] "; }
};

// The mode of a scene with no behaviour of its own.
class Loading : public GameMode {};

}  // namespace GM
