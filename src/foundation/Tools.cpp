// Number, text, hierarchy and placement helpers of Tools, methods by name, and the enum-text
// parsing behind ToEnum.
#include "foundation/Tools.h"

#include <charconv>
#include <limits>
#include <unordered_set>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/RunState.h"

namespace FoundationDetail {

// Returns a view into the caller's characters, not a copy, so that text must outlive the result.
// ParseEnum runs it on the whole text and again on each part between commas, which is why "A , B"
// reads as two names. A text of nothing but blanks gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<int64_t> ParseWhole(std::string_view text) {
    // from_chars reads a leading minus but not a leading plus, so the plus is dropped first. A
    // lone "+" is then empty and gives nullopt.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to use up the whole text: "12abc" stops at 'a' and is refused, as is a value
    // too large for 64 bits. ParseEnum narrows the result to the enum's own range afterwards.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace FoundationDetail

int64_t Tools::ToMilliseconds(double seconds) {
    const double milliseconds = seconds * 1000.0;
    if (std::isnan(milliseconds)) return 0;
    // The bound is 2^63, one more than the largest int64_t, which a double can't hold exactly.
    // Values at or beyond it are clamped because casting them would be undefined behaviour. NaN
    // needs its own test above, since it fails both comparisons and would reach the cast.
    if (milliseconds >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (milliseconds <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(milliseconds);  // truncates toward zero
}

int32_t Tools::RoundToInt(double value) {
    const double rounded = std::round(value);  // halves away from zero
    if (std::isnan(rounded)) return 0;
    // Rounding comes before the limits, so 2147483646.6 becomes 2147483647 and gives the maximum.
    if (rounded >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (rounded <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

std::string Tools::ToStringComma(int32_t value) {
    return engine::FormatNumber(value, "N0");
}

std::string Tools::ToStringSign(int32_t value) {
    return engine::FormatNumber(value, "+#;-#;0");
}

std::string Tools::PathCombine(std::initializer_list<std::string_view> parts) {
    std::string path;
    for (std::string_view part : parts) {
        if (part.empty()) continue;
        // {"a", "b/", "c"} grows as "a", "a/b/", "a/b/c", while {"a", "/b", "c"} starts over at
        // "/b" and ends as "/b/c". Only empty parts, or no parts, give "".
        if (part.front() == '/' || path.empty()) {
            path = std::string(part);
        } else if (path.back() == '/') {
            path += part;
        } else {
            path += '/';
            path += part;
        }
    }
    return path;
}

std::string Tools::ToXOR(std::string_view str, int32_t key) {
    // The characters are counted in 16-bit units, as the scrambled texts were made.
    std::u16string units;
    for (char32_t c : engine::DecodeUtf8(str)) {
        // Code points above 0xFFFF take two units, a surrogate pair: U+1F600 leaves v = 0xF600 and
        // becomes 0xD83D, 0xDE00.
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    std::string out;
    for (char16_t unit : units) {
        // With key 3, 'A' (0x41) becomes 'B' (0x42), and a second pass turns it back. A negative
        // key sets the high bits, so its results lie far above 0x10FFFF and throw. A surrogate
        // half under a key below 0x400 stays in the surrogate range and throws as well.
        const int64_t code = static_cast<int64_t>(static_cast<uint32_t>(unit) ^ static_cast<uint32_t>(key));
        if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            throw std::invalid_argument("ToXOR: " + std::to_string(code) +
                                        " is not a valid Unicode scalar value");
        }
        engine::AppendUtf8(out, static_cast<char32_t>(code));
    }
    return out;
}

void Tools::SetAlpha(engine::Graphic& image, float alpha) {
    engine::Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

void Tools::SetRenderOff(engine::Object& object, bool isHidden) {
    for (engine::Renderer* renderer : object.GetComponentsInChildren<engine::Renderer>(false))
        renderer->SetEnabled(!isHidden);
}

void Tools::CalcCornerOnScreen(const engine::Camera* uiCamera, const engine::RectTransform& rect,
                               glm::vec3 (&res)[4], float canvasScaleFactor) {
    const auto corners = rect.WorldCorners();
    for (size_t i = 0; i < 4; ++i) {
        // Without a camera the corner is used as it is: with a scale factor of 2, (200, 100, 0)
        // gives (100, 50, 0). The division covers z too.
        const glm::vec3 screen = uiCamera ? uiCamera->WorldToScreenPoint(corners[i]) : corners[i];
        res[i] = screen / canvasScaleFactor;
    }
}

glm::vec3 Tools::ScreenToWorld(glm::vec3 screen) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        LogEx::W(Log::to, "ScreenToWorld: there is no main camera; the screen point is kept");
        return screen;
    }
    return camera->ScreenToWorldPoint(screen);
}

glm::vec3 Tools::WorldToScreen(const engine::Transform& transform, const engine::RectTransform& root,
                               const engine::Camera* camera) {
    const glm::vec3 world = transform.Position();
    const glm::vec3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    // The depth from the first projection is dropped, so the way back to the world starts from the
    // screen position alone.
    const glm::vec3 flat(screen.x, screen.y, 0.0f);
    const glm::vec3 onRoot = camera ? camera->ScreenToWorldPoint(flat) : flat;
    root.WorldCorners();  // places the root and its ancestors before their transforms are read
    const glm::vec3 local = root.Tf().InverseTransformPoint(onRoot);
    return {local.x, local.y, 0.0f};
}

void Tools::WorldToScreen(const engine::Camera& mainCamera, const engine::Camera& uiCamera,
                          engine::Transform& trf, glm::vec3 targetPos) {
    const glm::vec3 viewport = mainCamera.WorldToViewportPoint(targetPos);
    trf.SetPosition(uiCamera.ViewportToWorldPoint(viewport));
    // Read only after the world position is set, because the local values follow from it and the
    // parent's placement. Rounding them puts 12.5 at 12 and 13.5 at 14.
    const glm::vec3 local = trf.LocalPosition();
    // nearbyint under the default rounding mode sends halves to the even unit.
    trf.SetLocalPosition({std::nearbyint(local.x), std::nearbyint(local.y), 0.0f});
}

// --- methods by name ---

std::vector<engine::Object*> Tools::ActiveObjects() {
    std::vector<engine::Object*> objects;
    std::unordered_set<const engine::Object*> seen;
    for (engine::Component* component : engine::Object::FindAllOfType<engine::Component>(false)) {
        engine::Object* object = component->Owner();
        // The search yields one entry per component, so an object with three components turns up
        // three times. The set lets only its first appearance into the list, which keeps the
        // order.
        if (seen.insert(object).second) objects.push_back(object);
    }
    return objects;
}

std::vector<engine::Object*> Tools::ActiveRoots() {
    std::vector<engine::Object*> roots;
    std::unordered_set<const engine::Object*> seen;
    for (engine::Object* object : ActiveObjects()) {
        engine::Object* root = object->Root();
        // Many objects share a root, so it is added once. A root without components of its own is
        // still found through a descendant that has one.
        if (root->ActiveInHierarchy() && seen.insert(root).second) roots.push_back(root);
    }
    return roots;
}

void Tools::Broadcast(engine::Object& object, std::string_view methodName) {
    // Gathered first: a call may add or destroy components.
    std::vector<engine::Ref<engine::Component>> receivers;
    for (engine::Component* component : object.GetComponentsInChildren<engine::Component>(false)) {
        if (dynamic_cast<INamedMethods*>(component) != nullptr) receivers.emplace_back(component);
    }
    // A component destroyed by an earlier call is skipped when its reference yields null, and one
    // added during the calls is not reached. The result of CallNamed is ignored, so a component
    // that doesn't list the method passes without a log.
    for (const engine::Ref<engine::Component>& receiver : receivers) {
        if (engine::Component* component = receiver.Get())
            dynamic_cast<INamedMethods*>(component)->CallNamed(methodName);
    }
}

void Tools::BroadcastAll(std::string_view methodName) {
    // Starting from distinct roots keeps a component from being gathered once per ancestor, as
    // happens in the template form.
    for (engine::Object* root : ActiveRoots())
        Broadcast(*root, methodName);
}

namespace {

struct DelegateDumpSwitch {
    bool on = false;
};

}  // namespace

void Tools::SetDelegateDumps(bool on) {
    // Setter and getter name the same type to RunState and so share one switch, which
    // DumpDelegates checks before it builds any text.
    RunState<DelegateDumpSwitch>().on = on;
}

bool Tools::DelegateDumps() {
    return RunState<DelegateDumpSwitch>().on;
}

void Tools::MoveToLayer(engine::Object& object, int32_t layer) {
    object.SetLayer(layer);
    for (engine::Object* child : object.Children()) {
        if (child != nullptr) MoveToLayer(*child, layer);
    }
}

void Tools::BringToFront(engine::Object& object) {
    // Each ancestor has to move as well, since being last within its own parent does not put the
    // object past that parent's siblings. An object that is itself tagged "Canvas" is left where
    // it is.
    for (engine::Object* current = &object; current != nullptr && !current->CompareTag("Canvas");
         current = current->Parent()) {
        current->SetAsLastSibling();
    }
}

void Tools::BringBackOfSibling(engine::Object& sibling, engine::Object& target) {
    int index = sibling.SiblingIndex();
    // Stays 1 when there is neither a parent nor a scene, which leaves the index unchanged below.
    size_t count = 1;
    if (engine::Object* parent = sibling.Parent()) {
        count = parent->ChildCount();
    } else if (engine::Scene* scene = sibling.GetScene()) {
        count = scene->Roots().size();
    }
    // Of four siblings, the one at index 3 yields 2 and the one at index 1 yields 1. The count
    // test keeps an only child at 0 instead of -1.
    if (count > 1 && static_cast<size_t>(index) == count - 1) --index;
    target.SetSiblingIndex(index);
}

namespace {

std::string JoinedNames(const engine::Object& object, char separator) {
    std::string path = object.Name();
    for (const engine::Object* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        // Each parent's name goes in front, so C under B under A grows as "C", "B/C", "A/B/C".
        path = parent->Name() + separator + path;
    }
    return path;
}

}  // namespace

std::string Tools::GetFullPath(const engine::Object& object) {
    return JoinedNames(object, '/');
}

std::string Tools::GetHierarchy(const engine::Object* object) {
    // A destroyed object gives "" just like null, before its name or parents are read.
    if (object == nullptr || object->IsDestroyed()) return {};
    return JoinedNames(*object, '\\');
}

engine::Object* Tools::AddChild(engine::Object* parent, const engine::Object& prefab) {
    engine::Object* instance = engine::Object::Instantiate(prefab);
    if (instance != nullptr && parent != nullptr) {
        instance->SetParent(parent, true);
        // Follows SetParent because local values are measured against the new parent. Without a
        // parent, the instance skips this whole block and no placement or layer is set here.
        instance->Tf().ResetLocal();
        // Called on the instance alone; MoveToLayer is the helper that also walks the descendants.
        instance->SetLayer(parent->Layer());
    }
    return instance;
}
