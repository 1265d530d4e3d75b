// TransporterExit: the arrival end of a transporter; trfExit is the point monsters arrive at.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class TransporterExit : public engine::Component {
public:
    engine::Ref<engine::Object> trfExit;  // the arrival point; the exit's own object when unset

    // The arrival point's object.
    engine::Object* ExitObject() const {
        engine::Object* point = trfExit.Get();
        return point != nullptr ? point : Owner();
    }
};
