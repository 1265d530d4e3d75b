// DicObj<T>: text-keyed shared objects of a class type T, with typed reads that fall back to a factory.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/DicT.h"

template <class T>
class DicObj : public DicT<std::shared_ptr<T>> {
public:
    using DicT<std::shared_ptr<T>>::DicT;
    using DicT<std::shared_ptr<T>>::Get;
    using DicT<std::shared_ptr<T>>::GetAdd;

    template <class U>
    using Make = std::function<std::shared_ptr<U>()>;

    // The stored object seen as a U (null when it is not one); for a missing key getDefault(), not stored.
    template <class U>
    std::shared_ptr<U> Get(std::string_view key, const Make<U>& getDefault) const {
        if (const auto* stored = this->Find(key)) return As<U>(*stored);
        return getDefault();
    }
    // As Get; for a missing key the factory's object is stored under the key and returned.
    template <class U>
    std::shared_ptr<U> GetAdd(const std::string& key, const Make<U>& getDefault) {
        if (const auto* stored = this->Find(key)) return As<U>(*stored);
        std::shared_ptr<U> made = getDefault();
        this->Set(key, made);
        return made;
    }
    // For a present key the entry is removed and its object returned as a U; else getDefault().
    template <class U>
    std::shared_ptr<U> GetRemove(std::string_view key, const Make<U>& getDefault) {
        if (const auto* stored = this->Find(key)) {
            std::shared_ptr<U> value = As<U>(*stored);
            this->Remove(key);
            return value;
        }
        return getDefault();
    }

private:
    template <class U>
    static std::shared_ptr<U> As(const std::shared_ptr<T>& stored) {
        if constexpr (std::is_same_v<U, T>) {
            return stored;
        } else {
            static_assert(std::is_polymorphic_v<T>, "typed reads of another class need a polymorphic T");
            return std::dynamic_pointer_cast<U>(stored);
        }
    }
};
