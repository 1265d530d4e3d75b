// The buff classes of every Buff::Kind, registered with the buff factory once at start-up.
#pragma once

namespace Buff {

// Registers the class of each kind that has none yet; a kind already registered keeps its class
// (so calling it twice is harmless). True when every kind has a class afterwards.
bool RegisterKinds();

}  // namespace Buff
