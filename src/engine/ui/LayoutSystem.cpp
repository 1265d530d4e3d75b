// The layout pass.
#include "engine/ui/LayoutSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Never freed, so a driver that outlives static destruction can still leave it.
std::vector<Component*>& Drivers() {
    static auto* drivers = new std::vector<Component*>();
    return *drivers;
}
uint64_t passNumber = 0;

// A canvas the layout starts from: the first live canvas of an active object of a loaded scene,
// enabled, whose object has (or, as a root canvas, is given) a rectangle. A walk of every object
// from the scene roots would stop at the first such canvas down each branch.
bool StartsLayout(Canvas& canvas, Object& owner) {
    if (!owner.ActiveInHierarchy() || !canvas.Enabled() || owner.GetComponent<Canvas>() != &canvas) return false;
    return owner.GetComponent<RectTransform>() || canvas.IsRootCanvas();
}

struct Top {
    Canvas* canvas;
    std::vector<size_t> place;  // scene, root, then child indices down to the canvas's object
};

// Where an object comes in a depth-first walk of the loaded scenes (empty when it is in none).
std::vector<size_t> PlaceOf(const Object& object, const std::vector<Scene*>& scenes) {
    std::vector<size_t> place;
    const Object* at = &object;
    for (const Object* parent = at->Parent(); parent; at = parent, parent = parent->Parent()) {
        const auto& siblings = parent->Children();
        place.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    Scene* scene = at->GetScene();
    const auto sceneAt = std::find(scenes.begin(), scenes.end(), scene);
    if (!scene || sceneAt == scenes.end()) return {};
    const auto& roots = scene->Roots();
    const auto rootAt = std::find(roots.begin(), roots.end(), at);
    if (rootAt == roots.end()) return {};
    place.push_back(static_cast<size_t>(rootAt - roots.begin()));
    place.push_back(static_cast<size_t>(sceneAt - scenes.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

void LayoutSystem::Step(FramePhase phase) {
    if (phase == FramePhase::LateUpdate) RunAll();
}

void LayoutSystem::RunAll() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) return;
    const std::vector<Scene*> scenes = runtime->Scenes().Loaded();

    // The canvases that start a layout, less those below another one, in walk order.
    std::vector<Canvas*> starts;
    std::unordered_set<const Object*> owners;
    for (Canvas* canvas : Canvas::All()) {
        Object* owner = canvas->Owner();
        if (canvas->IsDestroyed() || !owner || !StartsLayout(*canvas, *owner)) continue;
        starts.push_back(canvas);
        owners.insert(owner);
    }
    std::vector<Top> tops;
    for (Canvas* canvas : starts) {
        bool nested = false;
        for (const Object* up = canvas->Owner()->Parent(); up && !nested; up = up->Parent()) nested = owners.count(up) > 0;
        if (nested) continue;
        std::vector<size_t> place = PlaceOf(*canvas->Owner(), scenes);
        if (!place.empty()) tops.push_back({canvas, std::move(place)});
    }
    std::sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) { return a.place < b.place; });

    RectTransform::SizeCache cache;
    MarkDriven();
    for (const Top& top : tops) {
        Object& owner = *top.canvas->Owner();
        RectTransform* had = owner.GetComponent<RectTransform>();
        top.canvas->UpdateRoot();
        RectTransform* rect = owner.GetComponent<RectTransform>();
        if (!rect) continue;
        // A rectangle the canvas has just been given was not there to be marked.
        if (rect != had) rect->drivenInPass_ = passNumber;
        Visit(owner);
    }
}

void LayoutSystem::Rebuild(RectTransform& root) {
    if (!root.Owner()) return;
    RectTransform::SizeCache cache;
    MarkDriven();
    Visit(*root.Owner());
}

void LayoutSystem::AddDriver(Component& driver) { Drivers().push_back(&driver); }

void LayoutSystem::RemoveDriver(Component& driver) {
    auto& drivers = Drivers();
    if (auto it = std::find(drivers.begin(), drivers.end(), &driver); it != drivers.end()) drivers.erase(it);
}

// Fitters and groups do nothing on an object without a rectangle, so the rectangle carries the mark.
void LayoutSystem::MarkDriven() {
    ++passNumber;
    for (Component* driver : Drivers()) {
        Object* owner = driver->Owner();
        if (!owner || driver->IsDestroyed()) continue;
        if (RectTransform* rect = owner->GetComponent<RectTransform>()) rect->drivenInPass_ = passNumber;
    }
}

void LayoutSystem::Visit(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) rect->Apply();
    if (rect && rect->drivenInPass_ == passNumber) {
        for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>()) {
            if (!fitter->Enabled()) continue;
            fitter->Fit(0);
            fitter->Fit(1);
        }
        for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
            if (group->Enabled()) group->ArrangeChildren();
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Object* child = object.Child(i)) Visit(*child);
    }
}

}  // namespace engine
