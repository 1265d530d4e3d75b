// ItemBoxes::Data: one item box as its keyword lists in text order, the look-ups of its records,
// and its opening into rewards.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "data/tables/IRewardSink.h"
#include "data/tables/ItemBoxRecords.h"
#include "engine/base/Dictionary.h"
#include "engine/core/TypeName.h"
#include "foundation/LogEx.h"

namespace Tables::ItemBoxes {

// The record list type of a keyword; null for NONE.
const std::type_info* GetType(Keyword key);

// The keyword of a record type. Any other type writes "[Table] Cannot convert keyword from Type : "
// with its full name and gives NONE, for which no box has a list.
template <class T>
Keyword GetKeyword() {
    constexpr Keyword keyword = KeywordOf<T>();
    if constexpr (keyword == Keyword::NONE)
        LogEx::E(Log::Table, "Cannot convert keyword from Type : " + engine::TypeName<T>());
    return keyword;
}

class Data {
public:
    std::string id;  // the box id, set when the table is read (for log lines)

    // The lists by keyword, in the order the keywords stand in the text.
    const engine::Dictionary<Keyword, RecordList>& Lists() const { return lists_; }
    // Appends a keyword's list (the reader's and tests' way in); a keyword already held is replaced.
    void Add(Keyword key, RecordList list) { lists_.Set(key, std::move(list)); }

    // The records of the keyword; null when the box has none.
    const RecordList* GetList(Keyword key) const { return lists_.Find(key); }
    template <class T>
    const std::vector<T>* GetList() const {
        const RecordList* list = GetList(GetKeyword<T>());
        return list != nullptr ? std::get_if<std::vector<T>>(list) : nullptr;
    }
    // Record idx of type T; null when the box has no such list. An index past the list throws
    // std::out_of_range.
    template <class T>
    const T* GetItem(int32_t idx) const {
        const std::vector<T>* list = GetList<T>();
        if (list == nullptr) return nullptr;
        if (idx < 0 || static_cast<size_t>(idx) >= list->size())
            throw std::out_of_range("ItemBox " + id + ": no record " + std::to_string(idx) + " of " +
                                    engine::ToString(GetKeyword<T>()));
        return &(*list)[static_cast<size_t>(idx)];
    }
    template <class T, class F>
    void ForEach(F&& callback) const {
        if (const std::vector<T>* list = GetList<T>()) {
            for (const T& record : *list)
                callback(record);
        }
    }

    const BoxInfo* GetBoxInfo() const { return GetItem<BoxInfo>(0); }
    const CardGradePick* GetCardGradePick() const { return GetItem<CardGradePick>(0); }
    const CardGradePickUnlock* GetCardGradePickUnlock() const { return GetItem<CardGradePickUnlock>(0); }
    const BonusBoxPick* GetCardBoxPick() const { return GetItem<BonusBoxPick>(0); }
    const ShopCardBoxPick* GetShopCardBoxPick() const { return GetItem<ShopCardBoxPick>(0); }
    const Desc* GetDesc(int32_t idx) const { return GetItem<Desc>(idx); }

    // The first boxInfo's kind contains "cgBox"; false for a box without boxInfo.
    bool IsCGBox() const;
    // sprite and frameSprite of the first desc; empty for a box without one.
    std::string GetBoxSpriteName() const;
    std::string GetBoxFrameName() const;

    // Opens the box count times into res: the card-grade pick once for all of them (count copies
    // of one card per record), then count passes over the keywords in text order, each adding
    // its bonus-box and shop-card-box draws and its fixed assets and cards. Rewards are added
    // unopened (isUnpack false); the box adds cards and assets only. A pick that finds no card
    // to give, or a weight list that chooses nothing, logs and gives nothing for that record;
    // the rest of the box still opens.
    void Unpack(IRewardSink& res, int32_t count) const;

    // A random whole number from range[0] to range[1] (both ends) for two elements; else
    // range[0]; 0 for an empty range.
    static int32_t GetValueInRange(const std::vector<int32_t>& range);

private:
    template <class Pick>
    void PickCardGrade(IRewardSink& res, const std::vector<Pick>& list, int32_t count,
                       const std::vector<std::string>& base) const;
    void Distributor(IRewardSink& res, Keyword key, const RecordList& list) const;
    void PickBonusBox(IRewardSink& res, const std::vector<BonusBoxPick>& list) const;
    void PickShopCardBox(IRewardSink& res, const std::vector<ShopCardBoxPick>& list) const;
    static void PickAsset(IRewardSink& res, const std::vector<Asset>& list);
    static void PickCard(IRewardSink& res, const std::vector<Card>& list);

    engine::Dictionary<Keyword, RecordList> lists_;
};

}  // namespace Tables::ItemBoxes
