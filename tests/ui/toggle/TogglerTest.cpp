// The toggler family and the simpler switchers: when a state change applies, what each visual
// shows, how children follow, and the flagged groups and radio rows.
#include "ui/toggle/Toggler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"
#include "ui/text/RichTxt.h"
#include "ui/toggle/Activator.h"
#include "ui/toggle/ActiveToggler.h"
#include "ui/toggle/ColorToggler.h"
#include "ui/toggle/GrayToggler.h"
#include "ui/toggle/S_EffectButton.h"
#include "ui/toggle/S_Toggle.h"
#include "ui/toggle/S_ToggleButtonGroup.h"
#include "ui/toggle/SpriteToggler.h"

namespace {

using engine::Object;

// A toggler that counts its Apply steps.
class CountingToggler : public UI::Toggler {
public:
    int applies = 0;
    // Runs the base step first, so the counter adds to the normal behaviour and does not replace
    // it.
    void Apply() override {
        Toggler::Apply();
        ++applies;
    }
};

// Records the activation hooks of the objects it sits on, in order, into a shared list.
struct ActivationLog : engine::Component {
    // Stays null until the test assigns it, which happens after AddComponent returns. The hooks
    // check it because they can run before that.
    std::vector<std::string>* lines = nullptr;
    void OnEnable() override {
        if (lines) lines->push_back("+" + Owner()->Name());
    }
    void OnDisable() override {
        if (lines) lines->push_back("-" + Owner()->Name());
    }
};

// Turns a list into a string such as "101", in list order. It reads ActiveSelf, so an inactive
// parent does not change the result.
std::string Shown(const std::vector<Object*>& objects) {
    std::string shown;
    for (Object* each : objects)
        shown += each->ActiveSelf() ? '1' : '0';
    return shown;
}

class TogglerTest : public ::testing::Test {
protected:
    // A bar with three group objects, each carrying a child toggler.
    UI::ActiveToggler* Bar(bool toggle, bool inverse, int exclusive) {
        Object* bar = Object::Create("bar");
        auto* toggler = bar->AddComponent<UI::ActiveToggler>();
        toggler->_toggle = toggle;
        toggler->_inverseSelf = inverse;
        objects.clear();
        children.clear();
        for (int i = 0; i < 3; ++i) {
            Object* item = Object::Create("item" + std::to_string(i), bar);
            objects.push_back(item);
            children.push_back(item->AddComponent<CountingToggler>());
            toggler->AddGroup(item);
        }
        // Runs after the loop because it collects the togglers that exist below the bar at this
        // moment.
        toggler->AddTogglersInChildren();
        if (exclusive >= 0) toggler->_exclusive = objects[static_cast<size_t>(exclusive)];
        return toggler;
    }
    // Reads the stored state of the child togglers and not their visual one, so it shows what the
    // parent passed down.
    std::string ChildStates() const {
        std::string states;
        for (CountingToggler* each : children)
            states += each->_toggle ? '1' : '0';
        return states;
    }

    // Outlives the harness, whose teardown still runs the logged objects' disable hooks.
    std::vector<std::string> activations;
    engine::testing::Harness harness;
    std::vector<Object*> objects;
    std::vector<CountingToggler*> children;
};

TEST_F(TogglerTest, ActiveTogglerCases) {
    struct Case {
        const char* what;
        bool start;
        bool inverse;
        int exclusive;         // index of the exclusive group object, -1 for none
        bool set;              // SetToggle(set)
        const char* shown;     // group objects active after, "" when Apply must not run
        const char* children;  // child toggler states after
    };
    // With an exclusive object, that object gets the visual state and the rest its opposite: index
    // 1 with true gives "010", with false "101". Inversion is applied before that split, so true
    // with inverse shows "101" as well. Children receive the plain state in each case, hence "111"
    // for both true rows with an exclusive object.
    const Case cases[] = {
        {"same state does not apply", false, false, -1, false, "", "000"},
        {"a change applies", false, false, -1, true, "111", "111"},
        {"inverse hides the group while children get true", false, true, -1, true, "000", "111"},
        {"exclusive object shows the state", false, false, 1, true, "010", "111"},
        {"exclusive object, state off", true, false, 1, false, "101", "000"},
        {"inverse with an exclusive object", false, true, 1, true, "101", "111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI::ActiveToggler* bar = Bar(c.start, c.inverse, c.exclusive);
        bar->SetToggle(c.set);
        // An empty expectation means Apply must not have run. The items were created active and
        // nothing touched them, so "111" is expected then.
        EXPECT_EQ(Shown(objects), *c.shown ? c.shown : "111") << "untouched objects stay active";
        EXPECT_EQ(ChildStates(), c.children);
        Object::Destroy(bar->Owner());
    }
}

TEST_F(TogglerTest, ApplyRunsOncePerChangeAndToggleAlwaysApplies) {
    Object* object = Object::Create("plain");
    auto* toggler = object->AddComponent<CountingToggler>();
    // A toggler starts off, so this asks for the state it already has and must not reach Apply.
    toggler->SetToggle(false);
    EXPECT_EQ(toggler->applies, 0);
    toggler->SetToggle(true);
    toggler->SetToggle(true);
    EXPECT_EQ(toggler->applies, 1);
    // Toggle flips on to off and applies, which makes the second count.
    toggler->Toggle();
    EXPECT_EQ(toggler->applies, 2);
    EXPECT_FALSE(toggler->_toggle);
    // The visual state is the stored one flipped by the inverse flag: off and inverted reads as
    // true. Setting the field applies nothing by itself.
    toggler->_inverseSelf = true;
    EXPECT_TRUE(toggler->VisualToggle());
}

TEST_F(TogglerTest, ExclusiveSwitchesWaitForTheNextApply) {
    // SetToggleEx with the state unchanged records the new exclusive object but shows nothing new.
    UI::ActiveToggler* bar = Bar(false, false, 0);
    // The bar goes from off to on, so Apply runs and shows item 0 alone.
    bar->SetToggle(true);
    ASSERT_EQ(Shown(objects), "100");
    bar->SetToggleEx(2, true);
    EXPECT_EQ(bar->exclusive(), objects[2]);
    EXPECT_EQ(Shown(objects), "100");
    // Apply reads the exclusive object recorded by the call above, so the display moves from item
    // 0 to item 2.
    bar->Apply();
    EXPECT_EQ(Shown(objects), "001");
    // This time the state changes as well, so the new exclusive object takes effect at once: item
    // 1 gets false and the other two true.
    bar->SetToggleEx(objects[1], false);
    EXPECT_EQ(Shown(objects), "101");

    // Per-index operations, past the end included.
    bar->SetToggle(0, false);
    EXPECT_FALSE(bar->GetToggle(0));
    EXPECT_TRUE(bar->GetToggle(2));
    EXPECT_FALSE(bar->GetToggle(3));
    bar->SetToggle(9, true);
    bar->SetToggleEx(9, true);
    EXPECT_EQ(bar->exclusive(), objects[1]);
    // Activates the group objects directly; the bar's own stored state stays off.
    bar->SetToggleAll(true);
    EXPECT_EQ(Shown(objects), "111");
    EXPECT_FALSE(bar->_toggle);
    // Item 0 is already in the group, so adding it again must not grow the list.
    bar->AddGroup(objects[0]);
    EXPECT_EQ(bar->group().size(), 3u);
    // Removal closes the gap: item 1 moves to index 0, and index 2 is now past the end and gives
    // null.
    bar->RemoveGroup(objects[0]);
    EXPECT_EQ(bar->GetElement(0), objects[1]);
    EXPECT_EQ(bar->GetElement(2), nullptr);

    // Exclusive child togglers: the tab gets the state, the others its opposite, and switching
    // tabs while the bar stays on refreshes nothing.
    UI::ActiveToggler* tabs = Bar(false, false, -1);
    tabs->SetToggleChildEx(1, true);
    EXPECT_EQ(ChildStates(), "010");
    // The bar is already on from the previous call, so asking for true is no change and the
    // children keep "010".
    tabs->SetToggleChildEx(children[2], true);
    EXPECT_EQ(ChildStates(), "010");
    // Writes the one child directly and does not touch its neighbours, so two can be on at the
    // same time.
    tabs->SetToggleChild(0, true);
    EXPECT_EQ(ChildStates(), "110");
    tabs->SetToggleChild(5, true);
    EXPECT_TRUE(harness.LogLines().Contains("no child 5"));
}

TEST_F(TogglerTest, VisualsFollowTheirStateAndADisabledGrayTogglerOnlyPassesItOn) {
    Object* root = Object::Create("card");
    auto* gray = root->AddComponent<UI::GrayToggler>();
    gray->_toggle = true;
    Object* labelObject = Object::Create("label", root);
    labelObject->AddComponent<engine::Text>();
    auto* label = labelObject->AddComponent<UI::RichTxt>();
    auto* icon = Object::Create("icon", root)->AddComponent<engine::Image>();
    auto* tint = Object::Create("tint", root)->AddComponent<engine::Image>();
    auto* button = Object::Create("button", root)->AddComponent<engine::Button>();
    gray->texts.emplace_back(label);
    // The two image lists are greyed differently: this one through look and material,
    // imagesByColor through the image colour. The checks below follow that split.
    gray->images.emplace_back(icon);
    gray->imagesByColor.emplace_back(tint);
    gray->buttons.emplace_back(button);
    auto* sprite = Object::Create("sprite", root)->AddComponent<UI::SpriteToggler>();
    auto on = engine::Sprite::FromPlaceholder("on", {});
    auto off = engine::Sprite::FromPlaceholder("off", {});
    sprite->image = sprite->Owner()->AddComponent<engine::Image>();
    sprite->spriteOn = on;
    sprite->spriteOff = off;
    sprite->_toggle = true;
    // The inverse flag is set so that a sprite toggler reading its visual state would pick the
    // opposite sprite and fail the check.
    sprite->_inverseSelf = true;
    auto* color = Object::Create("color", root)->AddComponent<UI::ColorToggler>();
    color->texts.emplace_back(label);
    color->_toggle = true;
    // Called after both child togglers exist. The expected size of 2 also shows that the gray
    // toggler does not count itself.
    gray->AddTogglersInChildren();
    ASSERT_EQ(gray->child().size(), 2u);

    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    gray->SetToggle(false);
    EXPECT_EQ(label->color(), grey);
    EXPECT_EQ(icon->Look(), engine::ImageLook::Greyscale);
    ASSERT_NE(icon->GetMaterial(), nullptr);
    EXPECT_EQ(icon->GetMaterial(), UICanvas::matGrayScaledSprite()) << "the canvases' shared grey material";
    EXPECT_EQ(tint->GetColor(), grey);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(sprite->image->GetSprite(), off) << "the sprite follows the stored state, not the inverse";

    // Disabled: children still follow, the gray toggler's own targets stay grey.
    gray->SetEnabled(false);
    // The state is stored and handed to the children even while disabled, so the gray toggler now
    // holds true although its own images and button still look off.
    gray->SetToggle(true);
    EXPECT_TRUE(sprite->_toggle);
    EXPECT_EQ(sprite->image->GetSprite(), on);
    EXPECT_TRUE(color->_toggle);
    EXPECT_EQ(label->color(), engine::Color::White()) << "the enabled-or-not colour toggler repaints";
    EXPECT_EQ(icon->Look(), engine::ImageLook::Greyscale);
    EXPECT_EQ(tint->GetColor(), grey);
    EXPECT_FALSE(button->Interactable());

    gray->SetEnabled(true);
    // The stored state is already true, so SetToggle(true) would do nothing. Toggling to off and
    // back to on forces an Apply that ends in the on state and repaints the targets.
    gray->Toggle();
    gray->Toggle();
    EXPECT_EQ(icon->Look(), engine::ImageLook::Normal);
    EXPECT_EQ(icon->GetMaterial(), nullptr);
    EXPECT_EQ(tint->GetColor(), engine::Color::White());
    EXPECT_TRUE(button->Interactable());

    // A sprite toggler missing a sprite leaves the image alone; destroyed targets are skipped.
    sprite->spriteOff = nullptr;
    sprite->SetToggle(false);
    EXPECT_EQ(sprite->image->GetSprite(), on);
    // The text entry for this label is still in the list when the next Toggle applies, so Apply
    // has to cope with a target that is gone.
    Object::Destroy(labelObject);
    gray->Toggle();
}

TEST_F(TogglerTest, ActivatorSetsGroupsByFlagAndExclusiveInIndexOrder) {
    // The hooks write to the fixture's list and not to a local one, because they still run during
    // harness teardown, after this function has returned.
    std::vector<std::string>& log = activations;
    Object* root = Object::Create("root");
    auto* activator = root->AddComponent<UI::Activator>();
    activator->_toggle = {true, true, false, true};
    // Collects the four separate group fields in an array, so the loop can fill them by index.
    UI::Activator::Group* groups[] = {&activator->_group0, &activator->_group1, &activator->_group2,
                                      &activator->_group3};
    // Hides the fixture's member of the same name; Shown is given this local list throughout the
    // test.
    std::vector<Object*> objects;
    for (int i = 0; i < 4; ++i) {
        Object* each = Object::Create("g" + std::to_string(i), root);
        each->AddComponent<ActivationLog>()->lines = &log;
        groups[i]->emplace_back(each);
        objects.push_back(each);
    }
    activator->ApplyGroup();
    ASSERT_EQ(Shown(objects), "1101");
    // Drops the entries from the setup, so the comparison below sees the exclusive switch alone.
    log.clear();

    // Starting from "1101", groups 0, 1 and 3 go off in index order and group 2 comes on last. The
    // log checks that order, which the final active states could not reveal.
    activator->SetToggleExclusive(2, true);
    EXPECT_EQ(Shown(objects), "0010");
    EXPECT_EQ(log, (std::vector<std::string>{"-g0", "-g1", "-g3", "+g2"}));
    EXPECT_TRUE((*activator)[2]);
    EXPECT_FALSE((*activator)[3]);
    // An index past the four groups reads as false and does not fail.
    EXPECT_FALSE((*activator)[7]);

    // With an index one group is flipped, "0010" to "1010". Without one all four are, "1010" to
    // "0101".
    activator->Toggle(0);
    EXPECT_EQ(Shown(objects), "1010");
    activator->Toggle();
    EXPECT_EQ(Shown(objects), "0101");
    activator->SetToggle(true);
    EXPECT_EQ(Shown(objects), "1111");
    activator->SetToggle(6, false);
    EXPECT_EQ(Shown(objects), "1111");
    EXPECT_TRUE(harness.LogLines().Contains("no group 6"));
}

TEST_F(TogglerTest, RadioRowsSelectOneButtonAndReportClicks) {
    Object* row = Object::Create("row");
    // The row stays inactive while it is assembled, so its first enable finds the button list and
    // the start button already filled in.
    row->SetActive(false);
    auto* group = row->AddComponent<S_ToggleButtonGroup>();
    std::vector<Object*> marks;
    for (int i = 0; i < 3; ++i) {
        Object* item = Object::Create("button" + std::to_string(i), row);
        item->AddComponent<engine::Button>();
        auto* toggle = item->AddComponent<S_ToggleButton>();
        Object* mark = Object::Create("mark", item);
        toggle->toggleTargets.emplace_back(mark);
        marks.push_back(mark);
        group->buttons.emplace_back(toggle);
    }
    group->btn_On_AtStart = group->buttons[2];
    row->SetActive(true);
    EXPECT_EQ(Shown(marks), "001");

    std::vector<int> clicked;
    // The action receives the index of the pressed button within the row. The press also moves the
    // selection, so the handler does not have to.
    group->SetButtonAction([&clicked](int index) { clicked.push_back(index); });
    group->buttons[1]->btn->Press();
    EXPECT_EQ(clicked, std::vector<int>{1});
    EXPECT_EQ(Shown(marks), "010");

    // Only the first enable selects the start button.
    row->SetActive(false);
    row->SetActive(true);
    EXPECT_EQ(Shown(marks), "010");

    // No start button and an empty first entry: every button ends deselected.
    Object* empty = Object::Create("empty");
    empty->SetActive(false);
    auto* emptyGroup = empty->AddComponent<S_ToggleButtonGroup>();
    emptyGroup->buttons.emplace_back(nullptr);
    // Button 1 is shared with the first row and is the one selected there. Deselecting it is
    // enough to turn "010" into "000", and the null entry before it must be skipped.
    emptyGroup->buttons.push_back(group->buttons[1]);
    empty->SetActive(true);
    EXPECT_EQ(Shown(marks), "000");

    auto* tabs = Object::Create("tabs")->AddComponent<S_Toggle>();
    for (Object* mark : marks)
        tabs->groups.emplace_back(mark);
    // Shows the target at the index and hides the others, whichever were on before.
    tabs->SetActiveTarget(0);
    EXPECT_EQ(Shown(marks), "100");

    auto* effect = Object::Create("effect")->AddComponent<S_EffectButton>();
    // Neither field is assigned here: the component has to provide its own button and effect when
    // it is added.
    ASSERT_TRUE(effect->btn && effect->effect);
    effect->toggleTargets.emplace_back(marks[2]);
    // Button and effect work in opposition: while the button cannot be pressed the effect is
    // enabled, and SetActivate(true) reverses both.
    effect->DeActivateButton();
    EXPECT_FALSE(effect->btn->Interactable());
    EXPECT_TRUE(effect->effect->Enabled());
    effect->SetActivate(true);
    EXPECT_TRUE(effect->btn->Interactable());
    EXPECT_FALSE(effect->effect->Enabled());
    // This mark was hidden by SetActiveTarget(0) above, so finding it active shows that the effect
    // button drives its toggle targets too.
    EXPECT_TRUE(marks[2]->ActiveSelf());
}

}  // namespace
