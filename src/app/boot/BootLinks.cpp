// BootLinks: the boot's one set of install points.
#include "app/boot/BootLinks.h"

BootLinks& BootLinks::In() {
    static BootLinks links;
    return links;
}
