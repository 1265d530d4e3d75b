// BeizerBox: the curve box's flight and its drawn path.
#include "battle/devtest/BeizerBox.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

glm::vec3 BeizerBox::PathPoint(float at) const {
    // Until the launch the path starts at the box's present position, so the drawn preview follows
    // it; afterwards the start stays fixed while the box moves.
    const glm::vec3 from = started_ ? start_ : Tf().Position();
    const engine::Object* goal = target.Get();
    const glm::vec3 to = goal != nullptr ? goal->Tf().Position() : from;
    if (!isCurve) return from + (to - from) * at;
    const engine::Object* bend = curvePoint.Get();
    // Without a curve point the midpoint bends nothing: from 0 to 10 with the bend at 5, a quarter
    // of the way gives 2.5, as on the straight line.
    return devtest::Bezier(from, bend != nullptr ? bend->Tf().Position() : (from + to) * 0.5f, to, at);
}

void BeizerBox::OnUpdate() {
    // started_ is not set back here, so the box launches once.
    if (!started_ && launch.Poll()) {
        start_ = Tf().Position();
        started_ = true;
        moving_ = true;
        t = 0.0f;
    }
    if (moving_ && target.Get() != nullptr) {
        // Capped so the last step lands on the target: 0.98 plus 0.05 gives 1, not 1.03. The
        // target's position is read again each frame, so the path follows a moving target.
        t = std::min(1.0f, t + speed * engine::Time::Delta());
        Tf().SetPosition(PathPoint(t));
        if (t >= 1.0f) moving_ = false;
    }
    DrawPath();
}

void BeizerBox::DrawPath() {
    engine::LineRenderer* renderer = line.Get();
    if (renderer == nullptr || target.Get() == nullptr) return;
    renderer->SetUseWorldSpace(true);
    // One point more than segments: 20 segments need 21 points, at parameters 0, 0.05 and so on up
    // to 1.
    renderer->SetPositionCount(kSegments + 1);
    for (int i = 0; i <= kSegments; ++i)
        renderer->SetPosition(static_cast<size_t>(i), PathPoint(static_cast<float>(i) / kSegments));
}
