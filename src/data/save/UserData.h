// UserData::UserData: the base of the saved parts that are single records, with the shared Import,
// Print and OnLoaded.
#pragma once

#include "data/save/IUserData.h"

namespace UserData {

class UserData : public IUserData {
public:
    void Copy(const IUserData& data) override = 0;
    void Init() override = 0;
    void SetStartData() override = 0;
    void SetEmptyData() override = 0;
    void Print() override {}
    void Import(const IUserData* data) override {
        if (data != nullptr) {
            Copy(*data);
        } else {
            Init();
            SetStartData();
        }
    }
    void OnLoaded() override {}
};

}  // namespace UserData
