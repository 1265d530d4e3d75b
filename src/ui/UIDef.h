// UIDef: the fixed screen table, one row per UIID, made on first use and never changed.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Dictionary.h"
#include "foundation/Singleton.h"
#include "ui/UIID.h"
#include "ui/UIInfo.h"

class UICanvas;

class UIDef : public Singleton<UIDef> {
public:
    // Every UIID from 0 to 84 with its row; Max has none.
    engine::Dictionary<UIID, UIInfo> defMap;

    // The row of an id (the same object on every call), or null for Max and values outside the table.
    const UIInfo* Get(UIID id) const;
    // The registered canvas the row names; null without a row, a canvas name, or such a canvas.
    UICanvas* GetCanvas(UIID id) const;
    // The row's resource, or none without a row.
    std::optional<std::string> GetName(UIID id) const;

private:
    friend class Singleton<UIDef>;
    UIDef();
};
