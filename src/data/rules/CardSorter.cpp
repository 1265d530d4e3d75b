// Card-list sorting: the comparer keys and the sorter.
#include "data/rules/CardSorter.h"

#include <algorithm>
#include <cctype>

#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"

namespace {

// Gives the sign of the comparison without subtracting, so no pair of keys can overflow.
int32_t Order(int64_t a, int64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

int32_t GradeOf(const std::string& cardId) {
    const Tables::Card::Data* row = Tables::Card::Get(cardId);
    return row != nullptr ? row->grade : 0;
}

std::string ChapterOf(const std::string& cardId) {
    const Tables::Card::Data* row = Tables::Card::Get(cardId);
    return row != nullptr ? row->unlockChapter : std::string();
}

// Level 1 also stands in when the save has no card section at all, so the sort then sees equal
// levels.
int32_t SavedLv(const std::string& cardId) {
    const UserData::Cards* cards = UserDataMan::data().cards();
    return cards != nullptr ? cards->GetLv(cardId) : 1;
}

// std::tolower is undefined for negative values other than EOF, and a plain char may be negative,
// hence the cast before the call. The unsigned result also puts bytes above 127 after the ASCII
// ones.
unsigned char Folded(char c) {
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

namespace CardSortKeys {

int32_t Grade::Compare(const std::string& a, const std::string& b) {
    return Order(GradeOf(a), GradeOf(b));
}

int32_t Lv::Compare(const std::string& a, const std::string& b) {
    return Order(SavedLv(a), SavedLv(b));
}

int32_t UnlockChapter::Compare(const std::string& a, const std::string& b) {
    const std::string left = ChapterOf(a);
    const std::string right = ChapterOf(b);
    // Characters are compared one by one, not as numbers, so "c10" comes before "c2".
    const bool foldedLess =
        std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                     [](char x, char y) { return Folded(x) < Folded(y); });
    const bool foldedMore =
        std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(),
                                     [](char x, char y) { return Folded(x) < Folded(y); });
    if (foldedLess) return -1;
    if (foldedMore) return 1;
    // Reached only when the two ids differ in case at most. "Hard_1" against "hard_1" gives -1,
    // since 'H' has the lower code. Order reduces the result of compare, whose size is
    // unspecified, to -1, 0 or 1.
    return Order(left.compare(right), 0);
}

}  // namespace CardSortKeys

// The descending comparer swaps its arguments instead of negating the answer. Two cards of equal
// grade are thus "not less" both ways, which std::sort requires.
void CardSorter::SortByRarity(std::vector<std::string>& cards, bool isAscend) const {
    if (isAscend)
        std::sort(cards.begin(), cards.end(), gradeAscendSorter);
    else
        std::sort(cards.begin(), cards.end(), gradeDescendSorter);
}

// Levels are looked up in the save at each comparison, so they must not change while the sort
// runs.
void CardSorter::SortByLv(std::vector<std::string>& cards, bool isAscend) const {
    if (isAscend)
        std::sort(cards.begin(), cards.end(), lvAscendSorter);
    else
        std::sort(cards.begin(), cards.end(), lvDescendSorter);
}

void CardSorter::SortByUnlockChapter(std::vector<std::string>& cards, bool isAscend) const {
    if (isAscend)
        std::sort(cards.begin(), cards.end(), unlockAscendSorter);
    else
        std::sort(cards.begin(), cards.end(), unlockDescendSorter);
}
