// UIDataBase<T, TDataSet>: the shared behaviour of a screen-data handler T with its data set:
// subscribing screens over the event bus, refreshing them, and reading and setting the record.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "foundation/LogEx.h"
#include "ui/hud/UIDataIDEx.h"
#include "ui/hud/UIDataInfo.h"
#include "ui/hud/UIDataMan.h"
#include "ui/hud/UIHandler.h"

namespace UIData {

template <class T, class TDataSet>
class UIDataBase : public IUIHandler {
public:
    // The manager's handler of T's kind (the manager owns it), or null when none exists.
    static T* In() {
        UIDataInfo* info = UIDataMan::GetInfo(T::kind);
        return info != nullptr ? dynamic_cast<T*>(info->instance.get()) : nullptr;
    }
    static bool isLoaded() {
        T* in = In();
        return in != nullptr && in->isReadyToUse;
    }
    // The handler's data set, creating the handler directly (with a warning) when none exists.
    static TDataSet* Db() {
        if (In() == nullptr) {
            LogEx::W(Log::UI, "UIData('{0}') is not created. Trying to create directly.", T::className);
            UIDataMan::CreateDirect(T::className);
        }
        T* in = In();
        return in != nullptr ? in->db.get() : nullptr;
    }

    std::shared_ptr<TDataSet> db;
    bool isReadyToUse = false;
    UIDataInfo* uiDataInfo = nullptr;
    bool isOpened = false;

    void Init(UIDataInfo* info) override {
        uiDataInfo = info;
        isReadyToUse = true;
        T* in = In();
        if (in == nullptr) return;
        in->db = DataBase::Make<TDataSet>();
        in->db->Init();
    }
    void Opened(const Refresh& refresh) override {
        isOpened = true;
        OnOpenUI();
        Bus::EnableListener(UIDataIDEx::GetEventID(T::kind), refresh);
    }
    void Closed(const Refresh& refresh) override {
        Bus::DisableListener(UIDataIDEx::GetEventID(T::kind), refresh);
        OnCloseUI();
        isOpened = false;
    }
    void RefreshUI(bool isNew) override {
        TDataSet* set = Db();
        UIDataPtr data = isNew ? GetData(std::any{}) : (set != nullptr ? set->data : nullptr);
        Bus::SendEvent(UIDataIDEx::GetEventID(T::kind), data, DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    }
    UIDataPtr GetData(const std::any& param) override {
        if (!isOpened) return nullptr;
        SetData(param);
        TDataSet* set = Db();
        return set != nullptr ? set->data : nullptr;
    }
    // The record becomes the parameter when it holds a record, else none.
    void SetData(const std::any& param) override {
        TDataSet* set = Db();
        if (set == nullptr) return;
        const UIDataPtr* record = std::any_cast<UIDataPtr>(&param);
        set->data = record != nullptr ? *record : nullptr;
    }
    void Connect(const std::any& /*param*/) override {}

protected:
    virtual void OnOpenUI() {}
    virtual void OnCloseUI() {}
};

}  // namespace UIData
