// Starting the desktop opener with posix_spawnp, and collecting the finished openers.
#include "engine/io/LinkOpenerDesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

LinkOpenerDesktop::LinkOpenerDesktop(std::string program) : program_(std::move(program)) {}

// Openers still running are left to finish on their own; they are not waited for.
LinkOpenerDesktop::~LinkOpenerDesktop() { ReapFinished(); }

LinkResult LinkOpenerDesktop::Open(const std::string& url) {
    ReapFinished();
    if (!IsAllowed(url)) {
        Log::Warning("Link refused: " + Summary(url));
        return LinkResult::Refused;
    }
    // The link is a single argument that no shell sees; it cannot pass for an option, since it
    // starts with its scheme.
    std::vector<char*> argv{program_.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Error("Cannot open link " + Summary(url) + ": " + program_ + ": " + std::strerror(error));
        return LinkResult::Failed;
    }
    children_.push_back(child);
    Log::Info("Link opened: " + Summary(url));
    return LinkResult::Opened;
}

void LinkOpenerDesktop::ReapFinished() {
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

void LinkOpenerDesktop::WaitForOpeners() {
    for (pid_t child : children_) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children_.clear();
}

size_t LinkOpenerDesktop::RunningOpeners() {
    ReapFinished();
    return children_.size();
}

}  // namespace engine
