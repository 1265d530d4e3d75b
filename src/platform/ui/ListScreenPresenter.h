// ListScreenPresenter: shows the game services' leaderboards and achievements as a titled,
// scrolling list of rows (label on the left, value on the right) with a close button.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/gameservices/ListPresenter.h"
#include "platform/ui/ScreenKit.h"

namespace engine {
class Button;
class Object;
class ScrollRect;
}  // namespace engine

namespace platform {

class ListScreenPresenter : public ListPresenter, public engine::Lifetime {
public:
    static constexpr float kRowHeight = 110.0f;  // design units

    explicit ListScreenPresenter(ScreenStyle style = {});
    ~ListScreenPresenter() override;
    ListScreenPresenter(const ListScreenPresenter&) = delete;
    ListScreenPresenter& operator=(const ListScreenPresenter&) = delete;

    void ShowList(const ListScreen& screen, std::function<void()> closed) override;
    void Dismiss() override;

    engine::Object* ScreenObject() const { return root_.Get(); }
    engine::Button* CloseButton() const { return close_.Get(); }
    engine::ScrollRect* Scroll() const { return scroll_.Get(); }
    // The rows as shown: (label text, value text), top to bottom.
    std::vector<std::pair<std::string, std::string>> ShownRows() const;

private:
    void OnClose();

    ScreenStyle style_;
    engine::Ref<engine::Object> root_;
    engine::Ref<engine::Object> content_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::ScrollRect> scroll_;
    std::function<void()> closed_;
};

}  // namespace platform
