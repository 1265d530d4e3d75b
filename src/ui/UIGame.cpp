// The main canvas.
#include "ui/UIGame.h"

// Finds the main canvas by name and clears its screens when the battle ends.
UIGame* UIGame::In() {
    return dynamic_cast<UIGame*>(UICanvas::Get(canvasName));
}

void UIGame::OnSceneUnloaded(GameScene unloaded, GameScene next) {
    UICanvas::OnSceneUnloaded(unloaded, next);
    // A reload from Game to Game closes nothing here.
    if (unloaded == GameScene::Game && next != GameScene::Game) CloseAll(true);
}
