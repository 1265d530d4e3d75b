// BuildGuide: the guide states of one tile for the card being chosen or dragged.
#include "battle/world/BuildGuide.h"

#include "battle/traps/TrapPreviewer.h"
#include "battle/world/Hover.h"
#include "battle/world/InGame/Tile.h"
#include "data/tables/Card.h"

// The tint and marker are switched off directly and the previewer is bound to this guide; each of
// the three may be unset and is then skipped.
void BuildGuide::Init(InGame::Tile* tile) {
    tile_ = tile;
    if (engine::SpriteRenderer* tint = renderBlur.Get()) tint->SetEnabled(false);
    if (engine::Object* marker = objMerge.Get()) marker->SetActive(false);
    if (TrapPreviewer* previewer = preview.Get()) previewer->Init(this);
}

InGame::Tile* BuildGuide::tile() const {
    return tile_.Get();
}

// An unknown card id finds no record and counts as not installable.
bool BuildGuide::IsInstallable(const std::string& cardId) const {
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    return card != nullptr && card->useKind == UseKind::Install;
}

void BuildGuide::UpdateBuildGuide(InputState inputState, const std::string& cardId) {
    // Stored before any early return, so lastState and lastCardId also report calls that changed
    // nothing on the tile.
    lastState_ = inputState;
    lastCardId_ = cardId;
    InGame::Tile* owner = tile_.Get();
    // An empty id means no card is held any more: tint, marker, preview and merge arrow are all
    // cleared, whatever the input state.
    if (cardId.empty()) {
        ToggleBuildGuide(false, false, false);
        OnDeletePreBuild();
        if (owner != nullptr) owner->ToggleMergeArrow(false, cardId);
        return;
    }
    // Instant cards are aimed, not built: the tiles keep whatever they showed. An unknown card
    // is treated alike rather than guessed at.
    if (!IsInstallable(cardId) || owner == nullptr) return;

    const bool mergeable = owner->IsMergePossible(cardId);
    // A merge counts as possible too, so the cases below test mergeable separately wherever the
    // two must look different.
    const bool possible = mergeable || owner->IsBuildPossible(cardId);
    const bool hovering = Hover::HasInstance() && Hover::In()->IsHovering;

    switch (inputState) {
        case InputState::enter:
            ToggleBuildGuide(true, possible, mergeable);
            // Only a fresh build gets a preview, shown at level 1; on a merge tile the marker
            // stands in for it. An impossible tile just turns red.
            if (possible && !mergeable) {
                if (const Tables::Card::Data* card = Tables::Card::Get(cardId))
                    OnDrawPreBuild(cardId, card->trapId, 1);
            }
            break;
        case InputState::exit:
            // Leaving a tile while a hover is in progress keeps a fitting tile marked and drops
            // only its preview; otherwise the tile goes blank.
            if (hovering && possible) {
                ToggleBuildGuide(true, true, mergeable);
            } else {
                ToggleBuildGuide(false, false, false);
            }
            OnDeletePreBuild();
            break;
        case InputState::hoverOn:
            // A tile that does not fit is left as it is, so a red tint set on enter stays. The
            // arrow is raised for merges alone and is lowered again on hoverOff or when the card
            // id becomes empty.
            if (possible) ToggleBuildGuide(true, true, mergeable);
            if (mergeable) owner->ToggleMergeArrow(true, cardId);
            break;
        case InputState::hoverOff:
            ToggleBuildGuide(false, false, false);
            OnDeletePreBuild();
            owner->ToggleMergeArrow(false, cardId);
            break;
    }
}

void BuildGuide::ToggleBuildGuide(bool isOn, bool isPossible, bool isMergePossible) {
    engine::SpriteRenderer* tint = renderBlur.Get();
    engine::Object* marker = objMerge.Get();
    if (tint != nullptr) tint->SetEnabled(isOn);
    // Marker and tint are first both set to isOn, then the branches below correct them, so exactly
    // one stays visible: the marker for a merge, the green tint for a build, the red tint for
    // neither.
    if (marker != nullptr) marker->SetActive(isOn);
    if (!isOn) return;
    if (isPossible) {
        if (marker != nullptr) marker->SetActive(isMergePossible);
        if (tint != nullptr) {
            if (isMergePossible) {
                tint->SetEnabled(false);
            } else {
                tint->SetColor(engine::Color(0.0f, 1.0f, 0.0f, kTintAlpha));
            }
        }
    } else {
        if (marker != nullptr) marker->SetActive(false);
        if (tint != nullptr) tint->SetColor(engine::Color(1.0f, 0.0f, 0.0f, kTintAlpha));
    }
}

// Without a previewer nothing is drawn, so callers need not check for one.
void BuildGuide::OnDrawPreBuild(const std::string& cardId, const std::string& trapId, int32_t mergeLv) {
    if (TrapPreviewer* previewer = preview.Get()) previewer->OnShowPreview(cardId, trapId, mergeLv);
}

void BuildGuide::OnDeletePreBuild() {
    if (TrapPreviewer* previewer = preview.Get()) previewer->OffPreview();
}

// Passes the request on to the tile, which owns the arrow; before Init has bound a tile it does
// nothing.
void BuildGuide::ToggleMergeArrow(bool isOn, const std::string& cardId) {
    if (InGame::Tile* owner = tile_.Get()) owner->ToggleMergeArrow(isOn, cardId);
}
