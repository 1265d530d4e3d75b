// LayoutElement: overrides the sizes a layout group reads from an element: minimum, preferred and
// flexible width and height (below 0 means "not set"), or leaves the element out of layout.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetMinSize(float width, float height) {
        minWidth_ = width;
        minHeight_ = height;
    }
    void SetPreferredSize(float width, float height) {
        preferredWidth_ = width;
        preferredHeight_ = height;
    }
    void SetFlexibleSize(float width, float height) {
        flexibleWidth_ = width;
        flexibleHeight_ = height;
    }
    // Along one axis (0 horizontal, 1 vertical).
    float Min(int axis) const { return axis == 0 ? minWidth_ : minHeight_; }
    float Preferred(int axis) const { return axis == 0 ? preferredWidth_ : preferredHeight_; }
    float Flexible(int axis) const { return axis == 0 ? flexibleWidth_ : flexibleHeight_; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1;
    float minHeight_ = -1;
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
    float flexibleWidth_ = -1;
    float flexibleHeight_ = -1;
};

}  // namespace engine
