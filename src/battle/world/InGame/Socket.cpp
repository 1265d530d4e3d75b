// InGame::Socket: the figure bookkeeping of a tile's traps and the merge of one of them.
#include "battle/world/InGame/Socket.h"

#include <algorithm>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Trap.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/TreasureRoom.h"
#include "data/tables/Trap.h"

namespace InGame {

namespace {

// The figure of the trap's current row; none when the tables lack it (the look-up logs it).
FigureKind FigureOf(const Trap& trap) {
    const Tables::Trap::Data* row = trap.data.tblTrap();
    return row != nullptr ? row->figureKind : FigureKind::None;
}

// Any link of this chain may be missing, so null is a normal result. Merge hands it on to
// GenerateFx as it is.
engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr) return nullptr;
    StageHolder* holders = stageMan->holders.Get();
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

}  // namespace

// Room for a top and a bottom trap without reallocating; the list can still grow past that.
Socket::Socket() {
    traps.reserve(2);
}

// Asks the references rather than figure: an entry whose trap no longer exists counts as gone
// here, while its bits stay in figure until Remove is called.
bool Socket::IsEmpty() const {
    return std::none_of(traps.begin(), traps.end(), [](const engine::Ref<Trap>& trap) { return bool(trap); });
}

bool Socket::HasEmpty() const {
    return figure != FigureKind::both;
}

// One common bit is enough: asking for both is true when just the top is taken. None shares no bit
// with anything, so it gives false.
bool Socket::HasTrapAtFigure(FigureKind kind) const {
    return SharesBit(kind, figure);
}

// With kind both and except top, only bottom is left to test, so a trap in the top part alone
// gives false.
bool Socket::HasTrapAtFigure(FigureKind kind, FigureKind except) const {
    return SharesBit(kind & ~except, figure);
}

bool Socket::HasWall() const {
    return std::any_of(traps.begin(), traps.end(), [](const engine::Ref<Trap>& entry) {
        const Trap* trap = entry.Get();
        return trap != nullptr && trap->data.IsWall();
    });
}

Trap* Socket::GetSameTrap(std::string_view trapId) const {
    for (const engine::Ref<Trap>& entry : traps) {
        Trap* trap = entry.Get();
        if (trap != nullptr && trap->data.trapId == trapId) return trap;
    }
    return nullptr;
}

void Socket::Add(Trap* trap) {
    if (trap == nullptr) return;
    traps.emplace_back(trap);
    // A trap without a table row adds None: it is listed, but takes no figure part.
    figure = figure | FigureOf(*trap);
}

void Socket::Remove(Trap* trap) {
    if (trap == nullptr) return;
    auto listed = std::find_if(traps.begin(), traps.end(), [trap](const engine::Ref<Trap>& entry) {
        // Compares with GetEvenIfDead, as a trap may be removed while it is being destroyed; a
        // plain Get would miss it and its figure bits would stay taken.
        return entry.GetEvenIfDead() == trap;
    });
    // A trap that is not on this tile must not free the parts another trap holds.
    if (listed == traps.end()) return;
    // A socket at both that loses its top trap keeps bottom. A trap without a row clears nothing,
    // since the complement of None keeps every bit.
    figure = figure & ~FigureOf(*trap);
    traps.erase(listed);
}

bool Socket::Merge(std::string_view trapId) {
    Trap* trap = GetSameTrap(trapId);
    if (trap == nullptr) return false;
    // The row is read before trap->Merge() runs, so the effect belongs to the row the trap has
    // going in. A missing row, effect name or effect object skips only the show; the merge still
    // happens.
    if (const Tables::Trap::Data* row = trap->data.tblTrap(); row != nullptr && !row->mergeFx.empty()) {
        if (ParticleFx* fx = PoolFactory::GenerateFx(row->mergeFx, EffectHolder(), true)) {
            const engine::Transform* body = trap->body();
            fx->Activate(body != nullptr ? body->Position() : trap->position(), 0.0f);
        }
    }
    trap->Merge();
    return true;
}

}  // namespace InGame
