// LinkRecorder: the headless link opener. It checks links like the desktop one and keeps the
// allowed ones in a list instead of opening them.
#pragma once

#include <string>
#include <vector>

#include "engine/io/LinkOpener.h"

namespace engine {

class LinkRecorder : public LinkOpener {
public:
    LinkResult Open(const std::string& url) override;
    // The allowed links asked for so far, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
