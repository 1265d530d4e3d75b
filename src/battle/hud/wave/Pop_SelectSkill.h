// UI::Pop_SelectSkill: the skill pick opened for each user-skill level reached in a battle. Only
// its opening is here: the pick itself is built with the battle panel.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/UIObject.h"

namespace UI {

class Pop_SelectSkill : public UIObject {
public:
    // The open parameter: the user-skill level reached.
    class Data : public UIObject::IParam, public std::enable_shared_from_this<Data> {
    public:
        int32_t lv = 1;

        int32_t PoolAmount() const override { return 2; }
        void Clear() override { lv = 1; }

        static std::shared_ptr<Data> New(int32_t lv);
        // Opens the pick on the game canvas; null when it did not open (logged by the canvas).
        UIObject* Open();
    };

    int32_t lv = 1;  // the level of the current opening

    void OnOpen(const UIParamPtr& openParam) override;
};

}  // namespace UI
