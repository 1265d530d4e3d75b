// CheatLinks: the cheats' one set of install points.
#include "app/cheat/CheatLinks.h"

CheatLinks& CheatLinks::In() {
    static CheatLinks links;
    return links;
}
