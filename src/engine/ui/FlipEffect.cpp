// Mirroring graphics.
#include "engine/ui/FlipEffect.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// Mirrors a graphic through its drawing matrix alone.
void FlipEffect::Modify(const Graphic& graphic, GraphicDrawContext& context) const {
    RectTransform* rect = graphic.GetRectTransform();
    if (!rect || (!horizontal_ && !vertical_)) return;
    const glm::vec2 c = rect->GetRect().Center();
    // The factors apply last to first: the centre moves to the origin, the axis flips, the centre
    // moves back. With the centre at x 50, x 20 lands on 80.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(c, 0.0f));
    m = glm::scale(m, glm::vec3(horizontal_ ? -1.0f : 1.0f, vertical_ ? -1.0f : 1.0f, 1.0f));
    m = glm::translate(m, glm::vec3(-c, 0.0f));
    context.localToScreen = context.localToScreen * m;
}

}  // namespace engine
