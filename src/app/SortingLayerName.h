// SortingLayerName: the game's sorting layers, bottom to top, "Default" first. The view is made
// with this list, so the next-layer rule can step through "UI_0" ... "UI_6".
#pragma once

#include <string>
#include <vector>

class SortingLayerName {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* Background = "Background";
    static constexpr const char* WorldObject = "WorldObject";
    static constexpr const char* TrapBack = "TrapBack";
    static constexpr const char* Monster = "Monster";
    static constexpr const char* TrapFront = "TrapFront";
    static constexpr const char* Platforms = "Platforms";
    static constexpr const char* FxBack = "FxBack";
    static constexpr const char* InteractiveObject = "InteractiveObject";
    static constexpr const char* FxFront = "FxFront";
    static constexpr const char* HUDFx = "HUDFx";
    static constexpr const char* ForeGround = "ForeGround";
    // Screens and popups climb these one per opened screen.
    static constexpr const char* UI_0 = "UI_0";
    static constexpr const char* UI_1 = "UI_1";
    static constexpr const char* UI_2 = "UI_2";
    static constexpr const char* UI_3 = "UI_3";
    static constexpr const char* UI_4 = "UI_4";
    static constexpr const char* UI_5 = "UI_5";
    static constexpr const char* UI_6 = "UI_6";

    // Every layer above, in drawing order (the view's sorting layer list).
    static std::vector<std::string> All();
};
