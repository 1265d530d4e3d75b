// Tuple: immutable two- and three-item holders with value equality and a summed hash, and the
// Tuple<>::Create factories.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

template <class... T>
class Tuple;

namespace FoundationDetail {

// An item's hash as a 32-bit int (the low half of the standard hash).
template <class T>
int32_t ItemHash(const T& item) {
    return static_cast<int32_t>(static_cast<uint32_t>(std::hash<T>{}(item)));
}

// Sum with 32-bit wrap-around.
inline int32_t WrapSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace FoundationDetail

template <class T1, class T2>
class Tuple<T1, T2> {
public:
    Tuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    // A new tuple with one item replaced; this one does not change.
    Tuple SetItem1(T1 newItem1) const { return Tuple(std::move(newItem1), item2); }
    Tuple SetItem2(T2 newItem2) const { return Tuple(item1, std::move(newItem2)); }

    // False for anything that is not a tuple of these two item types.
    template <class O>
    bool Equals(const O& obj) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<O>, Tuple>) {
            return item1 == obj.item1 && item2 == obj.item2;
        } else {
            return false;
        }
    }
    int32_t GetHashCode() const {
        return FoundationDetail::WrapSum(FoundationDetail::ItemHash(item1),
                                         FoundationDetail::ItemHash(item2));
    }
    friend bool operator==(const Tuple& a, const Tuple& b) { return a.Equals(b); }

private:
    T1 item1;
    T2 item2;
};

template <class T1, class T2, class T3>
class Tuple<T1, T2, T3> {
public:
    Tuple(T1 item1, T2 item2, T3 item3)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }
    Tuple SetItem1(T1 newItem1) const { return Tuple(std::move(newItem1), item2, item3); }
    Tuple SetItem2(T2 newItem2) const { return Tuple(item1, std::move(newItem2), item3); }
    Tuple SetItem3(T3 newItem3) const { return Tuple(item1, item2, std::move(newItem3)); }

    // Items compared in order, stopping at the first difference.
    template <class O>
    bool Equals(const O& obj) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<O>, Tuple>) {
            return item1 == obj.item1 && item2 == obj.item2 && item3 == obj.item3;
        } else {
            return false;
        }
    }
    int32_t GetHashCode() const {
        using FoundationDetail::ItemHash;
        using FoundationDetail::WrapSum;
        return WrapSum(WrapSum(ItemHash(item1), ItemHash(item2)), ItemHash(item3));
    }
    friend bool operator==(const Tuple& a, const Tuple& b) { return a.Equals(b); }

private:
    T1 item1;
    T2 item2;
    T3 item3;
};

// The factories: Tuple<>::Create(a, b) and Tuple<>::Create(a, b, c).
template <>
class Tuple<> {
public:
    template <class T1, class T2>
    static Tuple<T1, T2> Create(T1 item1, T2 item2) {
        return Tuple<T1, T2>(std::move(item1), std::move(item2));
    }
    template <class T1, class T2, class T3>
    static Tuple<T1, T2, T3> Create(T1 item1, T2 item2, T3 item3) {
        return Tuple<T1, T2, T3>(std::move(item1), std::move(item2), std::move(item3));
    }
};

// Tuples as keys of hashed maps hash by GetHashCode.
template <class... T>
struct std::hash<Tuple<T...>> {
    size_t operator()(const Tuple<T...>& tuple) const {
        return static_cast<size_t>(static_cast<uint32_t>(tuple.GetHashCode()));
    }
};
