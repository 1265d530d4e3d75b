// UI::Pop_SelectSkill: the skill pick's open parameter and the level it was opened for.
#include "battle/hud/wave/Pop_SelectSkill.h"

namespace UI {

std::shared_ptr<Pop_SelectSkill::Data> Pop_SelectSkill::Data::New(int32_t lv) {
    std::shared_ptr<Data> data = UIObject::NewParam<Data>();
    data->lv = lv;
    return data;
}

UIObject* Pop_SelectSkill::Data::Open() {
    // A parameter made outside its pool is not shared yet: a copy is sent then.
    std::shared_ptr<Data> self = weak_from_this().lock();
    if (!self) self = std::make_shared<Data>(*this);
    return UIObject::OpenWith<UIObject>(UIID::Pop_SelectSkill, self);
}

void Pop_SelectSkill::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    if (const auto* data = dynamic_cast<const Data*>(openParam.get())) lv = data->lv;
}

}  // namespace UI
