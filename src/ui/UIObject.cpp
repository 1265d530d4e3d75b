// The screen base: its open and close steps, links, hidden screens and the open-parameter pools.
#include "ui/UIObject.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "app/sound/SoundMan.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"
#include "ui/IUIPart.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"
#include "ui/loading/Blind.h"

namespace {

// The open animation: from half size, 0.2 s, overshooting twice as far as the standard back ease.
constexpr float kOpenAniStartScale = 0.5f;
constexpr float kOpenAniSeconds = 0.2f;
constexpr float kOpenAniOvershoot = 2.0f;

// Played once on the shared effect source; nothing before the sound manager exists.
void PlayScreenSound(const std::string& soundId) {
    if (soundId.empty() || !SoundMan::HasInstance()) return;
    SoundMan::In()->PlaySfx(soundId, 0, false);
}

bool Contains(const std::vector<engine::Ref<UIObject>>& list, const UIObject* uio) {
    return std::any_of(list.begin(), list.end(), [uio](const auto& each) { return each.Get() == uio; });
}

}  // namespace

// Holds one pool per concrete parameter class; DelParam finds the pool by the object's runtime
// type.
std::unordered_map<std::type_index, std::unique_ptr<ObjectPoolN<UIObject::IParam>>>& UIObject::paramPool() {
    struct Slot {
        std::unordered_map<std::type_index, std::unique_ptr<ObjectPoolN<IParam>>> value;
    };
    return RunState<Slot>().value;
}

void UIObject::__InitInstance(const std::string& name, bool isPooling) {
    uiName = name;
    pooling = isPooling;
}

// Undoes what the previous closing left on a reused instance. Without resetting isClosed, Close
// would return at once and the screen could not close itself. The serial changes with each call,
// so two openings of one object can be told apart.
void UIObject::__InitUI(UICanvas* canvasHost, UIOpt opt) {
    uiCanvas = canvasHost;
    uiOpt = opt;
    closingInProgress = false;
    isClosed = false;
    linked.clear();
    ++openSerial;
}

void UIObject::OnCreate() {
    rt = GetComponent<engine::RectTransform>();
    OnAwake();
}

void UIObject::OnOpen(const UIParamPtr& openParam) {
    onOpen.Invoke();
    // Only an IParam is kept, because __FinishUI hands param back to its pool. The parts below
    // receive the parameter whatever its type.
    if (auto pooled = std::dynamic_pointer_cast<IParam>(openParam)) param = std::move(pooled);
    for (IUIPart* part : GetComponentsInChildren<IUIPart>(false))
        part->OnOpened(openParam);
    PlayScreenSound(popOpenSound);
}

void UIObject::OnClose() {
    for (IUIPart* part : GetComponentsInChildren<IUIPart>(false))
        part->OnClosed();
    onClose.Invoke();
    // A tween still running must not go on changing an object that is about to be pooled or
    // destroyed.
    if (Owner() != nullptr) engine::Tweens::Kill(&Owner()->Tf(), true);
    PlayScreenSound(popCloseSound);
}

void UIObject::PlayOpenAni() {
    if (Owner() == nullptr) return;
    engine::Transform& tf = Owner()->Tf();
    // Finish an earlier animation before reading the scale, which becomes the end value. If a
    // screen of scale 1 were caught at 0.7, the new animation would otherwise run from 0.5 to 0.7
    // and leave it too small.
    engine::Tweens::Complete(&tf, true);
    const glm::vec3 scale = tf.LocalScale();
    engine::TransformTweens::Scale(tf, scale, kOpenAniSeconds)
        .From(glm::vec3(kOpenAniStartScale))
        .SetEase(engine::Ease::OutBack, kOpenAniOvershoot)
        .SetUpdate(true);
}

void UIObject::Close() {
    // The second test stops close hooks and callbacks that call Close again from starting a nested
    // closing.
    if (isClosed || closingInProgress) return;
    if (UICanvas* host = uiCanvas.Get()) host->Close(this);
}

void UIObject::Close(ScreenEvent::Listener onCloseCB) {
    // While a closing is under way the callback joins it, and the Close below returns at once.
    if (closingInProgress || (!isClosed && uiCanvas)) {
        onCloseOnce.Add(std::move(onCloseCB));
    } else {
        LogEx::W(Log::UI, "Close callback dropped: {0} is not open", uiName);
    }
    Close();
}

void UIObject::CloseDelay(float delay) {
    StartRoutine(CloseDelayCR(delay));
}

engine::Routine UIObject::CloseDelayCR(float delay) {
    if (std::fabs(delay) < 1e-6f) {
        co_await engine::wait::NextFrame{};
    } else {
        co_await engine::wait::Seconds(delay);
    }
    // Something else may have closed the screen during the wait.
    if (IsOpened()) Close();
}

void UIObject::OpenBlind() {
    UICanvas* host = uiCanvas.Get();
    if (host == nullptr) {
        LogEx::W(Log::UI, "OpenBlind: {0} is not open", uiName);
        return;
    }
    uiBlind = UI::Blind::Set(this)->Open(host);
}

bool UIObject::IsOpened() const {
    const UICanvas* host = uiCanvas.Get();
    return host != nullptr && host->IsOpened(this);
}

void UIObject::AddHidden(UIObject* uio) {
    if (uio == nullptr || !uio->IsAlive()) return;
    // The hook runs while the object is still active. Hiding a screen twice calls it twice but
    // lists the screen once, so it is unhidden once.
    uio->OnHide();
    uio->Owner()->SetActive(false);
    if (!Contains(hidden, uio)) hidden.emplace_back(uio);
}

void UIObject::ReleaseHidden() {
    // The list is emptied first so that an OnUnhide hook can hide screens again without disturbing
    // this loop.
    const std::vector<engine::Ref<UIObject>> was = std::move(hidden);
    hidden.clear();
    const UICanvas* host = uiCanvas.Get();
    for (const engine::Ref<UIObject>& each : was) {
        UIObject* uio = each.Get();
        // A screen closed while hidden stays inactive; it may already be in its pool.
        if (uio == nullptr || host == nullptr || !host->IsOpened(uio)) continue;
        uio->Owner()->SetActive(true);
        uio->OnUnhide();
    }
}

// Links work one way: closing this screen closes uio, not the reverse.
void UIObject::AddLink(UIObject* uio) {
    if (uio == nullptr || uio == this || Contains(linked, uio)) return;
    linked.emplace_back(uio);
}

void UIObject::SetAlwaysOnTop(bool isOn, int32_t order) {
    if (UICanvas* host = uiCanvas.Get()) host->SetAlwaysOnTop(this, isOn, order);
}

// The order matters. OnClose runs while param is still held, linked screens close before the
// one-time callbacks run, and hidden screens return after them. uiCanvas is cleared last because
// closing links and releasing hidden screens both need it.
void UIObject::__FinishUI() {
    closingInProgress = true;
    OnClose();
    if (param) {
        std::shared_ptr<IParam> done = std::move(param);
        param = nullptr;
        DelParam(done);
    }
    UICanvas* host = uiCanvas.Get();
    // Iterates over a copy, since closing a linked screen can run code that adds links here.
    const std::vector<engine::Ref<UIObject>> links = linked;
    for (const engine::Ref<UIObject>& each : links) {
        UIObject* uio = each.Get();
        if (uio != nullptr && host != nullptr && host->IsOpened(uio)) host->Close(uio);
    }
    linked.clear();
    onCloseOnce.Invoke();
    ReleaseHidden();
    // Close callbacks added after they ran belong to no closing; they must not fire at the next one.
    onCloseOnce.ClearRunTime();
    closingInProgress = false;
    isClosed = true;
    uiCanvas = nullptr;
}

void UIObject::DelParam(const std::shared_ptr<IParam>& p) {
    if (!p) return;
    // typeid on a dereferenced object gives its concrete class, not IParam, which is the key the
    // pools use.
    const IParam& object = *p;
    auto& pools = paramPool();
    auto found = pools.find(std::type_index(typeid(object)));
    if (found == pools.end()) {
        LogEx::E(Log::UI, "DelParam: {0} did not come from NewParam",
                 engine::detail::DottedTypeName(typeid(object)));
        return;
    }
    // Cleared before it is put back, so the next user does not find old values.
    p->Clear();
    found->second->Put(p);
}

UIObject* UIObject::OpenOn(UIID id, const UIParamPtr& openParam, UICanvas* canvasHost) {
    // The fallback is the main canvas, not the one in the table: MsgBox without a canvas opens on
    // "UIGame" here, but on "UIOverlay" through UIIDEx::Open.
    if (canvasHost == nullptr) canvasHost = UIGame::In();
    if (canvasHost == nullptr) {
        LogEx::E(Log::UI, "Open: no canvas for {0}", engine::ToString(id));
        return nullptr;
    }
    return canvasHost->Open(id, openParam);
}

UICanvas* UIObject::CanvasOf(engine::Component* on) {
    return UICanvas::FindCanvas(on);
}
