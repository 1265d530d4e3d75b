// UIObject: the base of every screen and popup. Its canvas drives it: hands it its name, canvas and
// options, calls OnOpen, the open animation and OnOpenComplete in a fixed order, and on closing lets
// it finish (hooks, its pooled parameter, linked and hidden screens) before pooling or destroying it.
// The base also keeps the per-type pools of the popups' open parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/ObjectPoolN.h"
#include "app/SortingLayerCanvas.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/ScreenEvent.h"
#include "ui/UIID.h"
#include "ui/UIOpt.h"
#include "ui/UIParam.h"

namespace engine {
class RectTransform;
}

class UICanvas;

class UIObject : public SortingLayerCanvas {
public:
    // A pooled open parameter (ui/UIParam.h).
    using IParam = UIPooledParam;

    // The canvas the screen is open on; empty once it has closed.
    engine::Ref<UICanvas> uiCanvas;
    // The options of the current opening.
    UIOpt uiOpt = UIOpt::None;
    // The row's resource: names the instance, its pool set and its list of open instances.
    std::string uiName;
    bool pooling = false;
    // The blind opened for the screen by OpenBlind, when any.
    engine::Ref<UIObject> uiBlind;
    // Sound ids played on opening and closing; empty plays nothing.
    std::string popOpenSound = "10040";
    std::string popCloseSound;
    // Found when the screen object is created; empty without a rectangle transform.
    engine::Ref<engine::RectTransform> rt;
    // The current opening's parameter when it is a pooled one.
    std::shared_ptr<IParam> param;

    ScreenEvent onOpen;
    ScreenEvent onClose;
    // Run once at the end of the current closing (after the linked screens closed).
    ScreenEvent onCloseOnce;

    bool closingInProgress = false;
    bool isClosed = false;
    bool isHidden = false;

    bool hasLink() const { return !linked.empty(); }
    const std::vector<engine::Ref<UIObject>>& Linked() const { return linked; }
    const std::vector<engine::Ref<UIObject>>& Hidden() const { return hidden; }
    // Goes up at every opening, so a handler recorded during one opening can tell a later one.
    uint64_t OpenSerial() const { return openSerial; }

    // --- set by the canvas ---
    void __InitInstance(const std::string& name, bool isPooling);
    // Canvas and options; clears the closing flags and the links.
    void __InitUI(UICanvas* canvas, UIOpt opt);
    // The close steps; only the canvas calls it, once it found the screen open.
    void __FinishUI();

    // --- hooks ---
    void OnCreate() override;
    virtual void OnAwake() {}
    virtual void OnHide() { isHidden = true; }
    virtual void OnUnhide() { isHidden = false; }
    // Overrides call the base first. Runs before the screen is listed as open and before its
    // sorting layer is set.
    virtual void OnOpen(const UIParamPtr& openParam);
    virtual void OnClose();
    // Runs once the screen is listed as open and has its layer.
    virtual void OnOpenComplete() {}
    // From scale 0.5 to the current scale in 0.2 s, unaffected by the time scale.
    virtual void PlayOpenAni();
    // Asks the canvas to close the screen unless it is closed or closing.
    virtual void Close();
    // Closes after `delay` seconds of game time (one frame when about 0), if still open then.
    virtual void CloseDelay(float delay);
    // A blind behind the screen, shaped by its options.
    virtual void OpenBlind();

    // Adds a run-once close callback, then closes. On a screen that is not open (or whose close
    // callbacks already ran) the callback is dropped with a warning, so it cannot fire at the
    // close of a later opening. A screen class that overrides Close() adds `using UIObject::Close;`
    // to keep this one.
    void Close(ScreenEvent::Listener onCloseCB);

    bool IsOpened() const;
    // Tells the other screen OnHide, deactivates it and remembers it.
    void AddHidden(UIObject* uio);
    // Shows again the remembered screens that are still open on this canvas.
    void ReleaseHidden();
    // Screens that close together with this one.
    void AddLink(UIObject* uio);
    void SetAlwaysOnTop(bool isOn, int32_t order);

    // --- open parameters ---
    // A parameter of type T from its pool. The first request of a type makes its pool, which then
    // holds PoolAmount() - 1 spare objects.
    template <class T>
    static std::shared_ptr<T> NewParam();
    // Clears the parameter and puts it back in its type's pool.
    static void DelParam(const std::shared_ptr<IParam>& p);
    // The pool of a type, or null before its first NewParam.
    template <class T>
    static ObjectPoolN<IParam>* ParamPoolOf();

    // Opens a screen with its parameter on a canvas (UIGame when none is given) and returns it as
    // T; null when nothing opened or it is no T.
    template <class T>
    static T* OpenWith(UIID id, const UIParamPtr& openParam, UICanvas* canvas = nullptr);
    // As OpenWith, on the canvas of a component (its screen's canvas, or the canvas above it).
    template <class T>
    static T* OpenWithOn(UIID id, const UIParamPtr& openParam, engine::Component* on);

protected:
    std::vector<engine::Ref<UIObject>> linked;
    std::vector<engine::Ref<UIObject>> hidden;

private:
    engine::Routine CloseDelayCR(float delay);
    static UIObject* OpenOn(UIID id, const UIParamPtr& openParam, UICanvas* canvas);
    static UICanvas* CanvasOf(engine::Component* on);
    static std::unordered_map<std::type_index, std::unique_ptr<ObjectPoolN<IParam>>>& paramPool();

    uint64_t openSerial = 0;
};

template <class T>
std::shared_ptr<T> UIObject::NewParam() {
    static_assert(std::is_base_of_v<IParam, T>, "an open parameter type derives from UIObject::IParam");
    auto& pools = paramPool();
    auto found = pools.find(std::type_index(typeid(T)));
    if (found != pools.end()) return found->second->template Get<T>();
    auto made = std::make_shared<T>();
    const int32_t amount = made->PoolAmount();
    pools.emplace(std::type_index(typeid(T)), std::make_unique<ObjectPoolN<IParam>>(
                                                  ObjectPoolN<IParam>::Type::Of<T>(), amount, amount - 1));
    return made;
}

template <class T>
ObjectPoolN<UIObject::IParam>* UIObject::ParamPoolOf() {
    auto& pools = paramPool();
    auto found = pools.find(std::type_index(typeid(T)));
    return found != pools.end() ? found->second.get() : nullptr;
}

template <class T>
T* UIObject::OpenWith(UIID id, const UIParamPtr& openParam, UICanvas* canvas) {
    return dynamic_cast<T*>(OpenOn(id, openParam, canvas));
}

template <class T>
T* UIObject::OpenWithOn(UIID id, const UIParamPtr& openParam, engine::Component* on) {
    return dynamic_cast<T*>(OpenOn(id, openParam, CanvasOf(on)));
}
