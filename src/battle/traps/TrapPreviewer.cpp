// TrapPreviewer: loading, tinting, mirroring and placing the build preview.
#include "battle/traps/TrapPreviewer.h"

#include <string>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/BuildGuide.h"
#include "battle/world/InGame/Tile.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "data/tables/TrapAnim.h"
#include "engine/render/Color.h"
#include "foundation/LogEx.h"

// Dresses a single skeleton renderer as a half-transparent trap and puts it on the build guide's
// tile. Init stores the guide and starts hidden, OnShowPreview sets everything up from the table
// rows, and OffPreview stops and hides it. isShow links the last two: while it is set a new
// request is ignored, so switching to another trap or level needs OffPreview in between. A copy
// keeps the references but starts with isShow false.
TrapPreviewer::TrapPreviewer(const TrapPreviewer& other)
    : engine::Component(other),
      bot(other.bot),
      top(other.top),
      skeletonAnimRenderer(other.skeletonAnimRenderer),
      buildGuide_(other.buildGuide_) {}

void TrapPreviewer::OnCreate() {
    if (!skeletonAnimRenderer)
        skeletonAnimRenderer = Owner()->GetComponentInChildren<SkeletonAnimRenderer>(true);
}

void TrapPreviewer::OnDestroy() {
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get()) renderer->Fin();
}

void TrapPreviewer::Init(BuildGuide* guide) {
    buildGuide_ = guide;
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get()) renderer->Init(nullptr);
    OffPreview();
}

void TrapPreviewer::OnShowPreview(const std::string& cardId, const std::string& trapId, int32_t mergeLv) {
    if (isShow) return;
    const Tables::Trap::Data* row = Tables::Trap::Get(trapId, mergeLv);
    if (row == nullptr || row->guide != GuideKind::Preview) return;
    SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get();
    if (renderer == nullptr) return;
    // Set only after the last early return, so a refused request does not block the next one.
    isShow = true;
    renderer->StopAllRoutines();
    renderer->ClearCahced();
    std::string error;
    if (engine::SkeletonDataPtr skeleton = Tables::Trap::TryGetSkeletonData(trapId, mergeLv, &error))
        renderer->SetSkeletonData(std::move(skeleton), true);
    if (!error.empty())
        LogEx::E(Log::Battle, "TrapPreviewer: no skeleton for {0} at level {1}: {2}", trapId, mergeLv, error);
    renderer->Toggle(true);
    // The skin, like the attachment and the animation further down, is named within a skeleton, so
    // it is applied after the skeleton data.
    if (!row->skinName.empty()) renderer->SetSkin(row->skinName);
    renderer->SetColor(engine::Color{1.0f, 1.0f, 1.0f, kAlpha});

    const Tables::TrapAnim::Data* anim = Tables::TrapAnim::Get(row->animId);
    if (anim != nullptr && !anim->previewAttatchment.empty())
        renderer->ChangeAttatchment(kAttachmentSlot, anim->previewAttatchment);

    BuildGuide* guide = buildGuide_.Get();
    InGame::Tile* tile = guide != nullptr ? guide->tile() : nullptr;
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    // Mirrored only when the card asks for it and the tile is on an even floor. In other cases,
    // including no card or no tile, false is passed on purpose, which undoes the mirroring an
    // earlier preview may have left.
    renderer->SetFlipX(card != nullptr && card->FlipInEvenFloor && tile != nullptr && tile->IsEvenFloor());

    // The emptiness test guards front(), which is undefined on an empty list.
    if (anim != nullptr && !anim->previewAnims.empty())
        renderer->PlayAnimation(anim->previewAnims.front(), true);
    // Without a tile the preview is still shown, at the position it last had.
    if (tile != nullptr) Owner()->Tf().SetPosition(tile->GetTrapPos(row->figureKind));
}

// Can be called when nothing is shown, as Init does. The flag is cleared even without a renderer,
// so a later request is not blocked.
void TrapPreviewer::OffPreview() {
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get()) {
        renderer->StopAllRoutines();
        renderer->Toggle(false);
    }
    isShow = false;
}
