// Building and tearing down the list screen.
#include "platform/ui/ListScreenPresenter.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace platform {

using namespace screenkit;

// Shows a titled list in a scrolling viewport, one screen at a time. ShowList replaces whatever is
// up, lays out one row object per entry and keeps references to the parts. ShownRows reads the
// texts back from those row objects, not from the request. Only the Close button calls the closed
// callback; Dismiss and the destructor drop it silently.
ListScreenPresenter::ListScreenPresenter(ScreenStyle style) : style_(std::move(style)) {}

ListScreenPresenter::~ListScreenPresenter() {
    Dismiss();
}

void ListScreenPresenter::ShowList(const ListScreen& screen, std::function<void()> closed) {
    Dismiss();
    closed_ = std::move(closed);
    engine::Canvas* canvas = MakeOverlay("ListScreen", style_);
    engine::Object* root = canvas->Owner();
    root_ = root;
    engine::Object* panel = MakePanel(root, "Panel", {0, 0}, {980, 1640})->Owner();
    MakeLabel(panel, "Title", screen.title, 60, engine::TextAnchor::MiddleCenter, {0, 740}, {900, 110});

    // The rows scroll inside a clipped viewport; the viewport's own image takes the drags.
    engine::RectTransform* viewport =
        MakeRect(panel, "Viewport", glm::vec2(0.5f), glm::vec2(0.5f), {0, 40}, {920, 1260});
    viewport->Owner()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.04f));
    viewport->Owner()->AddComponent<engine::RectMask>();
    // The content is exactly as tall as its rows: 12 rows make 1320 units, 60 more than the
    // 1260-unit viewport, while 11 rows make 1210 and fit.
    const float height = kRowHeight * static_cast<float>(screen.rows.size());
    engine::RectTransform* content =
        MakeRect(viewport->Owner(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, height}, {0.5f, 1.0f});
    content_ = content->Owner();
    auto* scroll = viewport->Owner()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetAxes(false, true);
    scroll->SetMovement(engine::MovementType::Clamped);
    scroll_ = scroll;

    for (size_t i = 0; i < screen.rows.size(); ++i) {
        engine::RectTransform* row =
            MakeRect(content->Owner(), "Row" + std::to_string(i), {0, 1}, {1, 1},
                     {0, -kRowHeight * static_cast<float>(i)}, {0, kRowHeight}, {0.5f, 1.0f});
        // Every second row gets a faint stripe, starting with the second.
        if (i % 2 == 1) row->Owner()->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.05f));
        // The label spans -440 to 80 and the value 90 to 430 around the row's centre, so the two
        // columns stay 10 units apart.
        MakeLabel(row->Owner(), "Label", screen.rows[i].label, 42, engine::TextAnchor::MiddleLeft, {-180, 0},
                  {520, kRowHeight});
        MakeLabel(row->Owner(), "Value", screen.rows[i].value, 42, engine::TextAnchor::MiddleRight, {260, 0},
                  {340, kRowHeight});
    }
    // The text goes on the viewport because the content has no height without rows; it also keeps
    // ShownRows, which walks the content's children, empty.
    if (screen.rows.empty())
        MakeLabel(viewport->Owner(), "Empty", screen.emptyText, 44, engine::TextAnchor::MiddleCenter, {0, 0},
                  {880, 200});

    engine::Button* close = MakeButton(panel, "Close", "Close", {0, -700}, {520, 150});
    close->onClick.Add(engine::Delegate<void()>(*this, [this] { OnClose(); }));
    close_ = close;
}

std::vector<std::pair<std::string, std::string>> ListScreenPresenter::ShownRows() const {
    std::vector<std::pair<std::string, std::string>> rows;
    engine::Object* content = content_.Get();
    // With no screen showing, the result is empty.
    if (!content) return rows;
    for (engine::Object* row : content->Children()) {
        engine::Object* label = row->Find("Label");
        engine::Object* value = row->Find("Value");
        if (!label || !value) continue;
        rows.emplace_back(label->GetComponent<engine::Text>()->GetText(),
                          value->GetComponent<engine::Text>()->GetText());
    }
    return rows;
}

void ListScreenPresenter::Dismiss() {
    if (engine::Object* root = root_.Get()) engine::Object::Destroy(root);
    root_ = nullptr;
    content_ = nullptr;
    close_ = nullptr;
    scroll_ = nullptr;
    closed_ = nullptr;
}

void ListScreenPresenter::OnClose() {
    // Dismiss clears closed_, so the callback is taken out first and called once the old list is
    // gone; it may then open another list.
    std::function<void()> closed = std::move(closed_);
    Dismiss();
    if (closed) closed();
}

}  // namespace platform
