// GM::GameMode: the log tag of the scene scripts.
#include "app/modes/GameMode.h"

namespace GM {

std::string GameMode::ShortName() const {
    const std::string& full = TypeName();
    const size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace GM
