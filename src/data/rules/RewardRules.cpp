// The rules of a single Reward (declared with the record in data/save/Reward.h): parsing its kind,
// the pictures and name the reward lists show, crediting it, and turning a card-grade box into its card.
#include <optional>
#include <vector>

#include "data/rules/RewardBox.h"
#include "data/save/Reward.h"
#include "data/tables/Assets.h"
#include "data/tables/Card.h"
#include "data/tables/ItemBox.h"
#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace {

// The box of a reward; null, with an error, for an id the item box table lacks.
const Tables::ItemBox::Data* KnownBox(const std::string& id) {
    const Tables::ItemBox::Data* box = Tables::ItemBox::Find(id);
    if (box == nullptr) LogEx::E(Log::Table, "item box {0} is not in the item box table", id);
    return box;
}

}  // namespace

Reward Reward::New(const std::string& kind, std::string id, int32_t quantity) {
    std::optional<Kind> parsed = engine::TryParseEnum<Kind>(kind);
    // An unreadable kind becomes None while id and quantity are kept. RewardBox::New then returns
    // null for this reward, so nothing is credited and the caller's run goes on.
    if (!parsed) {
        LogEx::E(Log::Table, "reward kind {0} is not a reward kind: the reward gives nothing", kind);
        parsed = Kind::None;
    }
    return Reward(*parsed, std::move(id), quantity);
}

engine::SpritePtr Reward::GetFrame(Kind kind, const std::string& id) {
    switch (kind) {
        case Kind::asset:
        case Kind::ticket:
            // Assets and tickets share one frame, so the id is not read for them.
            return Tables::TableResources::Sprite(Tables::SpriteAtlasKind::icons, "UI_asset_frame");
        case Kind::itemBox:
            // KnownBox comes first so that an id the table lacks logs an error and gives null,
            // without reaching GetBoxFrame.
            return KnownBox(id) != nullptr ? Tables::ItemBox::GetBoxFrame(id) : nullptr;
        case Kind::card:
            return Tables::Card::GetFrame(id);
        case Kind::None:
            break;
    }
    return nullptr;
}

engine::SpritePtr Reward::GetIcon(Kind kind, const std::string& id) {
    switch (kind) {
        case Kind::asset:
        case Kind::ticket:
            // Ticket pictures are looked up by id in the assets table as well, just as GetName
            // does for ticket names.
            return Tables::Assets::GetRewardSprite(id);
        case Kind::itemBox:
            return KnownBox(id) != nullptr ? Tables::ItemBox::GetBoxSprite(id) : nullptr;
        case Kind::card:
            return Tables::Card::GetSprite(id);
        case Kind::None:
            break;
    }
    return nullptr;
}

std::string Reward::GetName(Kind kind, const std::string& id) {
    switch (kind) {
        case Kind::asset:
        case Kind::ticket: {
            const Tables::Assets::Data* row = Tables::Assets::Get(id);
            return row != nullptr ? row->GetName() : std::string();
        }
        case Kind::itemBox: {
            const Tables::ItemBox::Data* box = KnownBox(id);
            const std::vector<Tables::ItemBox::Desc>* descs =
                box != nullptr ? box->GetList<Tables::ItemBox::Desc>() : nullptr;
            // One test covers an unknown box, a box without a description list and an empty list;
            // it also guards the front() below. Only the first description names the box.
            if (descs == nullptr || descs->empty()) return std::string();
            return StringEx::ToLang(descs->front().nameID);
        }
        case Kind::card: {
            const Tables::Card::Data* row = Tables::Card::Get(id);
            return row != nullptr ? row->GetName() : std::string();
        }
        case Kind::None:
            break;
    }
    return std::string();
}

// Credits the reward through a temporary RewardBox and returns that box, not the save result. For
// an item box it holds the picks that were drawn, so the caller can show exactly what was
// credited. A reward of kind None gives null and writes no save.
std::shared_ptr<RewardBox> Reward::ToUserData() const {
    std::shared_ptr<RewardBox> box = RewardBox::New(*this);
    if (box) box->ToUserData();
    return box;
}

// Draws the box now and rewrites this reward in place as the card drawn, crediting nothing. A
// later ToUserData then gives that card instead of drawing again. Each early return leaves the
// reward as it was.
void Reward::CGBoxUnpack() {
    if (kind != Kind::itemBox) return;
    const Tables::ItemBox::Data* box = KnownBox(id);
    if (box == nullptr) return;
    if (!box->IsCGBox()) {
        LogEx::E(Log::to, kNotCGBoxError);
        return;
    }
    // The draw goes into a temporary box of which only the cards are read.
    std::shared_ptr<RewardBox> opened = RewardBox::NewUnpack(id, quantity);
    if (opened->cards.Empty()) {
        // A box whose draw came up empty must not turn into a card reward without a card.
        LogEx::E(Log::Table, "card-grade box {0} gave no card: the reward stays a box", id);
        return;
    }
    // A reward has a single quantity, so the copies are summed: one card id drawn 3 times gives a
    // quantity of 3.
    int32_t total = 0;
    for (const auto& [cardId, count] : opened->cards)
        total += count;
    // The fields change only after the draw has succeeded, because the opening and the error above
    // still need the box's own id and quantity.
    kind = Kind::card;
    id = opened->cards.GetLast().first;
    quantity = total;
}
