// The input blocker.
#include "ui/loading/Pop_Block.h"

#include "ui/AndroidBack.h"

namespace UI {

// Takes the back-key lock on opening and records the hold in a flag, so OnClose gives back only a
// lock taken here.
void Pop_Block::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    AndroidBack::SetLock(true);
    tookBackKey = true;
}

void Pop_Block::OnClose() {
    if (tookBackKey) {
        tookBackKey = false;
        AndroidBack::SetLock(false);
    }
    UIObject::OnClose();
}

}  // namespace UI
