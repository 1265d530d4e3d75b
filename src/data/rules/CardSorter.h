// CardSorter: orders lists of owned card ids for the collection screen, in place.
#pragma once

#include <string>
#include <vector>

#include "data/rules/CardSorts.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

// The sorts are not stable: cards of equal key may come in any order.
class CardSorter : public Velmora::MonoSingletonWithCreateDontDestory<CardSorter> {
public:
    CardGradeAscendSort gradeAscendSorter;
    CardGradeDescendSort gradeDescendSorter;
    CardLvAscendSort lvAscendSorter;
    CardLvDescendSort lvDescendSorter;
    CardUnlockChapterAscendSort unlockAscendSorter;
    CardUnlockChapterDescendSort unlockDescendSorter;

    // By the table grade.
    void SortByRarity(std::vector<std::string>& cards, bool isAscend) const;
    // By the saved card level.
    void SortByLv(std::vector<std::string>& cards, bool isAscend) const;
    // By the card's unlock chapter id.
    void SortByUnlockChapter(std::vector<std::string>& cards, bool isAscend) const;
};
