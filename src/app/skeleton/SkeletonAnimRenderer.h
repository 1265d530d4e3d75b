// SkeletonAnimRenderer: the game's wrapper over a world skeleton (monsters, traps, skills): plays
// animations by name on track 0 with a completion action and a time scale, forwards the
// animations' events by name, tints, fades and flashes the figure with tweens, swaps skins and
// attachments, flips, hides, and finds bones. Its fill and outline values are the skeleton's own
// (the engine's stand-in for a property block): the fill always shows, the outline only while the
// figure's material has the outline-fill shader.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class SkeletonAnimRenderer : public engine::Component {
public:
    using Action = std::function<void()>;
    using EventAction = std::function<void(const std::string& eventName)>;

    static constexpr const char* fillPhaseProperty = "_FillPhase";
    static constexpr const char* fillColorProperty = "_FillColor";
    static constexpr const char* outlineColorProperty = "_OutlineColor";
    static constexpr const char* outlineWithProeprty = "_OutlineWidth";

    SkeletonAnimRenderer() = default;
    // A copy finds its own skeleton when it is created; actions, tweens and caches are its own.
    SkeletonAnimRenderer(const SkeletonAnimRenderer& other) : engine::Component(other) {}

    // --- life cycle ---
    // Sets the event action (may be none) and listens to the skeleton's completions and events.
    // Listening is never doubled: a second Init only replaces the event action.
    void Init(EventAction eventAct);
    // Stops the sequence, clears both actions, kills the tweens (completing them) and stops
    // listening.
    void Fin();
    // Alpha 1, fill white at phase 0 (the look after a hit flash).
    void Activate();
    void DeActivate() { KillTweens(); }
    void KillTweens();
    void KillColorTween();
    void KillFadeTween();
    // Forgets the animations and skins found by name (also done by itself when the data changes).
    void ClearCahced();

    // --- animation (track 0) ---
    // completeAction runs at the end of every pass (each loop of a looping animation) until the
    // next play replaces it or Fin clears it. A name the skeleton lacks is logged and nothing plays.
    void PlayAnimation(std::string_view aniName, bool isLoop, Action completeAction, float timeScale);
    void PlayAnimation(std::string_view aniName, bool isLoop) {
        PlayAnimation(aniName, isLoop, nullptr, 1.0f);
    }
    void _PlayAnimation(const engine::AnimationData* animation, bool isLoop, Action completeAction,
                        float timeScale);
    // Plays it once so that the pass lasts duration seconds (time scale = length / duration). A
    // duration of 0 or less is logged and plays at time scale 1.
    void PlayAnimationIntime(std::string_view anim, float duration, Action completeAction);
    void ChangeAnimationSpeed(float speed);
    const engine::AnimationData* FindAnimation(std::string_view aniName);
    // Seconds; 0 for a name the skeleton lacks (logged).
    float GetAnimDuration(std::string_view anim);
    engine::TrackEntry* GetCurrentTrack() const;
    // Plays the names one after another on track 0, waits their summed length plus term seconds of
    // game time, and starts over, until Fin or another sequence.
    void PlayAnimationSequence(std::vector<std::string> anims, float term);

    // --- appearance ---
    void SetAlpha(float alpha);
    void SetColor(engine::Color col);
    void FillColor(engine::Color col, float alpha) { _SetColor(col, alpha); }
    void _SetColor(engine::Color col, float alpha);
    // Tweens all four channels of the figure's colour to col; a running colour tween is completed
    // first.
    engine::Tween DOColor(engine::Color col, float duration, Action onComplete);
    engine::Tween DOColor(engine::Color col, float duration) { return DOColor(col, duration, nullptr); }
    // Tweens only the alpha, after delay seconds; a running fade is completed first.
    engine::Tween Fade(float endValue, float duration, Action onComplete, float delay);
    engine::Tween Fade(float endValue, float duration, float delay) {
        return Fade(endValue, duration, nullptr, delay);
    }
    void SetOutlineFill(bool isOn, engine::Color outlineColor, float width, engine::Color fillColor,
                        float fillAmount);
    // Gives mat() the shader when it has another one.
    void _ChangeShader(const engine::ShaderPtr& shader);
    // Outline colour, width in skeleton units, fill colour and amount.
    void _SetOutline(engine::Color outlineCol, float width, engine::Color fillColor, float fillAmount);
    // When newMat differs from mat() (shader or name), the figure draws with newMat from then on.
    void _ChangeMaterial(const engine::Material& newMat);
    // The figure's own material (null without a skeleton); setting it replaces the material.
    engine::Material* mat() const;
    void SetMat(const engine::Material& material) { _ChangeMaterial(material); }
    // Materials of the two shaders, made on first read.
    const engine::Material& matFill();
    const engine::Material& matFillOutline();
    const engine::ShaderPtr& ShaderFill() const { return _shaderFill; }
    const engine::ShaderPtr& ShaderFillOutline() const { return _shaderFillOutline; }

    // --- skeleton ---
    void SetSkeletonData(engine::SkeletonDataPtr data, bool isInitialize);
    // A skin the skeleton lacks is logged and nothing changes.
    void SetSkin(std::string_view skinName);
    void _SetSkin(const engine::SkinData* skin);
    const engine::SkinData* FindSkin(std::string_view skinName);
    // The skin on the skeleton that owns the slot (the whole skeleton).
    void SetSlotSkin(std::string_view slotName, std::string_view skinName);
    // The slot shows the attachment of that name (logged when either is unknown).
    void ChangeAttatchment(std::string_view attatchName, std::string_view spriteName);
    engine::Skeleton::Bone* GetBone(std::string_view boneName) const;
    // The bone's world position; a missing bone is logged and gives (0, 0, 0).
    glm::vec3 GetBoneWorldPosition(std::string_view boneName) const;
    void SetFlipX(bool isFlip);
    void Flip();
    // Shows or hides the skeleton's object.
    void Toggle(bool isOn);
    void SetSortingLayer(const std::string& layerName);
    engine::SkeletonAnimation* GetSkeletonAnimation() const { return _skeletonAnimation.Get(); }
    // The skeleton draws itself: its renderer is the same component.
    engine::SkeletonAnimation* GetSkeletonRenderer() const { return _skeletonAnimation.Get(); }
    engine::Skeleton* _skeleton() const;
    engine::SkeletonDataPtr _skeletonDataAsset() const;

    // --- notifications, listened to from Init ---
    void OnAnimComplete(engine::TrackEntry& entry);
    void HandleEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
    void OnEndAnimation(engine::TrackEntry& entry);

    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::AnimationState* State() const;
    void Listen(bool on);
    void CheckCacheData();
    engine::Routine SequenceCo(std::vector<std::string> anims, float term);

    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
    Action _endAnimation;
    Action _completeAction;
    EventAction _eventAction;
    engine::Ref<engine::Object> _rendererTransform;
    engine::Tween _fadeTween;
    engine::Tween _colorTween;
    // Name caches, valid for the data they were filled from (a name the data lacks is kept as none).
    std::map<std::string, const engine::AnimationData*, std::less<>> _cAnimations;
    std::map<std::string, const engine::SkinData*, std::less<>> _cSkins;
    engine::SkeletonDataPtr _cachedData;
    bool _listening = false;  // the completion and event handlers are on the state
    engine::ShaderPtr _shaderFill;
    engine::ShaderPtr _shaderFillOutline;
    std::optional<engine::Material> _matFill;
    std::optional<engine::Material> _matFillOutline;
    engine::Routine seqCo;
};
