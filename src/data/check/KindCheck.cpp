// Trap kinds and monsters against their skeletons and rows.
#include "data/check/KindCheck.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/CardStat.h"
#include "data/tables/Fx.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterAnim.h"
#include "data/tables/MonsterGroup.h"
#include "data/tables/Stage.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "data/tables/Wave.h"

namespace Tables::Check {

namespace {

// Checks trap and monster rows against the skeletons they name. A fixed table lists for each trap
// kind the animations it plays, the events they must hold and the row values it needs; monsters
// share one list of animations, widened by what their actives play. Traps run first and monsters
// second, and both pass along one set of skeleton names, so that a skeleton's effect events are
// examined once per run. Findings are added to the context and checking goes on; a row or skeleton
// that can't be found ends just the checks that depend on it.
constexpr const char* kSkeletonFolder = "Skeletons";
constexpr const char* kHit = "attack_hit_01";

// Row values a trap kind reads; each is a finding when it is missing or 0.
enum Needs : uint32_t {
    // One bit per need, so that a kind's needs are an OR of flags: kSkill | kOpt1 | kOpt2 is 4 +
    // 16 + 32 = 52. A new flag takes the next free bit, and has an effect only once CheckTrapRow
    // or CheckTrapAnim tests it.
    kActionFx = 1u << 0,
    kBullet = 1u << 1,
    kSkill = 1u << 2,
    kWallLocate = 1u << 3,
    kOpt1 = 1u << 4,        // skill_opt1 > 0 (a duration that divides or a count)
    kOpt2 = 1u << 5,        // skill_opt2 > 0 (a repeat tick or a count)
    kBulletOpt1 = 1u << 6,  // bulletOpt1 > 0
    kMaxAp = 1u << 7,       // stat MaxAp >= 1 (uses counted)
    kFrozen = 1u << 8,
    kStun = 1u << 9,
    kSlow = 1u << 10,
    kKnockback = 1u << 11,
    kWallLook = 1u << 12,  // slot "trap" with the looks trap_1 to trap_3
    kOverrideBullet = 1u << 13,
    kBulletSkill = 1u << 14,  // its bullet spawns a skill
    kNoBaseAnims = 1u << 15,  // neither idle nor stun is played
};

// What one trap kind asks of its data. The column names in anims and events must be ones
// TrapAnimColumn knows: in events a name it doesn't know would be dereferenced as null, and in
// anims it would be passed over without a finding.
struct TrapKind {
    std::string name;
    std::vector<std::string> anims;                           // TrapAnim columns that must name one
    std::vector<std::pair<std::string, std::string>> events;  // column, event its animation holds
    uint32_t needs = 0;
};

// A new trap kind needs its entry here, or its rows are reported as no kind the game has. The name
// is compared with the row's prefabName exactly, case included.
const std::vector<TrapKind>& Kinds() {
    // Built on the first call and kept until the program ends, so the pointers FindKind hands out
    // stay valid.
    static const std::vector<TrapKind> kinds = {
        {"Thorn", {"attack", "stop"}, {{"attack", kHit}}, 0},
        {"BottomBlade", {}, {}, kActionFx},
        {"Guillotine", {"attack", "stop"}, {{"attack", kHit}}, kActionFx},
        {"ThornWall", {}, {}, kWallLocate},
        {"Wall", {}, {}, kWallLocate | kWallLook},
        {"Mimic",
         {"attack", "stop", "action_01", "action_02"},
         {{"attack", kHit}, {"action_02", "disgorge_act_01"}},
         kOpt1 | kMaxAp},
        {"Snowman", {"attack"}, {{"attack", kHit}}, kActionFx | kFrozen},
        {"TaserTower", {"attack"}, {{"attack", kHit}}, kSkill | kStun},
        {"HellFire", {"attack"}, {{"attack", kHit}}, kSkill | kOpt1 | kOpt2},
        {"MachineGun", {"attack"}, {{"attack", kHit}}, kBullet | kBulletOpt1},
        {"TeleportGun", {"attack"}, {{"attack", kHit}}, kBullet | kBulletOpt1 | kActionFx},
        {"HoneycombRocket", {"attack"}, {{"attack", kHit}}, kBullet | kBulletOpt1 | kOverrideBullet},
        {"SawBlade", {}, {}, kActionFx},
        {"SpineVine", {}, {}, kSlow},
        {"VenomEruptor", {}, {}, kOpt1},
        {"FlameThrower", {"attack"}, {{"attack", kHit}}, kSkill | kOpt1 | kOpt2},
        {"RifleSpider", {"attack"}, {{"attack", kHit}}, kBullet | kSlow},
        {"HuntersBow", {"attack", "stop"}, {{"attack", kHit}}, kBullet | kKnockback | kOpt1},
        {"FlowerSoldier", {"attack"}, {{"attack", kHit}}, kBullet},
        {"OakBarrelCannon", {"attack", "stop"}, {{"attack", kHit}}, kBullet | kOverrideBullet | kBulletSkill},
        {"LaserGun", {"attack"}, {{"attack", kHit}}, kSkill | kOpt1 | kOpt2},
        {"PowerFan", {"attack", "stop"}, {{"attack", kHit}}, kSkill | kOpt1 | kOpt2 | kSlow},
        {"PunchMachine", {"attack", "stop"}, {{"attack", kHit}}, kKnockback | kOpt1 | kActionFx},
        {"Spring", {"attack", "stop"}, {{"attack", kHit}}, kOpt1 | kMaxAp},
        {"Mine", {}, {}, kOpt1 | kActionFx},
        {"IceMine", {"attack"}, {}, kFrozen | kActionFx},
        {"IceBomb", {}, {}, kFrozen | kActionFx | kNoBaseAnims},
    };
    return kinds;
}

// Nullptr for an unknown name is an ordinary answer: CheckTraps reports it, and CheckTrapAnim
// still checks the row with the demands common to all kinds.
const TrapKind* FindKind(std::string_view name) {
    for (const TrapKind& kind : Kinds()) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

// Maps a column name to its field, so that the kind table can name columns as text and findings
// can print the same text. Nullptr means no such column; the callers dereference the result, so
// they may pass just the six names listed here.
const std::string* TrapAnimColumn(const TrapAnimData& row, std::string_view column) {
    if (column == "idle") return &row.idle;
    if (column == "attack") return &row.attack;
    if (column == "stop") return &row.stop;
    if (column == "stun") return &row.stun;
    if (column == "action_01") return &row.action_01;
    if (column == "action_02") return &row.action_02;
    return nullptr;
}

bool HasEvent(const engine::AnimationData& animation, std::string_view event) {
    return std::any_of(animation.events.begin(), animation.events.end(),
                       [&](const engine::EventKey& key) { return key.data.name == event; });
}

// An attachment of that name in the slot, in any skin.
bool HasAttachment(const engine::SkeletonData& skeleton, std::string_view slot, std::string_view name) {
    // Skins are searched by slot index. A skeleton without the slot answers false, so the caller
    // reports the attachment as missing in the same way.
    const int index = skeleton.FindSlot(slot);
    if (index < 0) return false;
    for (const engine::SkinData& skin : skeleton.Skins()) {
        if (skin.Find(index, name) != nullptr) return true;
    }
    return false;
}

// The skeleton a TrapAnim or MonsterAnim row names, with its folder checked; every effect event
// it keys must name an Fx row.
const engine::SkeletonData* RowSkeleton(CheckContext& c, std::string_view table, std::string_view id,
                                        const std::string& path, const std::string& name,
                                        std::set<std::string>& eventsChecked) {
    // A wrong path is reported but doesn't end the check, because the skeleton is loaded by its
    // name alone and can still be examined.
    if (path != kSkeletonFolder) c.Add(table, id, "path", "skeletons are read from \"Skeletons\"");
    if (name.empty()) {
        c.Add(table, id, "skeletonData", "empty; a skeleton is needed");
        return nullptr;
    }
    // The loader gets the finding list too, so it can add its own details; the finding below ties
    // the failure to the row that asked for the skeleton.
    const engine::SkeletonData* skeleton = c.assets.Skeleton(name, c.findings);
    if (skeleton == nullptr) {
        c.Add(table, id, "skeletonData", "skeleton \"" + name + "\" cannot be loaded");
        return nullptr;
    }
    // Several rows can share a skeleton, and insert returns true only for the first of them.
    // Without this test each row would repeat the same effect event findings.
    if (eventsChecked.insert(name).second) {
        for (const engine::AnimationData& animation : skeleton->Animations()) {
            for (const engine::EventKey& key : animation.events) {
                // rfind with position 0 can match only at the start, so this is a prefix test:
                // "fx_hit" is looked up in Fx, while "attack_hit_01" is passed over.
                if (key.data.name.rfind("fx_", 0) == 0 && !Fx::Db().data.Contains(key.data.name))
                    c.Add("Skeletons/" + name, animation.name, "events",
                          "effect event \"" + key.data.name + "\" is no Fx id");
            }
        }
    }
    return skeleton;
}

// A named animation exists; an empty name is a finding only when required.
const engine::AnimationData* Animation(CheckContext& c, std::string_view table, std::string_view id,
                                       std::string_view column, const std::string& name,
                                       const engine::SkeletonData& skeleton, bool required) {
    // An optional column may stay empty, but once it names an animation that animation must exist.
    // The nullptr returned here lets RequireEvent pass over the column.
    if (name.empty()) {
        if (required) c.Add(table, id, column, "empty; this kind plays that animation");
        return nullptr;
    }
    const engine::AnimationData* animation = skeleton.FindAnimation(name);
    if (animation == nullptr)
        c.Add(table, id, column, "skeleton \"" + skeleton.Name() + "\" has no animation \"" + name + "\"");
    return animation;
}

void RequireEvent(CheckContext& c, std::string_view table, std::string_view id, std::string_view column,
                  const engine::AnimationData* animation, std::string_view event) {
    // A null animation is skipped, since Animation has already reported it if it was needed. That
    // way one missing animation doesn't also give a finding for its event.
    if (animation != nullptr && !HasEvent(*animation, event))
        c.Add(table, id, column,
              "animation \"" + animation->name + "\" has no event \"" + std::string(event) + "\"");
}

// False when the card has no stat row, when the stat isn't in it, or when the value is at or below
// the floor, so all three end in the same finding.
bool StatAbove(const CardStatData* stats, STAT stat, float floor) {
    if (stats == nullptr) return false;
    const engine::Dictionary<STAT, float>& values = stats->stats;
    const float* value = values.Find(stat);
    return value != nullptr && *value > floor;
}

// Tests the row values named by the kind's flags. The tests are independent, so a row with several
// faults gets a finding for each of them.
void CheckTrapRow(CheckContext& c, const TrapKind& kind, const std::string& where, const TrapData& row,
                  const CardStatData* stats) {
    const uint32_t n = kind.needs;
    if ((n & kActionFx) && row.actionFx.empty())
        c.Add("Trap", where, "actionFx", "empty; this kind shows it");
    if ((n & kBullet) && row.bulletId.empty()) c.Add("Trap", where, "bulletId", "empty; this kind fires it");
    if ((n & kSkill) && row.skillId.empty()) c.Add("Trap", where, "skillId", "empty; this kind spawns it");
    if ((n & kWallLocate) && row.trapLocateKind != TrapLocateKind::Wall)
        c.Add("Trap", where, "trapLocateKind", "a wall kind stands as a Wall");
    if ((n & kOpt1) && !(row.skill_opt1 > 0))
        c.Add("Trap", where, "skill_opt1", "must be above 0: this kind divides by it or counts with it");
    if ((n & kOpt2) && !(row.skill_opt2 > 0))
        c.Add("Trap", where, "skill_opt2", "must be above 0: this kind repeats on it or counts with it");
    if ((n & kBulletOpt1) && !(row.bulletOpt1 > 0))
        c.Add("Trap", where, "bulletOpt1", "must be above 0: this kind counts shots with it");
    // Together with the test above this keeps the chance above 0 and at most 100; exactly 100
    // passes. The other kinds with kBulletOpt1 use the column as a shot count and have no upper
    // limit here.
    if (kind.name == "TeleportGun" && row.bulletOpt1 > 100)
        c.Add("Trap", where, "bulletOpt1", "a teleport chance is a percent, 0 to 100");
    // A bulletId without a row leaves this null, and the two projectile tests below are then
    // skipped, since there is no moveType or skillId to read.
    const Bullet::Data* bullet = Bullet::Db().data.Find(row.bulletId);
    if ((n & kOverrideBullet) && bullet != nullptr && bullet->moveType != "Override")
        c.Add("Trap", where, "bulletId", "this kind steers its projectile itself: moveType Override");
    if ((n & kBulletSkill) && bullet != nullptr && bullet->skillId.empty())
        c.Add("Trap", where, "bulletId", "the projectile of this kind bursts into its skill: skillId needed");
    // The stats stand in the card's row and not in the trap level's, so these findings name the
    // card id for the maintainer to open.
    const std::string statWhere = row.cardId;
    // The floor of 0.5 parts 0 from 1: a MaxAp of 1 passes and 0 is reported. The stats below need
    // only be above 0, so a fraction such as 0.2 is enough for them.
    if ((n & kMaxAp) && !StatAbove(stats, STAT::MaxAp, 0.5f))
        c.Add("CardStat", statWhere, "stats", "MaxAp must be at least 1: this kind counts its uses");
    if ((n & kFrozen) && !StatAbove(stats, STAT::Frozen, 0))
        c.Add("CardStat", statWhere, "stats", "Frozen must be above 0 for this kind");
    if ((n & kStun) && !StatAbove(stats, STAT::Stun, 0))
        c.Add("CardStat", statWhere, "stats", "Stun must be above 0 for this kind");
    if ((n & kSlow) && !StatAbove(stats, STAT::Slow, 0))
        c.Add("CardStat", statWhere, "stats", "Slow must be above 0 for this kind");
    if ((n & kKnockback) && !StatAbove(stats, STAT::Knockback, 0))
        c.Add("CardStat", statWhere, "stats", "Knockback must be above 0 for this kind");
}

void CheckTrapAnim(CheckContext& c, const TrapKind* kind, const TrapData& row, std::set<std::string>& checked,
                   std::set<std::string>& eventsChecked) {
    // Levels of a trap often share their animation, so each set of animId, kind and skin is
    // checked once. The skin and kind are in the key because the demands depend on them; a second
    // skin on the same row runs the whole check again. A missing skin is therefore reported at the
    // first level that names it.
    if (!checked.insert(row.animId + "|" + (kind ? kind->name : std::string()) + "|" + row.skinName).second)
        return;
    const TrapAnimData* anim = TrapAnim::Db().data.Find(row.animId);
    if (anim == nullptr) return;  // the reference check reports it
    const std::string& id = row.animId;
    const engine::SkeletonData* skeleton =
        RowSkeleton(c, "TrapAnim", id, anim->path, anim->skeletonData, eventsChecked);
    if (skeleton == nullptr) return;
    if (!row.skinName.empty() && skeleton->FindSkin(row.skinName) == nullptr)
        c.Add("Trap", row.id + "/" + std::to_string(row.lv), "skinName",
              "skeleton \"" + skeleton->Name() + "\" has no skin \"" + row.skinName + "\"");
    // True for an unknown kind as well, so its row must still name idle and stun. A kind with
    // kNoBaseAnims may leave both empty.
    const bool base = kind == nullptr || !(kind->needs & kNoBaseAnims);
    // Goes over all six columns and not just the kind's own, so that a name in a column the kind
    // doesn't play must still exist in the skeleton. For Thorn, idle, attack, stop and stun are
    // required, and action_01 and action_02 may be empty.
    for (std::string_view column : {"idle", "attack", "stop", "stun", "action_01", "action_02"}) {
        bool required = base && (column == "idle" || column == "stun");
        if (kind != nullptr && std::find(kind->anims.begin(), kind->anims.end(), column) != kind->anims.end())
            required = true;
        Animation(c, "TrapAnim", id, column, *TrapAnimColumn(*anim, column), *skeleton, required);
    }
    if (kind != nullptr) {
        for (const auto& [column, event] : kind->events) {
            const std::string& name = *TrapAnimColumn(*anim, column);
            // The animation is looked up again without a finding, because the loop above has
            // already reported an empty or unknown name.
            RequireEvent(c, "TrapAnim", id, column, name.empty() ? nullptr : skeleton->FindAnimation(name),
                         event);
        }
        if ((kind->needs & kWallLook)) {
            // Each missing look gets its own finding, so a skeleton without the slot gives three.
            for (const char* look : {"trap_1", "trap_2", "trap_3"}) {
                if (!HasAttachment(*skeleton, "trap", look))
                    c.Add("TrapAnim", id, "skeletonData",
                          "a wall's skeleton shows \"" + std::string(look) + "\" in slot \"trap\"");
            }
        }
    }
    // The loop below runs zero times on an empty list, so the empty case needs its own finding.
    if (anim->previewAnims.empty())
        c.Add("TrapAnim", id, "previewAnims", "the build preview needs an animation");
    for (const std::string& name : anim->previewAnims)
        Animation(c, "TrapAnim", id, "previewAnims", name, *skeleton, true);
    // The attachment may be in any skin, not just the one the trap row names, and an empty name
    // asks for nothing.
    if (!anim->previewAttatchment.empty() && !HasAttachment(*skeleton, "trap", anim->previewAttatchment))
        c.Add("TrapAnim", id, "previewAttatchment",
              "skeleton \"" + skeleton->Name() + "\" has no attachment \"" + anim->previewAttatchment +
                  "\" in slot \"trap\"");
}

void CheckTraps(CheckContext& c, std::set<std::string>& eventsChecked) {
    // Filled before the trap rows are walked, because the last loop compares the wanted kinds with
    // it.
    std::set<std::string> kindsWithCard;
    for (const auto& [cardId, card] : Card::Db().data) {
        if (card.kind != CardKind::Trap) continue;
        const TrapDatas* levels = Trap::Db().data.Find(card.trapId);
        // Level 1 stands for the whole trap here: a trap card counts for a kind only if its trap
        // has a level 1 row, and higher levels are not consulted.
        const TrapData* first = levels ? levels->Find(1) : nullptr;
        if (first != nullptr) kindsWithCard.insert(first->prefabName);
    }
    std::set<std::string> animsChecked;
    for (const auto& [id, levels] : Trap::Db().data) {
        for (const auto& [lv, row] : levels) {
            const std::string where = id + "/" + std::to_string(lv);
            // The kind is looked up for each level, because every level row carries its own
            // prefabName.
            const TrapKind* kind = FindKind(row.prefabName);
            if (kind == nullptr)
                c.Add("Trap", where, "prefabName", "\"" + row.prefabName + "\" is no trap kind the game has");
            else
                CheckTrapRow(c, *kind, where, row, CardStat::Db().data.Find(row.cardId));
            CheckTrapAnim(c, kind, row, animsChecked, eventsChecked);
        }
    }
    // Without the option all kinds in the table must have a card; an option holding an empty list
    // asks for none. value_or returns a vector by value, and the range-for keeps it alive for the
    // whole loop.
    for (const std::string& kind : c.options.trapKindsWithCards.value_or(KindCheck::TrapKinds())) {
        if (!kindsWithCard.contains(kind))
            c.Add("Trap", "", "prefabName", "trap kind " + kind + " has no card");
    }
}

// The monsters some stage sends, through its waves' groups.
std::set<std::string> MonstersInStages() {
    // A set, because many stages and groups send the same monster and only membership matters.
    // Stages whose waves or groups have no row add what they can, and the gap isn't reported here.
    std::set<std::string> used;
    for (const auto& [id, stage] : Stage::Db().data) {
        for (const std::string& waveId : stage.waves) {
            const Wave::Data* wave = Wave::Db().data.Find(waveId);
            if (wave == nullptr) continue;
            for (const std::string& groupId : wave->monsterGroups) {
                const MonsterGroup::Data* group = MonsterGroup::Db().data.Find(groupId);
                if (group == nullptr) continue;
                for (const MonsterGroupParty& party : group->parties)
                    used.insert(party.monsters.begin(), party.monsters.end());
            }
        }
    }
    return used;
}

void CheckMonster(CheckContext& c, const MonsterData& monster, std::set<std::string>& eventsChecked) {
    const MonsterAnimData* anim = MonsterAnim::Db().data.Find(monster.animId);
    if (anim == nullptr) return;  // the reference check reports it
    const std::string& id = monster.animId;
    const engine::SkeletonData* skeleton =
        RowSkeleton(c, "MonsterAnim", id, anim->path, anim->skeletonData, eventsChecked);
    if (skeleton == nullptr) return;
    // Which of skill_A and skill_B the actives play, and the skill event each must key.
    bool needA = false;
    // At most the first two actives are looked at, as there are just two skill events to pair them
    // with.
    bool needB = false;
    std::vector<std::pair<std::string, std::string>> skillEvents;  // column, event
    for (size_t i = 0; i < monster.actives.size() && i < 2; ++i) {
        const MonsterActiveData* active = MonsterActive::Db().data.Find(monster.actives[i]);
        if (active == nullptr) continue;
        // The position of the active picks the event, while its skillIdx picks the animation. A
        // Skill active in second place with skillIdx 0 therefore needs "action_skill_02" in the
        // skill_A animation.
        const std::string event = i == 0 ? "action_skill_01" : "action_skill_02";
        switch (active->kind) {
            case MonsterActiveKind::Teleport:
                // Teleport plays both skill animations and Dig plays skill_A, but neither has to
                // hold a skill event, so nothing is added to skillEvents.
                needA = needB = true;
                break;
            case MonsterActiveKind::Dig:
                needA = true;
                break;
            case MonsterActiveKind::Skill:
                (active->skillIdx != 0 ? needB : needA) = true;
                skillEvents.emplace_back(active->skillIdx != 0 ? "skill_B" : "skill_A", event);
                break;
            case MonsterActiveKind::Crouch:
                needA = true;
                // Crouch always plays skill_A, whatever its skillIdx, but still takes the event of
                // its position in the list.
                skillEvents.emplace_back("skill_A", event);
                break;
            case MonsterActiveKind::Fire:
                // Fire asks for no skill animation. Its shot depends on the monster's own row, so
                // the finding goes to Monster and not to MonsterAnim.
                if (monster.bullet.empty())
                    c.Add("Monster", monster.id, "actives",
                          "a Fire active fires at the hit of a ranged attack: bullet needed");
                break;
            default:
                break;
        }
    }
    // Pairs each column name with a pointer to its field, so that one loop can check and report
    // them all. The pointers refer to the table row, which isn't changed here.
    const std::vector<std::pair<std::string, const std::string*>> slots = {
        {"idle", &anim->idle}, {"move", &anim->move},           {"attack", &anim->attack},
        {"jump", &anim->jump}, {"knockback", &anim->knockback}, {"stun", &anim->stun},
        {"die", &anim->die},   {"skill_A", &anim->skill_A},     {"skill_B", &anim->skill_B}};
    for (const auto& [column, name] : slots) {
        // All columns but the two skill ones are needed by every monster. A skill column that no
        // active plays may be empty, but a name in it must still exist.
        const bool required = (column != "skill_A" && column != "skill_B") ||
                              (column == "skill_A" && needA) || (column == "skill_B" && needB);
        const engine::AnimationData* animation =
            Animation(c, "MonsterAnim", id, column, *name, *skeleton, required);
        if (column == "attack") RequireEvent(c, "MonsterAnim", id, column, animation, kHit);
        if (column == "move") RequireEvent(c, "MonsterAnim", id, column, animation, "move_play_01");
        // One column can owe two events: with two Skill actives of skillIdx 0, skill_A must hold
        // both "action_skill_01" and "action_skill_02".
        for (const auto& [eventColumn, event] : skillEvents) {
            if (eventColumn == column) RequireEvent(c, "MonsterAnim", id, column, animation, event);
        }
    }
}

void CheckMonsters(CheckContext& c, std::set<std::string>& eventsChecked) {
    // Collected once before the loop, so that the stages aren't walked again for each monster.
    const std::set<std::string> used = MonstersInStages();
    for (const auto& [id, monster] : Monster::Db().data) {
        CheckMonster(c, monster, eventsChecked);
        if (!used.contains(id)) c.Add("Monster", id, "", "no stage sends this monster");
    }
}

}  // namespace

// The names are taken from the kind table in its order, so the default list of kinds that need a
// card follows the table without a second list to keep up. It is built once, and the reference
// stays valid.
const std::vector<std::string>& KindCheck::TrapKinds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const TrapKind& kind : Kinds())
            list.push_back(kind.name);
        return list;
    }();
    return names;
}

void KindCheck::Run(CheckContext& context) {
    // Lives for one run, so a later run on other data examines its skeletons afresh.
    std::set<std::string> eventsChecked;
    CheckTraps(context, eventsChecked);
    CheckMonsters(context, eventsChecked);
}

}  // namespace Tables::Check
