// The wave controls' templates and layout, built in code. Sizes are units of the battle canvas.
#include "battle/hud/wavectl/WaveControlTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/UIFollowTarget.h"
#include "battle/hud/skillexp/SkillExpTemplates.h"
#include "battle/hud/wavectl/UIMonsterPartyController.h"
#include "battle/hud/wavectl/UISlotPartyMarker.h"
#include "battle/hud/wavectl/UIWaveController.h"
#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/hud/wavectl/UIWaveTimer.h"
#include "engine/core/Object.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

// Both anchors sit at the parent's centre, so the size is absolute and the position is an offset
// from that centre; a parent of another size does not stretch the box.
engine::Object* Box(engine::Object* parent, const std::string& name, glm::vec2 size,
                    glm::vec2 position = {}) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

// Raycasts are off so that a decorative image never takes a press meant for something beneath it.
// The start button needs the opposite and therefore builds its own image.
engine::Image* Picture(engine::Object* object, engine::Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// Leaves the text empty for the caller or a later refresh to fill in, and lets presses through to
// whatever lies under it, such as the start button below its caption.
engine::Text* Label(engine::Object* object, int fontSize) {
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

// A plain square icon for a wave kind until the stage atlas has its picture.
engine::SpritePtr KindIcon(const char* name, engine::Color color) {
    // The same 48 by 48 as the gauge's icon box, so the SetNativeSize call in
    // UIWaveTimer::OnWaveReady keeps the laid-out size.
    engine::Bitmap bitmap(48, 48);
    bitmap.Fill(color);
    return engine::Sprite::FromBitmap(name, std::move(bitmap));
}

// The components sit on the root and everything visible sits under the holder. UIWaveTimer::Toggle
// switches only the holder, so the root with its timer stays active while the gauge is hidden.
void BuildWaveTimer(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta({200.0f, 60.0f});
    root.AddComponent<UIFollowTarget>();
    auto* timer = root.AddComponent<UIWaveTimer>();

    engine::Object* holder = Box(&root, "holder", {200.0f, 60.0f});
    timer->holder = holder;
    Picture(Box(holder, "back", {200.0f, 16.0f}, {20.0f, -14.0f}), engine::Color{0.1f, 0.1f, 0.1f, 0.8f});
    // Shares its centre with the 200 by 16 back and is 4 units smaller each way, which leaves a
    // dark rim of 2 units on every side.
    engine::Image* fill = Picture(Box(holder, "fillBar", {196.0f, 12.0f}, {20.0f, -14.0f}),
                                  engine::Color{1.0f, 0.8f, 0.2f, 1.0f});
    // The fill amount shows only on a Filled image. The countdown sets it to the seconds left over
    // the full term: 5 of 20 seconds gives 0.25.
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(1.0f);
    timer->fillBar = fill;
    timer->icon = Picture(Box(holder, "icon", {48.0f, 48.0f}, {-90.0f, 0.0f}), engine::Color::White());
    timer->txtLeftTime = Label(Box(holder, "txtLeftTime", {160.0f, 30.0f}, {20.0f, 12.0f}), 26);
    // UIWaveTimer::GetDiffIcon picks one of these three by wave type, and the timer's copy
    // constructor carries them over to each gauge made from the template.
    timer->spriteDiff_n = KindIcon("UI_waveDiff_n", engine::Color{0.6f, 0.8f, 1.0f, 1.0f});
    timer->spriteDiff_r = KindIcon("UI_waveDiff_r", engine::Color{0.7f, 0.4f, 1.0f, 1.0f});
    timer->spriteDiff_b = KindIcon("UI_waveDiff_b", engine::Color{1.0f, 0.3f, 0.3f, 1.0f});
    // Starts hidden; the gauge appears when OnWaveReady toggles the holder on.
    holder->SetActive(false);
}

// The 22-unit filler is centred in the 28-unit square, so 3 units of the dark background frame it.
void BuildPartyMarker(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta({28.0f, 28.0f});
    Picture(&root, engine::Color{0.2f, 0.2f, 0.2f, 0.9f});
    auto* marker = root.AddComponent<UISlotPartyMarker>();
    marker->filler = Picture(Box(&root, "filler", {22.0f, 22.0f}), engine::Color{1.0f, 0.35f, 0.25f, 1.0f});
}

}  // namespace

TemplateRegistry::List WaveControlTemplates::List() {
    TemplateRegistry::List list{{WAVE_TIMER, &BuildWaveTimer}, {PARTY_MARKER, &BuildPartyMarker}};
    // The returned list is a temporary that lives until the loop ends, so its entries can be moved
    // out instead of copied.
    for (TemplateRegistry::Entry& entry : SkillExpTemplates::List())
        list.push_back(std::move(entry));
    return list;
}

// Only the layout is wired here. The timer and root fields stay empty until OnOpened, which also
// hands out the start callback and registers the listeners.
UIWaveController* WaveControlTemplates::BuildControls(engine::Object& parent, engine::Object* speedButton) {
    engine::Object* root = Box(&parent, "UIWaveController", {400.0f, 160.0f});
    auto* controls = root->AddComponent<UIWaveController>();
    controls->txtWavNo = Label(Box(root, "txtWavNo", {160.0f, 40.0f}, {0.0f, 60.0f}), 30);

    // The starter and the toggler live on this parent, not on the button, so hiding the button
    // leaves both of them active.
    engine::Object* starterObject = Box(root, "UIWaveStarter", {240.0f, 100.0f}, {0.0f, -20.0f});
    auto* starter = starterObject->AddComponent<UIWaveStarter>();
    engine::Object* button = Box(starterObject, "btnWaveStart", {240.0f, 100.0f});
    auto* image = button->AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.2f, 0.7f, 0.3f, 1.0f});
    Label(Box(button, "txtStart", {220.0f, 60.0f}), 34)->SetText("START");
    auto* press = button->AddComponent<engine::Button>();
    // A press goes through OnStartWave, which ignores it unless the stage is playing, and does not
    // reach the start callback directly.
    press->onClick.Add(engine::Delegate<void()>(starter, &UIWaveStarter::OnStartWave));
    starter->objStartBtn = button;
    // No animator controller is assigned here. As long as there is none,
    // PlayStartButtonAnim(false) hides the button at once, since no clip would do it.
    starter->animStartBtn = button->AddComponent<engine::Animator>();
    auto* toggler = starterObject->AddComponent<ActiveToggler>();
    // Without a speed button the toggler still exists with an empty group, so the starter can
    // apply it as usual.
    if (speedButton != nullptr) toggler->AddGroup(speedButton);
    starter->spdBtnToggler = toggler;
    button->SetActive(false);
    controls->starter = starter;
    return controls;
}

UIMonsterPartyController* WaveControlTemplates::BuildPartyBar(engine::Object& parent) {
    engine::Object* root = Box(&parent, "UIMonsterPartyController", {300.0f, 40.0f});
    auto* bar = root->AddComponent<UIMonsterPartyController>();
    engine::Object* holder = Box(root, "holder", {300.0f, 40.0f});
    auto* row = holder->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6.0f);
    // Children are neither resized nor stretched: three 28-unit markers with the spacing of 6 take
    // 3 * 28 + 2 * 6 = 96 of the 300 units.
    row->SetChildControlSize(false, false);
    row->SetChildForceExpand(false, false);
    bar->holder = holder;
    return bar;
}

}  // namespace UI
