// Screen: the size of the drawing surface in pixels, its dots per inch and the safe area (the part
// not covered by notches or rounded corners), all measured with y up from the bottom-left corner.
// The window keeps it current; tests and tools inject values.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Rect.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;

    Screen(int width = kDefaultWidth, int height = kDefaultHeight, float dpi = kDefaultDpi);

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    float Dpi() const { return dpi_; }
    // The whole screen unless a safe area was set (a desktop has no notch).
    Rect SafeArea() const;

    // Sizes below 1 pixel count as 1.
    void SetSize(int width, int height);
    // Values of 0 or below keep the current dpi.
    void SetDpi(float dpi);
    // nullopt goes back to the whole screen.
    void SetSafeArea(std::optional<Rect> area) { safeArea_ = area; }

    // The current view's screen, or a default 540 x 960 one at 96 dpi when no view exists.
    static const Screen& Current();

private:
    int width_;
    int height_;
    float dpi_;
    std::optional<Rect> safeArea_;
};

}  // namespace engine
