// UserData::PartType: the run-time class of a saved part: its name and how a part of it is built
// with its parameterless constructor (what the save file and the cloud copy make before reading).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/save/IUserData.h"
#include "engine/core/TypeName.h"

namespace UserData {

struct PartType {
    std::string name;
    std::function<std::shared_ptr<IUserData>()> make;

    explicit operator bool() const { return static_cast<bool>(make); }

    template <class T>
    static PartType Of() {
        return PartType{engine::TypeName<T>(),
                        [] { return std::static_pointer_cast<IUserData>(std::make_shared<T>()); }};
    }
};

}  // namespace UserData
