// UITemplates: how screens become templates. Each subsystem lists its screens with Screen<T>(id,
// layout) in its own registration list; the entry is named "UI/" + the row's resource, its root is
// a full-screen rectangle with its own canvas and the screen class, and the layout function adds the
// widgets. The framework's own list holds the two hosting canvases.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/TemplateRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"
#include "ui/UIDef.h"
#include "ui/UIID.h"
#include "ui/UIObject.h"

class UITemplates {
public:
    static constexpr const char* Folder = "UI/";
    // The sorting layer of the hosting canvases; the first screen opened on one goes one above.
    static constexpr const char* CanvasLayer = "UI_0";

    // "UI/" + the row's resource; empty for an id without a row.
    static std::string TemplateName(UIID id);

    // The template entry of a screen of class T (a UIObject). The layout builds the screen's
    // widgets below its root once the root has its rectangle, canvas and screen component.
    template <class T>
    static TemplateRegistry::Entry Screen(UIID id,
                                          std::function<void(engine::Object& root, T& screen)> layout = {}) {
        static_assert(std::is_base_of_v<UIObject, T>, "a screen class derives from UIObject");
        return {TemplateName(id), [layout](engine::Object& root) {
                    StretchToParent(root);
                    T* screen = root.AddComponent<T>();
                    if (layout) layout(root, *screen);
                    screen->Reset();
                    screen->OnValidate();
                }};
    }

    // A hosting canvas of class T (a UICanvas) named after the last part of the template name: a
    // root canvas with a canvas group, kept across scene loads when `keep`.
    template <class T>
    static TemplateRegistry::Entry Canvas(const std::string& name, bool keep) {
        static_assert(std::is_base_of_v<UICanvas, T>, "a hosting canvas class derives from UICanvas");
        return {std::string(Folder) + name, [keep](engine::Object& root) {
                    root.AddComponent<engine::RectTransform>();
                    root.AddComponent<engine::Canvas>();
                    root.AddComponent<engine::CanvasGroup>();
                    T* canvas = root.AddComponent<T>();
                    canvas->dontDestroyOnLoad = keep;
                    canvas->canvas = root.GetComponent<engine::Canvas>();
                    canvas->SetSortingVal(CanvasLayer, 0);
                }};
    }

    // The framework's list: "UI/UIGame" and "UI/UIOverlay", both kept across scene loads.
    static TemplateRegistry::List List();
    static void Register(engine::Templates& store);

    // A child widget of `parent` with a rectangle of `size` anchored at one point (0..1 of the
    // parent) and moved by `position` from it.
    static engine::Object* Child(engine::Object* parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                                 glm::vec2 position = {});

    // The ids whose row names a canvas but which have no registered template, in id order.
    static std::vector<UIID> MissingScreens(const engine::Templates& store);

private:
    static void StretchToParent(engine::Object& root);
};
