// The collection generator, transform placement, the drawing and button helpers, and the number
// and text helpers.
#include "foundation/ExtentionMethod.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureSource.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"

namespace {

// Seeded when a run first draws from it, so each run starts from its own clock reading or fixed seed.
struct CollectionGenerator {
    // The initializer runs for each newly built CollectionGenerator, so a seed set through
    // Generator() lasts only as long as that object does.
    engine::RandomGenerator generator{engine::Random::ClockSeed()};
};

}  // namespace

// Hands out a reference, not a copy: each draw advances the state that both GetRandomValue
// overloads share, and reseeding through it changes all their later picks.
engine::RandomGenerator& ExtentionMethod::Generator() {
    return RunState<CollectionGenerator>().generator;
}

// Reached from GetRandomValue once its count of differing items is 0. Defined here so that the
// header's templates need no logging include.
void ExtentionMethod::ReportNoOtherItem(size_t count) {
    LogEx::W(Log::to, "GetRandomValue: every one of the {0} items equals the exception; no item drawn",
             static_cast<uint64_t>(count));
}

// Reads the whole world position, replaces one component and writes the vector back, so y and z
// keep their scene values. SetY and SetZ work the same way.
void ExtentionMethod::SetX(engine::Transform& tf, float x) {
    glm::vec3 position = tf.Position();
    position.x = x;
    tf.SetPosition(position);
}

void ExtentionMethod::SetY(engine::Transform& tf, float y) {
    glm::vec3 position = tf.Position();
    position.y = y;
    tf.SetPosition(position);
}

void ExtentionMethod::SetZ(engine::Transform& tf, float z) {
    glm::vec3 position = tf.Position();
    position.z = z;
    tf.SetPosition(position);
}

// Same read, replace and write as SetX, but measured from the parent: under a moved or rotated
// parent, SetLX and SetX with the same number place the object differently.
void ExtentionMethod::SetLX(engine::Transform& tf, float x) {
    glm::vec3 position = tf.LocalPosition();
    position.x = x;
    tf.SetLocalPosition(position);
}

void ExtentionMethod::SetLY(engine::Transform& tf, float y) {
    glm::vec3 position = tf.LocalPosition();
    position.y = y;
    tf.SetLocalPosition(position);
}

void ExtentionMethod::SetLZ(engine::Transform& tf, float z) {
    glm::vec3 position = tf.LocalPosition();
    position.z = z;
    tf.SetLocalPosition(position);
}

// Keeps the magnitude, so 1.5 becomes -1.5 and a second call restores it.
void ExtentionMethod::FlipScaleX(engine::Transform& tf) {
    glm::vec3 scale = tf.LocalScale();
    scale.x = -scale.x;
    tf.SetLocalScale(scale);
}

// Unlike FlipScaleX this discards the magnitude (2.5 becomes -1), and repeated calls change
// nothing more.
void ExtentionMethod::SetScaleXMinusOne(engine::Transform& tf) {
    glm::vec3 scale = tf.LocalScale();
    scale.x = -1.0f;
    tf.SetLocalScale(scale);
}

void ExtentionMethod::SetEulerAnglesZ(engine::Transform& tf, float z) {
    const glm::vec3 euler = tf.EulerAngles();
    tf.SetEulerAngles({euler.x, euler.y, z});
}

void ExtentionMethod::FlipRotation(engine::Transform& tf) {
    // This y is a quaternion component, not degrees: a half turn about y gives 1, no turn gives 0,
    // and a turn of -90 degrees is negative and so ends at 180. Any tilt about x or z is dropped
    // in both branches.
    if (tf.Rotation().y > 0.0f) {
        tf.SetEulerAngles({0.0f, 0.0f, 0.0f});
    } else {
        tf.SetEulerAngles({0.0f, 180.0f, 0.0f});
    }
}

float ExtentionMethod::GetDistanceX(const engine::Transform& tf, float targetX) {
    return std::fabs(tf.Position().x - targetX);
}

// The comparison is strict, so a target at the same x is not to the right.
bool ExtentionMethod::IsRight(const engine::Transform& self, const engine::Transform& target) {
    return target.Position().x - self.Position().x > 0.0f;
}

void ExtentionMethod::SetParentTm(engine::Transform& tf, engine::Object* parent) {
    // Parenting must come before the reset: keeping the world placement rewrites the local values,
    // which would undo an earlier reset.
    tf.Owner().SetParent(parent, true);
    tf.ResetLocal();
}

void ExtentionMethod::SetPosAndInit(engine::Transform& tf, glm::vec3 position) {
    tf.SetPosition(position);
    tf.SetLocalScale(glm::vec3(1.0f));
    // glm's quaternion constructor takes w first, so this is the identity. Position is a world
    // value while scale and rotation are local, so the object still takes on its parent's turn and
    // scale.
    tf.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

engine::Transform* ExtentionMethod::FindInChild(engine::Transform& tf, std::string_view name) {
    engine::Object& object = tf.Owner();
    if (object.Name() == name) return &tf;
    for (engine::Object* child : object.Children()) {
        // Skipping a destroyed child also skips everything below it.
        if (child == nullptr || child->IsDestroyed()) continue;
        // Depth comes first: a match deep under the first child wins over a direct second child of
        // the same name.
        if (engine::Transform* found = FindInChild(child->Tf(), name)) return found;
    }
    return nullptr;
}

std::shared_ptr<const engine::TextureSource> ExtentionMethod::TextureFromSprite(
    const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    const engine::Rect& rect = sprite->TextureRect();
    const std::shared_ptr<const engine::TextureSource>& texture = sprite->TexturePtr();
    // Shares the existing texture without loading its pixels; only a narrower or wider rectangle
    // goes on to the copy.
    if (rect.width == static_cast<float>(texture->Size().x)) return texture;
    const std::optional<engine::Bitmap> pixels = texture->Load();
    if (!pixels) {
        LogEx::W(Log::Resources, "TextureFromSprite: the pixels of {0} cannot be read ({1})", sprite->Name(),
                 texture->Describe());
        return nullptr;
    }
    // Rows are counted from the top in both pictures, as the sprite's rectangle is.
    const int x = static_cast<int>(rect.x);
    // The casts drop fractions, so an origin of 12.7 starts at pixel 12. With an origin of (32,
    // 16), block pixel (0, 0) is read from (32, 16).
    const int y = static_cast<int>(rect.y);
    engine::Bitmap block(static_cast<int>(rect.width), static_cast<int>(rect.height));
    for (int row = 0; row < block.Height(); ++row) {
        for (int column = 0; column < block.Width(); ++column)
            block.SetPixel(column, row, pixels->Pixel(x + column, y + row));
    }
    // Each call that gets here builds a new texture, so a caller that needs it repeatedly should
    // keep the result.
    return std::make_shared<engine::BitmapTextureSource>(sprite->Name(), std::move(block));
}

// The colour set is read, changed in one field and handed back through SetColors; changing the
// local set alone would not reach the button. The other colour setters follow the same path.
void ExtentionMethod::SetNormalColor(engine::Selectable& button, engine::Color color) {
    engine::ColorBlock colors = button.Colors();
    colors.normal = color;
    button.SetColors(colors);
}

void ExtentionMethod::SetHighlightedColor(engine::Selectable& button, engine::Color color) {
    engine::ColorBlock colors = button.Colors();
    colors.highlighted = color;
    button.SetColors(colors);
}

void ExtentionMethod::SetPressedColor(engine::Selectable& button, engine::Color color) {
    engine::ColorBlock colors = button.Colors();
    colors.pressed = color;
    button.SetColors(colors);
}

void ExtentionMethod::SetSelectedColor(engine::Selectable& button, engine::Color /*color*/) {
    // The owner may be null, hence the fallback name.
    LogEx::W(Log::UI, "SetSelectedColor: buttons have no selected state; the colour of {0} is left as it is",
             button.Owner() ? button.Owner()->Name() : std::string("a button"));
}

void ExtentionMethod::SetDisabledColor(engine::Selectable& button, engine::Color color) {
    engine::ColorBlock colors = button.Colors();
    colors.disabled = color;
    button.SetColors(colors);
}

void ExtentionMethod::SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
    engine::Color color = renderer.GetColor();
    color.a = alpha;
    renderer.SetColor(color);
}

void ExtentionMethod::ExpandAnchorSize(engine::RectTransform& rect) {
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
}

std::string ExtentionMethod::GetRegexPatternIncludeNotWord(std::string_view word) {
    // Working on decoded characters keeps the separator from landing inside a multi-byte UTF-8
    // sequence.
    const std::u32string characters = engine::DecodeUtf8(word);
    std::string pattern;
    for (size_t i = 0; i < characters.size(); ++i) {
        engine::AppendUtf8(pattern, characters[i]);
        // "abc" becomes a\W*b\W*c; a single character gets no separator and an empty word gives an
        // empty pattern.
        if (i + 1 < characters.size()) pattern += "\\W*";
    }
    return pattern;
}

namespace {

// The digit value of a character: ASCII and full-width digits; -1 for anything else.
int32_t DigitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int32_t>(c - U'0');
    if (c >= U'\uFF10' && c <= U'\uFF19') return static_cast<int32_t>(c - U'\uFF10');
    return -1;
}

}  // namespace

int32_t ExtentionMethod::ParseFast(std::string_view text) {
    uint32_t value = 0;
    for (char32_t c : engine::DecodeUtf8(text)) {
        // Unsigned arithmetic makes overflow wrap instead of being undefined, and -1 converts to
        // the value that subtracts 1 modulo 2^32. "12" gives 12, "1a" gives 1 * 10 - 1 = 9, and an
        // empty text gives 0.
        value = value * 10u + static_cast<uint32_t>(DigitValue(c));
    }
    return static_cast<int32_t>(value);
}

int32_t ExtentionMethod::GetDecimalFieldCount(double value) {
    // Infinities and NaN have no exponent part for the parsing below to find.
    if (!std::isfinite(value)) return 0;
    // The shortest digits that read back to the value, laid out as the round-trip text does: plain
    // for exponents from -5 to 14, else "d.dddE+XX".
    char buffer[64];
    // The absolute value keeps a minus sign out of the digit count. to_chars writes no terminating
    // zero, so the text is bounded by result.ptr.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    // atoi needs a terminated string, hence the copy; it accepts the sign in "+03" or "-07".
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int digits =
        static_cast<int>(mantissa.size()) - (mantissa.find('.') == std::string_view::npos ? 0 : 1);
    // 1.25 is "1.25e+00": 3 digits, 3 - 1 - 0 = 2. 0.001 is "1e-03": 1 - 1 + 3 = 3. 1200 is
    // "1.2e+03": 2 - 1 - 3 is negative, so 0.
    if (exponent >= -5 && exponent < 15) return std::max(0, digits - 1 - exponent);
    // A single digit is laid out without a point, as in "1E+20".
    if (digits <= 1) return 0;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    // Counts the fraction digits, then "E" and the sign, then the exponent's digits: 1.25e-7 reads
    // "1.25E-07", so 2 + 2 + 2 = 6.
    return (digits - 1) + 2 + exponentDigits;
}
