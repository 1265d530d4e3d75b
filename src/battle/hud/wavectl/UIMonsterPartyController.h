// UI::UIMonsterPartyController: the row of party markers of the running wave: one marker per party
// the wave's group announced, each shrinking as its party sets out.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/hud/wavectl/UISlotPartyMarker.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "ui/IUIPart.h"

namespace UI {

class UIMonsterPartyController : public engine::Component, public IUIPart {
public:
    engine::Ref<engine::Object> holder;  // the row the markers sit in
    std::vector<engine::Ref<UISlotPartyMarker>> slots;
    int32_t curGeneratingGroupIdx = 0;  // the next party to set out

    UIMonsterPartyController() = default;
    // A copy (a template instantiated) keeps the layout only.
    UIMonsterPartyController(const UIMonsterPartyController& other)
        : engine::Component(other), IUIPart(other), holder(other.holder) {}

    // Listens to "WaveGroupGenStart", "WaveGroupGenComplete" and "WavePartyGenStart".
    void OnOpened(const UIParamPtr& param) override;
    void OnClosed() override;
    void RefreshUI(const UIParamPtr& /*param*/) override {}

    // A new group of `count` parties: the old markers go back, `count` new ones wait.
    void OnGroupGenStart(int32_t count);
    // The next party has set out.
    void OnPartyGenStart();
    void OnGroupGenComplete() {}

    void OnDestroy() override { OnClosed(); }

private:
    void RecycleAll();

    DevelopeCommon::Call<int32_t> onGroupStart_{this, &UIMonsterPartyController::OnGroupGenStart};
    DevelopeCommon::Call<> onGroupComplete_{this, &UIMonsterPartyController::OnGroupGenComplete};
    DevelopeCommon::Call<> onPartyStart_{this, &UIMonsterPartyController::OnPartyGenStart};
    bool listening_ = false;
};

}  // namespace UI
