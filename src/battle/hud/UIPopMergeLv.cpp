// UI::UIPopMergeLv: the merge-level pop's look.
#include "battle/hud/UIPopMergeLv.h"

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "data/tables/DisplaySettings.h"

namespace UI {

// Makes the merge-level pop: it takes a pop from the shared pool by kind, checks that it is of
// this class, sets its icon and text for the level, then places and animates it. The caller gets
// null when no fitting pop came out, so the result must be tested.
UIPopMergeLv* UIPopMergeLv::GenPop(PopKind kind, int32_t mgLv, glm::vec3 pos) {
    StageMan* stageMan = StageMan::In();
    engine::Transform* holder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    UIPop* taken =
        PoolFactory::GenerateUIPop<>(engine::EnumName(kind), holder != nullptr ? &holder->Owner() : nullptr);
    auto* pop = dynamic_cast<UIPopMergeLv*>(taken);
    if (pop == nullptr) {
        // A pop of another class goes back to the pool instead of staying out unused.
        if (taken != nullptr) taken->Recycle();
        return nullptr;
    }
    pop->Init(mgLv);
    pop->Activate(pos);
    return pop;
}

void UIPopMergeLv::Init(int32_t mgLv) {
    const DisplaySettings& display = DisplaySettings::InOrDefault();
    if (engine::Image* image = icon.Get()) image->SetSprite(display.GetMgLvIcon(mgLv));
    engine::Text* text = txtLv.Get();
    if (text == nullptr) return;
    // Only the alpha is cleared, so a reused label hides the text of an earlier level. Level 2
    // shows just the icon; level 3 shows icon and text.
    if (mgLv < 3) {
        engine::Color clear = text->GetColor();
        clear.a = 0.0f;
        text->SetColor(clear);
        return;
    }
    engine::Color color = display.GetMgLvCol(mgLv);
    // Forces the text opaque whatever alpha the settings' colour carries.
    color.a = 1.0f;
    text->SetText(display.GetMgLvStr(mgLv));
    text->SetColor(color);
}

void UIPopMergeLv::Activate(glm::vec3 pos) {
    UIPop::Activate(pos);
    Animate(holder.Get(), cg.Get(), moveYPos, kMoveTime, kFadeTime);
}

}  // namespace UI
