// The design tables whose rows no rule reads yet: each is registered, loaded and checked for its
// shape (rows by id, or a list of rows), and keeps its rows as JSON values until it gets its own
// header with typed rows and look-ups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/Json.h"
#include "engine/io/JsonFields.h"

namespace Tables {

// "data": an object of rows by id.
struct JsonKeyedDataSet : DataBase {
    engine::Dictionary<std::string, engine::Json> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

// "data": an array of rows.
struct JsonListDataSet : DataBase {
    std::vector<engine::Json> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Tickets : public TableBase<Tickets, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Tickets;
};

class UserLv : public TableBase<UserLv, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::UserLv;
};

class Assets : public TableBase<Assets, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Assets;
};

class ItemBox : public TableBase<ItemBox, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::ItemBox;
};

class Shop : public TableBase<Shop, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Shop;
};

class InApp : public TableBase<InApp, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::InApp;
};

class BonusBox : public TableBase<BonusBox, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::BonusBox;
};

class StarReward : public TableBase<StarReward, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::StarReward;
};

class Present : public TableBase<Present, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Present;
};

class LuckyBox : public TableBase<LuckyBox, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::LuckyBox;
};

class SupportBox : public TableBase<SupportBox, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::SupportBox;
};

class PvpLeague : public TableBase<PvpLeague, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpLeague;
};

class AITrapPosition : public TableBase<AITrapPosition, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AITrapPosition;
};

class AIDefenseStyle : public TableBase<AIDefenseStyle, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AIDefenseStyle;
};

class AIInvaderStyle : public TableBase<AIInvaderStyle, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AIInvaderStyle;
};

class UserNicks : public TableBase<UserNicks, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::UserNicks;
};

class PvpBox : public TableBase<PvpBox, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpBox;
};

class PvpReward : public TableBase<PvpReward, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::PvpReward;
};

class TrapPass : public TableBase<TrapPass, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::TrapPass;
};

class Research : public TableBase<Research, JsonKeyedDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Research;
};

class AttendanceReward : public TableBase<AttendanceReward, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AttendanceReward;
};

class AdAssetBonus : public TableBase<AdAssetBonus, JsonListDataSet> {
public:
    static constexpr TableKind kKind = TableKind::AdAssetBonus;
};

}  // namespace Tables
