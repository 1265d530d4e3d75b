// ResultTemplates: the stage result popup built in code, in units of the 1080 x 1920 layout.
#include "battle/hud/result/ResultTemplates.h"

#include <string>

#include <glm/glm.hpp>

#include "battle/hud/Pop_StageResult.h"
#include "battle/hud/result/UIResultOpenAnimationController.h"
#include "battle/hud/result/UIResultRewardController.h"
#include "battle/hud/result/UIResultStar.h"
#include "battle/hud/tokens/TokenTemplates.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UITemplates.h"
#include "ui/toggle/ActiveToggler.h"

namespace {

using engine::Color;
using engine::Object;

// Builds the result popup's object tree and connects it to the screen and its controllers. The
// helpers each create one kind of widget, Layout places them and stores references in the fields
// that use them at run time, and List registers Layout together with the token templates. Parts
// that depend on the outcome are built hidden and wait for a toggler or controller to show them.
Object* Box(Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position = {}) {
    return UITemplates::Child(parent, name, glm::vec2(0.5f), size, position);
}

engine::Image* Picture(Object* object, Color color) {
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    // Decoration must not swallow taps meant for what lies beneath it. Layout switches this back
    // on for the root alone.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(Object* parent, const std::string& name, glm::vec2 size, glm::vec2 position, int fontSize,
                    const std::string& text = {}) {
    Object* object = Box(parent, name, size, position);
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(Color::White());
    // A caption covers most of its button, so it has to let taps through to the button's image.
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
}

// A burst that waits for its owner to play it.
engine::ParticleSystem* Burst(Object* parent, const std::string& name, Color color, float size, bool loop) {
    Object* object = Box(parent, name, glm::vec2(10.0f));
    auto* system = object->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = system->Settings();
    // With loop off, 30 particles a second over 0.6 seconds come to about 18. The fastest and
    // longest-lived travels 160 x 0.6 = 96 units.
    settings.loop = loop;
    settings.playOnAwake = false;
    settings.duration = 0.6f;
    settings.spread = 360.0f;
    settings.startSpeed = engine::ParticleRange(80.0f, 160.0f);
    settings.startLifetime = engine::ParticleRange(0.3f, 0.6f);
    // The given size is the upper bound: 40 yields particles from 20 to 40 units.
    settings.startSize = engine::ParticleRange(size * 0.5f, size);
    settings.startColors = {color};
    settings.rateOverTime = 30.0f;
    settings.worldSpace = false;
    system->SetSettings(settings);
    return system;
}

engine::Button* ButtonOf(Object* parent, const std::string& name, glm::vec2 position, const std::string& caption,
                         Color color) {
    Object* object = Box(parent, name, {300.0f, 120.0f}, position);
    // Added directly instead of through Picture, which would turn off the raycasts the button
    // needs to be tapped.
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    auto* button = object->AddComponent<engine::Button>();
    Label(object, "Caption", {280.0f, 100.0f}, {}, 40, caption);
    return button;
}

}  // namespace

// Each block creates its objects, adds the component and then stores it in the screen or a
// controller. The opening controller tests its widget references before use, so a widget that is
// built but not assigned there stays still without an error.
void ResultTemplates::Layout(Object& root, UI::Pop_StageResult& screen) {
    Picture(&root, Color{0.0f, 0.0f, 0.0f, 0.7f})->SetRaycastTarget(true);  // the blind takes every tap
    Object* panel = Box(&root, "Panel", {960.0f, 1200.0f});
    Picture(panel, Color{0.12f, 0.12f, 0.18f, 1.0f});

    // Created before its widgets exist; the blocks below fill in its toggler, rays, bar and stars.
    auto* anim = panel->AddComponent<UI::UIResultOpenAnimationController>();
    screen.animCon = anim;

    Object* winFx = Box(panel, "WinFx", {900.0f, 200.0f}, {0.0f, 520.0f});
    Picture(winFx, Color{1.0f, 0.8f, 0.25f, 0.35f});
    winFx->SetActive(false);
    auto* winToggler = panel->AddComponent<UI::ActiveToggler>();
    winToggler->AddGroup(winFx);
    anim->winFxToggler = winToggler;
    // The rays loop once started, unlike the stars' bursts, and wait for the opening controller to
    // play them.
    anim->bgRayFx = Burst(panel, "BgRayFx", Color{1.0f, 0.95f, 0.6f, 0.8f}, 40.0f, true);

    screen.txtResult = Label(panel, "TxtResult", {900.0f, 100.0f}, {0.0f, 520.0f}, 64);
    screen.txtWave = Label(panel, "TxtWave", {600.0f, 70.0f}, {0.0f, 420.0f}, 44);

    Object* bar = Box(panel, "Progress", {800.0f, 40.0f}, {0.0f, 340.0f});
    Picture(bar, Color{0.25f, 0.25f, 0.3f, 1.0f});
    Object* fillArea = Box(bar, "FillArea", {800.0f, 40.0f});
    // The fill is anchored at the left edge and has no width of its own; the slider that receives
    // its rect below sizes it.
    Object* fill = UITemplates::Child(fillArea, "Fill", glm::vec2(0.0f, 0.5f), {0.0f, 40.0f});
    Picture(fill, Color{0.3f, 0.85f, 0.4f, 1.0f});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->SetFillRect(fill->GetComponent<engine::RectTransform>());
    // The bar is a display, so the player must not be able to drag it.
    slider->SetInteractable(false);
    // Sets the empty bar without running value listeners while the popup is still being built.
    slider->SetValueWithoutNotify(0.0f);
    anim->progress = slider;

    Object* starRow = Box(panel, "Stars", {700.0f, 220.0f}, {0.0f, 140.0f});
    for (int i = 0; i < kStars; ++i) {
        // Subtracting 1 centres three stars at x = -230, 0 and 230, with 30 units between their
        // 200-unit boxes. The offset is tied to kStars being 3: a fourth star would sit at 460,
        // outside the 700-unit row.
        Object* slot = Box(starRow, "Star" + std::to_string(i), {200.0f, 200.0f},
                           {(static_cast<float>(i) - 1.0f) * 230.0f, 0.0f});
        Picture(slot, Color{0.3f, 0.3f, 0.35f, 1.0f});
        auto* star = slot->AddComponent<UI::UIResultStar>();
        // The lit picture is a child of the grey one and starts hidden, so an unearned star still
        // shows its grey place.
        Object* lit = Box(slot, "ImgOn", {200.0f, 200.0f});
        star->imgOn = Picture(lit, Color{1.0f, 0.85f, 0.2f, 1.0f});
        lit->SetActive(false);
        star->fx = Burst(slot, "Fx", Color{1.0f, 0.9f, 0.4f, 1.0f}, 24.0f, false);
        star->sfx = "20110";  // the chime of a token reaching the bar
        // Stars are stored from left to right, and ShowStars lights them from the front of this
        // list.
        anim->stars.emplace_back(star);
    }
    auto* starToggler = panel->AddComponent<UI::ActiveToggler>();
    starToggler->AddGroup(starRow);
    screen.starToggler = starToggler;

    Object* rewards = Box(panel, "Rewards", {800.0f, 200.0f}, {0.0f, -120.0f});
    auto* row = rewards->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(20.0f);
    auto* rewardCon = rewards->AddComponent<UI::UIResultRewardController>();
    // The holder is the object that carries the layout group, so reward slots generated under it
    // are lined up by the group with 20 units between them.
    rewardCon->holder = rewards;
    screen.rewardCon = rewardCon;

    Object* tip = Box(panel, "LoseTip", {860.0f, 90.0f}, {0.0f, -300.0f});
    Label(tip, "Text", {860.0f, 90.0f}, {}, 34, "Merge traps to make them stronger.");
    tip->SetActive(false);
    screen.objLoseTip = tip;

    auto* buttons = panel->AddComponent<UI::ActiveToggler>();
    const Color blue{0.22f, 0.45f, 0.75f, 1.0f};
    const Color grey{0.35f, 0.35f, 0.4f, 1.0f};
    // The three button sets share this position, so no more than one should be visible at a time.
    const glm::vec2 row2{0.0f, -480.0f};
    Object* winSet = Box(panel, "WinButtons", {900.0f, 140.0f}, row2);
    screen.btnCloses.emplace_back(ButtonOf(winSet, "BtnClose", {0.0f, 0.0f}, "OK", blue));
    Object* loseSet = Box(panel, "LoseButtons", {900.0f, 140.0f}, row2);
    // At x = -170 and 170, two 300-unit buttons leave a gap of 40 between them and stay inside the
    // 900-unit set.
    screen.btnStatistics = ButtonOf(loseSet, "BtnStatistics", {-170.0f, 0.0f}, "Stats", grey);
    screen.btnCloses.emplace_back(ButtonOf(loseSet, "BtnClose", {170.0f, 0.0f}, "OK", blue));
    Object* tutoSet = Box(panel, "TutorialLoseButtons", {900.0f, 140.0f}, row2);
    screen.btnRestart = ButtonOf(tutoSet, "BtnRestart", {-170.0f, 0.0f}, "Retry", grey);
    // Each set has its own close button, which makes three entries in btnCloses; code that handles
    // closing has to cover the whole list.
    screen.btnCloses.emplace_back(ButtonOf(tutoSet, "BtnClose", {170.0f, 0.0f}, "OK", blue));
    // The sets enter the toggler in the order win, lose, tutorial lose; keep that order when
    // adding or moving a set.
    for (Object* set : {winSet, loseSet, tutoSet}) {
        set->SetActive(false);
        buttons->AddGroup(set);
    }
    screen.btnToggler = buttons;
}

TemplateRegistry::List ResultTemplates::List() {
    // Starts from the token list and appends to it, so registering this list covers both.
    TemplateRegistry::List list = TokenTemplates::List();
    list.push_back(UITemplates::Screen<UI::Pop_StageResult>(UIID::Pop_StageResult, &ResultTemplates::Layout));
    return list;
}
