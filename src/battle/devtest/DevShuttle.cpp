// DevShuttle: the back-and-forth move.
#include "battle/devtest/DevShuttle.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace devtest {

// Steps towards the end chosen by back_, and turns round on reaching it. A step that would pass
// the end stops on it.
void DevShuttle::OnUpdate() {
    const glm::vec3 goal = back_ ? from : to;
    const glm::vec3 position = Tf().Position();
    const float distance = glm::length(goal - position);
    const float step = speed * engine::Time::Delta();
    // A step and distance both zero also land here, which avoids dividing zero by zero below.
    if (step >= distance) {
        Tf().SetPosition(goal);
        back_ = !back_;
    } else {
        Tf().SetPosition(position + (goal - position) * (step / distance));
    }
}

}  // namespace devtest
