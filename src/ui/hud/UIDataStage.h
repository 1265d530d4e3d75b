// The screen-data handlers: Stage, and UIDataTemplate, the pattern a new kind copies.
#pragma once

#include <string_view>

#include "ui/hud/UIDataBase.h"

namespace UIData {

class StageDataSet;

class Stage : public UIDataBase<Stage, StageDataSet> {
public:
    static constexpr UIDataKind kind = UIDataKind::Stage;
    static constexpr std::string_view className = "Stage";
    struct Data : IUIData {};

    // Stage only makes sure its data set exists.
    void SetData(const std::any& param) override;
    void Connect(const std::any& param) override;
};

class StageDataSet : public DataBase {
public:
    void Init() override { data = std::make_shared<Stage::Data>(); }
};

class UIDataTemplateDataSet;

// Not registered for any kind: a pattern to copy.
class UIDataTemplate : public UIDataBase<UIDataTemplate, UIDataTemplateDataSet> {
public:
    static constexpr UIDataKind kind = UIDataKind::Max;
    static constexpr std::string_view className = "UIDataTemplate";
    struct Data : IUIData {};

    void SetData(const std::any& /*param*/) override {}
};

class UIDataTemplateDataSet : public DataBase {
public:
    void Init() override { data = std::make_shared<UIDataTemplate::Data>(); }
};

}  // namespace UIData
