// LayoutSystem: the layout step after the late update: under every canvas, from the top down,
// size fitters size their rectangles and layout groups place their children (horizontally, then
// vertically). The same pass runs on demand for one subtree.
#pragma once

#include "engine/core/Runtime.h"

namespace engine {

class Object;
class RectTransform;

class LayoutSystem final : public FrameSystem {
public:
    void Step(FramePhase phase) override;

    // Every canvas of every loaded scene.
    static void RunAll();
    // One subtree, now (a list just filled, before its positions are read).
    static void Rebuild(RectTransform& root);

private:
    static void Visit(Object& object);
};

}  // namespace engine
