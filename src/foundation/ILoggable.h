// ILoggable: an object that puts its own tag in front of its log lines.
#pragma once

#include <string>

class ILoggable {
public:
    virtual ~ILoggable() = default;
    // The tag, brackets included ("[App]", "[Resource]").
    virtual std::string LogPrefix() const = 0;
};
