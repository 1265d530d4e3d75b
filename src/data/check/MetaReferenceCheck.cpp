// The references of the meta-game tables: rewards, texts, sprites, boxes, products, cards, monsters,
// AI styles, and the enum names the code keys currencies, tickets and quests by.
#include "data/check/MetaReferenceCheck.h"

#include <string>
#include <vector>

#include "data/rules/ConditionKind.h"
#include "data/rules/LogData.h"
#include "data/save/AssetKind.h"
#include "data/save/Reward.h"
#include "data/save/TicketKind.h"
#include "data/tables/AIDefenseStyle.h"
#include "data/tables/AIInvaderStyle.h"
#include "data/tables/AITrapPosition.h"
#include "data/tables/AdAssetBonus.h"
#include "data/tables/Assets.h"
#include "data/tables/AttendanceReward.h"
#include "data/tables/BonusBox.h"
#include "data/tables/Card.h"
#include "data/tables/DailyQuest.h"
#include "data/tables/DailyQuestReward.h"
#include "data/tables/InApp.h"
#include "data/tables/ItemBox.h"
#include "data/tables/LogEvent.h"
#include "data/tables/LogParameter.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Present.h"
#include "data/tables/PvpBox.h"
#include "data/tables/PvpLeague.h"
#include "data/tables/PvpReward.h"
#include "data/tables/Research.h"
#include "data/tables/Shop.h"
#include "data/tables/StarReward.h"
#include "data/tables/SupportBox.h"
#include "data/tables/Tickets.h"
#include "data/tables/TrapPass.h"
#include "engine/text/EnumNames.h"

namespace Tables::Check {

namespace {

// Reads the loaded meta-game tables and adds a finding wherever an id, enum name, text, sprite or
// quantity leads nowhere or breaks a rule. Rewards written in several shapes are brought down to
// one CheckReward, which takes the kind, id and quantity with the column names to report them
// under. Text, sprite, card and monster references go through the context, while other ids are
// looked up in their tables or parsed as enum members here. No pass uses another's result, so a
// wrong row doesn't stop the checks after it.
std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Names one element of a list column, counted from 0: At("rewards", 2) gives "rewards/2".
std::string At(std::string_view column, size_t i) {
    return std::string(column) + "/" + std::to_string(i);
}

// The none and max members parse like any other name but stand for no real value, so both are
// refused. An enum without an end marker passes its none member twice.
template <class E>
bool IsMember(std::string_view name, E none, E max) {
    const std::optional<E> value = engine::TryParseEnum<E>(name);
    return value && *value != none && *value != max;
}

bool IsAsset(std::string_view id) {
    return IsMember(id, UserData::AssetKind::NONE, UserData::AssetKind::MAX);
}

bool IsTicket(std::string_view id) {
    return IsMember(id, UserData::TicketKind::NONE, UserData::TicketKind::MAX);
}

// The columns a reward is written in.
struct RewardColumns {
    std::string kind;
    std::string id;
    std::string quantity;
};

// Builds the three column names below one path. Range rewards keep their amount in another column,
// so they pass its name: Under("rangeRewards/0", "minVal") ends in "rangeRewards/0/minVal".
RewardColumns Under(const std::string& column, const char* quantity = "quantity") {
    return {column + "/kind", column + "/id", column + "/" + quantity};
}

// What a reward names. `none` allows kind None (then nothing is given and the id is not read).
void CheckReward(CheckContext& c, std::string_view table, std::string_view row, const RewardColumns& columns,
                 Reward::Kind kind, std::string_view id, int32_t quantity, bool none = false) {
    // The cases that break go on to the quantity test at the end, so a reward with a bad id and a
    // bad quantity gets both findings. None returns early, since its id and quantity mean nothing.
    switch (kind) {
        case Reward::Kind::None:
            if (!none) c.Add(table, row, columns.kind, "kind None gives nothing");
            return;
        case Reward::Kind::itemBox:
            if (ItemBox::Find(id) == nullptr) c.Add(table, row, columns.id, Quote(id) + " is no ItemBox id");
            break;
        case Reward::Kind::asset:
            // The name must parse first, and only then is its row looked for, so one id gives at
            // most one finding. An empty Assets table skips the row test, which lets a small
            // folder leave that table out.
            if (!IsAsset(id))
                c.Add(table, row, columns.id, Quote(id) + " is no AssetKind name");
            else if (!Assets::Db().data.empty() && !Assets::Db().data.Contains(id))
                c.Add(table, row, columns.id, Quote(id) + " has no Assets row");
            break;
        case Reward::Kind::ticket:
            // Follows the asset case: the enum name is always checked, the row only when Tickets
            // has rows.
            if (!IsTicket(id))
                c.Add(table, row, columns.id, Quote(id) + " is no TicketKind name");
            else if (!Tickets::Db().data.empty() && !Tickets::Db().data.Contains(id))
                c.Add(table, row, columns.id, Quote(id) + " has no Tickets row");
            break;
        case Reward::Kind::card:
            c.Card(table, row, columns.id, id);
            break;
    }
    if (quantity < 1) c.Add(table, row, columns.quantity, "a reward gives at least 1");
}

// For the usual reward written as kind, id and quantity below one column. It doesn't allow kind
// None, so an empty reward is reported.
void CheckReward(CheckContext& c, std::string_view table, std::string_view row, const std::string& column,
                 const Reward& reward) {
    CheckReward(c, table, row, Under(column), reward.kind, reward.id, reward.quantity);
}

void CheckRewards(CheckContext& c, std::string_view table, std::string_view row, std::string_view column,
                  const std::vector<Reward>& rewards) {
    for (size_t i = 0; i < rewards.size(); ++i)
        CheckReward(c, table, row, At(column, i), rewards[i]);
}

// A reward whose kind is written as a member name.
void CheckNamedReward(CheckContext& c, std::string_view table, std::string_view row,
                      std::string_view kindName, const RewardColumns& columns, std::string_view id,
                      int32_t quantity) {
    // The text is parsed first, because an unknown name has no case in CheckReward. None is
    // refused here as well, so a row that may go without a reward must be skipped by the caller,
    // as CheckPvp does for a league with an empty rewardKind.
    const std::optional<Reward::Kind> kind = engine::TryParseEnum<Reward::Kind>(kindName);
    if (!kind || *kind == Reward::Kind::None) {
        c.Add(table, row, columns.kind, Quote(kindName) + " is no reward kind");
        return;
    }
    CheckReward(c, table, row, columns, *kind, id, quantity);
}

// False for an unknown box too. A caller that wants to judge only boxes that exist must look the
// id up first, as the TrapPass check does.
bool IsCardGradeBox(std::string_view id) {
    const ItemBox::Data* box = ItemBox::Find(id);
    return box != nullptr && box->IsCGBox();
}

void CheckAssetsAndTickets(CheckContext& c) {
    for (const auto& [id, row] : Assets::Db().data) {
        // Assets holds the names and sprites of currencies, tickets and prices together, so a key
        // may come from any of the three enums.
        if (!IsAsset(id) && !IsTicket(id) && !engine::TryParseEnum<PriceKind>(id))
            c.Add("Assets", id, "id", "rows are keyed by AssetKind, TicketKind or PriceKind names");
        c.Text("Assets", id, "nameId", row.nameId);
        c.Sprite("Assets", id, "sprite", row.sprite);
        c.Sprite("Assets", id, "rewardSprite", row.rewardSprite);
    }
    const auto& tickets = Tickets::Db().data;
    for (const auto& [id, row] : tickets) {
        if (!IsTicket(id)) c.Add("Tickets", id, "", "rows are keyed by TicketKind names");
        // The kind is written twice, as key and as column, and the two must agree.
        if (row.kind != id)
            c.Add("Tickets", id, "kind", "the row key differs from its kind " + Quote(row.kind));
    }
    // The search for missing tickets starts only when the table has a row; otherwise a folder
    // without Tickets would get a finding for each ticket.
    if (tickets.empty()) return;
    for (const auto& [kind, name] : engine::EnumNames<UserData::TicketKind>()) {
        // NONE and MAX are enum markers and not tickets, so no row is asked for them.
        if (kind == UserData::TicketKind::NONE || kind == UserData::TicketKind::MAX) continue;
        if (!tickets.Contains(name)) c.Add("Tickets", "", "", "no row for ticket " + std::string(name));
        if (!Assets::Db().data.empty() && !Assets::Db().data.Contains(name))
            c.Add("Assets", "", "", "no row for ticket " + std::string(name));
    }
}

void CheckShop(CheckContext& c) {
    const auto& assets = Assets::Db().data;
    for (const auto& [id, row] : Shop::Db().data) {
        c.Text("Shop", id, "name", row.name);
        c.Sprite("Shop", id, "spriteIcon", row.spriteIcon, Need::Optional);
        c.Sprite("Shop", id, "spriteFrame", row.spriteFrame, Need::Optional);
        // The last argument allows kind None, so a product may give nothing through these columns.
        // The columns are named one by one because Shop doesn't keep them under a common path.
        CheckReward(c, "Shop", id, {"rewardKind", "reward", "quantity"}, row.rewardKind, row.reward,
                    row.quantity, true);
        // An unknown box id fails this test as well, so such a product gets this finding besides
        // the one about its id.
        if (row.param == "openCard" && !IsCardGradeBox(row.reward))
            c.Add("Shop", id, "reward", "an \"openCard\" product must give a card-grade (cgBox) item box");
        // These four kinds show an icon taken from Assets. Cash is left out, as it is checked
        // against InApp below.
        const bool priced = row.priceKind == PriceKind::diamond || row.priceKind == PriceKind::gold ||
                            row.priceKind == PriceKind::key || row.priceKind == PriceKind::ad;
        // Asked even when Assets is empty, unlike the row test for rewards.
        if (priced && !assets.Contains(engine::ToString(row.priceKind)))
            c.Add("Shop", id, "priceKind",
                  "no Assets row " + Quote(engine::ToString(row.priceKind)) + " for the price icon");
        if (row.priceKind == PriceKind::cash) {
            // InApp has its own keys and names the product in a column, so the link can't be
            // looked up by product id and the rows are searched.
            bool sold = false;
            for (const auto& [key, app] : InApp::Db().data)
                sold |= app.shopProductId == id;
            if (!sold) c.Add("Shop", id, "priceKind", "a cash product without an InApp row");
        }
    }
    // The same link from the other side: each InApp row must lead to a product, and that product
    // must be priced in cash. Both directions are needed, since either table can hold a row the
    // other lacks.
    for (const auto& [key, row] : InApp::Db().data) {
        const ShopData* product = Shop::Db().data.Find(row.shopProductId);
        if (product == nullptr)
            c.Add("InApp", key, "shopProductId", Quote(row.shopProductId) + " is no Shop id");
        else if (product->priceKind != PriceKind::cash)
            c.Add("InApp", key, "shopProductId", Quote(row.shopProductId) + " is not a cash product");
    }
}

void CheckItemBoxes(CheckContext& c) {
    for (const auto& [rowId, box] : ItemBox::Db().data) {
        const auto& id = rowId;  // a structured binding cannot be captured by clang 14
        // A box is a list of entries of different types, and each ForEach call visits those of one
        // type. A box with several entries of a type can repeat a column name in its findings,
        // because the entry's position isn't given.
        box.ForEach<ItemBox::Desc>([&](const ItemBox::Desc& desc) {
            c.Text("ItemBox", id, "desc/nameID", desc.nameID);
            c.Sprite("ItemBox", id, "desc/sprite", desc.sprite, Need::Optional);
            c.Sprite("ItemBox", id, "desc/frameSprite", desc.frameSprite, Need::Optional);
        });
        box.ForEach<ItemBox::Card>(
            [&](const ItemBox::Card& card) { c.Card("ItemBox", id, "card/id", card.id); });
        // Only the enum name is checked here; a missing Assets row isn't reported for box
        // contents.
        box.ForEach<ItemBox::Asset>([&](const ItemBox::Asset& asset) {
            if (!IsAsset(asset.kind))
                c.Add("ItemBox", id, "asset/kind", Quote(asset.kind) + " is no AssetKind name");
        });
        // The exceptions must be card ids, so that a misspelt one is reported here.
        box.ForEach<ItemBox::CardGradePick>([&](const ItemBox::CardGradePick& pick) {
            for (const std::string& card : pick.exceptions)
                c.Card("ItemBox", id, "cardGradePick/exceptions", card);
        });
        box.ForEach<ItemBox::CardGradePickUnlock>([&](const ItemBox::CardGradePickUnlock& pick) {
            for (const std::string& card : pick.exceptions)
                c.Card("ItemBox", id, "cardGradePickUnlock/exceptions", card);
        });
        // The desc visit above does nothing for a box that has none, so the absence needs its own
        // test.
        if (box.GetList(ItemBox::Keyword::desc) == nullptr)
            c.Add("ItemBox", id, "desc", "every box needs a desc (its picture and name)");
    }
    // BonusBox is a plain list without keys, so the position, counted from 0, serves as the row
    // name in findings. The other list tables below do the same.
    const auto& bonus = BonusBox::Db().data;
    for (size_t i = 0; i < bonus.size(); ++i) {
        const std::string row = std::to_string(i);
        if (ItemBox::Find(bonus[i].itemBoxId) == nullptr)
            c.Add("BonusBox", row, "itemBoxId", Quote(bonus[i].itemBoxId) + " is no ItemBox id");
        c.Sprite("BonusBox", row, "spriteName", bonus[i].spriteName);
    }
}

void CheckRewardTables(CheckContext& c) {
    // The lowest count is passed as the quantity: if it is at least 1, a draw at the low end still
    // gives something. The upper end isn't compared here.
    for (const auto& [id, row] : LuckyBox::Db().data)
        CheckNamedReward(c, "LuckyBox", id, row.rewardKind, {"rewardKind", "rewardId", "minRewardCount"},
                         row.rewardId, row.minRewardCount);
    const auto& stars = StarReward::Db().data;
    for (size_t i = 0; i < stars.size(); ++i)
        CheckRewards(c, "StarReward", std::to_string(i), "rewards", stars[i].rewards);
    for (const auto& [id, row] : Present::Db().data)
        CheckReward(c, "Present", id, "reward", row.reward);
    const auto& boards = DailyQuestReward::Db().data;
    for (size_t i = 0; i < boards.size(); ++i) {
        // The path grows with each level: the kind in the second entry of a board is reported as
        // "rewardables/1/reward/kind".
        for (size_t k = 0; k < boards[i].rewardables.size(); ++k)
            CheckReward(c, "DailyQuestReward", std::to_string(i), At("rewardables", k) + "/reward",
                        boards[i].rewardables[k].reward);
    }
    const auto& steps = TrapPass::Db().data;
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string row = std::to_string(i);
        // Both tracks must give something at each step, as kind None isn't allowed for either.
        CheckReward(c, "TrapPass", row, "passReward", steps[i].passReward);
        CheckReward(c, "TrapPass", row, "normalReward", steps[i].normalReward);
        c.Sprite("TrapPass", row, "gradeSpriteName", steps[i].gradeSpriteName);
        // The pass offer counts the bought track's boxes by their card grade.
        if (steps[i].passReward.kind == Reward::Kind::itemBox && ItemBox::Find(steps[i].passReward.id) &&
            !IsCardGradeBox(steps[i].passReward.id))
            c.Add("TrapPass", row, "passReward/id",
                  "the pass track's item boxes must be card-grade (cgBox) boxes");
    }
    const auto& support = SupportBox::Db().data;
    for (size_t i = 0; i < support.size(); ++i)
        CheckRewards(c, "SupportBox", std::to_string(i), "rewards", support[i].rewards);
    const auto& days = AttendanceReward::Db().data;
    for (size_t i = 0; i < days.size(); ++i)
        CheckReward(c, "AttendanceReward", std::to_string(i), "reward", days[i].reward);
    const auto& pvpBoxes = PvpBox::Db().data;
    for (size_t i = 0; i < pvpBoxes.size(); ++i)
        CheckRewards(c, "PvpBox", std::to_string(i), "rewards", pvpBoxes[i].rewards);
    const auto& ads = AdAssetBonus::Db().data;
    for (size_t i = 0; i < ads.size(); ++i) {
        for (size_t k = 0; k < ads[i].rangeRewards.size(); ++k) {
            const AdAssetBonus::RangeReward& r = ads[i].rangeRewards[k];
            // The smallest amount of the range is the one that must reach 1, and it is reported
            // under minVal, the column it comes from.
            CheckReward(c, "AdAssetBonus", std::to_string(i), Under(At("rangeRewards", k), "minVal"), r.kind,
                        r.id, r.minVal);
        }
    }
    // PvpReward has keys, so its findings name the id and not a position. Its lower bound is
    // called minCount.
    for (const auto& [id, row] : PvpReward::Db().data) {
        for (size_t k = 0; k < row.rangeRewards.size(); ++k) {
            const PvpReward::RangeReward& r = row.rangeRewards[k];
            CheckReward(c, "PvpReward", id, Under(At("rangeRewards", k), "minCount"), r.kind, r.id,
                        r.minCount);
        }
    }
}

void CheckQuestsAndResearch(CheckContext& c) {
    for (const auto& [id, row] : DailyQuest::Db().data) {
        c.Text("DailyQuest", id, "explain", row.explain);
        // ConditionKind is given None for both markers, so None is the one member refused.
        if (!IsMember(row.condiKind, ConditionKind::None, ConditionKind::None))
            c.Add("DailyQuest", id, "condiKind", Quote(row.condiKind) + " is no ConditionKind name");
    }
    for (const auto& [id, row] : Research::Db().data) {
        c.Text("Research", id, "nameId", row.nameId);
        c.Text("Research", id, "descId", row.descId);
        c.Sprite("Research", id, "spriteName", row.spriteName);
        // statId is already an enum value here, so its name is turned back into text to test the
        // prefix.
        if (!engine::ToString(row.statId).starts_with("R_"))
            c.Add("Research", id, "statId", "a research raises one of the R_ stats");
    }
}

// A trap card of the grade, the only cards an AI defender fields by grade.
bool IsTrapCardOfGrade(std::string_view id, int32_t grade) {
    // A missing card, a card of another kind and a trap of another grade all answer false, and the
    // caller reports them with one message.
    const CardData* card = Tables::Card::Db().data.Find(id);
    return card != nullptr && card->kind == CardKind::Trap && card->grade == grade;
}

void CheckPvp(CheckContext& c) {
    // Used in both directions: the trap cards of a league must have a position row, and each
    // position row must belong to a trap card.
    const auto& positions = AITrapPosition::Db().data;
    for (const auto& [id, row] : PvpLeague::Db().data) {
        c.Text("PvpLeague", id, "leagueName", row.leagueName);
        c.Sprite("PvpLeague", id, "leagueIcon", row.leagueIcon);
        // An empty rewardKind means the league names no reward, and its other reward columns are
        // not read. The written word None is still a finding.
        if (!row.rewardKind.empty())
            CheckNamedReward(c, "PvpLeague", id, row.rewardKind, {"rewardKind", "rewardId", "rewardQuantity"},
                             row.rewardId, row.rewardQuantity);
        for (const std::string& monster : row.monsters)
            c.Monster("PvpLeague", id, "monsters", monster);
        // Pointers to the four lists, so that one loop covers them without copying. The index plus
        // 1 is the grade: index 2 is trapGrade_3, whose cards must have grade 3.
        const std::vector<const std::vector<std::string>*> grades = {&row.trapGrade_1, &row.trapGrade_2,
                                                                     &row.trapGrade_3, &row.trapGrade_4};
        for (size_t g = 0; g < grades.size(); ++g) {
            const std::string column = "trapGrade_" + std::to_string(g + 1);
            for (const std::string& card : *grades[g]) {
                // The position is asked for only once the card is right, so each listed card gives
                // at most one finding.
                if (!IsTrapCardOfGrade(card, static_cast<int32_t>(g + 1)))
                    c.Add("PvpLeague", id, column,
                          Quote(card) + " is no trap card of grade " + std::to_string(g + 1));
                else if (!positions.Contains(card))
                    c.Add("PvpLeague", id, column, Quote(card) + " has no AITrapPosition row");
            }
        }
        for (const std::string& style : row.aiDefStyles) {
            if (!AIDefenseStyle::Db().data.Contains(style))
                c.Add("PvpLeague", id, "aiDefStyles", Quote(style) + " is no AIDefenseStyle id");
        }
        for (const std::string& style : row.aiInvStyles) {
            if (!AIInvaderStyle::Db().data.Contains(style))
                c.Add("PvpLeague", id, "aiInvStyles", Quote(style) + " is no AIInvaderStyle id");
        }
    }
    for (const auto& [id, row] : positions) {
        const CardData* card = Tables::Card::Db().data.Find(id);
        if (card == nullptr || card->kind != CardKind::Trap)
            c.Add("AITrapPosition", id, "cardId", Quote(id) + " is no trap card");
        for (const auto& [kind, name] : engine::EnumNames<PvpLeagueKind>()) {
            // Only the presence of the league's key is tested, so an empty list passes. Max is the
            // end marker of the enum and needs none.
            if (kind != PvpLeagueKind::Max && !row.leagueIgnores.Contains(std::string(name)))
                c.Add("AITrapPosition", id, "leagueIgnores", "no list for league " + std::string(name));
        }
    }
}

}  // namespace

namespace {

// The analytics names: an event the game sends with a sub-name needs "{0}" in its name, or the
// sub-name is dropped; with the whole set, every event and parameter member needs its row, or the
// event is not sent (the parameter left out).
void CheckAnalytics(CheckContext& c) {
    // The leading :: picks the global enum, since Tables has a LogEvent of its own, which is the
    // table read on the next line.
    for (const auto& [event, name] : engine::EnumNames<::LogEvent>()) {
        const LogEvent::Data* row = LogEvent::Db().data.Find(std::string(name));
        if (row == nullptr) {
            // A missing row counts only for a whole data set. The loop goes on either way, so the
            // rows a small folder does have are still tested for "{0}".
            if (c.options.complete) c.Add("LogEvent", name, "", "the game sends this event; no row");
            continue;
        }
        if (LogDataEx::TakesSubName(event) && row->logName.find("{0}") == std::string::npos)
            c.Add("LogEvent", name, "logName",
                  Quote(row->logName) + " has no \"{0}\" for the sub-name the game sends");
    }
    // What follows asks just for missing rows, so a small folder is done here.
    if (!c.options.complete) return;
    auto needRow = [&c](std::string_view name) {
        if (!LogParameter::Db().data.Contains(std::string(name)))
            c.Add("LogParameter", name, "", "the game sends this parameter; no row");
    };
    // Each member of this enum needs a row, while the default parameters below leave out their end
    // marker MAX.
    for (const auto& [member, name] : engine::EnumNames<::LogParameterSpecial>())
        needRow(name);
    for (const auto& [member, name] : engine::EnumNames<::LogParameterDefault>()) {
        if (member != ::LogParameterDefault::MAX) needRow(name);
    }
}

}  // namespace

// The order of the calls decides only the order in which findings are listed.
void MetaReferenceCheck::Run(CheckContext& context) {
    CheckAnalytics(context);
    CheckAssetsAndTickets(context);
    CheckShop(context);
    CheckItemBoxes(context);
    CheckRewardTables(context);
    CheckQuestsAndResearch(context);
    CheckPvp(context);
}

}  // namespace Tables::Check
