// The comparers of card ids used by the collection screen: by grade, by saved level and by unlock
// chapter, each ascending or descending.
#pragma once

#include <cstdint>
#include <string>

// Compare gives a negative, zero or positive number; equal keys compare equal (no second key).
// The call operator is the "less" that std::sort takes. A card the tables lack reads as grade 0
// and chapter "" (after the table's log); a card not owned reads as level 1.
template <class Key, bool Descending>
class CardKeySort {
public:
    int32_t Compare(const std::string& a, const std::string& b) const {
        return Descending ? Key::Compare(b, a) : Key::Compare(a, b);
    }
    bool operator()(const std::string& a, const std::string& b) const { return Compare(a, b) < 0; }
};

namespace CardSortKeys {

struct Grade {
    static int32_t Compare(const std::string& a, const std::string& b);
};
struct Lv {
    static int32_t Compare(const std::string& a, const std::string& b);
};
// Letters compare without regard to case first, then as written, as a reader of the chapter
// names expects ("Hard_1" with "hard_1"); digits and other characters by their code.
struct UnlockChapter {
    static int32_t Compare(const std::string& a, const std::string& b);
};

}  // namespace CardSortKeys

using CardGradeAscendSort = CardKeySort<CardSortKeys::Grade, false>;
using CardGradeDescendSort = CardKeySort<CardSortKeys::Grade, true>;
using CardLvAscendSort = CardKeySort<CardSortKeys::Lv, false>;
using CardLvDescendSort = CardKeySort<CardSortKeys::Lv, true>;
using CardUnlockChapterAscendSort = CardKeySort<CardSortKeys::UnlockChapter, false>;
using CardUnlockChapterDescendSort = CardKeySort<CardSortKeys::UnlockChapter, true>;
