// UserData::Trophy and UserData::Trophies: the chapter trophies, by chapter id: the reward indexes
// taken and the score. Saved and restored with the rest; no screen uses them yet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/save/DicTUD.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Trophy {
public:
    engine::Dictionary<int32_t, bool> receives;  // reward index -> taken; indexes are JSON member names
    int32_t score = 0;

    Trophy() { Init(); }
    void Init() {
        receives.Clear();
        score = 0;
    }

    void SetReceive(int32_t index) { receives.Set(index, true); }
    bool IsReceived(int32_t index) const;
    bool IsAchieved(int32_t reqScore) const { return score >= reqScore; }
    int32_t GetScore() const { return score; }
    // score + adder, held at the chapter's highest trophy score once it reaches it.
    void AddScore(const std::string& chapterId, int32_t adder);

    // The chapter's highest trophy score. The chapter-trophy table is not part of this game's
    // data, so no chapter has one and scores are not capped.
    static std::optional<int32_t> MaxScore(std::string_view chapterId);

    DEEPVAULT_JSON_FIELDS(receives, score)
};

class Trophies : public DicTUD<Trophy> {
public:
    using DicTUD<Trophy>::DicTUD;

    // The chapter's record, made on first use.
    Trophy& GetTrophy(const std::string& chapterId);
    void SetReceived(const std::string& chapterId, int32_t index) { GetTrophy(chapterId).SetReceive(index); }
    bool IsReceived(const std::string& chapterId, int32_t index) {
        return GetTrophy(chapterId).IsReceived(index);
    }
    bool IsAchieved(const std::string& chapterId, int32_t reqScore) {
        return GetTrophy(chapterId).IsAchieved(reqScore);
    }
    int32_t GetScore(const std::string& chapterId) { return GetTrophy(chapterId).GetScore(); }
    void AddScore(const std::string& chapterId, int32_t adder) {
        GetTrophy(chapterId).AddScore(chapterId, adder);
    }
};

}  // namespace UserData
