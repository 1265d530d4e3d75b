// The countdown notice.
#include "ui/notice/Pop_NoticeDelay.h"

#include <cstdint>

#include "engine/routine/TimedCalls.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"

namespace UI {

namespace {
// The key under which the repeating call is scheduled and later cancelled; both uses must match.
constexpr const char* kRefreshTime = "RefreshTime";
constexpr float kStepSeconds = 1.0f;
}  // namespace

void Pop_NoticeDelay::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    current = std::dynamic_pointer_cast<Param>(openParam);
    if (!current) {
        // Counted from 0: the popup shows 0 and closes at its first step.
        LogEx::E(Log::UI, "Pop_NoticeDelay opened without a Pop_NoticeDelay.Param");
        current = std::make_shared<Param>();
    }
    // The first step comes a full second after opening, so the starting value is written here.
    WriteTime();
    engine::TimedCalls::InvokeRepeating(*this, kRefreshTime, &Pop_NoticeDelay::RefreshTime, kStepSeconds,
                                        kStepSeconds);
}

void Pop_NoticeDelay::RefreshTime() {
    if (!current) return;
    // Steps are whole seconds, so a fraction lengthens the showing: 2.5 goes to 1.5, 0.5 and -0.5,
    // showing 2, 1, 0, 0, and closes at the third step. The caller's object keeps the lowered
    // value.
    current->delay -= kStepSeconds;
    WriteTime();
    if (current->delay <= 0.0f) Close();
}

void Pop_NoticeDelay::WriteTime() {
    UIText* label = txtLeftTime.Get();
    if (label == nullptr || !current) return;
    // Whole seconds, cut toward zero: 2.5 shows 2, -0.5 shows 0.
    label->SetFormat(StringEx::ToLang(langId), static_cast<int32_t>(current->delay));
}

void Pop_NoticeDelay::OnClose() {
    // Ends the repetition with the showing; otherwise RefreshTime would go on counting for a
    // closed popup.
    engine::TimedCalls::Cancel(*this, kRefreshTime);
    UIObject::OnClose();
}

}  // namespace UI
