// LinkOpenerDesktop: hands allowed links to the desktop's opener program as one argument of an
// argument vector (never through a shell), without waiting for it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/io/LinkOpener.h"

namespace engine {

class LinkOpenerDesktop : public LinkOpener {
public:
    // The program is looked up on PATH; tests put a recording script in its place.
    explicit LinkOpenerDesktop(std::string program = "xdg-open");
    ~LinkOpenerDesktop() override;

    LinkResult Open(const std::string& url) override;

    // Waits for every opener started so far to exit (tests; the game never waits).
    void WaitForOpeners();
    size_t RunningOpeners();

private:
    void ReapFinished();

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace engine
