// UserData::StarReward: which star-pass rewards (by row Idx) and chapter-complete rewards (by
// chapter id) were taken.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/PartJson.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class StarReward : public PartJson::ObjectPart<StarReward> {
public:
    engine::Dictionary<int32_t, bool> starPass;              // row Idx -> taken (Idx as JSON member name)
    engine::Dictionary<std::string, bool> chapterCompletes;  // chapter id -> taken

    StarReward() { Init(); }

    void Init() override {
        starPass.Clear();
        chapterCompletes.Clear();
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const StarReward& data) {
        starPass = data.starPass;
        chapterCompletes = data.chapterCompletes;
    }

    void ReceiveStarPass(int32_t idx) { starPass.Set(idx, true); }
    bool HasReceivedStarPass(int32_t idx) const {
        const bool* taken = starPass.Find(idx);
        return taken != nullptr && *taken;
    }
    void ReceiveChapterComplete(const std::string& chapterId) { chapterCompletes.Set(chapterId, true); }
    bool HasReceivedChapterComplete(const std::string& chapterId) const {
        const bool* taken = chapterCompletes.Find(chapterId);
        return taken != nullptr && *taken;
    }

    DEEPVAULT_JSON_FIELDS(starPass, chapterCompletes)
};

}  // namespace UserData
