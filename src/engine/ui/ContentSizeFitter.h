// ContentSizeFitter: sizes its own rectangle to what its content asks for (the minimum or the
// preferred size of its layout group or graphic), per axis; scroll contents use it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    ContentSizeFitter();
    ContentSizeFitter(const ContentSizeFitter& other);
    ~ContentSizeFitter() override;

    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetFit(FitMode horizontal, FitMode vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    // Sets the size along one axis (0 horizontal, 1 vertical) now.
    void Fit(int axis);

private:
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine
