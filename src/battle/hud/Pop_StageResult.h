// UI::Pop_StageResult: the popup that shows how a chapter battle ended. Only its opening and the
// record it is opened with are here: the screen itself is built with the battle HUD.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "foundation/DicInt.h"
#include "ui/UIObject.h"

class StageWorld;

namespace UI {

class Pop_StageResult : public UIObject {
public:
    // The open parameter: the ended stage and its outcome.
    class Data : public UIObject::IParam, public std::enable_shared_from_this<Data> {
    public:
        engine::Ref<StageWorld> stage;
        bool isWin = false;
        std::string stageId;
        std::string chapterId;
        int32_t chapterNo = 0;
        int32_t stageNo = 0;
        int32_t curWave = 0;
        int32_t maxWave = 0;
        int32_t starCount = 0;
        DicInt assets;  // "diamond", "key", "gold", in this order: the battle's gains

        int32_t PoolAmount() const override { return 1; }
        void Clear() override;

        static std::shared_ptr<Data> New();
        // Opens the popup on the game canvas; null when it did not open (logged), which the
        // stage takes as a popup already closed.
        UIObject* Open();
    };

    std::shared_ptr<Data> data;  // the record of the current opening

    void OnOpen(const UIParamPtr& openParam) override;
};

}  // namespace UI
