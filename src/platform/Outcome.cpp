// Names of the outcome kinds.
#include "platform/Outcome.h"

namespace platform {

const char* ToString(OutcomeKind kind) {
    switch (kind) {
        case OutcomeKind::Succeed:
            return "succeed";
        case OutcomeKind::Fail:
            return "fail";
        case OutcomeKind::Never:
            return "never";
    }
    return "?";
}

}  // namespace platform
