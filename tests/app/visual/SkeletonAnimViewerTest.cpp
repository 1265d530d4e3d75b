// The animation viewer on a fixture skeleton: the lists of animations and events, the drop-down
// and hot keys that play them, and the R key that reads an edited file again.
#include "app/visual/SkeletonAnimTester.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/visual/DropDown.h"
#include "app/visual/SkeletonAnimDropDownMaker.h"
#include "app/visual/SkeletonAnimHotKeyPlayer.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/input/InputEvent.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/render/View.h"
#include "engine/render/skeleton/AnimationState.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/text/RichTxt.h"

namespace {

namespace fs = std::filesystem;
using engine::Key;
using engine::Object;
using Names = std::vector<std::string>;

// Asks the harness for a view, because Press queues its key events on the view's input.
engine::testing::HarnessOptions WithInput() {
    engine::testing::HarnessOptions options;
    options.view = engine::ViewOptions{};
    return options;
}

// Makes a text widget with its engine text already wired, as the hot key player writes its sheet
// and the skeleton name through such widgets.
UI::UIText* Label(Object* parent, const std::string& name) {
    Object* object = Object::Create(name, parent);
    auto* widget = object->AddComponent<UI::RichTxt>();
    widget->textUI = object->AddComponent<engine::Text>();
    return widget;
}

// Sets up the whole viewer on a private copy of the walker skeleton: the tester, the drop-down
// maker and the hot key player, wired together as a scene would have them. The tests then act
// through key presses and button presses and read the result from the skeleton's tracks and the
// texts.
class SkeletonAnimViewerTest : public ::testing::Test {
protected:
    SkeletonAnimViewerTest() {
        const fs::path root = harness.DataDir() / "assets";
        fs::create_directories(root / "Skeletons");
        file = root / "Skeletons/walker_SkeletonData.json";
        // The tests rewrite this file, so they work on a copy in the harness's data folder and
        // leave the shared fixture untouched.
        fs::copy_file(engine::testing::FixturesDir() / "skeletons/Skeletons/walker.json", file);
        // The root has to point at the copy before the first frame, when the tester loads its
        // skeleton by name.
        engine::Resources::SetRootOverride(root);
        engine::Templates& store = engine::Templates::Get();
        store.Register("Dev/DropDown", &DropDown::Build);

        Object* viewer = Object::Create("Viewer");
        skeleton = Object::Create("Skeleton", viewer)->AddComponent<engine::SkeletonAnimation>();
        keys = viewer->AddComponent<SkeletonAnimHotKeyPlayer>();
        // One key for each of the walker's four animations, bound in list order.
        keys->keyLists = {Key::Num1, Key::Num2, Key::Num3, Key::Num4};
        keys->boundAnimationsText = Label(viewer, "KeySheet");
        keys->skeletonNameText = Label(viewer, "SkeletonName");
        maker = viewer->AddComponent<SkeletonAnimDropDownMaker>();
        maker->pfDropDown = store.Load("Dev/DropDown");
        maker->holder = Object::Create("DropDownHolder", viewer);
        tester = viewer->AddComponent<SkeletonAnimTester>();
        tester->skeletonAnimation = skeleton;
        tester->dropMaker = maker;
        tester->hotKeyPlayer = keys;
        tester->skeletonData = "walker_SkeletonData";
        tester->isLoop = true;
        harness.StepFrames(1);
    }
    // The resource root is global, so the override is cleared for the tests that follow.
    ~SkeletonAnimViewerTest() override { engine::Resources::SetRootOverride(std::nullopt); }

    // Press and release each get a frame of their own, so the viewer sees the key go down, and a
    // second press of the same key counts as new.
    void Press(Key key) {
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyPress(key));
        harness.StepFrames(1);
        harness.GetView()->GetInput().Queue(engine::InputEvent::KeyRelease(key));
        harness.StepFrames(1);
    }
    engine::TrackEntry* Track(int track) const { return skeleton->GetState()->GetCurrent(track); }
    // Gives a readable name even for a track with no entry, so a failed comparison prints
    // something useful and does not crash.
    std::string Playing(int track) const {
        engine::TrackEntry* entry = Track(track);
        return entry != nullptr ? entry->AnimationName() : "(none)";
    }
    // The file as the artist saved it, with only the animations named.
    void SaveWithOnly(const Names& kept) {
        auto json = *engine::Resources::LoadJson("Skeletons/walker_SkeletonData");
        auto& animations = json["animations"];
        for (auto it = animations.begin(); it != animations.end();) {
            if (std::find(kept.begin(), kept.end(), it.key()) == kept.end()) {
                // Erasing invalidates the iterator, so the loop goes on from the one erase returns
                // and steps forward only past entries it keeps.
                it = animations.erase(it);
            } else {
                ++it;
            }
        }
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the next key press reads it.
        std::ofstream(file) << json.dump();
    }

    // Declared first because the constructor body needs its data folder, and so that it is
    // destroyed after the other members.
    engine::testing::Harness harness{WithInput()};
    fs::path file;
    engine::SkeletonAnimation* skeleton = nullptr;
    SkeletonAnimHotKeyPlayer* keys = nullptr;
    SkeletonAnimDropDownMaker* maker = nullptr;
    SkeletonAnimTester* tester = nullptr;
};

TEST_F(SkeletonAnimViewerTest, ItListsTheAnimationsAndTheirEventsAndOffersThem) {
    EXPECT_EQ(tester->dataExtractor.aniNames, (Names{"idle", "move", "attack", "die"}));
    EXPECT_EQ(tester->dataExtractor.eventNames, (Names{"move_play_01", "move_stop_01", "attack_sfx_01",
                                                       "attack_hit_01", "fx_dust", "die_sfx_01"}));
    // The data is named walker_SkeletonData; the label shows it without the suffix.
    EXPECT_EQ(keys->skeletonNameText->text(), "walker");
    EXPECT_EQ(keys->boundAnimationsText->text(),
              "- Hot Key -\n[Num1]  idle\n[Num2]  move\n[Num3]  attack\n[Num4]  die\n[R] : reload");

    DropDown* dropDown = maker->dropDown.Get();
    ASSERT_NE(dropDown, nullptr);
    EXPECT_EQ(dropDown->Owner()->Parent(), maker->holder.Get());
    EXPECT_EQ(dropDown->options(), tester->dataExtractor.aniNames);
    // The caption starts on the first option before anything has been picked.
    EXPECT_EQ(dropDown->captionText->GetText(), "idle");

    // The player opens the list and picks the third entry.
    EXPECT_TRUE(dropDown->captionButton->Press());
    ASSERT_TRUE(dropDown->IsShown());
    const std::vector<Object*>& rows = dropDown->list->Children();
    ASSERT_EQ(rows.size(), 4u);
    // Picking a row does three things: it closes the list, plays the animation on track 0 and
    // moves the caption to the chosen name.
    EXPECT_TRUE(rows[2]->GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(dropDown->IsShown());
    EXPECT_EQ(Playing(0), "attack");
    EXPECT_TRUE(Track(0)->Loop()) << "the viewer's loop setting";
    EXPECT_EQ(dropDown->captionText->GetText(), "attack");
}

TEST_F(SkeletonAnimViewerTest, AHotKeyPlaysOnItsTrackAndOnlyTheFirstControlOfAKeyActs) {
    Press(Key::Num2);
    EXPECT_EQ(Playing(0), "move");
    // The tester's loop setting is on, yet the bound key plays once. That setting applies to the
    // drop-down, while each hot key control carries its own loop flag.
    EXPECT_FALSE(Track(0)->Loop());

    using Control = SkeletonAnimHotKeyPlayer::AnimationControl;
    // Each outer entry is one track, in order. Num5 appears twice on track 0, where only attack
    // may play, and once on track 1, where idle plays at the same time.
    keys->trackControls = {
        {{Control{"attack", true, Key::Num5}, Control{"die", false, Key::Num5},
          Control{"", false, Key::Num6}}},
        {{Control{"idle", true, Key::Num5}}},
    };
    Press(Key::Num5);
    EXPECT_EQ(Playing(0), "attack");
    EXPECT_TRUE(Track(0)->Loop());
    EXPECT_EQ(Playing(1), "idle") << "each track has its own first control";
    Press(Key::Num6);
    // A cleared track may hold an empty animation or no entry at all, so both are accepted. Track
    // 1 has no control for Num6 and keeps playing.
    EXPECT_TRUE(Track(0) == nullptr || Track(0)->IsEmptyAnimation()) << "back to the set-up pose";
    EXPECT_EQ(Playing(1), "idle");

    // The controls were replaced directly, so the sheet has to be written again. It lists every
    // control, even die, which its key never reaches, and puts a blank line between tracks.
    keys->ExtractKeyList();
    EXPECT_EQ(
        keys->boundAnimationsText->text(),
        "- Hot Key -\n[Num5]  attack\n[Num5]  die\n[Num6]  SetEmptyAnimation\n\n[Num5]  idle\n[R] : reload");

    // More animations than keys: the rest stay unbound, and the sheet says what is bound.
    keys->keyLists = {Key::Num1};
    // Refresh throws away the two hand-made tracks and binds a single one. With one key for two
    // animations only idle is bound, and move is reported in the warning.
    keys->Refresh(skeleton, {"idle", "move"});
    ASSERT_EQ(keys->trackControls.size(), 1u);
    EXPECT_EQ(keys->trackControls[0].controls.size(), 1u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, "the rest have no key"), 1u);
}

TEST_F(SkeletonAnimViewerTest, RReadsTheEditedFileAgainAndAnUnreadableOneChangesNothing) {
    // This reference does not keep the drop-down alive. It turns false once the object is
    // destroyed, which is how the test sees that the reload replaced it.
    engine::Ref<DropDown> first = maker->dropDown;
    SaveWithOnly({"idle", "attack"});
    Press(Key::R);
    EXPECT_EQ(tester->dataExtractor.aniNames, (Names{"idle", "attack"}));
    // The events of move and die went with their animations. Those left are the ones attack uses,
    // in the same order as before.
    EXPECT_EQ(tester->dataExtractor.eventNames, (Names{"attack_sfx_01", "attack_hit_01", "fx_dust"}));
    EXPECT_EQ(skeleton->SkeletonDataAsset()->FindAnimation("move"), nullptr)
        << "the skeleton shows the new file";
    EXPECT_FALSE(first) << "the old drop-down is gone";
    ASSERT_NE(maker->dropDown.Get(), nullptr);
    EXPECT_EQ(maker->dropDown->options(), (Names{"idle", "attack"}));
    // Keys are dealt out again from the start of the list, so Num2 now plays attack where it used
    // to play move. Keys left over do not appear on the sheet.
    EXPECT_EQ(keys->boundAnimationsText->text(), "- Hot Key -\n[Num1]  idle\n[Num2]  attack\n[R] : reload");

    std::ofstream(file) << "{ not json";
    Press(Key::R);
    EXPECT_GE(harness.LogLines().Count(engine::LogLevel::Error, "walker_SkeletonData"), 1u);
    // A file that cannot be parsed leaves an error in the log and the previous state in place: the
    // names, the skeleton's data with its two animations, and the drop-down's options.
    EXPECT_EQ(tester->dataExtractor.aniNames, (Names{"idle", "attack"}));
    ASSERT_NE(skeleton->SkeletonDataAsset(), nullptr);
    EXPECT_EQ(skeleton->SkeletonDataAsset()->Animations().size(), 2u);
    EXPECT_EQ(maker->dropDown->options().size(), 2u);
}

}  // namespace
