// Tutorial look-ups by stage, stage entry and wave end.
#include "data/tables/Tutorial.h"

#include <stdexcept>

#include "data/rules/ConditionKind.h"
#include "data/tables/TableLookup.h"
#include "foundation/LogEx.h"

namespace Tables {

namespace {

bool TargetIs(const CondiInfo& condi, std::string_view stageId) {
    // A condition without a target matches no stage, not even an empty stageId; the has_value test
    // also keeps the dereference valid.
    return condi.target.has_value() && *condi.target == stageId;
}

}  // namespace

const Tutorial::Data* Tutorial::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::optional<std::string> Tutorial::GetStageEnterTutorial(std::string_view stageId) {
    // Conditions hold their kind as text, so the enum name is built once before the loop and
    // compared with each row.
    const std::string stageKind = engine::ToString(ConditionKind::Stage);
    const int32_t enter = EventNo(ConditionKindStage::enter);
    for (const auto& [key, row] : Db().data) {
        // The row kind is tested first, so conditions of lobby and tab rows are not evaluated at
        // all.
        if (row.kind == Kind::stage && row.condi.IsRight(stageKind, enter, std::string(stageId)))
            return row.id;
    }
    return std::nullopt;
}

std::vector<std::string> Tutorial::GetTutorialInStages(std::string_view stageId) {
    std::vector<std::string> ids;
    for (const auto& [key, row] : Db().data) {
        // The condition kind is left unchecked on purpose of the wider search: stage-entry and
        // wave-end rows of the stage are both collected.
        if (row.kind == Kind::stage && TargetIs(row.condi, stageId)) ids.push_back(row.id);
    }
    return ids;
}

std::optional<std::string> Tutorial::GetTutorialInWaveEnd(std::string_view stageId, int32_t waveNo) {
    // This also protects the unsigned cast below, where -1 would turn into the largest 64-bit
    // value.
    if (waveNo < 0) return std::nullopt;  // no row waits for a wave before the first
    const std::string waveKind = engine::ToString(ConditionKind::Wave);
    for (const auto& [key, row] : Db().data) {
        // All four tests must hold: for wave 3, a row needs kind "Wave", count 3 and this stage as
        // its target. The event number is not compared.
        if (row.kind == Kind::stage && row.condi.kind == waveKind &&
            row.condi.count == static_cast<uint64_t>(waveNo) && TargetIs(row.condi, stageId))
            return row.id;
    }
    return std::nullopt;
}

std::string Tutorial::GetTutorialSceneStage() {
    const auto& rows = Db().data;
    if (rows.Count() == 0)
        throw std::out_of_range("Tables::Tutorial is empty: no stage for the tutorial scene");
    // begin() may be dereferenced only because the empty table was ruled out above. The choice
    // rests on table order, so putting another row first changes the scene's stage.
    const Data& first = rows.begin()->second;
    // Reading an empty optional is undefined, so a missing target must return before the last
    // line.
    if (!first.condi.target) {
        LogEx::E(Log::Table, "Tutorial {0} names no stage for the tutorial scene", first.id);
        return std::string();
    }
    return *first.condi.target;
}

}  // namespace Tables
