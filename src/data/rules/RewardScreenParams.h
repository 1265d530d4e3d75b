// The open parameters of the two screens that show credited prizes: the reward display
// (Pop_OpenReward) and the card-pack opening (Pop_CardBoxOpen). The screens themselves belong to the
// progression and lobby screens; these records are what the reward and shop rules hand them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/rules/Contents.h"
#include "data/rules/RewardBox.h"
#include "ui/UIParam.h"

namespace UI {

// Pop_OpenReward lists the box's cards, assets and tickets; with isAdDouble it offers the rewarded
// ad that credits the same box once more.
class Pop_OpenRewardParam : public UIPooledParam {
public:
    Contents contents = Contents::Shop;  // where the prize came from
    std::shared_ptr<RewardBox> rb;       // already credited by the caller
    bool isAdDouble = false;
    bool isPaid = false;

    int32_t PoolAmount() const override { return 2; }
    void Clear() override {
        contents = Contents::Shop;
        rb = nullptr;
        isAdDouble = false;
        isPaid = false;
    }
};

// Pop_CardBoxOpen plays the opening of a card pack; it shows the box and credits nothing.
class Pop_CardBoxOpenParam : public UIPooledParam {
public:
    std::string itemBoxId;          // the item box that was opened
    std::shared_ptr<RewardBox> rb;  // already credited by the caller
    bool isDoubleReward = false;

    int32_t PoolAmount() const override { return 1; }
    void Clear() override {
        itemBoxId.clear();
        rb = nullptr;
        isDoubleReward = false;
    }
};

}  // namespace UI
