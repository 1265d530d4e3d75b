// StageDataContainer: the counters of one chapter battle: the user-skill level and experience,
// the gold, keys, diamonds and trophies gathered, and the cards built, merged and trashed. They
// feed the result popup; the saved assets are booked elsewhere at the moment of gain.
#pragma once

#include <cstdint>
#include <string>

class StageDataContainer {
public:
    int32_t lv = 1;   // user-skill level of this battle
    int32_t exp = 0;  // experience gathered towards the next level
    int32_t getGold = 0;
    int32_t getKey = 0;
    int32_t getDiamond = 0;
    int32_t getTrophy = 0;
    int32_t buildCardCount = 0;
    int32_t mergeCardCount = 0;
    int32_t trashCount = 0;

    StageDataContainer() = default;
    StageDataContainer(const StageDataContainer&) = delete;
    StageDataContainer& operator=(const StageDataContainer&) = delete;
    ~StageDataContainer() { Fin(); }

    // Resets the counters (merges and trophies are left as they are) and starts counting the
    // card events "OnBuildCard", "OnMergeCard" and "TrashCard".
    void Init();
    // The resets of Init without listening.
    void SetStartData();
    // Stops counting the card events; harmless when not counting.
    void Fin();

    void GetGold(int32_t n) { getGold += n; }
    void GetKey(int32_t n) { getKey += n; }
    // Adds experience and takes as many level-ups as it pays for; the number of levels gained.
    // Stops at the last level the skill-level table knows, and at a level that needs nothing (a
    // broken row would otherwise level up for ever).
    int32_t GetExp(int32_t add);
    // exp / the experience of the current level; 0 when the level needs none.
    float GetExpFillAmt() const;
    // The experience the current level needs; 0 when the table lacks the level (logged there).
    int32_t maxExp() const;
    // Multiplies gold, keys, diamonds and trophies.
    void GetMultiply(int32_t multi);

    void OnBuildCard(std::string card);
    void OnMergeCard(std::string card);
    void OnTrashCard(std::string card);

private:
    bool listening_ = false;
};
