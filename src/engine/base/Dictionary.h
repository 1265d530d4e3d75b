// engine::Dictionary: a hash map that walks in insertion order, where a removed entry's place is
// taken by the next new key (the most recently freed place first), so walks, printed JSON and
// random picks see the same order on every run.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Thrown when a walk over a dictionary goes on after the dictionary was changed.
class DictionaryChangedError : public std::logic_error {
public:
    DictionaryChangedError() : std::logic_error("the dictionary was changed during a walk over it") {}
};

namespace detail {

// Text keys may be looked up by std::string_view without building a string.
template <class K, class Q>
concept DictionaryLookupKey = std::is_same_v<std::remove_cvref_t<Q>, K> ||
    (std::is_same_v<K, std::string>&& std::is_convertible_v<const Q&, std::string_view>);

}  // namespace detail

// Entries live in numbered places. A new key takes the most recently freed place when there is
// one, else the next place at the end; a walk visits the occupied places in number order. So the
// order is insertion order until something is removed, and Clear() starts it afresh.
// Every change through the dictionary (a new key, a replaced value, a removal, Clear) ends the
// walks in progress: their next step throws DictionaryChangedError. Writing through a reference a
// walk hands out is not a change. References to values stay valid until their entry is removed or
// the dictionary is cleared, also while new keys are added.
template <class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<>>
class Dictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = size_t;

private:
    struct Slot {
        std::optional<value_type> entry;
        size_t hash = 0;
        int32_t next = -1;  // next place in the bucket chain, or in the free list
    };

    // Places in chunks of 4, 8, 16, ... slots: nothing is allocated for an empty dictionary, and a
    // slot never moves, so values keep their address while keys are added.
    class SlotStore {
    public:
        size_t size() const { return size_; }
        Slot& operator[](size_t place) { return At(place); }
        const Slot& operator[](size_t place) const { return const_cast<SlotStore&>(*this).At(place); }
        void emplace_back() {
            size_t chunk = ChunkOf(size_);
            if (chunk >= chunks_.size()) chunks_.push_back(std::make_unique<Slot[]>(kFirstChunk << chunk));
            ++size_;
        }
        void clear() {
            chunks_.clear();
            size_ = 0;
        }
        void swap(SlotStore& other) noexcept {
            chunks_.swap(other.chunks_);
            std::swap(size_, other.size_);
        }

    private:
        static constexpr size_t kFirstChunk = 4;
        static size_t ChunkOf(size_t place) {
            return static_cast<size_t>(std::bit_width(place + kFirstChunk)) - 3;
        }
        Slot& At(size_t place) {
            size_t chunk = ChunkOf(place);
            return chunks_[chunk][place + kFirstChunk - (kFirstChunk << chunk)];
        }

        std::vector<std::unique_ptr<Slot[]>> chunks_;
        size_t size_ = 0;
    };

public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Dictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using Owner = std::conditional_t<Const, const Dictionary, Dictionary>;

        Iterator() = default;
        Iterator(Owner* owner, size_t place) : owner_(owner), place_(place), version_(owner->version_) {
            Settle();
        }
        // A mutable iterator converts to a const one.
        template <bool OtherConst, class = std::enable_if_t<Const && !OtherConst>>
        Iterator(const Iterator<OtherConst>& other)
            : owner_(other.owner_), place_(other.place_), version_(other.version_) {}

        reference operator*() const {
            Check();
            return *owner_->slots_[place_].entry;
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++place_;
            Settle();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Equality only compares places, so the end test of a loop never throws; the step does.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.place_ == b.place_; }

    private:
        template <bool>
        friend class Iterator;
        friend class Dictionary;

        void Check() const {
            if (owner_ == nullptr || owner_->version_ != version_) throw DictionaryChangedError();
            if (place_ >= owner_->slots_.size()) throw std::out_of_range("dictionary iterator past the end");
        }
        void Settle() {
            while (place_ < owner_->slots_.size() && !owner_->slots_[place_].entry)
                ++place_;
            if (place_ > owner_->slots_.size()) place_ = owner_->slots_.size();
        }

        Owner* owner_ = nullptr;
        size_t place_ = 0;
        uint64_t version_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    Dictionary() = default;
    explicit Dictionary(size_t capacity) { Reserve(capacity); }
    // Adds the pairs in order; a repeated key is an error, as with Add.
    Dictionary(std::initializer_list<value_type> pairs) {
        Reserve(pairs.size());
        for (const value_type& pair : pairs)
            Add(pair.first, pair.second);
    }
    // A copy holds the entries in the walk order of the source, without its free places.
    Dictionary(const Dictionary& other) : hash_(other.hash_), equal_(other.equal_) { CopyFrom(other); }
    Dictionary& operator=(const Dictionary& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    Dictionary(Dictionary&& other) noexcept { Swap(other); }
    Dictionary& operator=(Dictionary&& other) noexcept {
        if (this != &other) {
            Dictionary moved(std::move(other));
            Swap(moved);
            ++version_;
        }
        return *this;
    }

    size_t Count() const { return count_; }
    size_t size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    bool empty() const { return count_ == 0; }

    template <class Q>
    requires detail::DictionaryLookupKey<K, Q>
    bool Contains(const Q& key) const { return FindPlace(key) >= 0; }
    // The value of the key, or null.
    template <class Q>
    requires detail::DictionaryLookupKey<K, Q> V* Find(const Q& key) {
        int32_t place = FindPlace(key);
        return place < 0 ? nullptr : &slots_[static_cast<size_t>(place)].entry->second;
    }
    template <class Q>
    requires detail::DictionaryLookupKey<K, Q>
    const V* Find(const Q& key) const {
        int32_t place = FindPlace(key);
        return place < 0 ? nullptr : &slots_[static_cast<size_t>(place)].entry->second;
    }
    // The value of the key; a missing key throws std::out_of_range.
    template <class Q>
    requires detail::DictionaryLookupKey<K, Q> V& At(const Q& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("the key is not in the dictionary");
    }
    template <class Q>
    requires detail::DictionaryLookupKey<K, Q>
    const V& At(const Q& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("the key is not in the dictionary");
    }

    // Inserts or replaces; returns the stored value.
    V& Set(const K& key, V value) {
        size_t hash = hash_(key);
        int32_t place = FindPlace(key, hash);
        ++version_;
        if (place >= 0) {
            V& stored = slots_[static_cast<size_t>(place)].entry->second;
            stored = std::move(value);
            return stored;
        }
        return Insert(hash, key, std::move(value));
    }
    // Inserts a new key; a key already present throws std::invalid_argument.
    V& Add(const K& key, V value) {
        size_t hash = hash_(key);
        if (FindPlace(key, hash) >= 0) throw std::invalid_argument("the key is already in the dictionary");
        ++version_;
        return Insert(hash, key, std::move(value));
    }
    // Inserts when the key is new; returns false (and changes nothing) when it is present.
    bool TryAdd(const K& key, V value) {
        size_t hash = hash_(key);
        if (FindPlace(key, hash) >= 0) return false;
        ++version_;
        Insert(hash, key, std::move(value));
        return true;
    }
    // The stored value; a missing key first gets make() stored under it.
    template <class Make>
    V& GetOrAdd(const K& key, Make&& make) {
        size_t hash = hash_(key);
        int32_t place = FindPlace(key, hash);
        if (place >= 0) return slots_[static_cast<size_t>(place)].entry->second;
        V value = make();
        ++version_;
        return Insert(hash, key, std::move(value));
    }
    // The stored value, a default-constructed one stored first for a missing key.
    V& operator[](const K& key) {
        return GetOrAdd(key, [] { return V{}; });
    }

    // Removes the key; returns whether it was present (a missing key changes nothing).
    template <class Q>
    requires detail::DictionaryLookupKey<K, Q>
    bool Remove(const Q& key) {
        if (buckets_.empty()) return false;
        size_t hash = HashOf(key);
        int32_t* link = &buckets_[hash & (buckets_.size() - 1)];
        while (*link >= 0) {
            Slot& slot = slots_[static_cast<size_t>(*link)];
            if (slot.hash == hash && equal_(slot.entry->first, key)) {
                int32_t place = *link;
                *link = slot.next;
                slot.entry.reset();
                slot.next = freeList_;
                freeList_ = place;
                --count_;
                ++version_;
                return true;
            }
            link = &slot.next;
        }
        return false;
    }
    // Empties the dictionary; the next key added is the first of the walk again.
    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), -1);
        freeList_ = -1;
        count_ = 0;
        ++version_;
    }
    void Reserve(size_t capacity) {
        if (capacity > BucketCount()) Rehash(capacity);
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, slots_.size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // The first and last entries of the walk; an empty dictionary throws std::logic_error.
    value_type& First() { return const_cast<value_type&>(std::as_const(*this).First()); }
    const value_type& First() const {
        if (count_ == 0) throw std::logic_error("the dictionary is empty");
        return *begin();
    }
    value_type& Last() { return const_cast<value_type&>(std::as_const(*this).Last()); }
    const value_type& Last() const {
        if (count_ == 0) throw std::logic_error("the dictionary is empty");
        for (size_t place = slots_.size(); place-- > 0;) {
            if (slots_[place].entry) return *slots_[place].entry;
        }
        throw std::logic_error("the dictionary is empty");
    }
    // The entry at this position of the walk (0 is the first); std::out_of_range past the end.
    // Constant time while nothing has been removed since the last Clear.
    value_type& ElementAt(size_t index) {
        return const_cast<value_type&>(std::as_const(*this).ElementAt(index));
    }
    const value_type& ElementAt(size_t index) const {
        if (index >= count_) throw std::out_of_range("dictionary index past the end");
        if (count_ == slots_.size()) return *slots_[index].entry;
        for (size_t place = 0; place < slots_.size(); ++place) {
            if (slots_[place].entry && index-- == 0) return *slots_[place].entry;
        }
        throw std::out_of_range("dictionary index past the end");
    }

    // Snapshots in walk order, for loops that change the dictionary.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(count_);
        for (size_t place = 0; place < slots_.size(); ++place) {
            if (slots_[place].entry) keys.push_back(slots_[place].entry->first);
        }
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(count_);
        for (size_t place = 0; place < slots_.size(); ++place) {
            if (slots_[place].entry) values.push_back(slots_[place].entry->second);
        }
        return values;
    }

    // Same entries in the same walk order.
    friend bool operator==(const Dictionary& a, const Dictionary& b) {
        if (a.count_ != b.count_) return false;
        auto left = a.begin();
        auto right = b.begin();
        for (; left != a.end(); ++left, ++right) {
            if (!(left->first == right->first) || !(left->second == right->second)) return false;
        }
        return true;
    }

private:
    template <class Q>
    size_t HashOf(const Q& key) const {
        if constexpr (std::is_same_v<std::remove_cvref_t<Q>, K>) {
            return hash_(key);
        } else if constexpr (std::is_same_v<Hash, std::hash<std::string>>) {
            // The standard makes the hash of a string equal to the hash of its view.
            return std::hash<std::string_view>{}(std::string_view(key));
        } else {
            return hash_(K(key));
        }
    }
    template <class Q>
    int32_t FindPlace(const Q& key) const {
        if (count_ == 0) return -1;
        return FindPlace(key, HashOf(key));
    }
    template <class Q>
    int32_t FindPlace(const Q& key, size_t hash) const {
        if (buckets_.empty()) return -1;
        for (int32_t place = buckets_[hash & (buckets_.size() - 1)]; place >= 0;) {
            const Slot& slot = slots_[static_cast<size_t>(place)];
            if (slot.hash == hash && equal_(slot.entry->first, key)) return place;
            place = slot.next;
        }
        return -1;
    }
    size_t BucketCount() const { return buckets_.size(); }

    V& Insert(size_t hash, const K& key, V&& value) {
        if (count_ + 1 > BucketCount()) Rehash(count_ + 1);
        int32_t place;
        if (freeList_ >= 0) {
            place = freeList_;
            freeList_ = slots_[static_cast<size_t>(place)].next;
        } else {
            if (slots_.size() >= static_cast<size_t>(INT32_MAX))
                throw std::length_error("dictionary too large");
            place = static_cast<int32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[static_cast<size_t>(place)];
        slot.entry.emplace(key, std::move(value));
        slot.hash = hash;
        int32_t& head = buckets_[hash & (buckets_.size() - 1)];
        slot.next = head;
        head = place;
        ++count_;
        return slot.entry->second;
    }
    // Buckets are a power of two at least as many as the entries; only the chains are rebuilt,
    // the places (and so the walk order) stay.
    void Rehash(size_t wanted) {
        size_t buckets = 8;
        while (buckets < wanted)
            buckets *= 2;
        buckets_.assign(buckets, -1);
        for (size_t place = 0; place < slots_.size(); ++place) {
            Slot& slot = slots_[place];
            if (!slot.entry) continue;
            int32_t& head = buckets_[slot.hash & (buckets - 1)];
            slot.next = head;
            head = static_cast<int32_t>(place);
        }
        // Free places are skipped, so their free-list links stay as they were.
    }
    void CopyFrom(const Dictionary& other) {
        Reserve(other.count_);
        for (const value_type& entry : other)
            Insert(hash_(entry.first), entry.first, V(entry.second));
        ++version_;
    }
    void Swap(Dictionary& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(buckets_, other.buckets_);
        std::swap(freeList_, other.freeList_);
        std::swap(count_, other.count_);
        std::swap(hash_, other.hash_);
        std::swap(equal_, other.equal_);
        // Both sides changed: walks over either end.
        ++version_;
        ++other.version_;
    }

    SlotStore slots_;
    std::vector<int32_t> buckets_;
    int32_t freeList_ = -1;
    size_t count_ = 0;
    uint64_t version_ = 0;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] Equal equal_{};
};

}  // namespace engine
