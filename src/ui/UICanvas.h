// UICanvas: a named canvas that hosts screens. It keeps a registry of the live canvases by name,
// builds screens from their templates (or takes a pooled one), lists the open screens with the top
// one last, lifts each newly opened screen one sorting layer above the one below, keeps some
// screens in front, and closes screens singly, by id or all at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/GameScene.h"
#include "app/SortingLayerCanvas.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/UIID.h"
#include "ui/UIOpt.h"
#include "ui/UIParam.h"

namespace engine {
class Camera;
class CanvasGroup;
struct Material;
class RectTransform;
}  // namespace engine

class UIObject;
struct UIInfo;

class UICanvas : public SortingLayerCanvas {
public:
    using ScreenList = std::vector<engine::Ref<UIObject>>;
    using UIEvent = engine::Event<UIObject*>;

    // Set on the canvas object before it is created: the canvas is kept across scene loads.
    bool dontDestroyOnLoad = false;
    // Found (or added) when the canvas is created; its interactable flag is the canvas's input switch.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rt;
    // The camera of the canvas component, or null.
    engine::Camera* worldCamera() const;

    // Raised for every screen; the *View events only for screens with HideBack.
    UIEvent onOpenUI, onOpenedUI, onCloseUI, onClosedUI;
    UIEvent onOpenView, onOpenedView, onCloseView, onClosedView;

    int32_t openedCount() const { return _openedCount; }
    int32_t openedViewCount() const { return _openedViewCount; }

    // --- registry (by canvas object name) ---
    static UICanvas* Get(std::string_view canvasName);
    // The live canvases in registration order.
    static std::vector<UICanvas*> All();
    // CloseAll(exceptConst) on every registered canvas, in registration order.
    static void CloseAllCanvases(bool exceptConst);
    static void SetInteractable(std::string_view canvasName, bool isOn);
    // False when no canvas has that name.
    static bool GetInteractable(std::string_view canvasName);
    // Every registered canvas whose name is not in `except`.
    static void SetInteractable(bool isOn, const std::vector<std::string>& except);
    // The grey material that disabled images draw with, loaded on first use from
    // "UI/Materials/GrayscaledSprite" and kept for the run; null (logged once) without it.
    static std::shared_ptr<const engine::Material> matGrayScaledSprite();
    static constexpr const char* GrayScaledSpritePath = "UI/Materials/GrayscaledSprite";
    // The nearest screen at or above an object, or null.
    static UIObject* FindParent(const engine::Object* object);
    // The nearest canvas at or above an object, or null.
    static UICanvas* FindCanvas(const engine::Object* object);
    // A screen's own canvas, else the canvas above the component's object.
    static UICanvas* FindCanvas(const engine::Component* component);
    // The screen point (pixels, y up) on the rectangle's plane, in world space, through the
    // world-space UI camera (an overlay canvas's screen point when there is none).
    static glm::vec3 ScreenToUIWorldPos(const engine::RectTransform& rect, glm::vec2 screenPos);

    // --- opening ---
    UIObject* Open(UIID uiId, const UIParamPtr& param = nullptr);
    // Null, opening nothing, when an instance of the id's resource is open on this canvas.
    UIObject* OpenOnce(UIID uiId, const UIParamPtr& param = nullptr);
    // Opens after `interval` seconds of game time (one frame when about 0), then calls onOpen.
    void OpenInterval(UIID uiId, const UIParamPtr& param, float interval,
                      std::function<void(UIObject*)> onOpen = nullptr);
    // Opens a row: an instance, the open steps, and the front order when the row has one. A missing
    // row or template gives null and a log line.
    UIObject* OpenManual(const UIParamPtr& param, const UIInfo* info);
    // A pooled instance of the resource, or a new one from its template (active, named after the
    // resource); null when the template is missing or carries no screen.
    UIObject* OpenInstance(const std::string& uiName, bool pooling);
    // The fixed steps of one opening (hooks, layer, registration).
    UIObject* OpenObject(UIObject* uio, const UIParamPtr& param, UIOpt opt);
    // Puts an inactive instance of the resource into its pool: the given object itself (which then
    // also serves as the resource's template), or a new one from the template.
    void PreloadToPool(const std::string& uiName, engine::Object* templateObject = nullptr);

    // --- closing ---
    // Closes an open screen; a pooled one is deactivated into its pool, another is destroyed.
    void Close(UIObject* uio);
    // Closes the open instances of the id's resource, newest first.
    void CloseAll(UIID uiId);
    // Closes the open screens from the top down, keeping Const ones when exceptConst.
    void CloseAll(bool exceptConst);

    // --- stack queries ---
    bool IsOpened(const UIObject* uio) const;
    bool IsOpened(std::string_view uiName) const;
    bool IsOpened(UIID uiId) const;
    // The top screen, or null.
    UIObject* GetLastOpened() const;
    // The newest open instance of a resource, or null.
    UIObject* GetLastOpened(std::string_view uiName) const;
    UIObject* GetLastOpened(UIID uiId) const;
    UIObject* GetOpenedLast(UIID uiId) const { return GetLastOpened(uiId); }
    // The open instances of a resource in opening order; null when none was ever opened.
    const ScreenList* GetOpenedList(std::string_view uiName) const;
    const ScreenList* GetOpenedList(UIID uiId) const;
    const ScreenList* GetOpenedInstances(std::string_view uiName) const { return GetOpenedList(uiName); }
    // Every open screen, the top one last.
    const ScreenList& Opened() const { return _opened; }
    bool IsInPool(std::string_view uiName, const engine::Object* sceneObject) const;
    bool HasPool(std::string_view uiName) const;

    // --- front order ---
    // Makes the object its parent's last child, then puts the always-on-top objects after it.
    void BringToFront(UIObject* uio);
    void BringToFront(engine::Object* sceneObject);
    // On: kept in front with this order (an object already kept keeps its first order). Of two
    // kept objects the one with the smaller order ends last; equal orders keep the order they
    // were added in.
    void SetAlwaysOnTop(UIObject* uio, bool isOn, int32_t order);
    void SetAlwaysOnTop(engine::Object* sceneObject, bool isOn, int32_t order);

    // The object at a child path below the canvas, or null.
    engine::Object* FindUI(std::string_view name) const;
    template <class T>
    T* FindUI(std::string_view name) const {
        engine::Object* found = FindUI(name);
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    // --- screen and world points through this canvas ---
    // Screen points are pixels with y up; the canvas's own points are those divided by its scale
    // factor. An overlay canvas has no camera: its viewport is the whole screen.

    // The world point through camWorld to its viewport, onto the screen of the canvas camera, in
    // canvas units (all three coordinates divided by the scale factor).
    glm::vec3 WorldToScreenPos(const engine::Camera& camWorld, glm::vec3 worldPos) const;
    // The screen point as a viewport point of the canvas camera (camWorld is not used).
    glm::vec3 ScreenToViewport(const engine::Camera& camWorld, glm::vec3 screenPos) const;
    // That viewport point at depth z through camWorld to a world point.
    glm::vec3 ScreenToWorldPos(const engine::Camera& camWorld, glm::vec3 screenPos, float z) const;
    // The rectangle's four corners (bottom-left, top-left, top-right, bottom-right) on the screen
    // of the canvas camera, in canvas units.
    void CalcPosOnScreen(const engine::RectTransform& rect, glm::vec3 (&corners)[4]) const;
    // Screen pixels per canvas unit; 1 without a canvas component.
    float ScaleFactor() const;

    // --- hooks ---
    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnAwake();
    // The scene manager's three callbacks (previous and current scene each time).
    virtual void OnSceneChange(GameScene /*prev*/, GameScene /*next*/) {}
    virtual void OnSceneLoaded(GameScene /*prev*/, GameScene /*loaded*/) {}
    virtual void OnSceneUnloaded(GameScene /*unloaded*/, GameScene /*next*/) {}

private:
    struct Pooled {
        std::string uiName;
        std::vector<engine::Ref<engine::Object>> objects;
    };
    struct Instances {
        std::string uiName;
        ScreenList screens;
    };
    struct OnTop {
        engine::Ref<engine::Object> object;
        int32_t order;
    };
    struct TemplateEntry {
        std::string uiName;
        engine::Ref<engine::Object> object;
    };
    using Registry = std::vector<std::pair<std::string, engine::Ref<UICanvas>>>;
    static Registry& canvasMap();

    bool CloseObject(UIObject* uio);
    void ReorderAlwaysOnTop();
    engine::Object* TemplateOf(const std::string& uiName, bool cache);
    Pooled* PoolOf(std::string_view uiName);
    const Pooled* PoolOf(std::string_view uiName) const;
    Instances* InstancesOf(std::string_view uiName);
    const Instances* InstancesOf(std::string_view uiName) const;
    // Forgets screens whose objects were destroyed behind the canvas's back.
    void DropDestroyed();
    void SubscribeSceneHooks();
    void UnsubscribeSceneHooks();
    engine::Routine OpenIntervalCR(UIID uiId, UIParamPtr param, float interval,
                                   std::function<void(UIObject*)> onOpen);

    std::vector<TemplateEntry> _templates;
    std::vector<Pooled> _pool;
    ScreenList _opened;
    std::vector<Instances> _openedInstances;
    std::vector<OnTop> _alwaysOnTop;
    int32_t _openedCount = 0;
    int32_t _openedViewCount = 0;
    bool _registered = false;
};
