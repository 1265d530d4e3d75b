// Campaign numbering and the growth of the difficulty measure.
#include "data/check/CampaignCheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/check/DifficultyMeasure.h"
#include "data/tables/Chapter.h"
#include "data/tables/Stage.h"
#include "data/tables/Wave.h"
#include "engine/text/EnumNames.h"

namespace Tables::Check {

namespace {

// Rounds to a whole number for the messages, so 1234.6 reads "1235". Two measures less than one
// apart can therefore print the same although CheckGrowth compared the exact values.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.0f", value);
    return text;
}

// Rebuilds each id from the row's difficulty and number, then checks the numbers of each
// difficulty as a group.
void CheckChapters(CheckContext& c) {
    std::map<ChapterDiffKind, std::vector<int32_t>> numbers;
    for (const auto& [id, row] : Chapter::Db().data) {
        if (id != Chapter::GenChapterID(row.diff, row.no))
            c.Add("Chapter", id, "no",
                  "the id of chapter " + std::to_string(row.no) + " of " + engine::ToString(row.diff) +
                      " is " + Chapter::GenChapterID(row.diff, row.no));
        numbers[row.diff].push_back(row.no);
    }
    for (auto& [diff, list] : numbers) {
        std::sort(list.begin(), list.end());
        // In a sorted list, entry i must be i + 1. Numbers 1, 2, 4 fail at index 2, and a
        // duplicate such as 1, 1, 2 fails at index 1. The break keeps it to one finding per
        // difficulty.
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != static_cast<int32_t>(i + 1)) {
                c.Add("Chapter", "", "no",
                      engine::ToString(diff) + " chapters are not numbered 1, 2, 3, ... without gaps");
                break;
            }
        }
    }
}

// Checks each stage row alone first and collects its number on the way; gaps and chapters without
// stages can only be judged once all rows are seen.
void CheckStages(CheckContext& c) {
    std::map<std::string, std::vector<int32_t>> numbers;  // chapter id -> stage numbers
    for (const auto& [id, row] : Stage::Db().data) {
        const std::string chapter = Chapter::GenChapterID(row.chapDiff, row.chapterNo);
        if (row.chapterId != chapter)
            c.Add("Stage", id, "chapterId", "chapDiff and chapterNo name chapter \"" + chapter + "\"");
        if (id != Stage::GenId(row.chapterNo, row.stageNo, row.chapDiff))
            c.Add("Stage", id, "stageNo",
                  "the id of this stage is " + Stage::GenId(row.chapterNo, row.stageNo, row.chapDiff));
        if (row.stageNo == 0 && id != Stage::GenTutorialStageId())
            c.Add("Stage", id, "stageNo",
                  "stage 0 is the tutorial's, in " + Chapter::GetStartChapter() + " only");
        // Grouped by the chapterId as written, not the derived one. Stage 0 stays out because the
        // count starts at 1, so a chapter holding nothing but stage 0 is reported as having no
        // stage.
        if (row.stageNo != 0) numbers[row.chapterId].push_back(row.stageNo);
        // Wave rows in play order cover 1..N.
        int32_t next = 1;
        for (const std::string& waveId : row.waves) {
            const WaveData* wave = Wave::Db().data.Find(waveId);
            // After an unknown wave id the next expected number can't be told, so the walk ends
            // here.
            if (wave == nullptr) break;
            // Rows 1-3 and 4-4 move next from 1 to 4 to 5. Rows 1-3 and 5-6 stop at the second
            // one, since wave 4 comes next. A row whose max lies below its min is caught as well.
            if (wave->min != next || wave->max < wave->min) {
                c.Add("Stage", id, "waves",
                      "wave row \"" + waveId + "\" covers " + std::to_string(wave->min) + " to " +
                          std::to_string(wave->max) + "; wave " + std::to_string(next) + " comes next");
                break;
            }
            next = wave->max + 1;
        }
    }
    if (!Stage::Db().data.Contains(Stage::GenTutorialStageId()))
        c.Add("Stage", Stage::GenTutorialStageId(), "", "the tutorial stage is missing");
    for (const auto& [id, chapter] : Chapter::Db().data) {
        if (!numbers.contains(id)) c.Add("Chapter", id, "", "the chapter has no stage");
    }
    for (auto& [chapter, list] : numbers) {
        std::sort(list.begin(), list.end());
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != static_cast<int32_t>(i + 1)) {
                c.Add("Stage", "", "stageNo",
                      "stages of \"" + chapter + "\" are not numbered 1, 2, 3, ... without gaps");
                break;
            }
        }
    }
}

// One stage of the campaign with its measure.
struct Measured {
    std::string id;
    // Total monster hit points of the stage, the value that has to grow.
    double hp = 0;
};

// Measures every stage before comparing, because neighbours are looked up by key.
void CheckGrowth(CheckContext& c) {
    // (difficulty, chapter number, stage number) -> measure; the tutorial stage is left out.
    std::map<std::tuple<int32_t, int32_t, int32_t>, Measured> stages;
    for (const auto& [id, row] : Stage::Db().data) {
        if (row.stageNo == 0) continue;
        std::optional<double> hp = DifficultyMeasure::StageHp(id);
        if (!hp) continue;  // the reference checks report what is missing
        // Two rows with the same three numbers share a key, and the later one replaces the
        // earlier.
        stages[{static_cast<int32_t>(row.chapDiff), row.chapterNo, row.stageNo}] = {id, *hp};
    }
    auto compare = [&](const std::tuple<int32_t, int32_t, int32_t>& lowKey,
                       const std::tuple<int32_t, int32_t, int32_t>& highKey, const char* along) {
        auto low = stages.find(lowKey);
        auto high = stages.find(highKey);
        // A neighbour that doesn't exist means no comparison, so the first stage, difficulty and
        // chapter need no special case.
        if (low == stages.end() || high == stages.end()) return;
        // Growth must be strict: 1200 against 1200 is a finding.
        if (high->second.hp > low->second.hp) return;
        c.Add("Stage", high->second.id, "waves",
              "difficulty does not grow " + std::string(along) + ": total monster hit points " +
                  Number(high->second.hp) + " against " + Number(low->second.hp) + " of \"" + low->second.id +
                  "\"");
    };
    for (const auto& [key, measured] : stages) {
        const auto [diff, chapter, stage] = key;
        // Each stage is compared with its lower neighbour on three axes. Key {1, 2, 3} is held
        // against {1, 2, 2}, {0, 2, 3} and {1, 1, 3}, so one stage can give up to three findings.
        compare({diff, chapter, stage - 1}, key, "along the stages");
        compare({diff - 1, chapter, stage}, key, "across the difficulties");
        compare({diff, chapter - 1, stage}, key, "across the chapters");
    }
}

}  // namespace

// The three parts share only the context, and their order is the order of the findings. They read
// the tables directly, so those must be loaded.
void CampaignCheck::Run(CheckContext& context) {
    CheckChapters(context);
    CheckStages(context);
    CheckGrowth(context);
}

}  // namespace Tables::Check
