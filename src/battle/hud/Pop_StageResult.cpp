// UI::Pop_StageResult: the result record's opening.
#include "battle/hud/Pop_StageResult.h"

#include "battle/world/StageWorld.h"
#include "foundation/LogEx.h"

namespace UI {

std::shared_ptr<Pop_StageResult::Data> Pop_StageResult::Data::New() {
    return UIObject::NewParam<Data>();
}

void Pop_StageResult::Data::Clear() {
    stage = nullptr;
    isWin = false;
    stageId.clear();
    chapterId.clear();
    chapterNo = stageNo = curWave = maxWave = starCount = 0;
    assets = DicInt();
}

UIObject* Pop_StageResult::Data::Open() {
    std::shared_ptr<Data> self = weak_from_this().lock();
    if (!self) self = std::make_shared<Data>(*this);
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pop_StageResult, self);
    if (opened == nullptr) LogEx::W(Log::Stage, "Pop_StageResult: the result screen is not there yet");
    return opened;
}

void Pop_StageResult::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    data = std::dynamic_pointer_cast<Data>(openParam);
}

}  // namespace UI
