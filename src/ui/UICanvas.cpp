// Canvases: the registry, opening and closing screens, the open-screen stack and the front order.
#include "ui/UICanvas.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/scene/GameMan.h"
#include "engine/core/Templates.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/RunState.h"
#include "foundation/StringEx.h"
#include "foundation/Tools.h"
#include "ui/UIDef.h"
#include "ui/UIObject.h"
#include "ui/UIWorldCameraPort.h"

namespace {

// Screen templates are registered under this folder followed by the row's resource.
constexpr std::string_view kTemplateFolder = "UI/";

// Compares addresses even for dead references, so a screen destroyed while it closes is still
// taken out of the list.
template <class List>
void EraseRef(List& list, const UIObject* uio) {
    std::erase_if(list, [uio](const engine::Ref<UIObject>& each) { return each.GetEvenIfDead() == uio; });
}

}  // namespace

// --- registry ---

UICanvas::Registry& UICanvas::canvasMap() {
    // A type local to this function gives the registry its own slot in the run state.
    struct Slot {
        Registry value;
    };
    return RunState<Slot>().value;
}

std::shared_ptr<const engine::Material> UICanvas::matGrayScaledSprite() {
    struct Slot {
        bool tried = false;
        std::shared_ptr<const engine::Material> material;
    };
    Slot& slot = RunState<Slot>();
    // The flag is kept apart from the material so that a failed load, which leaves the material
    // null, is not tried again on every call.
    if (!slot.tried) {
        slot.tried = true;
        slot.material = engine::MaterialAsset::Load(GrayScaledSpritePath);
    }
    return slot.material;
}

UICanvas* UICanvas::Get(std::string_view canvasName) {
    for (const auto& [name, canvas] : canvasMap()) {
        // An entry whose canvas has been destroyed gives null, the same answer as an unknown name.
        if (name == canvasName) return canvas.Get();
    }
    return nullptr;
}

std::vector<UICanvas*> UICanvas::All() {
    std::vector<UICanvas*> out;
    for (const auto& entry : canvasMap()) {
        if (UICanvas* canvas = entry.second.Get()) out.push_back(canvas);
    }
    return out;
}

void UICanvas::CloseAllCanvases(bool exceptConst) {
    // A copy: a screen's close hook may create or destroy canvases.
    for (UICanvas* canvas : All()) {
        // A canvas created by a close hook during this loop is not in the copied list and keeps
        // its screens.
        if (canvas->IsAlive()) canvas->CloseAll(exceptConst);
    }
}

void UICanvas::SetInteractable(std::string_view canvasName, bool isOn) {
    UICanvas* canvas = Get(canvasName);
    if (canvas != nullptr && canvas->canvasGroup) canvas->canvasGroup->SetInteractable(isOn);
}

bool UICanvas::GetInteractable(std::string_view canvasName) {
    UICanvas* canvas = Get(canvasName);
    // False also stands for an unknown canvas or one without a group, so it does not prove that
    // input was switched off.
    return canvas != nullptr && canvas->canvasGroup && canvas->canvasGroup->Interactable();
}

// Excepted canvases keep the state they have; they are not set to the opposite of isOn.
void UICanvas::SetInteractable(bool isOn, const std::vector<std::string>& except) {
    for (const auto& [name, canvas] : canvasMap()) {
        if (!canvas || !canvas->canvasGroup) continue;
        const bool excepted = std::any_of(except.begin(), except.end(), [&](const std::string& each) {
            return StringEx::IsEqual(each, name);
        });
        if (!excepted) canvas->canvasGroup->SetInteractable(isOn);
    }
}

UIObject* UICanvas::FindParent(const engine::Object* object) {
    return object != nullptr ? object->GetComponentInParent<UIObject>(true) : nullptr;
}

UICanvas* UICanvas::FindCanvas(const engine::Object* object) {
    return object != nullptr ? object->GetComponentInParent<UICanvas>(true) : nullptr;
}

UICanvas* UICanvas::FindCanvas(const engine::Component* component) {
    if (component == nullptr) return nullptr;
    // A screen answers with the canvas stored on it, without a search up the tree; if that
    // reference is empty the result is null. Other components are resolved through their owner's
    // ancestors.
    if (const auto* screen = dynamic_cast<const UIObject*>(component)) return screen->uiCanvas.Get();
    return FindCanvas(component->Owner());
}

engine::Camera* UICanvas::worldCamera() const {
    const engine::Canvas* target = canvas.Get();
    // The stored reference may still be empty, so the component is then looked up on the owner.
    if (target == nullptr && Owner() != nullptr) target = Owner()->GetComponent<engine::Canvas>();
    return target != nullptr ? target->WorldCamera() : nullptr;
}

// --- screen and world points ---

glm::vec3 UICanvas::ScreenToUIWorldPos(const engine::RectTransform& rect, glm::vec2 screenPos) {
    const engine::Camera* camera = Port<UIWorldCameraPort>::In().cam();
    const glm::vec3 screen(screenPos, 0.0f);
    // Without a UI camera the screen position is itself taken as the world position.
    const glm::vec3 world = camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
    rect.WorldCorners();  // places the rectangle and its ancestors before their transforms are read
    glm::vec3 local = rect.Tf().InverseTransformPoint(world);
    local.z = 0.0f;  // onto the rectangle's plane
    return rect.Tf().TransformPoint(local);
}

float UICanvas::ScaleFactor() const {
    const engine::Canvas* target = canvas.Get();
    if (target == nullptr && Owner() != nullptr) target = Owner()->GetComponent<engine::Canvas>();
    const float factor = target != nullptr ? target->ScaleFactor() : 1.0f;
    // The result is above zero in every case, which lets WorldToScreenPos divide by it without a
    // check.
    return factor > 0.0f ? factor : 1.0f;
}

// Goes from the world camera's viewport to the canvas camera's pixels, or to the screen size when
// the canvas has no camera, and then to canvas units. With no camera, a screen 1080 wide and a
// scale factor of 2, viewport x 0.5 becomes 540 pixels and then 270. The division applies to z as
// well.
glm::vec3 UICanvas::WorldToScreenPos(const engine::Camera& camWorld, glm::vec3 worldPos) const {
    const glm::vec3 viewport = camWorld.WorldToViewportPoint(worldPos);
    const engine::Camera* camera = worldCamera();
    const glm::vec2 size = engine::Screen::Current().Size();
    const glm::vec3 screen = camera != nullptr
                                 ? camera->ViewportToScreenPoint(viewport)
                                 : glm::vec3(viewport.x * size.x, viewport.y * size.y, viewport.z);
    return screen / ScaleFactor();
}

// Expects plain pixels, not units divided by the scale factor: without a canvas camera, x 540 on a
// screen 1080 wide gives 0.5, and z passes through unchanged.
glm::vec3 UICanvas::ScreenToViewport(const engine::Camera& /*camWorld*/, glm::vec3 screenPos) const {
    if (const engine::Camera* camera = worldCamera()) return camera->ScreenToViewportPoint(screenPos);
    const glm::vec2 size = engine::Screen::Current().Size();
    return {screenPos.x / size.x, screenPos.y / size.y, screenPos.z};
}

glm::vec3 UICanvas::ScreenToWorldPos(const engine::Camera& camWorld, glm::vec3 screenPos, float z) const {
    glm::vec3 viewport = ScreenToViewport(camWorld, screenPos);
    // The depth that came with the screen point is discarded; the caller's z is the depth handed
    // to camWorld.
    viewport.z = z;
    return camWorld.ViewportToWorldPoint(viewport);
}

void UICanvas::CalcPosOnScreen(const engine::RectTransform& rect, glm::vec3 (&corners)[4]) const {
    Tools::CalcCornerOnScreen(worldCamera(), rect, corners, ScaleFactor());
}

// --- creation and destruction ---

void UICanvas::OnCreate() {
    engine::Object* owner = Owner();
    const std::string& name = owner->Name();
    Registry& registry = canvasMap();
    auto found = std::find_if(registry.begin(), registry.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found != registry.end()) {
        UICanvas* live = found->second.Get();
        // This canvas itself, or one whose owner is already marked destroyed, does not count as a
        // rival, so its entry is replaced below.
        if (live != nullptr && live != this && !live->Owner()->IsDestroyed()) {
            // A second canvas of a name (a scene loaded again while its kept canvas lives on).
            engine::Object::Destroy(owner);
            return;
        }
        // The entry of a canvas that is gone: the new canvas takes its place, so screens opened by
        // id never land on a dead canvas.
        registry.erase(found);
    }
    registry.emplace_back(name, engine::Ref<UICanvas>(this));
    // Set only after the early return for a duplicate, so when that duplicate is destroyed
    // OnDestroy leaves the registry and the scene hooks alone.
    _registered = true;

    canvasGroup = owner->GetOrAddComponent<engine::CanvasGroup>();
    rt = owner->GetComponent<engine::RectTransform>();
    if (dontDestroyOnLoad) engine::Object::KeepAcrossLoads(owner);
    // Comes last so that OnAwake finds the registry entry, the group and the rectangle in place.
    OnAwake();
}

void UICanvas::OnAwake() {
    SubscribeSceneHooks();
}

void UICanvas::OnDestroy() {
    if (!_registered) return;
    // Cleared first, so a second call ends at the check above.
    _registered = false;
    UnsubscribeSceneHooks();
    // Kept canvases leave the registry too: a later canvas of the name must be able to register.
    std::erase_if(canvasMap(), [this](const auto& entry) { return entry.second.GetEvenIfDead() == this; });
}

// The scene changer's three callbacks reach every registered canvas.
void UICanvas::SubscribeSceneHooks() {
    GameMan::onSceneChange().Add({this, &UICanvas::OnSceneChange});
    GameMan::onSceneLoaded().Add({this, &UICanvas::OnSceneLoaded});
    GameMan::onSceneUnloaded().Add({this, &UICanvas::OnSceneUnloaded});
}
void UICanvas::UnsubscribeSceneHooks() {
    // Each delegate is built again from the same object and method as in SubscribeSceneHooks;
    // Remove finds the listener by that equality, so the two lists must stay in step.
    GameMan::onSceneChange().Remove({this, &UICanvas::OnSceneChange});
    GameMan::onSceneLoaded().Remove({this, &UICanvas::OnSceneLoaded});
    GameMan::onSceneUnloaded().Remove({this, &UICanvas::OnSceneUnloaded});
}

// --- opening ---

UIObject* UICanvas::Open(UIID uiId, const UIParamPtr& param) {
    return OpenManual(param, UIDef::In().Get(uiId));
}

UIObject* UICanvas::OpenOnce(UIID uiId, const UIParamPtr& param) {
    // Null here means the screen is already open on this canvas, but a failed opening gives null
    // too; a caller that must tell them apart has to ask IsOpened first.
    if (IsOpened(uiId)) return nullptr;
    return Open(uiId, param);
}

void UICanvas::OpenInterval(UIID uiId, const UIParamPtr& param, float interval,
                            std::function<void(UIObject*)> onOpen) {
    StartRoutine(OpenIntervalCR(uiId, param, interval, std::move(onOpen)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references to the caller's objects could be gone when the wait ends.
engine::Routine UICanvas::OpenIntervalCR(UIID uiId, UIParamPtr param, float interval,
                                         std::function<void(UIObject*)> onOpen) {
    // An interval of 0 still waits one frame, so the screen does not open inside the caller's own
    // call.
    if (std::fabs(interval) < 1e-6f) {
        co_await engine::wait::NextFrame{};
    } else {
        co_await engine::wait::Seconds(interval);
    }
    UIObject* opened = Open(uiId, param);
    // The callback also runs when opening failed, and then receives null.
    if (onOpen) onOpen(opened);
}

UIObject* UICanvas::OpenManual(const UIParamPtr& param, const UIInfo* info) {
    if (info == nullptr) {
        LogEx::E(Log::UI, "Open: no screen table row");
        return nullptr;
    }
    UIObject* uio = OpenInstance(info->resource, info->pooling);
    if (uio == nullptr) return nullptr;
    OpenObject(uio, param, info->option);
    // Pinning comes after OpenObject, so the object joins the always-on-top list once its hooks
    // have run. One of those hooks may have destroyed the screen, hence the check.
    if (info->order && uio->IsAlive()) SetAlwaysOnTop(uio, true, *info->order);
    return uio;
}

engine::Object* UICanvas::TemplateOf(const std::string& uiName, bool cache) {
    for (const TemplateEntry& entry : _templates) {
        // A remembered template counts only while its object lives; otherwise the search falls
        // through to the store.
        if (entry.uiName == uiName && entry.object) return entry.object.Get();
    }
    const std::string path = std::string(kTemplateFolder) + uiName;
    engine::Templates& store = engine::Templates::Get();
    // Asking first lets the error name the full path: a resource called Shop is looked for as
    // UI/Shop.
    if (!store.Has(path)) {
        LogEx::E(Log::UI, "Open: no screen template {0}", path);
        return nullptr;
    }
    engine::Object* loaded = store.Load(path);
    if (loaded != nullptr && cache) {
        // Removes a dead entry of the same name, so a reload leaves one entry per name.
        std::erase_if(_templates, [&](const TemplateEntry& entry) { return entry.uiName == uiName; });
        _templates.push_back({uiName, engine::Ref<engine::Object>(loaded)});
    }
    return loaded;
}

UIObject* UICanvas::OpenInstance(const std::string& uiName, bool pooling) {
    engine::Object* instance = nullptr;
    if (pooling) {
        if (Pooled* pooled = PoolOf(uiName)) {
            // The pool is a queue: Close adds at the back and this takes from the front, dropping
            // dead references on the way. With a dead entry, A and B in the pool, the dead one is
            // removed, A is returned and B stays.
            while (!pooled->objects.empty() && instance == nullptr) {
                instance = pooled->objects.front().Get();
                pooled->objects.erase(pooled->objects.begin());
            }
        }
    }
    if (instance == nullptr) {
        // The pooling flag also decides whether this canvas remembers the template for later
        // openings.
        engine::Object* templateObject = TemplateOf(uiName, pooling);
        if (templateObject == nullptr) return nullptr;
        instance = engine::Object::Instantiate(*templateObject, Owner());
        if (instance == nullptr) return nullptr;
        // Layer and name are set only on a new copy; an instance from the pool comes back with
        // those it already had.
        instance->SetLayer(Owner()->Layer());
        instance->SetName(uiName);
    }
    auto* uio = instance->GetComponent<UIObject>();
    if (uio == nullptr) {
        LogEx::E(Log::UI, "Open: the template of {0} carries no screen", uiName);
        engine::Object::Destroy(instance);
        return nullptr;
    }
    // The name and pooling flag handed over here matter at the end of the screen's life: Close
    // reads both to choose between parking the object under that name and destroying it.
    uio->__InitInstance(uiName, pooling);
    instance->SetActive(true);
    return uio;
}

UIObject* UICanvas::OpenObject(UIObject* uio, const UIParamPtr& param, UIOpt opt) {
    if (uio == nullptr || !uio->IsAlive()) return nullptr;
    // Screens destroyed without Close are still listed until now; removing them first keeps the
    // counts and the search for the top screen right.
    DropDestroyed();
    // Lets the code below notice that a hook has destroyed the screen, which the raw pointer
    // cannot show.
    engine::Ref<UIObject> keep(uio);
    onOpenUI.Invoke(uio);
    uio->__InitUI(this, opt);
    const bool hideBack = UIOptEx::HasVal(opt, UIOpt::HideBack);
    if (hideBack) {
        onOpenView.Invoke(uio);
        // The loop runs over a copy so that a change to the open list while screens are being
        // hidden cannot upset it.
        const ScreenList others = _opened;
        for (const engine::Ref<UIObject>& other : others) {
            UIObject* each = other.Get();
            if (each == nullptr || each == uio) continue;
            // A screen that is already inactive, for instance behind an earlier HideBack screen,
            // is not recorded a second time, and Const screens are left out.
            if (!each->Owner()->ActiveInHierarchy() || UIOptEx::HasVal(each->uiOpt, UIOpt::Const)) continue;
            uio->AddHidden(each);
        }
    }
    BringToFront(uio);
    // The screen is not yet in the open list while this hook runs, so on its first opening
    // IsOpened still answers false for it.
    uio->OnOpen(param);
    if (!keep) return nullptr;  // destroyed by its own hook
    if (UIOptEx::HasVal(opt, UIOpt::PopAni)) uio->PlayOpenAni();
    if (!UIOptEx::HasVal(opt, UIOpt::FixedLayer)) {
        // Starts from the canvas and moves to the topmost live screen, if there is one. The new
        // screen is added to the list only afterwards, so it cannot find itself here. A FixedLayer
        // screen skips this step but still serves as the base for the next one opened.
        const SortingLayerBase* below = this;
        for (auto it = _opened.rbegin(); it != _opened.rend(); ++it) {
            if (UIObject* top = it->Get()) {
                below = top;
                break;
            }
        }
        uio->SetSortingLayer(below->GetNextSortingLayerName(), true);
    }
    _opened.push_back(keep);
    Instances* list = InstancesOf(uio->uiName);
    if (list == nullptr) {
        _openedInstances.push_back({uio->uiName, {}});
        list = &_openedInstances.back();
    }
    list->screens.push_back(keep);
    ++_openedCount;
    // Reads the option stored on the screen, the same one CloseObject tests when it lowers this
    // count.
    if (UIOptEx::HasVal(uio->uiOpt, UIOpt::HideBack)) ++_openedViewCount;
    onOpenedUI.Invoke(uio);
    if (hideBack) onOpenedView.Invoke(uio);
    uio->OnOpenComplete();
    // Null when one of the hooks after OnOpen destroyed the screen.
    return keep.Get();
}

// A given object becomes the name's template and is itself parked in the pool, without being
// copied. Without one, the template is loaded and a single copy is parked.
void UICanvas::PreloadToPool(const std::string& uiName, engine::Object* templateObject) {
    engine::Object* instance = nullptr;
    if (templateObject != nullptr) {
        // Replaces whatever template the name had, so later copies come from the given object.
        std::erase_if(_templates, [&](const TemplateEntry& entry) { return entry.uiName == uiName; });
        _templates.push_back({uiName, engine::Ref<engine::Object>(templateObject)});
        instance = templateObject;
    } else {
        engine::Object* source = TemplateOf(uiName, true);
        if (source == nullptr) return;
        instance = engine::Object::Instantiate(*source, Owner());
        if (instance == nullptr) return;
        instance->SetLayer(Owner()->Layer());
        instance->SetName(uiName);
    }
    instance->SetActive(false);
    Pooled* pooled = PoolOf(uiName);
    if (pooled == nullptr) {
        _pool.push_back({uiName, {}});
        pooled = &_pool.back();
    }
    // Preloading the same object twice leaves one entry, while each call without an object adds
    // another copy.
    if (!IsInPool(uiName, instance)) pooled->objects.emplace_back(instance);
}

// --- closing ---

void UICanvas::Close(UIObject* uio) {
    if (uio == nullptr || !uio->IsAlive()) return;
    // A screen that is already closed or still closing stops here, so its object is not parked or
    // destroyed a second time.
    if (!CloseObject(uio)) return;
    engine::Object* object = uio->Owner();
    if (uio->pooling) {
        object->SetActive(false);
        Pooled* pooled = PoolOf(uio->uiName);
        if (pooled == nullptr) {
            _pool.push_back({uio->uiName, {}});
            pooled = &_pool.back();
        }
        // A double entry would let two openings receive the same object.
        if (!IsInPool(uio->uiName, object)) pooled->objects.emplace_back(object);
    } else {
        engine::Object::Destroy(object);
    }
}

bool UICanvas::CloseObject(UIObject* uio) {
    if (uio->isClosed) return false;
    // Raised before the check on the open list, so listeners can hear it for a close that then
    // goes no further; onClosedUI follows only a completed one.
    onCloseUI.Invoke(uio);
    if (UIOptEx::HasVal(uio->uiOpt, UIOpt::HideBack)) onCloseView.Invoke(uio);
    // A screen already closing (two screens linked to each other) finishes once.
    if (!IsOpened(uio) || uio->closingInProgress) return false;
    // Read before __FinishUI, so the count and the event below do not depend on what finishing
    // leaves in uiOpt.
    const bool hideBack = UIOptEx::HasVal(uio->uiOpt, UIOpt::HideBack);
    uio->__FinishUI();
    std::erase_if(_alwaysOnTop,
                  [&](const OnTop& entry) { return entry.object.GetEvenIfDead() == uio->Owner(); });
    EraseRef(_opened, uio);
    if (Instances* list = InstancesOf(uio->uiName)) EraseRef(list->screens, uio);
    // Held at zero because DropDestroyed lowers the same count.
    _openedCount = std::max(0, _openedCount - 1);
    if (hideBack) _openedViewCount = std::max(0, _openedViewCount - 1);
    onClosedUI.Invoke(uio);
    if (hideBack) onClosedView.Invoke(uio);
    return true;
}

void UICanvas::CloseAll(bool exceptConst) {
    // Top down, each screen tried once: screens opened by a close hook meanwhile are closed too,
    // Const screens closed meanwhile through a link stop nothing, and a screen that cannot close
    // (one already closing) cannot keep the sweep going for ever.
    std::set<const UIObject*> tried;
    // Each round searches again from the top, because Close changes the list being walked and its
    // hooks may change it further.
    while (true) {
        UIObject* target = nullptr;
        for (auto it = _opened.rbegin(); it != _opened.rend(); ++it) {
            UIObject* each = it->Get();
            if (each == nullptr || tried.count(each) != 0) continue;
            // With A, a Const B and C open in that order, exceptConst closes C, then A, and leaves
            // B.
            if (exceptConst && UIOptEx::HasVal(each->uiOpt, UIOpt::Const)) continue;
            target = each;
            break;
        }
        if (target == nullptr) break;
        tried.insert(target);
        Close(target);
    }
}

// Closes the screens of one id from the newest down, Const ones included; an id without a name
// closes nothing.
void UICanvas::CloseAll(UIID uiId) {
    const std::optional<std::string> name = UIDef::In().GetName(uiId);
    if (!name) return;
    std::set<const UIObject*> tried;
    while (true) {
        // Looked up again each round, since a close hook may open a screen of a new name and so
        // add to the container this pointer leads into.
        const Instances* list = InstancesOf(*name);
        if (list == nullptr) return;
        UIObject* target = nullptr;
        for (auto it = list->screens.rbegin(); it != list->screens.rend(); ++it) {
            UIObject* each = it->Get();
            if (each != nullptr && tried.count(each) == 0) {
                target = each;
                break;
            }
        }
        if (target == nullptr) return;
        tried.insert(target);
        Close(target);
    }
}

// --- queries ---

bool UICanvas::IsOpened(const UIObject* uio) const {
    // Destroyed entries also read as null, so without this check a null argument could match one
    // of them.
    if (uio == nullptr) return false;
    return std::any_of(_opened.begin(), _opened.end(), [uio](const auto& each) { return each.Get() == uio; });
}

bool UICanvas::IsOpened(std::string_view uiName) const {
    return GetLastOpened(uiName) != nullptr;
}

bool UICanvas::IsOpened(UIID uiId) const {
    const std::optional<std::string> name = UIDef::In().GetName(uiId);
    return name && IsOpened(*name);
}

UIObject* UICanvas::GetLastOpened() const {
    for (auto it = _opened.rbegin(); it != _opened.rend(); ++it) {
        // Destroyed screens stay listed until DropDestroyed runs, so the last entry may be dead
        // and the search goes on below it.
        if (UIObject* each = it->Get()) return each;
    }
    return nullptr;
}

UIObject* UICanvas::GetLastOpened(std::string_view uiName) const {
    const Instances* list = InstancesOf(uiName);
    if (list == nullptr) return nullptr;
    for (auto it = list->screens.rbegin(); it != list->screens.rend(); ++it) {
        if (UIObject* each = it->Get()) return each;
    }
    return nullptr;
}

UIObject* UICanvas::GetLastOpened(UIID uiId) const {
    const std::optional<std::string> name = UIDef::In().GetName(uiId);
    return name ? GetLastOpened(*name) : nullptr;
}

const UICanvas::ScreenList* UICanvas::GetOpenedList(std::string_view uiName) const {
    const Instances* list = InstancesOf(uiName);
    // Closing takes a screen out of its list but leaves the list itself, so callers must expect an
    // empty list as well as null. The pointer leads into the canvas's own data and should not be
    // kept across an opening.
    return list != nullptr ? &list->screens : nullptr;
}

const UICanvas::ScreenList* UICanvas::GetOpenedList(UIID uiId) const {
    const std::optional<std::string> name = UIDef::In().GetName(uiId);
    return name ? GetOpenedList(*name) : nullptr;
}

bool UICanvas::IsInPool(std::string_view uiName, const engine::Object* sceneObject) const {
    const Pooled* pooled = PoolOf(uiName);
    if (pooled == nullptr || sceneObject == nullptr) return false;
    return std::any_of(pooled->objects.begin(), pooled->objects.end(),
                       [sceneObject](const auto& each) { return each.Get() == sceneObject; });
}

bool UICanvas::HasPool(std::string_view uiName) const {
    // True once the name has a pool entry, even if its instances are all in use.
    return PoolOf(uiName) != nullptr;
}

UICanvas::Pooled* UICanvas::PoolOf(std::string_view uiName) {
    for (Pooled& each : _pool) {
        if (each.uiName == uiName) return &each;
    }
    return nullptr;
}

const UICanvas::Pooled* UICanvas::PoolOf(std::string_view uiName) const {
    // The cast only shares the search with the other overload; nothing is modified through it.
    return const_cast<UICanvas*>(this)->PoolOf(uiName);
}

UICanvas::Instances* UICanvas::InstancesOf(std::string_view uiName) {
    for (Instances& each : _openedInstances) {
        if (each.uiName == uiName) return &each;
    }
    return nullptr;
}

const UICanvas::Instances* UICanvas::InstancesOf(std::string_view uiName) const {
    return const_cast<UICanvas*>(this)->InstancesOf(uiName);
}

// Brings lists and counts back in line after screens were destroyed without passing through
// CloseObject.
void UICanvas::DropDestroyed() {
    const size_t before = _opened.size();
    std::erase_if(_opened, [](const auto& each) { return !each; });
    // Lowers the count by the number removed: three listed with one dead leaves two, so the count
    // drops by 1.
    _openedCount = std::max(0, _openedCount - static_cast<int32_t>(before - _opened.size()));
    int32_t views = 0;
    for (const auto& each : _opened)
        views += UIOptEx::HasVal(each->uiOpt, UIOpt::HideBack) ? 1 : 0;
    // The options of a destroyed screen can no longer be read, so the survivors are counted
    // instead. The smaller value wins: a count of 2 with one live view becomes 1, and the count is
    // never raised here.
    _openedViewCount = std::min(_openedViewCount, views);
    for (Instances& list : _openedInstances)
        std::erase_if(list.screens, [](const auto& each) { return !each; });
    for (Pooled& pooled : _pool)
        std::erase_if(pooled.objects, [](const auto& each) { return !each; });
    std::erase_if(_alwaysOnTop, [](const OnTop& entry) { return !entry.object; });
}

// --- front order ---

void UICanvas::BringToFront(UIObject* uio) {
    if (uio != nullptr && uio->IsAlive()) BringToFront(uio->Owner());
}

void UICanvas::BringToFront(engine::Object* sceneObject) {
    if (sceneObject == nullptr || sceneObject->IsDestroyed()) return;
    sceneObject->SetAsLastSibling();
    // Moving an object to the end puts it after the pinned ones, so these are moved behind it
    // again to stay in front.
    ReorderAlwaysOnTop();
}

void UICanvas::SetAlwaysOnTop(UIObject* uio, bool isOn, int32_t order) {
    if (uio != nullptr && uio->IsAlive()) SetAlwaysOnTop(uio->Owner(), isOn, order);
}

void UICanvas::SetAlwaysOnTop(engine::Object* sceneObject, bool isOn, int32_t order) {
    if (sceneObject == nullptr) return;
    auto found = std::find_if(_alwaysOnTop.begin(), _alwaysOnTop.end(), [&](const OnTop& entry) {
        return entry.object.GetEvenIfDead() == sceneObject;
    });
    if (isOn) {
        // An object that is already pinned keeps its first order; giving it another means
        // switching it off and on again.
        if (found == _alwaysOnTop.end())
            _alwaysOnTop.push_back({engine::Ref<engine::Object>(sceneObject), order});
    } else if (found != _alwaysOnTop.end()) {
        _alwaysOnTop.erase(found);
    }
    ReorderAlwaysOnTop();
}

void UICanvas::ReorderAlwaysOnTop() {
    std::erase_if(_alwaysOnTop, [](const OnTop& entry) { return !entry.object; });
    if (_alwaysOnTop.empty()) return;
    // Sorting a copy keeps the member list in the order of pinning, which decides between equal
    // orders.
    std::vector<OnTop> sorted = _alwaysOnTop;
    // Objects move to the end one after another, so the last one moved is in front. Orders 5, 1
    // and 3 are moved as 5, 3, 1, which leaves order 1 foremost. The stable sort puts the later
    // pinned of two equal orders in front.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OnTop& a, const OnTop& b) { return a.order > b.order; });
    for (const OnTop& entry : sorted)
        entry.object->SetAsLastSibling();
}

engine::Object* UICanvas::FindUI(std::string_view name) const {
    // Searches from the canvas's own object by object name and does not consult the open-screen
    // lists.
    return Owner() != nullptr ? Owner()->Find(name) : nullptr;
}
