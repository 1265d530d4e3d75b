// The layout pass.
#include "engine/ui/LayoutSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void FindCanvases(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        canvas->UpdateRoot();
        if (RectTransform* rect = object.GetComponent<RectTransform>()) {
            LayoutSystem::Rebuild(*rect);
            return;
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Object* child = object.Child(i)) FindCanvases(*child);
    }
}

}  // namespace

void LayoutSystem::Step(FramePhase phase) {
    if (phase == FramePhase::LateUpdate) RunAll();
}

void LayoutSystem::RunAll() {
    Runtime* runtime = Runtime::Instance();
    if (!runtime) return;
    for (Scene* scene : runtime->Scenes().Loaded()) {
        if (!scene) continue;
        std::vector<Object*> roots = scene->Roots();
        for (Object* root : roots) {
            if (root) FindCanvases(*root);
        }
    }
}

void LayoutSystem::Rebuild(RectTransform& root) {
    if (root.Owner()) Visit(*root.Owner());
}

void LayoutSystem::Visit(Object& object) {
    if (!object.ActiveInHierarchy()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Apply();
    for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>()) {
        if (!fitter->Enabled()) continue;
        fitter->Fit(0);
        fitter->Fit(1);
    }
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) group->ArrangeChildren();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (Object* child = object.Child(i)) Visit(*child);
    }
}

}  // namespace engine
