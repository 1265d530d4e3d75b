// Item box records and the opening of a box: card-grade, bonus-box and shop-card-box draws and the
// fixed contents.
#include "data/tables/ItemBoxData.h"

#include <algorithm>

#include "data/rules/UserMan.h"
#include "data/save/Cards.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "data/tables/Rules.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/Rands.h"
#include "foundation/STAT.h"

namespace Tables::ItemBoxes {

namespace {

template <class T>
const std::type_info* ListType() {
    // A type_info object lives until the program ends, so callers may keep the pointer.
    return &typeid(std::vector<T>);
}

// The candidates without the ids of `left`, in their order.
std::vector<std::string> Without(std::vector<std::string> candidates, const std::vector<std::string>& left) {
    if (left.empty()) return candidates;
    std::erase_if(candidates, [&left](const std::string& id) {
        return std::find(left.begin(), left.end(), id) != left.end();
    });
    return candidates;
}

// The player's research bonus on bonus-box cards, in percent; 0 before the player manager is up.
float BonusBoxCardUp() {
    const UserMan* userMan = UserMan::In();
    return userMan != nullptr && userMan->rStat != nullptr ? userMan->rStat->Get(STAT::R_BonusBoxCardUp)
                                                           : 0.0f;
}

}  // namespace

const std::type_info* GetType(Keyword key) {
    switch (key) {
        case Keyword::boxInfo:
            return ListType<BoxInfo>();
        case Keyword::bonusBoxPick:
            return ListType<BonusBoxPick>();
        case Keyword::cardGradePick:
            return ListType<CardGradePick>();
        case Keyword::cardGradePickUnlock:
            return ListType<CardGradePickUnlock>();
        case Keyword::shopCardBoxPick:
            return ListType<ShopCardBoxPick>();
        case Keyword::asset:
            return ListType<Asset>();
        case Keyword::card:
            return ListType<Card>();
        case Keyword::desc:
            return ListType<Desc>();
        case Keyword::NONE:
            break;
    }
    return nullptr;
}

bool Data::IsCGBox() const {
    const std::vector<BoxInfo>* infos = GetList<BoxInfo>();
    // The empty test must stay ahead of front(), which is undefined on an empty vector. Records
    // after the first have no say.
    return infos != nullptr && !infos->empty() && infos->front().kind.find("cgBox") != std::string::npos;
}

std::string Data::GetBoxSpriteName() const {
    const std::vector<Desc>* descs = GetList<Desc>();
    return descs != nullptr && !descs->empty() ? descs->front().sprite : std::string();
}

std::string Data::GetBoxFrameName() const {
    const std::vector<Desc>* descs = GetList<Desc>();
    return descs != nullptr && !descs->empty() ? descs->front().frameSprite : std::string();
}

int32_t Data::GetValueInRange(const std::vector<int32_t>& range) {
    // {2, 5} draws between the two ends, while {7} or {7, 9, 11} gives 7 without a draw.
    if (range.size() == 2) return Rands::Range(range[0], range[1]);
    return range.empty() ? 0 : range[0];
}

void Data::Unpack(IRewardSink& res, int32_t count) const {
    if (count <= 0) return;
    // One card for all count boxes: opening three card-grade boxes gives three copies of one card.
    if (const std::vector<CardGradePick>* picks = GetList<CardGradePick>()) {
        // The two grade lists exclude each other: when a box has both, only cardGradePick is
        // drawn, even if its list is empty. These rewards reach the sink before those of the
        // passes below, wherever the keyword stands in the text.
        PickCardGrade(res, *picks, count, Tables::Card::GetCards(CardKind::Trap));
    } else if (const std::vector<CardGradePickUnlock>* unlockPicks = GetList<CardGradePickUnlock>()) {
        PickCardGrade(res, *unlockPicks, count, UserDataMan::GetUnlockCards());
    }
    // Every pass draws afresh, so three bonus boxes opened together can give three different
    // results, unlike the grade picks above.
    for (int32_t pass = 0; pass < count; ++pass) {
        for (const auto& [key, list] : lists_)
            Distributor(res, key, list);
    }
}

template <class Pick>
void Data::PickCardGrade(IRewardSink& res, const std::vector<Pick>& list, int32_t count,
                         const std::vector<std::string>& base) const {
    // Records are drawn independently of each other, so two records of the same grade can give the
    // same card; only a record's own exceptions are kept out.
    for (const Pick& record : list) {
        // Drawing again while the card is an exception is a draw among the other cards.
        const std::vector<std::string> candidates =
            Without(Tables::Card::GetCardsInGrade(base, record.grade), record.exceptions);
        // The draw below needs at least one candidate, so an empty list is caught here and the
        // next record still gets its turn.
        if (candidates.empty()) {
            LogEx::E(Log::Table, "ItemBox {0}: no card of grade {1} outside its exceptions to pick", id,
                     record.grade);
            continue;
        }
        res.AddItem(Reward::Kind::card, ExtentionMethod::GetRandomValue(candidates), count, false);
    }
}

void Data::Distributor(IRewardSink& res, Keyword key, const RecordList& list) const {
    // std::get throws std::bad_variant_access when the list held is not the keyword's own type.
    // The reader keeps the two in step; Add does not check, so other callers must pair them
    // correctly.
    switch (key) {
        case Keyword::bonusBoxPick:
            PickBonusBox(res, std::get<std::vector<BonusBoxPick>>(list));
            break;
        case Keyword::shopCardBoxPick:
            PickShopCardBox(res, std::get<std::vector<ShopCardBoxPick>>(list));
            break;
        case Keyword::asset:
            PickAsset(res, std::get<std::vector<Asset>>(list));
            break;
        case Keyword::card:
            PickCard(res, std::get<std::vector<Card>>(list));
            break;
        case Keyword::NONE:
        case Keyword::boxInfo:
        // Unpack has already drawn both grade picks for all the boxes; handling them here too
        // would give them again on each pass.
        case Keyword::cardGradePick:
        case Keyword::cardGradePickUnlock:
        case Keyword::desc:
            break;
    }
}

void Data::PickBonusBox(IRewardSink& res, const std::vector<BonusBoxPick>& list) const {
    // It spans all records of this call but not the next pass, so a card may come up again in a
    // later box.
    std::vector<std::string> picked;  // no card twice in one pass
    const std::vector<std::string> base = UserDataMan::GetUnlockCards();
    const UserData::Cards* owned = LocalData::HasInstance() ? LocalData::In().cards() : nullptr;
    for (const BonusBoxPick& record : list) {
        // With rates {70, 25, 5} and counts {10, 4, 1}, index 1 comes up with a weight of 25 in
        // 100 and means four copies of a grade 2 card.
        const int32_t g = Rands::WeightedRandomIdx(record.rates);
        // The negative test must come first: cast to size_t, -1 would turn into a huge index.
        if (g < 0 || static_cast<size_t>(g) >= record.counts.size()) {
            LogEx::E(Log::Table,
                     "ItemBox {0}: bonusBoxPick chose no grade with counts (index {1} of {2} counts)", id, g,
                     static_cast<int32_t>(record.counts.size()));
            continue;
        }
        const int32_t n = record.counts[static_cast<size_t>(g)];
        std::vector<std::string> source = Without(Tables::Card::GetCardsInGrade(base, g + 1), picked);
        // Without save data the ownership step is skipped and the draw uses the plain candidates.
        // The empty test follows this call so that it judges the final list.
        if (owned != nullptr) owned->GetListWithLess(source, Tables::Rules::Db().data.cardPickOwnRatio);
        if (source.empty()) {
            LogEx::W(Log::to, "카드뽑기할 모수에 카드가 없습니다");
            return;
        }
        std::string card = ExtentionMethod::GetRandomValue(source);
        picked.push_back(card);
        const float b = BonusBoxCardUp();
        // The cast drops the fraction: a 25 percent bonus on 10 copies is 12.5 and gives 12, and
        // on 3 copies is 3.75 and gives 3. Without a bonus the count passes through untouched.
        const int32_t quantity =
            b <= 0.0f ? n : static_cast<int32_t>((1.0f + b * 0.01f) * static_cast<float>(n));
        res.AddItem(Reward::Kind::card, card, quantity, false);
    }
}

void Data::PickShopCardBox(IRewardSink& res, const std::vector<ShopCardBoxPick>& list) const {
    // The pool is the whole trap card list, whether or not the player has unlocked a card, in
    // contrast to the bonus box.
    const std::vector<std::string>& base = Tables::Card::GetCards(CardKind::Trap);
    for (const ShopCardBoxPick& record : list) {
        for (size_t i = 0; i < record.grades.size(); ++i) {
            const int32_t wanted = record.grades[i];
            // Testing this before the counts lets counts be shorter where the remaining grades ask
            // for nothing. With grades {0, 2} and counts {0, 5}, grade 1 is skipped and two
            // different grade 2 cards are given five times each.
            if (wanted <= 0) continue;
            if (i >= record.counts.size()) {
                LogEx::E(Log::Table, "ItemBox {0}: shopCardBoxPick has no count for grade {1}", id,
                         static_cast<int32_t>(i + 1));
                continue;
            }
            const std::vector<std::string> grade =
                Tables::Card::GetCardsInGrade(base, static_cast<int32_t>(i + 1));
            // Distinctness holds within one grade of one record; another record asking for the
            // same grade may repeat a card.
            std::vector<std::string> drawn;
            for (int32_t k = 0; k < wanted; ++k) {
                // Drawing again on a card already drawn is a draw among the others.
                const std::vector<std::string> left = Without(grade, drawn);
                // When four cards are wanted and the grade has three, those three have already
                // been given; the fourth round logs and moves on to the next grade.
                if (left.empty()) {
                    LogEx::E(Log::Table,
                             "ItemBox {0}: wants {1} different cards of grade {2}, the tables have {3}", id,
                             wanted, static_cast<int32_t>(i + 1), static_cast<int32_t>(grade.size()));
                    break;
                }
                drawn.push_back(ExtentionMethod::GetRandomValue(left));
                res.AddItem(Reward::Kind::card, drawn.back(), record.counts[i], false);
            }
        }
    }
}

void Data::PickAsset(IRewardSink& res, const std::vector<Asset>& list) {
    // Quantities go to the sink as written, one call per record and pass, so opening three boxes
    // makes three calls rather than one with a tripled quantity.
    for (const Asset& record : list)
        res.AddItem(Reward::Kind::asset, record.kind, record.quantity, false);
}

void Data::PickCard(IRewardSink& res, const std::vector<Card>& list) {
    for (const Card& record : list)
        res.AddItem(Reward::Kind::card, record.id, record.quantity, false);
}

}  // namespace Tables::ItemBoxes
