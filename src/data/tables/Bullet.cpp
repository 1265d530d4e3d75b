// Projectile row look-ups.
#include "data/tables/Bullet.h"

#include "foundation/LogEx.h"

namespace Tables {

// Looks up a projectile row by its key and logs a miss, leaving the null check to the caller.
const Bullet::Data* Bullet::Get(std::string_view projectileID) {
    if (const Data* row = Db().data.Find(projectileID)) return row;
    LogEx::E(Log::Table, "Key Not Found {0}", projectileID);
    return nullptr;
}

}  // namespace Tables
