// BattleLayout: the fixed geometry of the battle scene (floor heights, the parents of the battle's
// objects and the spawn points, the camera, transporters, map triggers and floor-end walls), read
// from assets/Battle/Layout.json when a stage starts. World units throughout; y grows upwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

class BattleLayout {
public:
    static constexpr const char* RESOURCE = "Battle/Layout";
    static constexpr int32_t FLOOR_COUNT = 4;
    // The parents the stage holder offers, in its field order.
    static constexpr std::array<std::string_view, 11> HOLDER_NAMES = {
        "tileHolder", "monsterHolder", "monsterSpawnLand", "monsterSpawnSky", "trapHolder", "bulletHolder",
        "treasureHolder", "fxHolder", "skillHoler", "uxHolder", "etcHolder"};
    static constexpr std::array<std::string_view, 6> TRANSPORTER_KINDS = {
        "Teleport", "JumpDown", "VerticalMoveDown", "JumpUp", "TeleportOut", "VerticalMoveUp"};
    static constexpr std::array<std::string_view, 4> TRIGGER_KINDS = {"Flip", "MonsterFlip", "Exit", "Entrance"};

    // A box: its centre and full size.
    struct Area {
        std::string name;
        glm::vec2 position{0.0f};
        glm::vec2 size{0.0f};
        bool operator==(const Area&) const = default;
    };
    struct Transporter {
        std::string name;
        std::string kind;        // one of TRANSPORTER_KINDS
        std::string switchName;  // the mantle switch that turns it off ("B1Down", ...); empty: always on
        glm::vec2 enter{0.0f};   // centre of the entry area
        glm::vec2 size{0.0f};    // size of the entry area
        glm::vec2 exit{0.0f};    // arrival point
        int32_t enterFloor = 0;
        int32_t exitFloor = 0;
        bool operator==(const Transporter&) const = default;
    };
    struct Trigger {
        Area area;
        std::string kind;     // one of TRIGGER_KINDS
        std::string sendDir;  // "right" or "left" for a Flip; empty otherwise
        bool operator==(const Trigger&) const = default;
    };

    // The walking surface of ground, B1, B2, B3, strictly falling: the floor finder's markers.
    std::array<float, FLOOR_COUNT> floors{};
    // Position of each holder, in HOLDER_NAMES order.
    std::array<glm::vec2, HOLDER_NAMES.size()> holders{};
    glm::vec2 cameraPosition{0.0f};
    float cameraOrthoSize = 1.0f;  // half the visible height
    std::vector<Transporter> transporters;
    std::vector<Trigger> triggers;
    std::vector<Area> walls;

    bool operator==(const BattleLayout&) const = default;

    // The resource read, section by section: a missing or broken section is logged and taken from
    // the built-in layout, a broken list entry is logged and left out. A missing or unreadable
    // file gives the built-in layout whole.
    static BattleLayout Load(std::string_view resourcePath = RESOURCE);
    // The same rules over parsed JSON; `source` names it in log lines.
    static BattleLayout Parse(const nlohmann::ordered_json& json, std::string_view source);
    // The layout the game falls back to, the same as the shipped file.
    static const BattleLayout& BuiltIn();

    // The position of a holder by name; the origin for an unknown name.
    glm::vec2 Holder(std::string_view name) const;
};
