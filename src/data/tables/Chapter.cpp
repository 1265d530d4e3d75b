// Chapter look-ups, ids and titles.
#include "data/tables/Chapter.h"

#include <algorithm>
#include <stdexcept>

#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "engine/text/Format.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace Tables {

// Finds chapters by id or by difficulty and derives their titles, story texts, ids and bonus
// skills. The getters that read one column by id throw when the row is missing, whereas Get and
// GetChapters log and return null. Both bonus-skill calls share one picker and differ only in how
// they treat a chapter that cannot be found.
engine::SpritePtr ChapterData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::chapters, spriteName);
}

std::string ChapterData::GetStory() const {
    return StringEx::ToLang(storyId);
}

std::optional<std::string> ChapterData::GetDifficultyName() const {
    switch (diff) {
        case ChapterDiffKind::normal:
            return StringEx::ToLang("difficulty01");
        case ChapterDiffKind::hard:
            return StringEx::ToLang("difficulty02");
        case ChapterDiffKind::hell:
            return StringEx::ToLang("difficulty03");
        default:
            return std::nullopt;
    }
}

std::string ChapterData::GetTitle() const {
    const std::string name = StringEx::ToLang(nameId);
    if (diff == ChapterDiffKind::normal) return engine::Format("{0}. {1}", no, name);
    // GetDifficultyName has no text for Max or an unknown value, so an empty string stands in for
    // it.
    return engine::Format("{0} {1}. {2}", GetDifficultyName().value_or(std::string()), no, name);
}

const Chapter::Data* Chapter::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

std::string Chapter::GenChapterID(ChapterDiffKind diff, int32_t chapterNo) {
    // Hard chapter 3 gives "hard_3", the same form as the table's keys.
    return engine::Format("{0}_{1}", engine::ToString(diff), chapterNo);
}

const std::vector<Chapter::Data>* Chapter::GetChapters(ChapterDiffKind diff) {
    const std::string name = engine::ToString(diff);
    if (const std::vector<Data>* chapters = Db().diffs.Find(name)) return chapters;
    LogEx::E(Log::to, "Wrong diff {0}", name);
    return nullptr;
}

int32_t Chapter::GetLastChapterNo(ChapterDiffKind diff) {
    const std::vector<Data>* chapters = GetChapters(diff);
    // The empty case has to be caught here, because back() on an empty vector is undefined.
    if (chapters == nullptr || chapters->empty())
        throw std::out_of_range("Tables::Chapter has no chapters of difficulty " + engine::ToString(diff));
    // The last element has the highest number only because the table text lists the chapters in
    // ascending order; nothing here sorts them.
    return chapters->back().no;
}

ThemeKind Chapter::GetThemeKind(std::string_view id) {
    return Lookup::Require(Get(id), "Chapter", id).themeKind;
}

int32_t Chapter::GetNo(std::string_view id) {
    return Lookup::Require(Get(id), "Chapter", id).no;
}

ChapterDiffKind Chapter::GetChapterDiff(std::string_view id) {
    return Lookup::Require(Get(id), "Chapter", id).diff;
}

engine::SpritePtr Chapter::GetSprite(std::string_view id) {
    return Lookup::Require(Get(id), "Chapter", id).GetSprite();
}

namespace {

std::optional<std::string> BonusSkillOf(const ChapterData& chapter) {
    std::vector<std::string> candidates;
    // With userSkills A, B, C and exceptBonus B, the candidates are A and C; a skill listed twice
    // in userSkills also enters twice.
    for (const std::string& skill : chapter.userSkills) {
        if (std::find(chapter.exceptBonus.begin(), chapter.exceptBonus.end(), skill) ==
            chapter.exceptBonus.end())
            candidates.push_back(skill);
    }
    if (candidates.empty()) return std::nullopt;
    return ExtentionMethod::GetRandomValue(candidates);
}

}  // namespace

std::optional<std::string> Chapter::GetBonusSkill(std::string_view chapterId) {
    return BonusSkillOf(Lookup::Require(Get(chapterId), "Chapter", chapterId));
}

std::optional<std::string> Chapter::TryGetBonusSkill(std::string_view chapterId, std::string* error) {
    // The result alone does not tell an absent chapter from one whose skills are all excluded; the
    // first case is the one described in *error.
    const Data* chapter = Lookup::TryRequire<Chapter>(chapterId, error);
    return chapter != nullptr ? BonusSkillOf(*chapter) : std::nullopt;
}

}  // namespace Tables
