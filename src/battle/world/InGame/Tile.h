// InGame::Tile: one cell of the battle grid: its coordinate, whether a mantle blocks it and
// whether it has land, where traps and the treasure room stand on it, and through its socket which
// traps occupy it. It answers whether a card can be built or merged there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/world/BuildGuide.h"
#include "battle/world/InGame/Socket.h"
#include "battle/world/Map/Coord.h"
#include "data/tables/TrapEnums.h"
#include "engine/core/Ref.h"
#include "foundation/Actor.h"

class Trap;

namespace InGame {

class Tile : public Actor {
public:
    using Socket = InGame::Socket;

    // Child names the template gives the holders and that OnCreate looks up when unset.
    static constexpr const char* TREASURE_HOLDER = "treasureHolder";
    static constexpr const char* HOLDER_BOTTOM = "holderBottom";
    static constexpr const char* HOLDER_TOP = "holderTop";

    Map::Coord coord;
    bool isBlocked = false;  // covered by a mantle, set once after generation
    bool hasLand = true;     // false only for the two shaft tiles
    engine::Ref<engine::Object> treasureHolder;
    engine::Ref<engine::Object> holderBottom;
    engine::Ref<engine::Object> holderTop;
    std::function<void()> onBuildOnce;  // fired once after the next build, then cleared
    std::function<void()> onMergeOnce;  // fired once after the next merge call, then cleared
    Socket socket;
    engine::Ref<BuildGuide> buildGuide;

    Tile();
    Tile(const Tile& other);

    void OnCreate() override;

    bool isMovable() const { return !isBlocked && hasLand; }
    int32_t floor() const { return coord.y; }
    bool IsEvenFloor() const { return coord.y % 2 == 0; }
    // World position of the holder of that figure (top: the top holder; bottom and both: the
    // bottom holder); any other kind logs "WrongPos {0}" and gives the origin.
    glm::vec3 GetTrapPos(FigureKind figureKind) const;

    // Binds the build guide to this tile.
    void Init();
    void Fin();

    bool IsBuildPossible(std::string_view cardId) const;
    bool IsBuildable() const;
    bool IsBuildableEmpty() const;
    bool IsUsableTile() const;
    bool IsMergePossible(std::string_view cardId) const;
    Trap* GetMergePossibleTrap(std::string_view cardId) const;

    // The card ids, in order, whose level-1 trap fits the free figure parts; one reused list.
    const std::vector<std::string>& GetInstallableCards(const std::vector<std::string>& cards);
    // As above as if the trap holding except were gone.
    const std::vector<std::string>& GetInstallableCards(const std::vector<std::string>& cards,
                                                        FigureKind except);

    void Build(Trap* trap);
    // Merges the card's trap standing here; the once-callback fires whether or not one was found.
    bool Merge(std::string_view cardId);
    void RemoveTrap(Trap* trap);
    void ToggleMergeArrow(bool isOn, std::string_view cardId);
    // Only while a card is dragged: the build guide hears enter (on) or exit (off).
    void ToggleMouseInput(bool isOn);

private:
    std::vector<std::string> _installables;
};

}  // namespace InGame
