// Reward: one prize as a design table column and a saved value of the daily shop: what kind of
// thing, which one and how many. Crediting goes through a reward box (data/rules/RewardBox.h); the
// rules below are defined beside it (data/rules/RewardRules.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"
#include "engine/text/EnumNames.h"

class RewardBox;

class Reward {
public:
    enum class Kind : int32_t { None = 0, itemBox = 1, asset = 2, ticket = 3, card = 4 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Kind, None, itemBox, asset, ticket, card)

    Kind kind = Kind::None;
    std::string id;        // item box id, AssetKind name, TicketKind name or card id
    int32_t quantity = 0;  // boxes to open, amount, tickets or card copies

    Reward() = default;
    Reward(Kind kind, std::string id, int32_t quantity) : kind(kind), id(std::move(id)), quantity(quantity) {}

    friend bool operator==(const Reward& a, const Reward& b) = default;

    // The kind by its exact member name (as the lucky box table writes it); any other name logs an
    // error and gives kind None.
    static Reward New(const std::string& kind, std::string id, int32_t quantity);
    static Reward New(Kind kind, std::string id, int32_t quantity) {
        return Reward(kind, std::move(id), quantity);
    }

    // The frame, icon and localized name the reward lists show; none for kind None.
    engine::SpritePtr GetFrame() const { return GetFrame(kind, id); }
    engine::SpritePtr GetIcon() const { return GetIcon(kind, id); }
    std::string GetName() const { return GetName(kind, id); }
    static engine::SpritePtr GetFrame(Kind kind, const std::string& id);
    static engine::SpritePtr GetIcon(Kind kind, const std::string& id);
    static std::string GetName(Kind kind, const std::string& id);

    // Credits this reward through a box of its own and returns that box for display; a reward of
    // kind None credits and writes nothing and gives null.
    std::shared_ptr<RewardBox> ToUserData() const;
    // Turns a card-grade item box reward into the card it gives, so the player sees the card before
    // buying or opening: the box is opened quantity times, and this becomes a card reward of the
    // card drawn with the total copies. Any other reward is left as it is (another item box with an
    // error).
    void CGBoxUnpack();

    static constexpr const char* kNotCGBoxError = "아직 리워드 중에 ItemBox 인데 CGBox 가 아닌건 없는걸로";

    DEEPVAULT_JSON_FIELDS(kind, id, quantity)
};
