// Trap-pass steps: look-ups, the points each step needs and the totals of the bought track.
#include "data/tables/TrapPass.h"

#include <stdexcept>

#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/ItemBox.h"
#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"

namespace Tables {

namespace {

// Adds to the count of a card grade; a grade outside 1 to 4 would write past the counts.
void AddToGrade(TrapPassRewardInfo& info, int32_t grade, int32_t quantity, const Reward& reward) {
    // The lower bound is tested before the cast, so a negative grade never reaches the unsigned
    // comparison. The upper bound follows the size of cardCounts, which starts with 4 elements.
    if (grade < 1 || static_cast<size_t>(grade) > info.cardCounts.size()) {
        LogEx::E(Log::to, "trap pass reward {0} {1}: card grade {2} is outside 1 to {3}, not counted",
                 engine::ToString(reward.kind), reward.id, grade, info.cardCounts.size());
        return;
    }
    // Grades count from 1 and elements from 0: grade 3 with quantity 2 adds 2 to cardCounts[2].
    info.cardCounts[static_cast<size_t>(grade - 1)] += quantity;
}

}  // namespace

int32_t TrapPassData::GetReqPassPoint() const {
    // The first step already costs one full term, as index starts at 0. If the term were 100,
    // index 0 would need 100 points and index 2 would need 300.
    return index * Constant::Rule::TRAP_PASS_TERM + Constant::Rule::TRAP_PASS_TERM;
}

engine::SpritePtr TrapPassData::GetGradeIcon() const {
    return TableResources::Sprite(SpriteAtlasKind::trapPass, gradeSpriteName);
}

const Reward* TrapPassData::GetReward(UserData::TrapPassKind kind) const {
    switch (kind) {
        case UserData::TrapPassKind::pass:
            // The pointer leads into this row, so it must not outlive the row.
            return &passReward;
        case UserData::TrapPassKind::normal:
            return &normalReward;
    }
    // Reached only by a value that matches neither enumerator, such as a number cast to the enum.
    return nullptr;
}

const TrapPass::Data& TrapPass::Get(int32_t index) {
    const std::vector<Data>& rows = Db().data;
    // The position in the vector decides here, not the row's own index field; GetReqPassPoint uses
    // the field, so the two agree only while rows are stored in index order from 0.
    if (index < 0 || static_cast<size_t>(index) >= rows.size()) {
        LogEx::E(Log::to, "Wrong index {0}", index);
        // The function returns a reference and has no null to give back, so a bad index has to end
        // in an exception.
        throw std::out_of_range("Tables::TrapPass has no step " + std::to_string(index) + " (" +
                                std::to_string(rows.size()) + " rows)");
    }
    return rows[static_cast<size_t>(index)];
}

TrapPassRewardInfo TrapPass::GetReawrdInfo() {
    TrapPassRewardInfo info;
    for (const Data& row : Db().data) {
        // Only the bought track is summed; normalReward plays no part in these totals.
        const Reward& reward = row.passReward;
        switch (reward.kind) {
            case Reward::Kind::itemBox: {
                const int32_t grade = ItemBox::GetCardBoxGrade(reward.id);
                // A box without a card grade is left out here with its own warning, before
                // AddToGrade could report it as a grade out of range. The break leaves the switch
                // only, so the loop goes on to the next row.
                if (grade == -1) {
                    LogEx::W(Log::to,
                             "트랩패스 보상에 카드상자가 아닌 상자가 생겼네? 보상개수 다시 짜야함 {0} {1}",
                             engine::ToString(reward.kind), reward.id);
                    break;
                }
                LogEx::W(Log::to, "Grade = {0} {1} {2}", grade, engine::ToString(reward.kind), reward.id);
                // The quantity counted is the number of boxes, not the number of cards inside
                // them.
                AddToGrade(info, grade, reward.quantity, reward);
                break;
            }
            case Reward::Kind::asset:
                // An asset with any other id leaves the totals unchanged, and this case writes no
                // log for it.
                if (reward.id == "gold") {
                    info.gold += reward.quantity;
                } else if (reward.id == "diamond") {
                    info.diamond += reward.quantity;
                }
                break;
            case Reward::Kind::ticket:
                LogEx::W(Log::to, "트랩패스 보상에 티켓이 없었는데 티켓을 넣었네?  {0} {1}",
                         engine::ToString(reward.kind), reward.id);
                break;
            case Reward::Kind::card: {
                const Card::Data* card = Card::Get(reward.id);
                // An unknown card is skipped rather than ending the sum, and card->grade below
                // needs a row.
                if (card == nullptr) break;  // logged by the look-up
                AddToGrade(info, card->grade, reward.quantity, reward);
                break;
            }
            case Reward::Kind::None:
                LogEx::W(Log::to, "트랩패스 보상에 빈항목이??  {0} {1}", engine::ToString(reward.kind),
                         reward.id);
                break;
            default:
                // The kind is logged as its number here, unlike in the named cases above.
                LogEx::W(Log::to, "트랩패스 보상에 알수없는 {0} {1} 의 항목이??",
                         static_cast<int32_t>(reward.kind), reward.id);
                break;
        }
    }
    return info;
}

}  // namespace Tables
