// The viewer's hot keys and their key sheet.
#include "app/visual/SkeletonAnimHotKeyPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/skeleton/AnimationState.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "foundation/LogEx.h"
#include "ui/text/UIText.h"

engine::SkeletonDataPtr SkeletonAnimHotKeyPlayer::SkeletonDataAsset() const {
    const engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton != nullptr ? skeleton->SkeletonDataAsset() : nullptr;
}

void SkeletonAnimHotKeyPlayer::Refresh(engine::SkeletonAnimation* skeleton,
                                       const std::vector<std::string>& names) {
    // The order matters: ExtractSkeletonName reads the data through this reference, and
    // ExtractKeyList prints the controls that GenerateTrackControls has just made.
    _skeletonAnimation = skeleton;
    GenerateTrackControls(names);
    ExtractSkeletonName();
    ExtractKeyList();
}

// Pairs names and keys by position. With 5 names and 3 keys, names 0 to 2 are bound, and at i = 3
// one warning is logged and the loop ends. Without names there is still one track, with no
// controls.
void SkeletonAnimHotKeyPlayer::GenerateTrackControls(const std::vector<std::string>& names) {
    ControlledTrack track;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i >= keyLists.size()) {
            LogEx::W(Log::UI, "SkeletonAnimHotKeyPlayer: {0} animations, {1} keys: the rest have no key",
                     static_cast<int64_t>(names.size()), static_cast<int64_t>(keyLists.size()));
            break;
        }
        track.controls.push_back({names[i], false, keyLists[i]});
    }
    // The old tracks go first, so a reload leaves a single track at index 0 and no key bound to an
    // animation of the previous data.
    trackControls.clear();
    trackControls.push_back(std::move(track));
}

// Without a label or data it returns before writing, so the label keeps its former text.
void SkeletonAnimHotKeyPlayer::ExtractSkeletonName() {
    UI::UIText* label = skeletonNameText.Get();
    const engine::SkeletonDataPtr data = SkeletonDataAsset();
    if (label == nullptr || !data) return;
    std::string name = data->Name();
    const std::string suffix = kSkeletonDataSuffix;
    // Erases the suffix wherever it occurs, not only at the end: "Hero_SkeletonData" becomes
    // "Hero". The search resumes at the cut, because the text behind it has moved up to that
    // place.
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
        name.erase(at, suffix.size());
    label->SetText(name);
}

void SkeletonAnimHotKeyPlayer::ExtractKeyList() {
    UI::UIText* label = boundAnimationsText.Get();
    if (label == nullptr) return;
    std::string sheet = "- Hot Key -\n";
    for (size_t t = 0; t < trackControls.size(); ++t) {
        // Each entry already ends its own line, so this extra break leaves a blank line between
        // two tracks.
        if (t > 0) sheet += "\n";
        for (const AnimationControl& control : trackControls[t].controls) {
            const std::string& shown =
                control.animationName.empty() ? std::string(kEmptyName) : control.animationName;
            sheet += engine::Format("[{0}]  {1}\n", engine::ToString(control.key), shown);
        }
    }
    sheet += "[R] : reload";
    label->SetText(sheet);
}

void SkeletonAnimHotKeyPlayer::OnUpdate() {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    // Fetched anew each frame rather than kept, as Refresh can change the skeleton and a reload
    // gives it a new state.
    engine::AnimationState* state = skeleton != nullptr ? skeleton->GetState() : nullptr;
    if (state == nullptr) return;
    for (size_t t = 0; t < trackControls.size(); ++t) {
        const int track = static_cast<int>(t);
        for (const AnimationControl& control : trackControls[t].controls) {
            if (!engine::Input::GetKeyDown(control.key)) continue;
            if (control.animationName.empty()) {
                // The engine's poses are not blended: the empty animation takes no mix time.
                state->SetEmptyAnimation(track, 0.0f);
            } else {
                state->SetAnimation(track, control.animationName, control.loop);
            }
            // Leaves only this track's loop, so the next track still tests its own keys in the
            // same frame. When two keys of one track go down together, the one earlier in the list
            // wins.
            break;
        }
    }
}
