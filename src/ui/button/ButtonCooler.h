// ButtonCooler: a click starts a cool-down, kept by key for the whole run so every button with the
// same key (on any screen, opened now or later) is locked until it runs out, plus one second.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"

class SafeCoroutine;

namespace engine {
class Animator;
class Button;
}  // namespace engine

class ButtonCooler : public engine::Component, public engine::IPointerClickHandler {
public:
    // A cool-down in real seconds since start-up.
    struct Data {
        float startTime = 0;
        float duration = 0;
        float GetRemainedSec() const;
        bool IsCooling() const { return GetRemainedSec() > 0; }
        void StartCooling(float coolDuration);
    };

    ButtonCooler();
    ~ButtonCooler() override;

    engine::Event<> onClick;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> ani;
    std::string coolerKey;
    float coolTime = 0;  // seconds

    void OnPointerClick(engine::PointerEventData& data) override;
    // Interactable exactly when the key is not cooling; a cooling button unlocks itself later.
    void Refresh();

    // The key's cool-down, or none (empty key, no entry, or an expired one, which is dropped).
    static std::optional<Data> RefreshData(const std::string& key);
    static bool IsCooling(const std::string& key);
    // Remaining seconds, or -1 when the key is not cooling.
    static float GetRemainedSec(const std::string& key);
    // Drops every expired entry.
    static void RemoveCooled();
    // Real seconds since start-up.
    static float nowTime();
    // The shared cool-downs by key; for set-up and tests.
    static std::unordered_map<std::string, Data>& coolers();

    bool isCooling() const { return IsCooling(coolerKey); }
    float remainedSec() const { return GetRemainedSec(coolerKey); }
    bool buttonCooling() const;
    void SetbuttonCooling(bool cooling);

    // The editor's reset: the animator and button of its own object.
    void Reset();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Cooling(float time);
    // The enabled coolers, so a click also locks the other open buttons of its key at once.
    static std::vector<engine::Ref<ButtonCooler>>& enabledCoolers();

    std::unique_ptr<SafeCoroutine> coolTimer;
};
