// InGame::Tile: the build and merge checks and the socket bookkeeping of one tile.
#include "battle/world/InGame/Tile.h"

#include "battle/traps/Trap.h"
#include "battle/world/Hover.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/TreasureRoom.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace InGame {

namespace {

// The figure of a card's level-1 trap; none when the tables lack the card or its trap (the
// look-ups log it).
std::optional<FigureKind> CardFigure(std::string_view cardId) {
    // Missing rows give nullopt rather than FigureKind::None. None shares no bit with any socket,
    // so a card lacking its data would otherwise seem to fit everywhere.
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    if (card == nullptr) return std::nullopt;
    const Tables::Trap::Data* trap = Tables::Trap::Get(card->trapId, 1);
    if (trap == nullptr) return std::nullopt;
    return trap->figureKind;
}

// Points into the table row instead of copying the id, so it is good only as long as that row is.
const std::string* CardTrapId(std::string_view cardId) {
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    return card != nullptr ? &card->trapId : nullptr;
}

// A holder that is unset or gone falls back to the actor's own position, so a tile without holders
// still gives a usable place.
glm::vec3 WorldOf(const engine::Ref<engine::Object>& holder, const Actor& fallback) {
    const engine::Object* object = holder.Get();
    return object != nullptr ? object->Tf().Position() : fallback.position();
}

}  // namespace

Tile::Tile() = default;

// Leaves out _installables, which GetInstallableCards refills on each call. Pending once-callbacks
// and the socket's content do go along with the copy. A new field must be added to this list by
// hand, or copies get its default.
Tile::Tile(const Tile& other)
    : Actor(other),
      coord(other.coord),
      isBlocked(other.isBlocked),
      hasLand(other.hasLand),
      treasureHolder(other.treasureHolder),
      holderBottom(other.holderBottom),
      holderTop(other.holderTop),
      onBuildOnce(other.onBuildOnce),
      onMergeOnce(other.onMergeOnce),
      socket(other.socket),
      buildGuide(other.buildGuide) {}

// Looks up only what is still unset, so references already assigned are kept.
void Tile::OnCreate() {
    engine::Object* self = Owner();
    if (!treasureHolder) treasureHolder = self->FindDeep(TREASURE_HOLDER);
    if (!holderBottom) holderBottom = self->FindDeep(HOLDER_BOTTOM);
    if (!holderTop) holderTop = self->FindDeep(HOLDER_TOP);
    if (!buildGuide) buildGuide = GetComponentInChildren<BuildGuide>(true);
}

glm::vec3 Tile::GetTrapPos(FigureKind figureKind) const {
    switch (figureKind) {
        case FigureKind::top:
            return WorldOf(holderTop, *this);
        case FigureKind::bottom:
        case FigureKind::both:
            return WorldOf(holderBottom, *this);
        default:
            break;
    }
    LogEx::E(Log::to, "WrongPos {0}", engine::ToString(figureKind));
    return glm::vec3(0.0f);
}

void Tile::Init() {
    if (BuildGuide* guide = buildGuide.Get()) guide->Init(this);
}

void Tile::Fin() {
    if (BuildGuide* guide = buildGuide.Get()) guide->Fin();
}

// hasLand plays no part in this check; a tile fails it for a mantle, an outline coordinate or a
// treasure room.
bool Tile::IsUsableTile() const {
    return !isBlocked && !TileController::IsOutLineTile(coord) && !socket.trRoom;
}

// The card's figure must not overlap what is taken: with bottom occupied, a top card passes and a
// both card fails. A card missing from the tables can't be built.
bool Tile::IsBuildPossible(std::string_view cardId) const {
    if (!IsUsableTile()) return false;
    const std::optional<FigureKind> figure = CardFigure(cardId);
    return figure.has_value() && !SharesBit(*figure, socket.figure);
}

// Says only that some part is free, not that a given card fits: with top taken this is true, yet a
// both card still fails IsBuildPossible.
bool Tile::IsBuildable() const {
    return IsUsableTile() && socket.figure != FigureKind::both;
}

bool Tile::IsBuildableEmpty() const {
    return IsUsableTile() && socket.IsEmpty();
}

// Checks less than IsUsableTile: apart from the mantle, all that counts is a standing trap with
// the card's trap id. The trap's level is not looked at here.
bool Tile::IsMergePossible(std::string_view cardId) const {
    return !isBlocked && GetMergePossibleTrap(cardId) != nullptr;
}

Trap* Tile::GetMergePossibleTrap(std::string_view cardId) const {
    const std::string* trapId = CardTrapId(cardId);
    return trapId != nullptr ? socket.GetSameTrap(*trapId) : nullptr;
}

const std::vector<std::string>& Tile::GetInstallableCards(const std::vector<std::string>& cards) {
    return GetInstallableCards(cards, FigureKind::None);
}

// The result refers to _installables, which the next call on this tile overwrites, so copy it to
// keep it. For the same reason never pass that result back in as cards: clear() would empty it
// before the loop reads it. Blocked or outline tiles are not filtered out here.
const std::vector<std::string>& Tile::GetInstallableCards(const std::vector<std::string>& cards,
                                                          FigureKind except) {
    _installables.clear();
    // With the socket at both and except top, taken is bottom: top cards are listed, while bottom
    // and both cards are not.
    const FigureKind taken = socket.figure & ~except;
    for (const std::string& card : cards) {
        const std::optional<FigureKind> figure = CardFigure(card);
        if (figure.has_value() && !SharesBit(*figure, taken)) _installables.push_back(card);
    }
    return _installables;
}

// The trap is in the socket before the callback runs, so the callback sees the tile as built.
void Tile::Build(Trap* trap) {
    socket.Add(trap);
    if (onBuildOnce) {
        // The callback is moved out and the member cleared before the call, so a callback that
        // sets onBuildOnce again arms it for the next build. Clearing afterwards would wipe that
        // new one. The explicit nullptr is needed because a moved-from std::function has an
        // unspecified state.
        std::function<void()> once = std::move(onBuildOnce);
        onBuildOnce = nullptr;
        once();
    }
}

bool Tile::Merge(std::string_view cardId) {
    const std::string* trapId = CardTrapId(cardId);
    // The result is stored before the callback runs, so nothing the callback does to the socket
    // changes what the caller is told. An unknown card counts as not merged.
    const bool merged = trapId != nullptr && socket.Merge(*trapId);
    // Same move, clear and call order as in Build, for the same reason.
    if (onMergeOnce) {
        std::function<void()> once = std::move(onMergeOnce);
        onMergeOnce = nullptr;
        once();
    }
    return merged;
}

void Tile::RemoveTrap(Trap* trap) {
    socket.Remove(trap);
}

// Switching off ignores cardId and clears the arrow on every live trap here, so it works even when
// the card is no longer known. Switching on marks only the trap that GetMergePossibleTrap picks.
void Tile::ToggleMergeArrow(bool isOn, std::string_view cardId) {
    if (!isOn) {
        for (const engine::Ref<Trap>& entry : socket.traps) {
            if (Trap* trap = entry.Get()) trap->ToggleMergeArrow(false);
        }
        return;
    }
    if (cardId.empty()) return;
    if (Trap* trap = GetMergePossibleTrap(cardId)) trap->ToggleMergeArrow(true);
}

void Tile::ToggleMouseInput(bool isOn) {
    if (!Hover::HasInstance()) return;
    const std::string& dragged = Hover::In()->cardId;
    // An empty id means no drag is going on, so an exit that arrives after the drag has ended is
    // dropped too.
    if (dragged.empty()) return;
    if (BuildGuide* guide = buildGuide.Get())
        guide->UpdateBuildGuide(isOn ? BuildGuide::InputState::enter : BuildGuide::InputState::exit, dragged);
}

}  // namespace InGame
