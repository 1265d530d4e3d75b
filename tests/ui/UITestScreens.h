// Test screens and a fixture for the UI framework: a headless view with the game's sorting layers,
// the two hosting canvases, and probe screens registered for the ids a test opens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SortingLayerCanvas.h"
#include "app/SortingLayerName.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"
#include "ui/UIObject.h"
#include "ui/UIOverlay.h"
#include "ui/UITemplates.h"

namespace uitest {

// Every hook of every probe screen, in call order, as "<resource>:<hook>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// What a screen saw of itself inside a hook.
struct Seen {
    bool hasCanvas = false;
    bool listed = false;
    std::string layer;
};

class ProbeScreen : public UIObject {
public:
    Seen atOpen;
    Seen atComplete;
    UIParamPtr lastParam;

    void OnOpen(const UIParamPtr& openParam) override {
        UIObject::OnOpen(openParam);
        lastParam = openParam;
        atOpen = Look();
        Journal().push_back(uiName + ":OnOpen");
    }
    void OnOpenComplete() override {
        atComplete = Look();
        Journal().push_back(uiName + ":OnOpenComplete");
    }
    void OnClose() override {
        UIObject::OnClose();
        Journal().push_back(uiName + ":OnClose");
    }

private:
    Seen Look() const { return {static_cast<bool>(uiCanvas), IsOpened(), sortingLayerName()}; }
};

inline engine::testing::HarnessOptions WithGameLayers() {
    engine::testing::HarnessOptions options;
    engine::ViewOptions view;
    view.sortingLayers = SortingLayerName::All();
    options.view = view;
    return options;
}

// A probe screen's template: a panel child with a sorting component of its own, inactive, so a
// test can see the layer reach inactive children.
inline TemplateRegistry::Entry ProbeTemplate(UIID id) {
    return UITemplates::Screen<ProbeScreen>(id, [](engine::Object& root, ProbeScreen&) {
        engine::Object* panel = engine::Object::Create("Panel", &root);
        panel->AddComponent<engine::RectTransform>();
        panel->AddComponent<engine::Canvas>();
        panel->AddComponent<SortingLayerCanvas>()->SetSortingVal("UI_0", 3);
        panel->SetActive(false);
    });
}

class UIFixture : public ::testing::Test {
protected:
    explicit UIFixture(const std::vector<UIID>& probes = {}) {
        Journal().clear();
        AndroidBack::Clear();
        engine::Templates& store = engine::Templates::Get();
        UITemplates::Register(store);
        TemplateRegistry::List list;
        for (UIID id : probes)
            list.push_back(ProbeTemplate(id));
        TemplateRegistry::Register(store, "test", list);
        game = dynamic_cast<UIGame*>(UICanvas::FindCanvas(store.Instantiate("UI/UIGame")));
    }

    ProbeScreen* Open(UIID id, const UIParamPtr& param = nullptr) {
        return dynamic_cast<ProbeScreen*>(game->Open(id, param));
    }

    engine::testing::Harness harness{WithGameLayers()};
    UIGame* game = nullptr;
};

}  // namespace uitest
