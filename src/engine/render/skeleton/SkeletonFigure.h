// SkeletonFigure: draws a skeleton as a stylised figure: each bone a tapered stick with a joint,
// each slot's attachment a flat shape on its bone, tinted by the skeleton's colour and washed
// towards its fill colour by the fill phase (the hit flash), with the figure repeated in the outline
// colour at eight offsets underneath when it has an outline. Poses show as they are animated.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/skeleton/Skeleton.h"

namespace engine {

class SkeletonFigure {
public:
    // skeletonToScreen maps the skeleton's space (units) to screen pixels; `tint` multiplies every
    // colour (a UI graphic's colour and group alpha, or white).
    // `outline`: draw the skeleton's outline when it has a width.
    static void Draw(const Skeleton& skeleton, DrawList& list, const DrawState& state,
                     const glm::mat4& skeletonToScreen, Color tint = Color::White(), bool outline = false);
    // The colour a part is drawn in: its own colour times the skeleton's tint, washed towards the
    // fill colour by the fill phase (its alpha kept).
    static Color PartColor(const Skeleton& skeleton, Color part, Color tint);
};

}  // namespace engine
