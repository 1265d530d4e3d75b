// RewardBox: gathering prizes by kind, opening item boxes into them, and crediting them to the save.
#include "data/rules/RewardBox.h"

#include "data/save/UserDataMan.h"
#include "data/tables/IRewardSink.h"
#include "data/tables/ItemBox.h"
#include "foundation/LogEx.h"

namespace {

// What an opening box hands its picks to: this reward box.
class BoxSink : public IRewardSink {
public:
    // The sink borrows the box by reference and must not outlive it; Unpack makes one on its stack
    // for a single opening.
    explicit BoxSink(RewardBox& box) : box_(box) {}
    // Passes isUnpack on untouched, so a pick that is itself an item box is either opened in turn,
    // through AddItem back into Unpack, or kept unopened in itemBoxes.
    void AddItem(Reward::Kind kind, const std::string& id, int32_t count, bool isUnpack) override {
        box_.AddItem(kind, id, count, isUnpack);
    }

private:
    RewardBox& box_;
};

}  // namespace

std::shared_ptr<RewardBox> RewardBox::New(const Reward& reward) {
    return New(reward.kind, reward.id, reward.quantity);
}

// An item box is opened at once, so the result holds its picks and not the box. Only kind None
// gives null; an unknown box id still gives a box, an empty one.
std::shared_ptr<RewardBox> RewardBox::New(Reward::Kind kind, const std::string& id, int32_t count) {
    switch (kind) {
        case Reward::Kind::itemBox:
            return NewUnpack(id, count);
        case Reward::Kind::asset:
        case Reward::Kind::ticket:
        case Reward::Kind::card: {
            auto box = std::make_shared<RewardBox>();
            // The isUnpack argument has no effect here, as AddItem reads it only for item boxes.
            box->AddItem(kind, id, count, false);
            return box;
        }
        case Reward::Kind::None:
            break;
    }
    return nullptr;
}

// Never returns null: with an unknown id or a count of 0 or less the new box is simply empty, so
// callers test its contents and not the pointer.
std::shared_ptr<RewardBox> RewardBox::NewUnpack(const std::string& boxId, int32_t count) {
    auto box = std::make_shared<RewardBox>();
    box->Unpack(boxId, count);
    return box;
}

RewardBox& RewardBox::Unpack(const std::string& boxId, int32_t count) {
    // Tested before the lookup, so a count of 0 with an unknown id logs no error.
    if (count <= 0) return *this;
    const Tables::ItemBox::Data* box = Tables::ItemBox::Find(boxId);
    if (box == nullptr) {
        // A reward naming a box the tables lack gives nothing rather than ending the handout.
        LogEx::E(Log::Table, "item box {0} is not in the item box table: it gives nothing", boxId);
        return *this;
    }
    BoxSink sink(*this);
    // The picks come back through the sink into AddItem during this call and add to whatever the
    // maps already hold.
    box->Unpack(sink, count);
    return *this;
}

RewardBox& RewardBox::AddItem(Reward::Kind kind, const std::string& id, int32_t count, bool isUnpack) {
    switch (kind) {
        case Reward::Kind::itemBox:
            if (isUnpack)
                Unpack(id, count);
            else
                itemBoxes.AddVal(id, count);
            break;
        case Reward::Kind::asset:
            assets.AddVal(id, count);
            break;
        case Reward::Kind::ticket:
            tickets.AddVal(id, count);
            break;
        case Reward::Kind::card:
            cards.AddVal(id, count);
            break;
        case Reward::Kind::None:
            break;
    }
    return *this;
}

RewardBox& RewardBox::AddItem(const Reward& reward, bool isUnPack) {
    return AddItem(reward.kind, reward.id, reward.quantity, isUnPack);
}

// Applies the rewards in list order, which also sets the order of new ids in the maps; one flag
// decides for every item box in the list.
RewardBox& RewardBox::AddItems(const std::vector<Reward>& rewards, bool inUnpack) {
    for (const Reward& reward : rewards)
        AddItem(reward, inUnpack);
    return *this;
}

RewardBox& RewardBox::Add(const RewardBox& rb) {
    if (&rb == this) {
        // Adding a box to itself doubles it; walking a map while adding into it is not allowed.
        SetMultiPly(2);
        return *this;
    }
    cards.AddVals(rb.cards);
    assets.AddVals(rb.assets);
    tickets.AddVals(rb.tickets);
    itemBoxes.AddVals(rb.itemBoxes);
    return *this;
}

// Scales only what is held at the time of the call. With 3 copies of a card and 1 unopened box, a
// ratio of 2 gives 6 copies and 2 boxes, and those boxes are still drawn separately when they are
// opened.
void RewardBox::SetMultiPly(int32_t ratio) {
    cards.MultiplyAll(ratio);
    assets.MultiplyAll(ratio);
    tickets.MultiplyAll(ratio);
    itemBoxes.MultiplyAll(ratio);
}

void RewardBox::ReleaseItemBox() {
    // Opening adds cards and assets only, but the walk runs over a copy so that it cannot be upset.
    const DicInt boxes = itemBoxes;
    for (const auto& [boxId, count] : boxes)
        Unpack(boxId, count);
    // The loop walked the copy, so the kept boxes must be cleared here; otherwise a second call
    // would open them again and ToUserData would still warn about them. A box the table lacks is
    // forgotten too, after its error.
    itemBoxes.Clear();
}

bool RewardBox::HasContent() const {
    return !cards.Empty() || !assets.Empty() || !tickets.Empty() || !itemBoxes.Empty();
}

// An empty map leaves its key out altogether, so a box without content gives an empty object.
engine::Json RewardBox::ToJson() const {
    engine::Json json = engine::Json::object();
    if (ShouldSerializeCards()) json["cards"] = cards.ToJson();
    if (ShouldSerializesaAssets()) json["assets"] = assets.ToJson();
    if (ShouldSerializeTickets()) json["tickets"] = tickets.ToJson();
    if (ShouldSerializeItemBoxes()) json["itemBoxes"] = itemBoxes.ToJson();
    return json;
}

// The box is left unchanged, so each call credits the same prizes again; a caller wanting a single
// handout must call it once.
SaveData::SaveResult RewardBox::ToUserData() const {
    LocalData& data = UserDataMan::data();

    if (!cards.Empty()) {
        UserData::Cards* ownedCards = data.cards();
        UserData::Decks* decks = data.decks();
        // Both parts are required before any card is credited, so a card cannot be owned without
        // being offered to the decks. When one is missing only the cards are left out: assets and
        // tickets are still credited and the save is still written.
        if (ownedCards == nullptr || decks == nullptr) {
            LogEx::E(Log::UD, "reward cards not credited: the save has no cards or decks part");
        } else {
            for (const auto& [cardId, count] : cards) {
                ownedCards->AddCard(cardId, count);
                // Runs once per card id whatever the count: 3 copies of one card add 3 to the
                // owned cards but are offered to the decks a single time.
                decks->GetNewCard(cardId);
            }
        }
    }

    for (const auto& [assetName, amount] : assets)
        UserDataMan::AddAsset(assetName, amount);

    // The tickets part is looked up only when there are tickets, so a box without them logs no
    // error on a save that lacks that part.
    if (!tickets.Empty()) {
        UserData::Tickets* savedTickets = data.tickets();
        if (savedTickets == nullptr) {
            LogEx::E(Log::UD, "reward tickets not credited: the save has no tickets part");
        } else {
            for (const auto& [ticketName, count] : tickets) {
                // Given and bought tickets are added counts: the free-count cap does not hold them.
                (*savedTickets)[ticketName].ac += count;
            }
        }
    }

    if (!itemBoxes.Empty()) LogEx::W(Log::to, kUnopenedBoxesWarning);

    // Reached on every path, even for an empty box or after a skipped part. The result tells only
    // how the write went, not whether every prize was credited.
    return data.SaveAll();
}
