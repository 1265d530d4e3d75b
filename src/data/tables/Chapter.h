// Tables::Chapter: the chapters of each difficulty, keyed "<difficulty>_<number>" (normal_1), with each
// difficulty's chapters in ascending number prepared in the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CampaignEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

struct ChapterData {
    std::string id;
    std::string nameId;
    std::string storyId;
    ChapterDiffKind diff = ChapterDiffKind::normal;
    int32_t no = 0;  // within the difficulty, from 1
    ThemeKind themeKind{};
    std::string spriteName;                // chapter atlas
    std::vector<std::string> userSkills;   // offered in the chapter's battles
    std::vector<std::string> exceptBonus;  // never the stage-start bonus skill

    // The chapter picture from the chapter atlas.
    engine::SpritePtr GetSprite() const;
    std::string GetStory() const;
    // The text of "difficulty01", "difficulty02", "difficulty03" for normal, hard, hell; nullopt
    // for any other value.
    std::optional<std::string> GetDifficultyName() const;
    // "<no>. <name>" for a normal chapter, "<difficulty> <no>. <name>" otherwise.
    std::string GetTitle() const;

    DEEPVAULT_JSON_FIELDS(id, nameId, storyId, diff, no, themeKind, spriteName, userSkills, exceptBonus)
};

struct ChapterDataSet : DataBase {
    engine::Dictionary<std::string, ChapterData> data;
    // ChapterDiffKind member name -> its chapters in ascending number.
    engine::Dictionary<std::string, std::vector<ChapterData>> diffs;

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        diffs.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, diffs)
};

class Chapter : public TableBase<Chapter, ChapterDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Chapter;
    using Data = ChapterData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // "<difficulty>_<number>", built without a look-up.
    static std::string GenChapterID(ChapterDiffKind diff, int32_t chapterNo);
    static std::string GetStartChapter() { return GenChapterID(ChapterDiffKind::normal, 1); }
    // The difficulty's chapters; null after "Wrong diff <name>".
    static const std::vector<Data>* GetChapters(ChapterDiffKind diff);
    // The number of the difficulty's last chapter; throws std::out_of_range when it has none.
    static int32_t GetLastChapterNo(ChapterDiffKind diff);
    // Columns of a chapter; an id without a row throws std::out_of_range after the look-up's log.
    static ThemeKind GetThemeKind(std::string_view id);
    static int32_t GetNo(std::string_view id);
    static ChapterDiffKind GetChapterDiff(std::string_view id);
    static engine::SpritePtr GetSprite(std::string_view id);
    // A random user-skill id of the chapter that is not among its exceptBonus; nullopt when none is.
    // An id without a row throws std::out_of_range after the look-up's log.
    static std::optional<std::string> GetBonusSkill(std::string_view chapterId);
    // GetBonusSkill without the throw: nullopt too for an id without a row (logged) or while the
    // table is not loaded, with *error (when given) set to what GetBonusSkill or Db() throws.
    static std::optional<std::string> TryGetBonusSkill(std::string_view chapterId,
                                                       std::string* error = nullptr);
};

}  // namespace Tables
