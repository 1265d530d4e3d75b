// UIButtonBarController: a marker component that button-bar templates carry; it does nothing.
#pragma once

#include "engine/core/Component.h"

class UIButtonBarController : public engine::Component {};
