// DataBase: what every table's data set holds besides its rows, the version its authoring tool wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"

namespace Tables {

class DataBase {
public:
    std::string version;

    DataBase() = default;
    DataBase(const DataBase&) = default;
    DataBase(DataBase&&) noexcept = default;
    DataBase& operator=(const DataBase&) = default;
    DataBase& operator=(DataBase&&) noexcept = default;
    virtual ~DataBase() = default;

    // The sheet authoring path builds data sets by hand: empty containers with room for dataCount
    // rows (extras without). The JSON reader never calls these.
    virtual void Init(int32_t dataCount) = 0;
    void Init(const std::string& newVersion, int32_t dataCount) {
        version = newVersion;
        Init(dataCount);
    }

protected:
    // Empties the rows and makes room for dataCount of them.
    template <class K, class V, class H, class E>
    static void Reset(engine::Dictionary<K, V, H, E>& rows, int32_t dataCount) {
        rows.Clear();
        rows.Reserve(static_cast<size_t>(dataCount < 0 ? 0 : dataCount));
    }
    template <class V>
    static void Reset(std::vector<V>& rows, int32_t dataCount) {
        rows.clear();
        rows.reserve(static_cast<size_t>(dataCount < 0 ? 0 : dataCount));
    }
};

}  // namespace Tables
