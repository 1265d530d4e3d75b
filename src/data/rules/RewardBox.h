// RewardBox: the prizes of one handout gathered by kind before they reach the player, and the one
// way they are credited to the save: cards, then assets, then tickets, then a single save write.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "data/save/SaveData.h"
#include "engine/io/Json.h"
#include "foundation/DicInt.h"

class RewardBox {
public:
    // Counts by id, in the order the ids were first added; crediting walks them in that order.
    DicInt cards;      // card ids -> copies
    DicInt assets;     // AssetKind names -> amounts
    DicInt tickets;    // TicketKind names -> tickets
    DicInt itemBoxes;  // item box ids still unopened -> boxes

    RewardBox() = default;
    RewardBox(const RewardBox& other) = default;
    RewardBox& operator=(const RewardBox& other) = default;

    // A box holding the reward (an item box is opened quantity times); null for a reward of kind None.
    static std::shared_ptr<RewardBox> New(const Reward& reward);
    static std::shared_ptr<RewardBox> New(Reward::Kind kind, const std::string& id, int32_t count);
    // A new box with item box boxId opened count times into it.
    static std::shared_ptr<RewardBox> NewUnpack(const std::string& boxId, int32_t count);

    // Opens item box boxId count times into this box; its picks add cards and assets. An unknown
    // box logs an error and adds nothing; a count of 0 or less opens nothing.
    RewardBox& Unpack(const std::string& boxId, int32_t count);
    // Adds count under id in the kind's map; an item box is opened at once with isUnpack, else kept
    // in itemBoxes. Kind None adds nothing.
    RewardBox& AddItem(Reward::Kind kind, const std::string& id, int32_t count, bool isUnpack);
    RewardBox& AddItem(const Reward& reward, bool isUnPack);
    RewardBox& AddItems(const std::vector<Reward>& rewards, bool inUnpack);
    // Adds each of rb's four maps into this box's.
    RewardBox& Add(const RewardBox& rb);
    // Every count of the four maps times ratio.
    void SetMultiPly(int32_t ratio);
    // Opens every kept item box into this box, then forgets them.
    void ReleaseItemBox();

    // Any of the four maps holds an entry.
    bool HasContent() const;
    bool ShouldSerializeCards() const { return !cards.Empty(); }
    bool ShouldSerializesaAssets() const { return !assets.Empty(); }
    bool ShouldSerializeTickets() const { return !tickets.Empty(); }
    bool ShouldSerializeItemBoxes() const { return !itemBoxes.Empty(); }
    // The non-empty maps as an object, in field order (for logs; the box is never saved).
    engine::Json ToJson() const;

    // Credits the box to the live save: each card (a first copy makes its record, and the card
    // joins every deck page with a free slot), then each asset (reported to the condition bus),
    // then each ticket (added over the cap); unopened item boxes are not credited, with a warning.
    // Then the whole save is written once, whose result is returned.
    SaveData::SaveResult ToUserData() const;

    static constexpr const char* kUnopenedBoxesWarning =
        "리워드박스에 아직 풀지않은 박스가 있는상태로 유저데이터에 넣으려고하고있뜸!!!아이템박스상태로 "
        "소지를 "
        "하는 기획으로 변경이 아니라면 이전에 뽑을것!!";
};
