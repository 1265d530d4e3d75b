// Olvenkit::AbsorbObjectStraight: the prototype's one kind: it goes straight from appearing to
// being drawn in, and moves from where it stands to the end point over one second.
#pragma once

#include "app/visual/Olvenkit/AbsorbObject.h"

namespace Olvenkit {

class AbsorbObjectStraight : public AbsorbObject {
public:
    // Seconds of the move to the end point.
    static constexpr float kMoveSeconds = 1.0f;

    // Scale factors, and seconds; kept for the prototype's next steps, which nothing runs yet.
    float startScale = 0.5f;
    float endScale = 1.0f;
    float absorbDuration = 1.0f;
    float absorbElapsedTime = 0.0f;
    float scaleDuration = 1.0f;
    float scaleElapsedTime = 0.0f;

    void MoveStraigt() {}
    void ScalePop() {}

    void OnEnterAppear() override;
    void OnEnterAbsorb() override;
};

}  // namespace Olvenkit
