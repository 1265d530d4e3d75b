// Static input reads.
#include "engine/input/Input.h"

#include "engine/render/View.h"

namespace engine {

const InputState& Input::State() {
    static const InputState idle;
    View* view = View::Current();
    return view ? view->GetInput() : idle;
}

}  // namespace engine
