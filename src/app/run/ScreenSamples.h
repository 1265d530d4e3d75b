// ScreenSamples: the sample open parameters the developer option --show SCREEN opens a screen
// with, made from the shipped data; a screen without a sample opens without a parameter.
#pragma once

#include "ui/UIID.h"

class UIObject;

class ScreenSamples {
public:
    // Opens the screen with its sample; null when it did not open (logged by the screens).
    static UIObject* Open(UIID id);
};
