// MantleCovers: builds the mantle's cover pieces over the B2 and B3 tiles and hands the mantle the
// cover sprites of every theme from the battle atlas.
#pragma once

namespace engine {
class Object;
}
class MantleController;

class MantleCovers {
public:
    // Under the tile holder (the tiles' parent, so the pieces sit on their cells): the six pieces
    // of B3 in closing order (x 0 to 5), the six of B2 (x 5 to 0), and each floor's extra cover,
    // all hidden until the mantle shows them. Does nothing when the mantle already has pieces.
    static void Build(MantleController& mantle, engine::Object* tileHolder);
};
