// BootLinks: the boot's port.
#include "app/boot/BootLinks.h"

#include "foundation/Port.h"

BootLinks& BootLinks::In() {
    return Port<BootLinks>::In();
}
