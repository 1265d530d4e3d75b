// The red dot's show and hide.
#include "ui/badge/NotifierIcon.h"

#include "engine/core/Object.h"

namespace UI {

void NotifierIcon::SetShowing(bool isOn) {
    showing_ = isOn;
    Show(isOn);
}

void NotifierIcon::Show(bool isOn) {
    Owner()->SetActive(isOn);
}

void NotifierIcon::OnEnable() {
    Show(showing_);
}

}  // namespace UI
