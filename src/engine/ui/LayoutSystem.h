// LayoutSystem: the layout step after the late update: under every canvas, from the top down,
// size fitters size their rectangles and layout groups place their children (horizontally, then
// vertically). The same pass runs on demand for one subtree. Nothing in a pass reparents,
// activates, adds or removes anything, so a pass works out each rectangle's size once.
#pragma once

#include "engine/core/Runtime.h"

namespace engine {

class Component;
class Object;
class RectTransform;

class LayoutSystem final : public FrameSystem {
public:
    void Step(FramePhase phase) override;

    // Every canvas of every loaded scene.
    static void RunAll();
    // One subtree, now (a list just filled, before its positions are read).
    static void Rebuild(RectTransform& root);

    // Size fitters and layout groups, from their making to their freeing: a pass asks for them
    // only on the objects that have one.
    static void AddDriver(Component& driver);
    static void RemoveDriver(Component& driver);

private:
    static void MarkDriven();
    static void Visit(Object& object);
};

}  // namespace engine
