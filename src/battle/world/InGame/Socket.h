// InGame::Socket: which traps stand on one tile and which of its figure parts (top, bottom) they
// take, plus the treasure room when the room stands there. Owned by its tile.
#pragma once

#include <string_view>
#include <vector>

#include "data/tables/TrapEnums.h"
#include "engine/core/Ref.h"

class Trap;
class TreasureRoom;

namespace InGame {

class Socket {
public:
    Socket();

    std::vector<engine::Ref<Trap>> traps;  // in build order
    engine::Ref<TreasureRoom> trRoom;      // set by the treasure-room spawner
    FigureKind figure = FigureKind::None;  // union of the figures of the traps

    bool IsEmpty() const;
    // Some figure part is still free.
    bool HasEmpty() const;
    bool HasTrapAtFigure(FigureKind kind) const;
    // As above with the bits of except left out of kind.
    bool HasTrapAtFigure(FigureKind kind, FigureKind except) const;
    bool HasWall() const;
    // The first standing trap of that trap id, or null.
    Trap* GetSameTrap(std::string_view trapId) const;

    // Adds the trap and takes the figure of its current trap row.
    void Add(Trap* trap);
    // Frees the trap's figure bits and removes it.
    void Remove(Trap* trap);
    // Plays the trap row's merge effect at the first trap of that id and merges it; false when the
    // socket has none.
    bool Merge(std::string_view trapId);
};

// Figure bit arithmetic.
constexpr FigureKind operator|(FigureKind a, FigureKind b) {
    return static_cast<FigureKind>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr FigureKind operator&(FigureKind a, FigureKind b) {
    return static_cast<FigureKind>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr FigureKind operator~(FigureKind a) {
    return static_cast<FigureKind>(~static_cast<int32_t>(a));
}
constexpr bool SharesBit(FigureKind a, FigureKind b) {
    return (a & b) != FigureKind::None;
}

}  // namespace InGame
