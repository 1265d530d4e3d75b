// ScreenKit: the few building blocks the stand-ins' own screens are made of (an overlay canvas over
// everything, panels, labels and buttons), so that the advertisement, purchase confirmation and
// list screens look alike.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/io/JsonFields.h"
#include "engine/render/Color.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

namespace platform {

struct ScreenStyle {
    // The sorting layer of the screens' canvases; empty: the top layer of the current view.
    std::string sortingLayer;
    int sortingOrder = 32000;  // above anything the game puts on that layer
    DEEPVAULT_JSON_FIELDS(sortingLayer, sortingOrder)
};

namespace screenkit {

inline constexpr engine::Color kBackdrop{0.0f, 0.0f, 0.0f, 0.8f};
inline constexpr engine::Color kPanel{0.13f, 0.14f, 0.17f, 1.0f};
inline constexpr engine::Color kAccent{0.18f, 0.55f, 0.34f, 1.0f};
inline constexpr engine::Color kMuted{0.35f, 0.36f, 0.40f, 1.0f};
inline constexpr engine::Color kText{0.95f, 0.95f, 0.95f, 1.0f};

// A root overlay canvas (design size 1080 x 1920) on its own object, kept across scene loads,
// with a full-screen backdrop that takes every tap meant for what lies below.
engine::Canvas* MakeOverlay(const std::string& name, const ScreenStyle& style,
                            engine::Color backdrop = kBackdrop);
// A child rectangle: anchors (0..1 of the parent), pivot, position from the anchors, size delta;
// design units.
engine::RectTransform* MakeRect(engine::Object* parent, const std::string& name, glm::vec2 anchorMin,
                                glm::vec2 anchorMax, glm::vec2 position, glm::vec2 sizeDelta,
                                glm::vec2 pivot = glm::vec2(0.5f));
// A centred panel of a fixed size.
engine::Image* MakePanel(engine::Object* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         engine::Color color = kPanel);
// A label filling the given rectangle; it takes no taps.
engine::Text* MakeLabel(engine::Object* parent, const std::string& name, const std::string& text,
                        int fontSize, engine::TextAnchor alignment, glm::vec2 position, glm::vec2 size);
// A button with a centred label.
engine::Button* MakeButton(engine::Object* parent, const std::string& name, const std::string& label,
                           glm::vec2 position, glm::vec2 size, engine::Color color = kAccent);
// The centre of an element on the screen in pixels (y up): where a tap lands on it.
glm::vec2 ScreenCentre(const engine::RectTransform& rect);

}  // namespace screenkit
}  // namespace platform
