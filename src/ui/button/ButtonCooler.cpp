// ButtonCooler: shared cool-downs by key and the routine that unlocks a cooling button.
#include "ui/button/ButtonCooler.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/RunState.h"
#include "foundation/SafeCoroutine.h"

// Goes below zero once the cool-down has run out: started at 100 for 5 s, it gives 2 at 103 and -1
// at 106.
float ButtonCooler::Data::GetRemainedSec() const {
    return duration - (nowTime() - startTime);
}

void ButtonCooler::Data::StartCooling(float coolDuration) {
    startTime = nowTime();
    duration = coolDuration;
}

ButtonCooler::ButtonCooler() = default;
ButtonCooler::~ButtonCooler() = default;

std::unordered_map<std::string, ButtonCooler::Data>& ButtonCooler::coolers() {
    // This Slot is a different type from the one in enabledCoolers, so the two RunState calls name
    // separate states.
    struct Slot {
        std::unordered_map<std::string, Data> value;
    };
    return RunState<Slot>().value;
}

float ButtonCooler::nowTime() {
    return static_cast<float>(engine::Time::RealSinceStartup());
}

void ButtonCooler::OnPointerClick(engine::PointerEventData& /*data*/) {
    // A locked button gets no further, so a click during the cool-down neither fires onClick nor
    // restarts it.
    if (button == nullptr || !button->IsInteractable()) return;
    if (ani != nullptr) ani->SetTrigger("Pressed");
    // The listeners run before the cool-down is recorded, so inside them the key is not yet
    // cooling because of this click.
    onClick.Invoke();
    if (!coolerKey.empty()) {
        Data data;
        data.StartCooling(coolTime);
        coolers()[coolerKey] = data;
        // Copied first: a refresh may run listeners that switch coolers on or off.
        const std::vector<engine::Ref<ButtonCooler>> open = enabledCoolers();
        for (const engine::Ref<ButtonCooler>& other : open)
            if (other != nullptr && other.Get() != this && other->coolerKey == coolerKey) other->Refresh();
    }
    Refresh();
}

std::vector<engine::Ref<ButtonCooler>>& ButtonCooler::enabledCoolers() {
    struct Slot {
        std::vector<engine::Ref<ButtonCooler>> value;
    };
    return RunState<Slot>().value;
}

void ButtonCooler::OnEnable() {
    enabledCoolers().emplace_back(this);
    Refresh();
}

void ButtonCooler::OnDisable() {
    // Entries whose cooler is gone are swept out in the same pass.
    std::erase_if(enabledCoolers(), [this](const engine::Ref<ButtonCooler>& each) {
        return each == nullptr || each.Get() == this;
    });
}

void ButtonCooler::Refresh() {
    const std::optional<Data> data = RefreshData(coolerKey);
    if (button != nullptr) button->SetInteractable(!data.has_value());
    if (!coolTimer) coolTimer = std::make_unique<SafeCoroutine>(this);
    // A routine still waiting is stopped before a new one starts, so repeated refreshes do not
    // pile up unlocks.
    coolTimer->StopCoroutine();
    // A cooler switched off keeps its lock; enabling it again refreshes it.
    if (data && IsActiveAndEnabled()) coolTimer->StartCoroutine(Cooling(data->GetRemainedSec()));
}

// The wait is fixed when the routine starts: with 5 s left it lasts about 6 s and a frame. The
// closing Refresh looks the key up again, so a cool-down begun meanwhile keeps the button locked
// and starts another wait.
engine::Routine ButtonCooler::Cooling(float time) {
    // The extra second keeps the button locked a little past the end of the cool-down.
    co_await engine::wait::RealSeconds(time + 1.0f);
    co_await engine::wait::NextFrame{};
    Refresh();
}

std::optional<ButtonCooler::Data> ButtonCooler::RefreshData(const std::string& key) {
    if (key.empty()) return std::nullopt;
    auto& table = coolers();
    auto found = table.find(key);
    if (found == table.end()) return std::nullopt;
    if (found->second.GetRemainedSec() <= 0) {
        table.erase(found);
        return std::nullopt;
    }
    // A copy, so the caller's value outlives a later erase from the table.
    return found->second;
}

bool ButtonCooler::IsCooling(const std::string& key) {
    const std::optional<Data> data = RefreshData(key);
    return data && data->IsCooling();
}

float ButtonCooler::GetRemainedSec(const std::string& key) {
    const std::optional<Data> data = RefreshData(key);
    return data ? data->GetRemainedSec() : -1.0f;
}

void ButtonCooler::RemoveCooled() {
    std::erase_if(coolers(), [](const auto& entry) { return entry.second.GetRemainedSec() <= 0; });
}

// Reads the button's own flag rather than the table, so it is also true when something else
// switched the button off.
bool ButtonCooler::buttonCooling() const {
    return button != nullptr && !button->Interactable();
}

// Writes no entry to the table, so the next Refresh overrides it.
void ButtonCooler::SetbuttonCooling(bool cooling) {
    if (button != nullptr) button->SetInteractable(!cooling);
}

void ButtonCooler::Reset() {
    ani = Owner()->GetComponent<engine::Animator>();
    button = Owner()->GetComponent<engine::Button>();
}

void ButtonCooler::OnDestroy() {
    if (coolTimer) coolTimer->StopCoroutine();
    // Drops expired entries of every key, not just this one; a key still cooling stays locked for
    // buttons opened later.
    RemoveCooled();
}
