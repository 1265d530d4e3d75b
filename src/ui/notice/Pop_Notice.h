// UI::Pop_Notice: the self-closing notice of one or more finished text lines and an optional icon.
// Only one shows at a time: a new notice closes the open one and gets the full duration. It fades
// on unscaled time, closes on game time, and never takes a tap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace UI {

class UIText;

class Pop_Notice : public UIObject {
public:
    // Seconds a notice shows unless its parameter says otherwise.
    static constexpr float kDefaultDuration = 2.0f;

    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        // The finished message: every line followed by a line break.
        std::string sb;
        // Shown in the icon frame; none hides the frame.
        engine::SpritePtr icon;
        // Seconds of showing: the fade's length in unscaled time, the close's in game time.
        float duration = kDefaultDuration;

        Param() { sb.reserve(128); }
        int32_t PoolAmount() const override { return 1; }
        // The icon stays; the next Set replaces it.
        void Clear() override {
            sb.clear();
            duration = kDefaultDuration;
        }
        Param& SetDuration(float seconds) {
            duration = seconds;
            return *this;
        }
        // Closes every open notice on "UIGame", then opens this one there; null when none opened.
        Pop_Notice* Open();
    };

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<UIText> uiTxt;
    engine::Ref<engine::Object> objIconHolder;
    engine::Ref<engine::Image> uiImage;

    static std::shared_ptr<Param> Set(engine::SpritePtr icon, const std::vector<std::string>& messages);
    static std::shared_ptr<Param> SetMsg(const std::vector<std::string>& messages);
    static std::shared_ptr<Param> SetMsgWithIcon(engine::SpritePtr icon,
                                                 const std::vector<std::string>& messages);
    static Pop_Notice* Show(const std::vector<std::string>& messages);

    // The current showing's parameter, or null.
    std::shared_ptr<Param> noticeParam() const { return current; }
    // The running fade-and-close routine (empty between showings).
    const engine::Routine& co() const { return aniCo; }

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    void Init();
    engine::Routine AniCo(float duration);

    std::shared_ptr<Param> current;
    engine::Routine aniCo;
};

}  // namespace UI
