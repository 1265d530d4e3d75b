// Tables::TrapAnim: the skeleton animation data of the traps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables {

struct TrapAnimData {
    std::string animId;
    std::string skeletonData;  // skeleton data asset name
    std::string path;          // its resource folder
    std::string idle;
    std::string attack;
    std::string stop;
    std::string stun;
    std::string action_01;
    std::string action_02;
    std::vector<std::string> previewAnims;  // build preview; the first one loops
    std::string previewAttatchment;         // set on the slot "trap" in the preview; empty: none

    DEEPVAULT_JSON_FIELDS(animId, skeletonData, path, idle, attack, stop, stun, action_01, action_02,
                          previewAnims, previewAttatchment)
};

struct TrapAnimDataSet : DataBase {
    engine::Dictionary<std::string, TrapAnimData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class TrapAnim : public TableBase<TrapAnim, TrapAnimDataSet> {
public:
    static constexpr TableKind kKind = TableKind::TrapAnim;
    using Data = TrapAnimData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The skeleton data the row names (asset skeletonData in the folder path), loaded once; none
    // when it cannot be loaded (logged). An id without a row throws std::out_of_range.
    static std::shared_ptr<const engine::SkeletonData> GetSkeletonData(std::string_view id);
    // GetSkeletonData without the throw: none too for an id without a row (logged) or while the
    // table is not loaded, with *error (when given) set to what GetSkeletonData or Db() throws.
    static std::shared_ptr<const engine::SkeletonData> TryGetSkeletonData(std::string_view id,
                                                                          std::string* error = nullptr);
    // The row's preview animations; throws std::out_of_range for an id without a row.
    static const std::vector<std::string>& GetPreviewAnimations(std::string_view id);
};

}  // namespace Tables
