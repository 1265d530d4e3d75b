// LogSwitch: whether LogEx writes its information lines by kind, on Port<LogSwitch>. The design
// data installs the game config's switch when the game starts; the default keeps them on.
#pragma once

class LogSwitch {
public:
    virtual ~LogSwitch() = default;
    // Read at each information line, so a switch changed later is seen at once.
    virtual bool LogOn() const { return true; }
};
