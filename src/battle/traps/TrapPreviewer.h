// TrapPreviewer: the translucent trap a tile's build guide shows while a card that can be built
// there (and not merged) is dragged over it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class BuildGuide;
class SkeletonAnimRenderer;

class TrapPreviewer : public engine::Component {
public:
    static constexpr const char* kAttachmentSlot = "trap";
    static constexpr float kAlpha = 0.5f;

    engine::Ref<engine::Object> bot;  // anchors of the preview's foot and top, set on the template
    engine::Ref<engine::Object> top;
    engine::Ref<SkeletonAnimRenderer> skeletonAnimRenderer;  // on the template, or found below
    bool isShow = false;

    TrapPreviewer() = default;
    TrapPreviewer(const TrapPreviewer& other);

    BuildGuide* buildGuide() const { return buildGuide_.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

    // Stores the guide, starts the renderer without event action and hides the preview.
    void Init(BuildGuide* guide);
    // Shows the trap row (trapId, mergeLv) at its place on the guide's tile: nothing while shown or
    // when the row is missing or its guide is not Preview.
    void OnShowPreview(const std::string& cardId, const std::string& trapId, int32_t mergeLv);
    void OffPreview();

private:
    engine::Ref<BuildGuide> buildGuide_;
};
