// The game's sorting layer list.
#include "app/SortingLayerName.h"

std::vector<std::string> SortingLayerName::All() {
    // Position decides the result of GetSortingLayerName: one step from UI_0 must land on UI_1.
    return {
        Default, Background, WorldObject, TrapBack, Monster, TrapFront, Platforms, FxBack, InteractiveObject,
        FxFront, HUDFx,      ForeGround,  UI_0,     UI_1,    UI_2,      UI_3,      UI_4,   UI_5,
        UI_6};
}
