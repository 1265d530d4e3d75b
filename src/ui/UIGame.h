// UIGame: the main canvas, named "UIGame", on which nearly every screen opens. Leaving the battle
// scene for another closes its screens, the Const ones excepted.
#pragma once

#include "ui/UICanvas.h"

class UIGame : public UICanvas {
public:
    static constexpr const char* canvasName = "UIGame";
    // The registered "UIGame" canvas when it is a UIGame, else null.
    static UIGame* In();

    void OnSceneUnloaded(GameScene unloaded, GameScene next) override;
};
