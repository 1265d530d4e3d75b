// BattleLayout: reading the scene geometry with a logged fall-back for every broken part.
#include "battle/world/BattleLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/io/Resources.h"
#include "foundation/LogEx.h"

namespace {

using Json = nlohmann::ordered_json;

std::optional<float> Number(const Json& json) {
    if (!json.is_number()) return std::nullopt;
    const float value = json.get<float>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<glm::vec2> Vec2(const Json& json) {
    if (!json.is_array() || json.size() != 2) return std::nullopt;
    const std::optional<float> x = Number(json[0]);
    const std::optional<float> y = Number(json[1]);
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

std::optional<int32_t> Floor(const Json& json) {
    if (!json.is_number_integer()) return std::nullopt;
    const int64_t value = json.get<int64_t>();
    if (value < 0 || value >= BattleLayout::FLOOR_COUNT) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string Text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

template <size_t N>
bool OneOf(const std::array<std::string_view, N>& names, const std::string& value) {
    return std::find(names.begin(), names.end(), value) != names.end();
}

// A positive size: a box of no area would never be entered.
std::optional<glm::vec2> Size(const Json& json) {
    std::optional<glm::vec2> size = Vec2(json);
    if (size && (size->x <= 0.0f || size->y <= 0.0f)) return std::nullopt;
    return size;
}

const Json& Member(const Json& object, const char* key) {
    static const Json kNull;
    const auto found = object.find(key);
    return found != object.end() ? *found : kNull;
}

std::optional<BattleLayout::Area> ReadArea(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const std::optional<glm::vec2> position = Vec2(Member(entry, "position"));
    const std::optional<glm::vec2> size = Size(Member(entry, "size"));
    if (!position || !size) return std::nullopt;
    return BattleLayout::Area{Text(entry, "name"), *position, *size};
}

std::optional<BattleLayout::Transporter> ReadTransporter(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    BattleLayout::Transporter transporter;
    transporter.name = Text(entry, "name");
    transporter.kind = Text(entry, "kind");
    transporter.switchName = Text(entry, "switch");
    const std::optional<glm::vec2> enter = Vec2(Member(entry, "enter"));
    const std::optional<glm::vec2> size = Size(Member(entry, "size"));
    const std::optional<glm::vec2> exit = Vec2(Member(entry, "exit"));
    const std::optional<int32_t> enterFloor = Floor(Member(entry, "enterFloor"));
    const std::optional<int32_t> exitFloor = Floor(Member(entry, "exitFloor"));
    if (!OneOf(BattleLayout::TRANSPORTER_KINDS, transporter.kind) || !enter || !size || !exit || !enterFloor ||
        !exitFloor)
        return std::nullopt;
    transporter.enter = *enter;
    transporter.size = *size;
    transporter.exit = *exit;
    transporter.enterFloor = *enterFloor;
    transporter.exitFloor = *exitFloor;
    return transporter;
}

std::optional<BattleLayout::Trigger> ReadTrigger(const Json& entry) {
    std::optional<BattleLayout::Area> area = ReadArea(entry);
    if (!area) return std::nullopt;
    BattleLayout::Trigger trigger{*area, Text(entry, "kind"), Text(entry, "sendDir")};
    if (!OneOf(BattleLayout::TRIGGER_KINDS, trigger.kind)) return std::nullopt;
    if (trigger.kind == "Flip" && trigger.sendDir != "right" && trigger.sendDir != "left") return std::nullopt;
    return trigger;
}

// Reads a list section entry by entry; a section that is no list falls back whole.
template <class T, class Reader>
std::vector<T> ReadList(const Json& json, const char* key, std::string_view source, const std::vector<T>& fallback,
                        Reader read) {
    const Json& list = Member(json, key);
    if (!list.is_array()) {
        LogEx::W(Log::Stage, "{0}: \"{1}\" is missing or not a list: the built-in one is used", source, key);
        return fallback;
    }
    std::vector<T> entries;
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::optional<T> entry = read(list[i])) {
            entries.push_back(std::move(*entry));
        } else {
            LogEx::W(Log::Stage, "{0}: entry {1} of \"{2}\" is broken and left out", source, i, key);
        }
    }
    return entries;
}

BattleLayout MakeBuiltIn() {
    BattleLayout layout;
    layout.floors = {6.0f, 2.0f, -2.0f, -6.0f};
    layout.holders.fill(glm::vec2(0.0f));
    // The floor ends lie inside the visible battle area (x -5.4..5.4): the end walls stop a
    // 0.6-wide body with its feet at x +-5.35, and every spawn point, floor-end area and arrival
    // lies between them, so a monster never leaves the visible area on its way.
    layout.holders[2] = {-5.0f, 6.5f};  // monsterSpawnLand: the ground's left end
    layout.holders[3] = {-5.0f, 8.0f};  // monsterSpawnSky
    layout.cameraPosition = {0.0f, 1.75f};
    layout.cameraOrthoSize = 9.6f;
    // Every area a flyer must touch reaches 3 units above its floor: flyers cruise up to 2 above it.
    // A flyer goes down a shaft beyond the point where a carrier comes up it, so that the carrier,
    // which a way down turns back, never crosses the way down on its way out. A teleport sets a
    // monster down clear of the transporters of its new floor, which it would touch mid-ride.
    layout.transporters = {
        {"GroundTeleportDown", "Teleport", "", {5.25f, 7.5f}, {0.6f, 3.0f}, {4.9f, 2.0f}, 0, 1},
        {"B1TeleportOut", "TeleportOut", "", {5.25f, 3.5f}, {0.6f, 3.0f}, {4.9f, 6.0f}, 1, 0},
        {"B1JumpDown", "JumpDown", "B1Down", {-4.3f, 3.0f}, {0.4f, 2.0f}, {-5.24f, -2.0f}, 1, 2},
        {"B1FlyDown", "VerticalMoveDown", "B1Down", {-5.35f, 3.5f}, {0.4f, 3.0f}, {-5.24f, -0.25f}, 1, 2},
        {"B2JumpUp", "JumpUp", "B2Up", {-5.25f, -1.0f}, {0.6f, 2.0f}, {-4.0f, 2.0f}, 2, 1},
        {"B2FlyUp", "VerticalMoveUp", "B2Up", {-5.25f, -0.5f}, {0.6f, 3.0f}, {-5.24f, 3.75f}, 2, 1},
        {"B2JumpDown", "JumpDown", "B2Down", {4.3f, -1.0f}, {0.4f, 2.0f}, {5.26f, -6.0f}, 2, 3},
        {"B2FlyDown", "VerticalMoveDown", "B2Down", {5.35f, -0.5f}, {0.4f, 3.0f}, {5.26f, -4.25f}, 2, 3},
        {"B3JumpUp", "JumpUp", "B3Up", {5.25f, -5.0f}, {0.6f, 2.0f}, {4.0f, -2.0f}, 3, 2},
        {"B3FlyUp", "VerticalMoveUp", "B3Up", {5.25f, -4.5f}, {0.6f, 3.0f}, {5.26f, -0.25f}, 3, 2},
    };
    layout.triggers = {
        // Walking out: the entrance first, then the exit, and only then the flip that sends a
        // monster without treasure back down; a flip before the exit would turn carriers back.
        {{"Exit", {-5.25f, 7.5f}, {0.3f, 3.0f}}, "Exit", ""},
        {{"Entrance", {-4.95f, 7.5f}, {0.3f, 3.0f}}, "Entrance", ""},
        {{"GroundFlip", {-5.55f, 7.5f}, {0.3f, 3.0f}}, "Flip", "right"},
    };
    const char* floorNames[] = {"Ground", "B1", "B2", "B3"};
    for (int32_t floor = 0; floor < BattleLayout::FLOOR_COUNT; ++floor) {
        const float y = 8.0f - 4.0f * static_cast<float>(floor);  // the floor's tile row centre
        layout.walls.push_back({std::string(floorNames[floor]) + "Left", {-5.8f, y}, {0.3f, 4.0f}});
        layout.walls.push_back({std::string(floorNames[floor]) + "Right", {5.8f, y}, {0.3f, 4.0f}});
    }
    return layout;
}

}  // namespace

const BattleLayout& BattleLayout::BuiltIn() {
    static const BattleLayout layout = MakeBuiltIn();
    return layout;
}

BattleLayout BattleLayout::Load(std::string_view resourcePath) {
    engine::ResourceResult<Json> json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        LogEx::E(Log::Stage, "the battle layout cannot be read ({0}): the built-in layout is used", json.Error());
        return BuiltIn();
    }
    return Parse(*json, resourcePath);
}

BattleLayout BattleLayout::Parse(const Json& json, std::string_view source) {
    const BattleLayout& builtIn = BuiltIn();
    if (!json.is_object()) {
        LogEx::E(Log::Stage, "{0}: the battle layout is not an object: the built-in layout is used", source);
        return builtIn;
    }
    BattleLayout layout = builtIn;

    // Floors: four numbers, each below the one before, or the built-in ones.
    const Json& floors = Member(json, "floors");
    bool floorsOk = floors.is_array() && floors.size() == FLOOR_COUNT;
    for (int32_t i = 0; floorsOk && i < FLOOR_COUNT; ++i) {
        const std::optional<float> y = Number(floors[static_cast<size_t>(i)]);
        floorsOk = y.has_value() && (i == 0 || *y < layout.floors[static_cast<size_t>(i - 1)]);
        if (floorsOk) layout.floors[static_cast<size_t>(i)] = *y;
    }
    if (!floorsOk) {
        LogEx::W(Log::Stage, "{0}: \"floors\" needs {1} falling heights: the built-in ones are used", source,
                 FLOOR_COUNT);
        layout.floors = builtIn.floors;
    }

    // Holders: each one on its own; a missing or broken one keeps its built-in place.
    const Json& holders = Member(json, "holders");
    if (!holders.is_object()) {
        LogEx::W(Log::Stage, "{0}: \"holders\" is missing or not an object: the built-in ones are used", source);
    } else {
        for (size_t i = 0; i < HOLDER_NAMES.size(); ++i) {
            const std::string name(HOLDER_NAMES[i]);
            if (std::optional<glm::vec2> position = Vec2(Member(holders, name.c_str()))) {
                layout.holders[i] = *position;
            } else {
                LogEx::W(Log::Stage, "{0}: the holder \"{1}\" is missing or broken: the built-in place is used",
                         source, name);
            }
        }
    }

    const Json& camera = Member(json, "camera");
    const std::optional<glm::vec2> cameraPosition = camera.is_object() ? Vec2(Member(camera, "position")) : std::nullopt;
    const std::optional<float> orthoSize = camera.is_object() ? Number(Member(camera, "orthoSize")) : std::nullopt;
    if (cameraPosition && orthoSize && *orthoSize > 0.0f) {
        layout.cameraPosition = *cameraPosition;
        layout.cameraOrthoSize = *orthoSize;
    } else {
        LogEx::W(Log::Stage, "{0}: \"camera\" is missing or broken: the built-in camera is used", source);
    }

    layout.transporters = ReadList(json, "transporters", source, builtIn.transporters, ReadTransporter);
    layout.triggers = ReadList(json, "triggers", source, builtIn.triggers, ReadTrigger);
    layout.walls = ReadList(json, "walls", source, builtIn.walls, ReadArea);
    return layout;
}

glm::vec2 BattleLayout::Holder(std::string_view name) const {
    for (size_t i = 0; i < HOLDER_NAMES.size(); ++i)
        if (HOLDER_NAMES[i] == name) return holders[i];
    return glm::vec2(0.0f);
}
