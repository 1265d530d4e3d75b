// The reference tests of the data validator: a column value against the table it names.
#include "data/check/CheckContext.h"

#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/Chapter.h"
#include "data/tables/Fx.h"
#include "data/tables/Lang.h"
#include "data/tables/Monster.h"
#include "data/tables/Skill.h"
#include "data/tables/Sound.h"
#include "data/tables/Stage.h"
#include "data/tables/UserSkill.h"

namespace Tables::Check {

// Backs all the public tests below, which supply the kind's name for the message and the lookup.
// As a template defined in this source file, it can be instantiated only from here.
template <class Exists>
bool CheckContext::Ref(std::string_view what, std::string_view table, std::string_view row,
                       std::string_view column, std::string_view id, Need need, Exists exists) {
    if (id.empty()) {
        // An empty id returns false under either Need, but only Required records it, for example
        // as "empty; a Card id is needed".
        if (need == Need::Required) Add(table, row, column, "empty; a " + std::string(what) + " is needed");
        return false;
    }
    // The only way to true: the id is non-empty and was found.
    if (exists(id)) return true;
    Add(table, row, column, "\"" + std::string(id) + "\" is no " + std::string(what));
    return false;
}

// Text is Required by default, so a caller has to pass Optional for a column that may stay blank.
bool CheckContext::Text(std::string_view table, std::string_view row, std::string_view column,
                        std::string_view id, Need need) {
    return Ref("Lang text id", table, row, column, id, need,
               [](std::string_view v) { return Lang::Db().data.Contains(v); });
}

// The lookup names Tables::Sound in full to keep the table apart from this method of the same
// name.
bool CheckContext::Sound(std::string_view table, std::string_view row, std::string_view column,
                         std::string_view id, Need need) {
    return Ref("Sound id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Sound::Db().data.Contains(v); });
}

// Optional by default: a blank effect gives false without a finding, so a false result alone
// doesn't mean that something was reported.
bool CheckContext::Fx(std::string_view table, std::string_view row, std::string_view column,
                      std::string_view id, Need need) {
    return Ref("Fx id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Fx::Db().data.Contains(v); });
}

// A true result tells the caller that the bullet row can be looked up.
bool CheckContext::Bullet(std::string_view table, std::string_view row, std::string_view column,
                          std::string_view id, Need need) {
    return Ref("Bullet id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Bullet::Db().data.Contains(v); });
}

// Looks in the Skill table only; an id that exists just in UserSkill is reported as no Skill id.
bool CheckContext::Skill(std::string_view table, std::string_view row, std::string_view column,
                         std::string_view id, Need need) {
    return Ref("Skill id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Skill::Db().data.Contains(v); });
}

// Required by default, unlike Skill and Bullet, so a blank card is a finding unless the caller
// says otherwise.
bool CheckContext::Card(std::string_view table, std::string_view row, std::string_view column,
                        std::string_view id, Need need) {
    return Ref("Card id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Card::Db().data.Contains(v); });
}

// Tests only that the row exists; the monster's own columns are not looked at.
bool CheckContext::Monster(std::string_view table, std::string_view row, std::string_view column,
                           std::string_view id, Need need) {
    return Ref("Monster id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Monster::Db().data.Contains(v); });
}

// Existence only: whether a stage's id agrees with its numbers is tested in CampaignCheck.
bool CheckContext::Stage(std::string_view table, std::string_view row, std::string_view column,
                         std::string_view id, Need need) {
    return Ref("Stage id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Stage::Db().data.Contains(v); });
}

// Compares the id as written with the table's keys and doesn't derive it from a difficulty and
// number.
bool CheckContext::Chapter(std::string_view table, std::string_view row, std::string_view column,
                           std::string_view id, Need need) {
    return Ref("Chapter id", table, row, column, id, need,
               [](std::string_view v) { return Tables::Chapter::Db().data.Contains(v); });
}

// The counterpart of Skill for the UserSkill table, with a blank id reported by default.
bool CheckContext::UserSkill(std::string_view table, std::string_view row, std::string_view column,
                             std::string_view id, Need need) {
    return Ref("UserSkill id", table, row, column, id, need,
               [](std::string_view v) { return Tables::UserSkill::Db().data.Contains(v); });
}

// Asks the asset index instead of a table, which is why the lambda captures this.
// DataAssets::LoadIndexes must have run before, or every non-empty name is reported as missing.
bool CheckContext::Sprite(std::string_view table, std::string_view row, std::string_view column,
                          std::string_view name, Need need) {
    return Ref("sprite of any atlas", table, row, column, name, need,
               [this](std::string_view v) { return assets.HasSprite(v); });
}

}  // namespace Tables::Check
