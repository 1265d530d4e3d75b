// The screen-data contracts: a data record, a data set that makes its record, and the handler a
// screen subscribes through.
#pragma once

#include <any>
#include <memory>

#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UIData {

class UIDataInfo;

// Marker base of a screen-data record.
class IUIData {
public:
    virtual ~IUIData() = default;
};
using UIDataPtr = std::shared_ptr<IUIData>;
// A screen's listener for its kind's data.
using Refresh = DevelopeCommon::Call<UIDataPtr>;
using Bus = DevelopeCommon::Broadcaster<UIDataPtr>;

class IUIHandler {
public:
    virtual ~IUIHandler() = default;
    virtual void Init(UIDataInfo* info) = 0;
    virtual void Opened(const Refresh& refresh) = 0;
    virtual void Closed(const Refresh& refresh) = 0;
    virtual void RefreshUI(bool isNew) = 0;
    virtual void SetData(const std::any& param) = 0;
    virtual UIDataPtr GetData(const std::any& param) = 0;
    virtual void Connect(const std::any& param) = 0;
};

// A data set; Make builds one and runs its Init, which creates the record.
class DataBase {
public:
    virtual ~DataBase() = default;
    virtual void Init() = 0;
    UIDataPtr data;

    template <class TDataSet>
    static std::shared_ptr<TDataSet> Make() {
        auto made = std::make_shared<TDataSet>();
        made->Init();
        return made;
    }
};

}  // namespace UIData
