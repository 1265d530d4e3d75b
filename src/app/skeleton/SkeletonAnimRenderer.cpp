// The world skeleton wrapper: play by name, notifications, tint and fade tweens, skins and bones.
#include "app/skeleton/SkeletonAnimRenderer.h"

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/RendererTweens.h"
#include "foundation/LogEx.h"
#include "foundation/YieldCache.h"

namespace {

using CompleteListener = engine::Delegate<void(engine::TrackEntry&)>;
using EventListener = engine::Delegate<void(engine::TrackEntry&, const engine::SkeletonEvent&)>;

}  // namespace

// The shaders are looked up before the skeleton, so they are set even when the search below finds
// nothing. The handlers are not attached here; that is Init's part.
void SkeletonAnimRenderer::OnCreate() {
    _shaderFill = engine::Shader::Find(engine::Shader::kFill);
    _shaderFillOutline = engine::Shader::Find(engine::Shader::kFillOutline);
    engine::SkeletonAnimation* skeleton = GetComponentInChildren<engine::SkeletonAnimation>(true);
    _skeletonAnimation = skeleton;
    if (skeleton == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer has no skeleton");
        return;
    }
    skeleton->SetClearStateOnDisable(true);
    _rendererTransform = skeleton->Owner();
}

void SkeletonAnimRenderer::OnDestroy() {
    Listen(false);
}

engine::AnimationState* SkeletonAnimRenderer::State() const {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton != nullptr ? skeleton->GetState() : nullptr;
}

engine::Skeleton* SkeletonAnimRenderer::_skeleton() const {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton != nullptr ? skeleton->GetSkeleton() : nullptr;
}

engine::SkeletonDataPtr SkeletonAnimRenderer::_skeletonDataAsset() const {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton != nullptr ? skeleton->SkeletonDataAsset() : nullptr;
}

// Attaches or detaches both handlers and can be repeated: on adds just the handler the state
// lacks, so one completion does not run the action twice. Without a state, off is silent and on is
// an error.
void SkeletonAnimRenderer::Listen(bool on) {
    engine::AnimationState* state = State();
    if (state == nullptr) {
        if (on)
            LogEx::logE(Owner(), "SkeletonAnimRenderer: the skeleton has no animation state to listen to");
        _listening = false;
        return;
    }
    const CompleteListener complete(this, &SkeletonAnimRenderer::OnAnimComplete);
    const EventListener event(this, &SkeletonAnimRenderer::HandleEvent);
    // Checked on the state itself: its handlers are carried over when the data changes.
    if (on) {
        if (!state->onComplete.Contains(complete)) state->onComplete.Add(complete);
        if (!state->onEvent.Contains(event)) state->onEvent.Add(event);
    } else {
        // Repeated until Remove finds nothing, so a handler held more than once is gone too.
        while (state->onComplete.Remove(complete)) {
        }
        while (state->onEvent.Remove(event)) {
        }
    }
    _listening = on;
}

// PlayAnimation stores its completion action but attaches nothing, so completions are not reported
// until this call has been made.
void SkeletonAnimRenderer::Init(EventAction eventAct) {
    _eventAction = std::move(eventAct);
    Listen(true);
}

// The actions are dropped before the tweens are completed, and the handlers come off last, so
// handlers that a tween's completion action attaches through Init are removed too.
void SkeletonAnimRenderer::Fin() {
    if (seqCo) StopRoutine(seqCo);
    seqCo = engine::Routine();
    _completeAction = nullptr;
    _eventAction = nullptr;
    KillTweens();
    Listen(false);
}

void SkeletonAnimRenderer::Activate() {
    SetAlpha(1.0f);
    _SetColor(engine::Color::White(), 0.0f);
}

void SkeletonAnimRenderer::KillTweens() {
    KillColorTween();
    KillFadeTween();
}

void SkeletonAnimRenderer::KillColorTween() {
    // Forgotten before the kill: its completion may start a new colour tween.
    engine::Tween tween = std::exchange(_colorTween, engine::Tween());
    if (tween.IsActive()) tween.Kill(true);
}

// Same order as KillColorTween: the handle is emptied first, so a fade started by the completion
// action keeps its own handle in _fadeTween.
void SkeletonAnimRenderer::KillFadeTween() {
    engine::Tween tween = std::exchange(_fadeTween, engine::Tween());
    if (tween.IsActive()) tween.Kill(true);
}

void SkeletonAnimRenderer::ClearCahced() {
    _cAnimations.clear();
    _cSkins.clear();
    _cachedData = nullptr;
}

void SkeletonAnimRenderer::CheckCacheData() {
    // The caches point into the data they were filled from: new data must never meet old entries.
    engine::SkeletonDataPtr data = _skeletonDataAsset();
    if (data != _cachedData) {
        _cAnimations.clear();
        _cSkins.clear();
        _cachedData = std::move(data);
    }
}

// A name that is not found is cached as null, so it is searched for once per data. Nulls stored
// while there was no data go when data arrives, since CheckCacheData sees the change.
const engine::AnimationData* SkeletonAnimRenderer::FindAnimation(std::string_view aniName) {
    CheckCacheData();
    auto found = _cAnimations.find(aniName);
    if (found != _cAnimations.end()) return found->second;
    const engine::AnimationData* animation = _cachedData ? _cachedData->FindAnimation(aniName) : nullptr;
    _cAnimations.emplace(std::string(aniName), animation);
    return animation;
}

const engine::SkinData* SkeletonAnimRenderer::FindSkin(std::string_view skinName) {
    CheckCacheData();
    auto found = _cSkins.find(skinName);
    if (found != _cSkins.end()) return found->second;
    const engine::SkinData* skin = _cachedData ? _cachedData->FindSkin(skinName) : nullptr;
    _cSkins.emplace(std::string(skinName), skin);
    return skin;
}

// An unknown name changes nothing: the current animation, its speed and its completion action all
// stay.
void SkeletonAnimRenderer::PlayAnimation(std::string_view aniName, bool isLoop, Action completeAction,
                                         float timeScale) {
    const engine::AnimationData* animation = FindAnimation(aniName);
    if (animation == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer: no animation {0}", aniName);
        return;
    }
    _PlayAnimation(animation, isLoop, std::move(completeAction), timeScale);
}

void SkeletonAnimRenderer::_PlayAnimation(const engine::AnimationData* animation, bool isLoop,
                                          Action completeAction, float timeScale) {
    engine::AnimationState* state = State();
    if (animation == nullptr || state == nullptr) return;
    // Replaced even when the new action is empty, so the old one cannot answer for the new
    // animation. It stays stored after it has run, so a looping animation runs it at the end of
    // each pass.
    _completeAction = std::move(completeAction);
    state->SetAnimation(0, animation->name, isLoop);
    // The speed belongs to the state, not to this animation: it also holds for what is queued or
    // played later, until it is set again.
    state->SetTimeScale(timeScale);
}

// Fits the animation into duration seconds through its speed: a 2 s animation asked to last 0.5 s
// gets 2 / 0.5 = 4, and asked to last 4 s gets 0.5. PlayAnimation goes first because it logs an
// unknown name, stores the action and sets speed 1.
void SkeletonAnimRenderer::PlayAnimationIntime(std::string_view anim, float duration, Action completeAction) {
    PlayAnimation(anim, false, std::move(completeAction), 1.0f);
    engine::AnimationState* state = State();
    const engine::AnimationData* animation = FindAnimation(anim);
    if (state == nullptr || animation == nullptr) return;
    state->SetAnimation(0, animation->name, false);
    // Zero would divide by zero below and a negative value would give a negative speed, so the
    // speed 1 set by PlayAnimation stays.
    if (duration <= 0) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer: {0} cannot last {1} s; it plays at its own speed", anim,
                    duration);
        return;
    }
    state->SetTimeScale(animation->duration / duration);
}

void SkeletonAnimRenderer::ChangeAnimationSpeed(float speed) {
    if (engine::AnimationState* state = State()) state->SetTimeScale(speed);
}

float SkeletonAnimRenderer::GetAnimDuration(std::string_view anim) {
    const engine::AnimationData* animation = FindAnimation(anim);
    if (animation == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer: no animation {0}", anim);
        return 0.0f;
    }
    return animation->duration;
}

engine::TrackEntry* SkeletonAnimRenderer::GetCurrentTrack() const {
    engine::AnimationState* state = State();
    return state != nullptr ? state->GetCurrent(0) : nullptr;
}

// The running sequence is stopped first, so two do not compete for track 0, and an empty list
// serves as a stop. A sequence repeats by itself and PlayAnimation does not end it; this method or
// Fin does.
void SkeletonAnimRenderer::PlayAnimationSequence(std::vector<std::string> anims, float term) {
    if (seqCo) StopRoutine(seqCo);
    seqCo = engine::Routine();
    if (anims.empty()) return;
    seqCo = StartRoutine(SequenceCo(std::move(anims), term));
}

engine::Routine SkeletonAnimRenderer::SequenceCo(std::vector<std::string> anims, float term) {
    while (true) {
        // Fetched again each round, as the skeleton may have been lost or given other data during
        // the wait.
        engine::AnimationState* state = State();
        if (state == nullptr) co_return;
        // One round lasts the term plus all the animations: 1 s and 0.5 s with a term of 0.2 s
        // wait 1.7 s before the first plays again.
        float total = term;
        for (size_t i = 0; i < anims.size(); ++i) {
            // The first animation takes over the track and the others queue behind it; setting
            // each one would leave just the last to be seen.
            if (i == 0) {
                state->SetAnimation(0, anims[i], false);
            } else {
                state->AddAnimation(0, anims[i], false, 0);
            }
            total += GetAnimDuration(anims[i]);
        }
        if (total <= 0) co_return;  // nothing to wait for: it would spin in one frame
        co_await YieldCache::WaitForSeconds(total);
    }
}

void SkeletonAnimRenderer::SetAlpha(float alpha) {
    if (engine::Skeleton* skeleton = _skeleton()) skeleton->color.a = alpha;
}

void SkeletonAnimRenderer::SetColor(engine::Color col) {
    if (engine::Skeleton* skeleton = _skeleton()) skeleton->color = col;
}

// Writes the fill, not the tint of SetColor: alpha goes to fillPhase and leaves the skeleton's
// opacity as it is.
void SkeletonAnimRenderer::_SetColor(engine::Color col, float alpha) {
    if (engine::Skeleton* skeleton = _skeleton()) {
        skeleton->fillColor = col;
        skeleton->fillPhase = alpha;
    }
}

// The old tween is completed first, so its action runs before the new tween exists. Without a
// skeleton the result is an empty tween and onComplete is not run.
engine::Tween SkeletonAnimRenderer::DOColor(engine::Color col, float duration, Action onComplete) {
    KillColorTween();
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (skeleton == nullptr) return {};
    engine::Tween tween = engine::RendererTweens::ColorTo(*skeleton, col, duration);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    _colorTween = tween;
    return tween;
}

// Held apart from the colour tween, so starting a fade leaves a running DOColor alone. With a
// delay of 0.5 s and a duration of 1 s it ends 1.5 s from now.
engine::Tween SkeletonAnimRenderer::Fade(float endValue, float duration, Action onComplete, float delay) {
    KillFadeTween();
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (skeleton == nullptr) return {};
    engine::Tween tween = engine::RendererTweens::Alpha(*skeleton, endValue, duration);
    tween.SetDelay(delay);
    if (onComplete) tween.OnComplete(std::move(onComplete));
    _fadeTween = tween;
    return tween;
}

void SkeletonAnimRenderer::SetOutlineFill(bool isOn, engine::Color outlineColor, float width,
                                          engine::Color fillColor, float fillAmount) {
    if (isOn) {
        _ChangeShader(_shaderFillOutline);
        _SetOutline(outlineColor, width, fillColor, fillAmount);
    } else {
        _ChangeShader(_shaderFill);
        _SetColor(engine::Color::White(), 0.0f);
    }
}

void SkeletonAnimRenderer::_ChangeShader(const engine::ShaderPtr& shader) {
    engine::Material* material = mat();
    if (material != nullptr && material->shader != shader) material->shader = shader;
}

void SkeletonAnimRenderer::_SetOutline(engine::Color outlineCol, float width, engine::Color fillColor,
                                       float fillAmount) {
    if (engine::Skeleton* skeleton = _skeleton()) {
        skeleton->outlineColor = outlineCol;
        skeleton->outlineWidth = width;
    }
    _SetColor(fillColor, fillAmount);
}

engine::Material* SkeletonAnimRenderer::mat() const {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    return skeleton != nullptr ? &skeleton->SharedMaterial() : nullptr;
}

void SkeletonAnimRenderer::_ChangeMaterial(const engine::Material& newMat) {
    engine::Material* material = mat();
    if (material == nullptr) return;
    // Shader and name decide whether it is the same material: one that differs just in colour
    // counts as equal and is not copied.
    if (material->shader == newMat.shader && material->name == newMat.name) return;
    *material = newMat;
}

// Made at the first call with the shader found in OnCreate and then kept, so a call before
// OnCreate would fix it to an empty shader.
const engine::Material& SkeletonAnimRenderer::matFill() {
    if (!_matFill) _matFill = engine::Material{"Fill", engine::Color::White(), _shaderFill};
    return *_matFill;
}

const engine::Material& SkeletonAnimRenderer::matFillOutline() {
    if (!_matFillOutline)
        _matFillOutline = engine::Material{"FillOutline", engine::Color::White(), _shaderFillOutline};
    return *_matFillOutline;
}

void SkeletonAnimRenderer::SetSkeletonData(engine::SkeletonDataPtr data, bool isInitialize) {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (skeleton == nullptr) return;
    // Without initialising, a skeleton that had no pose yet still gets one from the new data.
    const bool initialize = isInitialize || !skeleton->IsValid();
    // The name caches need no clearing here: CheckCacheData notices the new data at the next
    // lookup.
    skeleton->SetSkeletonData(std::move(data), initialize);
}

void SkeletonAnimRenderer::SetSkin(std::string_view skinName) {
    const engine::SkinData* skin = FindSkin(skinName);
    if (skin == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer: no skin {0}", skinName);
        return;
    }
    _SetSkin(skin);
}

void SkeletonAnimRenderer::_SetSkin(const engine::SkinData* skin) {
    engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get();
    if (skeleton == nullptr || skin == nullptr) return;
    // The pose is applied at once, so the new skin shows this frame.
    skeleton->SetSkin(skin->name);
}

void SkeletonAnimRenderer::SetSlotSkin(std::string_view slotName, std::string_view skinName) {
    engine::Skeleton* skeleton = _skeleton();
    if (skeleton == nullptr || skeleton->FindSlot(slotName) == nullptr) {
        LogEx::logE(Owner(), "SkeletonAnimRenderer: no slot {0}", slotName);
        return;
    }
    SetSkin(skinName);
}

void SkeletonAnimRenderer::ChangeAttatchment(std::string_view attatchName, std::string_view spriteName) {
    engine::Skeleton* skeleton = _skeleton();
    if (skeleton == nullptr || !skeleton->SetAttachment(attatchName, spriteName))
        LogEx::logE(Owner(), "SkeletonAnimRenderer: slot {0} cannot show {1}", attatchName, spriteName);
}

engine::Skeleton::Bone* SkeletonAnimRenderer::GetBone(std::string_view boneName) const {
    engine::Skeleton* skeleton = _skeleton();
    return skeleton != nullptr ? skeleton->FindBone(boneName) : nullptr;
}

// The bone's position is flat and relative to the skeleton's object, so z becomes 0 and the
// object's transform does the rest. With the object at (10, 5, 0), unturned and unscaled, a bone
// at (1, 2) gives (11, 7, 0). A failure gives the origin, which can also be a real position;
// GetBone tells them apart.
glm::vec3 SkeletonAnimRenderer::GetBoneWorldPosition(std::string_view boneName) const {
    const engine::Skeleton::Bone* bone = GetBone(boneName);
    engine::Object* renderer = _rendererTransform.Get();
    if (bone == nullptr || renderer == nullptr) {
        LogEx::E(Log::to, "해당하는 뼈가 없습니다 {0}", boneName);
        return glm::vec3(0.0f);
    }
    return renderer->Tf().TransformPoint(glm::vec3(bone->WorldPosition(), 0.0f));
}

void SkeletonAnimRenderer::SetFlipX(bool isFlip) {
    if (engine::Skeleton* skeleton = _skeleton()) skeleton->flipX = isFlip;
}

void SkeletonAnimRenderer::Flip() {
    if (engine::Skeleton* skeleton = _skeleton()) skeleton->flipX = !skeleton->flipX;
}

// Switches the skeleton's object, which may be a child of this one. OnCreate has the state cleared
// on disable, so an animation has to be played again after switching back on.
void SkeletonAnimRenderer::Toggle(bool isOn) {
    if (engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get()) skeleton->Owner()->SetActive(isOn);
}

void SkeletonAnimRenderer::SetSortingLayer(const std::string& layerName) {
    if (engine::SkeletonAnimation* skeleton = _skeletonAnimation.Get())
        skeleton->SetSortingLayerName(layerName);
}

// Called for each completion on the state, so the stored action also runs for queued or sequenced
// animations that end after the one it was given with.
void SkeletonAnimRenderer::OnAnimComplete(engine::TrackEntry& /*entry*/) {
    if (_completeAction) {
        // A copy: the action may play another animation, which replaces it.
        Action action = _completeAction;
        action();
    }
}

void SkeletonAnimRenderer::HandleEvent(engine::TrackEntry& /*entry*/, const engine::SkeletonEvent& e) {
    if (_eventAction) {
        // Copied as in OnAnimComplete: the action may call Init or Fin, which replace _eventAction
        // while it runs.
        EventAction action = _eventAction;
        action(e.name);
    }
}

void SkeletonAnimRenderer::OnEndAnimation(engine::TrackEntry& /*entry*/) {
    if (_endAnimation) _endAnimation();
}
