// The column-to-table references of the battle data, and the literal ids of the code.
#include "data/check/ReferenceCheck.h"

#include <optional>
#include <string>
#include <vector>

#include "data/rules/UnlockKind.h"
#include "data/tables/AtkSpeedRule.h"
#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/CardGrade.h"
#include "data/tables/CardStat.h"
#include "data/tables/Chapter.h"
#include "data/tables/Fx.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/Rules.h"
#include "data/tables/Shop.h"
#include "data/tables/Skill.h"
#include "data/tables/Sound.h"
#include "data/tables/Stage.h"
#include "data/tables/Stat.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "data/tables/Tutorial.h"
#include "data/tables/TutorialMessage.h"
#include "data/tables/Unlock.h"
#include "data/tables/UserSkill.h"
#include "data/tables/Wave.h"
#include "engine/text/EnumNames.h"

namespace Tables::Check {

namespace {

// Ids written in the code, which the data must hold. The sound ids are those the sound manager's
// callers play; the effects, projectiles, sprites and texts those the battle and its screens use.
const std::vector<std::string> kLiteralSounds = {
    "1000",  "1010",  "10000", "10040", "10060", "10190", "10200", "10210", "20000", "20010", "20030",
    "20035", "20040", "20050", "20090", "20100", "20110", "20120", "20130", "20140", "20160", "33040",
    "33050", "33060", "33070", "33080", "33090", "33100", "33110", "44000", "45040"};
// Each id here is looked up as a key of the Fx table by CheckLiterals, so renaming an effect row
// means renaming it in this list and at its use in the code as well.
const std::vector<std::string> kLiteralFx = {"fx_game_getKeyToken", "fx_monster211_skill_stun",
                                             "fx_trap029_teleport", "fx_skill017_grimReaper_hit",
                                             "fx_skill018_meteor_aim"};
const std::vector<std::string> kLiteralBullets = {"BomberManBullet", "MeteorBullet", "MergeShotBullet"};
// These are sprite names rather than table ids, so CheckLiterals passes them to the context's
// sprite check with kCode in the place of a table.
const std::vector<std::string> kLiteralSprites = {
    "UI_asset_frame", "UI_icon_stage1",     "UI_icon_stage2",
    "UI_icon_stage3", "UI_icon_stage_boss", "UI_icon_stage_middleBoss",
    "UI_trapMgLv_1",  "UI_trapMgLv_2",      "UI_trapMgLv_3",
    "icon_mana",      "icon_warning"};
// Every entry is a Lang key, the plain numbers such as "100" included, and CheckLiterals looks
// them all up in the same way.
const std::vector<std::string> kLiteralTexts = {"card_kind_trap",
                                                "card_kind_magic",
                                                "difficulty01",
                                                "difficulty02",
                                                "difficulty03",
                                                "game_ui01",
                                                "game_ui02",
                                                "tap_shop08",
                                                "100",
                                                "2100",
                                                "notice_no_mana",
                                                "notice_lost_jewels",
                                                "notice_lost_alljewels",
                                                "pop_pause05",
                                                "pop_pause06",
                                                "common20",
                                                "common21",
                                                "common22",
                                                "common32",
                                                "pop_stage_result01",
                                                "pop_stage_result02"};

// Fills the table column of a sprite finding, because no table row names these sprites; the other
// literals report the table that should hold them.
constexpr const char* kCode = "(code)";

// Passes each id twice, as the row and as the value to look up, so that a finding names the absent
// row itself. Run calls this only for a complete data set, as a partial one may rightly lack rows
// that the code asks for.
void CheckLiterals(CheckContext& c) {
    // The need is spelled out as Required here, while the sfx and fx columns checked further down
    // leave it to the default of the context's method.
    for (const std::string& id : kLiteralSounds)
        c.Sound("Sound", id, "", id, Need::Required);
    for (const std::string& id : kLiteralFx)
        c.Fx("Fx", id, "", id, Need::Required);
    for (const std::string& id : kLiteralBullets)
        c.Bullet("Bullet", id, "", id, Need::Required);
    for (const std::string& name : kLiteralSprites)
        c.Sprite(kCode, "", "sprite", name);
    for (const std::string& id : kLiteralTexts)
        c.Text("Lang", id, "", id);
}

// Checks the card tables in both directions: every Card row needs a CardStat row of the same id,
// and every CardStat row is looked up as a card. Adding a card therefore means adding both rows.
void CheckCards(CheckContext& c) {
    for (const auto& [id, row] : Card::Db().data) {
        c.Text("Card", id, "name", row.name);
        c.Text("Card", id, "desc", row.desc);
        c.Text("Card", id, "mergeDesc", row.mergeDesc, Need::Optional);
        c.Sprite("Card", id, "spriteName", row.spriteName);
        c.Chapter("Card", id, "unlockChapter", row.unlockChapter, Need::Optional);
        // The two tables share the card's id as their key, so there is no column to name and the
        // finding leaves it empty.
        if (!CardStat::Db().data.Contains(id)) c.Add("Card", id, "", "no CardStat row for the card");
        // The range test comes first, so only 1 to 4 are ever cast to CardGradeKind. CardGrade
        // rows are keyed by the enum's name and not by the number, hence ToString before the
        // lookup; a grade of 5 is reported without one.
        if (row.grade < 1 || row.grade > 4 ||
            !CardGrade::Db().data.Contains(engine::ToString(static_cast<CardGradeKind>(row.grade))))
            c.Add("Card", id, "grade",
                  "grade " + std::to_string(row.grade) + " has no CardGrade row (1 to 4)");
        // Only trap cards go on to the trapId checks; for a card of another kind the column is not
        // looked at.
        if (row.kind != CardKind::Trap) continue;
        // Trap data is nested: the trap id leads to a dictionary of merge levels, and the level
        // leads to the row.
        const TrapDatas* levels = Trap::Db().data.Find(row.trapId);
        if (levels == nullptr) {
            c.Add("Card", id, "trapId", "\"" + row.trapId + "\" is no Trap id");
            // Without this the loop below would read through a null pointer; the one finding
            // stands for all three levels.
            continue;
        }
        // Gives one finding for each absent level: a trap with only levels 1 and 3 is reported
        // once, for level 2. Levels outside 1 to 3 are caught from the other side, in CheckTraps.
        for (int32_t lv = 1; lv <= 3; ++lv) {
            if (!levels->Contains(lv))
                c.Add("Card", id, "trapId",
                      "trap \"" + row.trapId + "\" has no merge level " + std::to_string(lv));
        }
    }
    for (const auto& [id, row] : CardGrade::Db().data) {
        c.Text("CardGrade", id, "name", row.name);
        c.Text("CardGrade", id, "randPackName", row.randPackName, Need::Optional);
        c.Sprite("CardGrade", id, "spriteName", row.spriteName);
        c.Sprite("CardGrade", id, "backSpriteName", row.backSpriteName);
        c.Sprite("CardGrade", id, "packSprite", row.packSprite, Need::Optional);
    }
    for (const auto& [id, row] : CardStat::Db().data) {
        c.Card("CardStat", id, "cardId", id);
        const engine::Dictionary<STAT, float>& stats = row.stats;
        for (const auto& [stat, value] : stats) {
            // Stat rows are keyed by the name of the STAT value, so renaming an enum value breaks
            // this link just as deleting the row would.
            if (!Stat::Db().data.Contains(engine::ToString(stat)))
                c.Add("CardStat", id, "stats", "stat " + engine::ToString(stat) + " has no Stat row");
        }
    }
    for (const auto& [id, row] : Stat::Db().data) {
        c.Text("Stat", id, "nameId", row.nameId);
        c.Sprite("Stat", id, "iconSprite", row.iconSprite, Need::Optional);
    }
    // This table is a list without string keys, so a finding names the row by its idx.
    for (const AtkSpeedRule::Data& row : AtkSpeedRule::Db().data)
        c.Text("AtkSpeedRule", std::to_string(row.idx), "langId", row.langId);
    // Rules is a single record and not a table of rows, so its findings carry an empty row id.
    const Rules::Data& rules = Rules::Db().data;
    for (const std::string& card : rules.initCards)
        c.Card("Rules", "", "initCards", card);
    for (const std::string& card : rules.initDeck)
        c.Card("Rules", "", "initDeck", card);
}

// Covers the trap rows and what they set off: projectiles and skills, each with its effects and
// sounds. Bullets and skills are walked as whole tables, so a row that no trap names is checked
// too.
void CheckTraps(CheckContext& c) {
    for (const auto& [id, levels] : Trap::Db().data) {
        // Null when the trap has no level 1. The prefab comparison below is then skipped, since
        // there is nothing to compare with.
        const TrapData* first = levels.Find(1);
        for (const auto& [lv, row] : levels) {
            // Findings name one merge level of a trap, so the row id is the trap id, a slash and
            // the level: level 2 of a trap ends in "/2".
            const std::string where = id + "/" + std::to_string(lv);
            // The level tested is the dictionary key under which the row is stored.
            if (lv < 1 || lv > 3) c.Add("Trap", where, "lv", "merge levels are 1 to 3");
            // Card and trap must point at each other: the level names a card, and that card's
            // trapId must name this trap. The second branch catches a row copied from another trap
            // with its old cardId, which would pass a plain lookup.
            const CardData* card = Card::Db().data.Find(row.cardId);
            if (card == nullptr) {
                c.Add("Trap", where, "cardId", "\"" + row.cardId + "\" is no Card id");
            } else if (card->trapId != id) {
                c.Add("Trap", where, "cardId",
                      "card \"" + row.cardId + "\" names trap \"" + card->trapId + "\"");
            }
            c.Text("Trap", where, "name", row.name);
            if (!TrapAnim::Db().data.Contains(row.animId))
                c.Add("Trap", where, "animId", "\"" + row.animId + "\" is no TrapAnim id");
            // All merge levels of a trap share the prefab of level 1. Level 1 is compared with
            // itself here and passes.
            if (first != nullptr && row.prefabName != first->prefabName)
                c.Add("Trap", where, "prefabName",
                      "differs from merge level 1's \"" + first->prefabName + "\"");
            c.Fx("Trap", where, "buildFx", row.buildFx);
            c.Fx("Trap", where, "destroyFx", row.destroyFx);
            c.Fx("Trap", where, "mergeFx", row.mergeFx);
            c.Fx("Trap", where, "actionFx", row.actionFx);
            c.Bullet("Trap", where, "bulletId", row.bulletId);
            c.Skill("Trap", where, "skillId", row.skillId);
            c.Sound("Trap", where, "sfxAction", row.sfxAction);
            c.Sound("Trap", where, "sfxHit", row.sfxHit);
            c.Sound("Trap", where, "sfxDestroy", row.sfxDestroy);
            c.Sound("Trap", where, "sfxInstall", row.sfxInstall);
        }
    }
    for (const auto& [id, row] : Bullet::Db().data) {
        c.Fx("Bullet", id, "muzzleFx", row.muzzleFx);
        c.Fx("Bullet", id, "bodyFx", row.bodyFx);
        c.Fx("Bullet", id, "burstFx", row.burstFx);
        c.Skill("Bullet", id, "skillId", row.skillId);
        c.Sound("Bullet", id, "sfxFire", row.sfxFire);
        c.Sound("Bullet", id, "hitSfx", row.hitSfx);
    }
    for (const auto& [id, row] : Skill::Db().data) {
        c.Fx("Skill", id, "burstFx", row.burstFx);
        c.Fx("Skill", id, "hitFx", row.hitFx);
        c.Sound("Skill", id, "loopSfx", row.loopSfx);
    }
}

// Follows a monster to its animation, actives, projectile, effects and sounds, and then checks the
// tables that list monsters: the PvP chapters and the monster groups.
void CheckMonsters(CheckContext& c) {
    for (const auto& [id, row] : Monster::Db().data) {
        c.Text("Monster", id, "name", row.name);
        c.Sprite("Monster", id, "spriteName", row.spriteName);
        if (!MonsterAnim::Db().data.Contains(row.animId))
            c.Add("Monster", id, "animId", "\"" + row.animId + "\" is no MonsterAnim id");
        // Reports the surplus but does not stop: the loop below still looks up every listed
        // active, the third and later ones included.
        if (row.actives.size() > 2) c.Add("Monster", id, "actives", "at most 2 actives are used");
        for (const std::string& active : row.actives) {
            if (!MonsterActive::Db().data.Contains(active))
                c.Add("Monster", id, "actives", "\"" + active + "\" is no MonsterActive id");
        }
        c.Bullet("Monster", id, "bullet", row.bullet);
        c.Fx("Monster", id, "deathFx", row.deathFx);
        c.Fx("Monster", id, "stunFx", row.stunFx);
        c.Fx("Monster", id, "burnFx", row.burnFx);
        c.Fx("Monster", id, "poisionFx", row.poisionFx);
        c.Fx("Monster", id, "hitFx", row.hitFx);
        c.Sound("Monster", id, "sfxDie", row.sfxDie);
        c.Stage("Monster", id, "unlockStageId", row.unlockStageId, Need::Optional);
    }
    // This is an extra stored beside the monster rows, with a chapter leading to a list of
    // monsters. Findings have no row id; for a bad monster the column carries the chapter instead.
    for (const auto& [chapter, monsters] : Monster::Db().pvpChapters) {
        c.Chapter("Monster", "", "pvpChapters", chapter);
        for (const std::string& monster : monsters)
            c.Monster("Monster", "", "pvpChapters/" + chapter, monster);
    }
    for (const auto& [id, row] : MonsterActive::Db().data) {
        // Only these four kinds must name a skill; for the others skillId is optional. A new kind
        // that needs a skill has to be added here, or a row without one is accepted.
        const bool spawnsSkill =
            row.kind == MonsterActiveKind::Bomb || row.kind == MonsterActiveKind::Summon ||
            row.kind == MonsterActiveKind::Skill || row.kind == MonsterActiveKind::Crouch;
        c.Skill("MonsterActive", id, "skillId", row.skillId, spawnsSkill ? Need::Required : Need::Optional);
    }
    for (const auto& [id, row] : MonsterGroup::Db().data) {
        // An empty list has to be reported by itself, because the loop below would run zero times
        // and find nothing wrong. The same holds for a party without monsters.
        if (row.parties.empty()) c.Add("MonsterGroup", id, "parties", "the group has no party");
        for (const MonsterGroupParty& party : row.parties) {
            if (party.monsters.empty()) c.Add("MonsterGroup", id, "parties", "a party has no monster");
            for (const std::string& monster : party.monsters)
                c.Monster("MonsterGroup", id, "parties/monsters", monster);
        }
    }
}

// Checks the links from stage to wave and from wave to monster group; CheckMonsters takes the
// chain on from group to monster. Each table is walked whole, so a wave that no stage names must
// have valid groups too.
void CheckCampaign(CheckContext& c) {
    for (const auto& [id, row] : Wave::Db().data) {
        if (row.monsterGroups.empty()) c.Add("Wave", id, "monsterGroups", "the wave row has no group");
        for (const std::string& group : row.monsterGroups) {
            if (!MonsterGroup::Db().data.Contains(group))
                c.Add("Wave", id, "monsterGroups", "\"" + group + "\" is no MonsterGroup id");
        }
    }
    for (const auto& [id, row] : Stage::Db().data) {
        c.Chapter("Stage", id, "chapterId", row.chapterId);
        c.Monster("Stage", id, "previewMonster", row.previewMonster, Need::Optional);
        // A stage with an empty list would otherwise pass, as there is no wave id to look up.
        if (row.waves.empty()) c.Add("Stage", id, "waves", "the stage has no wave");
        for (const std::string& wave : row.waves) {
            if (!Wave::Db().data.Contains(wave))
                c.Add("Stage", id, "waves", "\"" + wave + "\" is no Wave id");
        }
    }
    for (const auto& [id, row] : Chapter::Db().data) {
        c.Text("Chapter", id, "nameId", row.nameId);
        c.Text("Chapter", id, "storyId", row.storyId, Need::Optional);
        c.Sprite("Chapter", id, "spriteName", row.spriteName);
        for (const std::string& skill : row.userSkills)
            c.UserSkill("Chapter", id, "userSkills", skill);
        // Only the existence of the excluded skills matters here. That they leave at least one
        // skill over for the start bonus is tested in ShapeCheck's CheckDraws.
        for (const std::string& skill : row.exceptBonus)
            c.UserSkill("Chapter", id, "exceptBonus", skill);
    }
    for (const auto& [id, row] : UserSkill::Db().data) {
        c.Text("UserSkill", id, "name", row.name);
        c.Text("UserSkill", id, "desc", row.desc);
        c.Sprite("UserSkill", id, "iconName", row.iconName);
        c.Sound("UserSkill", id, "getSfx", row.getSfx);
        c.Sound("UserSkill", id, "actionSfx", row.actionSfx);
        c.Sound("UserSkill", id, "etcSfx", row.etcSfx);
        c.Fx("UserSkill", id, "hudFxId", row.hudFxId);
    }
}

// A condition that waits for a stage names a stage row.
void CheckCondition(CheckContext& c, std::string_view table, std::string_view row, const CondiInfo& condi) {
    // The condition holds its kind as text, so it is compared with the enum value's name; other
    // kinds pass without a look at the target. An absent target is handed on as an empty id, which
    // avoids reading an empty optional.
    if (condi.kind == engine::ToString(ConditionKind::Stage))
        c.Stage(table, row, "condi/target", condi.target.value_or(""));
}

// The first part tests only the rows that are there. The part after the test for complete data
// asks for rows that must exist.
void CheckTutorialAndUnlocks(CheckContext& c) {
    for (const auto& [id, row] : TutorialMessage::Db().data) {
        c.Text("TutorialMessage", id, "messageLangId", row.messageLangId);
        c.Sprite("TutorialMessage", id, "guideSprite", row.guideSprite, Need::Optional);
        c.Sprite("TutorialMessage", id, "characterSprite", row.characterSprite, Need::Optional);
    }
    for (const auto& [id, row] : Tutorial::Db().data)
        CheckCondition(c, "Tutorial", id, row.condi);
    for (const auto& [id, row] : Unlock::Db().data) {
        // Row ids must be spelled exactly like an UnlockKind value for the code to find them. A
        // failed parse gives an empty optional, so that is tested before the value is read; "None"
        // does parse but is refused as a key.
        const std::optional<UnlockKind> kind = engine::TryParseEnum<UnlockKind>(id);
        if (!kind || *kind == UnlockKind::None)
            c.Add("Unlock", id, "id", "rows are keyed by UnlockKind names");
        CheckCondition(c, "Unlock", id, row.condi);
        // contentsId is a chapter id only in this category, so for other categories it is not
        // looked up.
        if (row.category == UnlockData::Category::chapter)
            c.Chapter("Unlock", id, "contentsId", row.contentsId);
    }
    for (const auto& [id, row] : Shop::Db().data) {
        // An empty unlockId is accepted and means that the product names no unlock row.
        if (!row.unlockId.empty() && !Unlock::Db().data.Contains(row.unlockId))
            c.Add("Shop", id, "unlockId", "\"" + row.unlockId + "\" is no Unlock id");
    }
    // From here on a finding means that a row is absent, which is no fault in a partial data set.
    if (!c.options.complete) return;
    // The battle's own features, and each chapter that an unlock kind exists for.
    for (UnlockKind kind :
         {UnlockKind::sellTrap, UnlockKind::cardTrash, UnlockKind::gameSpeed, UnlockKind::skillBonus}) {
        if (!Unlock::Db().data.Contains(engine::ToString(kind)))
            c.Add("Unlock", engine::ToString(kind), "", "the battle asks for this unlock; no row");
    }
    for (const auto& [id, chapter] : Chapter::Db().data) {
        // The letter is part of the unlock row's name. A difficulty other than normal and hard
        // gets an empty string and is skipped below.
        const char* letter = chapter.diff == ChapterDiffKind::normal ? "n"
                             : chapter.diff == ChapterDiffKind::hard ? "h"
                                                                     : "";
        // Normal chapter 1 needs no unlock row, so the normal chapters count from 2, while the
        // hard ones are checked from their first.
        if (*letter == 0 || (chapter.diff == ChapterDiffKind::normal && chapter.no < 2)) continue;
        // Hard chapter 3, for example, gives "chapter_h_3" and normal chapter 2 gives
        // "chapter_n_2".
        const std::string name = "chapter_" + std::string(letter) + "_" + std::to_string(chapter.no);
        // A chapter whose name is no UnlockKind value has no unlock row to ask for. Adding such a
        // value to the enum makes the row mandatory.
        if (!engine::TryParseEnum<UnlockKind>(name)) continue;
        const UnlockData* unlock = Unlock::Db().data.Find(name);
        // The category test above shows only that contentsId is some chapter; this one shows that
        // it is the chapter the row's name stands for. The null test must stay first.
        if (unlock == nullptr || unlock->contentsId != id)
            c.Add("Unlock", name, "contentsId",
                  "chapter \"" + id + "\" opens through this row; it is missing or names another");
    }
}

void CheckPresentation(CheckContext& c) {
    for (const auto& [id, row] : Fx::Db().data) {
        if (row.prefabName != id) c.Add("Fx", id, "prefabName", "an effect's template is named after its id");
        if (!row.isPool) c.Add("Fx", id, "isPool", "an effect that is not pooled can never be shown");
    }
    for (const auto& [id, row] : Sound::Db().data) {
        // The clip name may hold no slash, because folders belong in the path column, and no "..",
        // which would climb out of a folder.
        const bool plainResource = !row.resource.empty() && row.resource.find('/') == std::string::npos &&
                                   row.resource.find("..") == std::string::npos;
        // Inner slashes are allowed: "a/b" passes, while "/a" and "a/../b" are reported, as is an
        // empty path.
        const bool plainPath =
            !row.path.empty() && row.path.front() != '/' && row.path.find("..") == std::string::npos;
        if (!plainResource) c.Add("Sound", id, "resource", "a plain clip name is needed");
        if (!plainPath) c.Add("Sound", id, "path", "a relative folder below \"Sound\" is needed");
        // The load path is built and looked up only when both parts are plain, so a malformed part
        // gives its own finding and no misleading one about the clip.
        if (plainResource && plainPath) {
            // The asset checks answer with a description of the fault, and an empty string means
            // that there is none.
            std::string fault = c.assets.ClipFault(row.GetResouceLoadPath());
            if (!fault.empty()) c.Add("Sound", id, "resource", std::move(fault));
        }
        // Does not depend on the clip, so it also runs for a row whose resource or path was
        // reported above.
        std::string fault = c.assets.MixerGroupFault(row.mixer, row.mixerGroup);
        if (!fault.empty()) c.Add("Sound", id, "mixerGroup", std::move(fault));
    }
}

}  // namespace

// The checks use nothing from one another, so their order decides only the order of the findings.
// Literals wait for a complete data set; CheckTutorialAndUnlocks makes the same distinction
// inside.
void ReferenceCheck::Run(CheckContext& context) {
    if (context.options.complete) CheckLiterals(context);
    CheckCards(context);
    CheckTraps(context);
    CheckMonsters(context);
    CheckCampaign(context);
    CheckTutorialAndUnlocks(context);
    CheckPresentation(context);
}

}  // namespace Tables::Check
