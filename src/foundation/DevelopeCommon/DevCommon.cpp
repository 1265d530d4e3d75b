// The developer toolbox: scene helpers, curves, text and file helpers, digests and AES.
#include "foundation/DevelopeCommon/DevCommon.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/io/Http.h"
#include "engine/render/DebugLines.h"
#include "engine/render/ShaderBinding.h"
#include "engine/routine/Routine.h"
#include "foundation/RunState.h"
#include "foundation/TimeQuery.h"

namespace DevelopeCommon {

namespace {

// Returns a reference to the stored key, so SetObjectKey writes through it and the readers see the
// new value. Slot is local to this function and therefore a different type from the Slot in
// IpEchoAddress, which keeps the two settings apart.
std::string& ObjectKey() {
    struct Slot {
        std::string value;
    };
    return RunState<Slot>().value;
}
std::string& IpEchoAddress() {
    struct Slot {
        std::string value;
    };
    return RunState<Slot>().value;
}

// The answer is taken by value, so it lives in the coroutine's frame across the suspension, after
// the caller's own variables are gone.
engine::Routine AnswerLater(std::function<void()> answer) {
    const engine::wait::NextFrame nextFrame;
    co_await nextFrame;
    answer();
}

// Compares against the ASCII range, so the result doesn't depend on the locale and no byte of a
// multi-byte UTF-8 character counts as a digit.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Precondition: `from` must not be empty, since an empty pattern matches at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains `from` is not
        // replaced again.
        at += to.size();
    }
    return text;
}

// Pre-order search: an object is tested before its children, and one child's whole subtree before
// the next child. The first match ends the search; a null object gives null.
engine::Object* FindInTree(engine::Object* object, const std::function<bool(const std::string&)>& match) {
    if (object == nullptr) return nullptr;
    if (match(object->Name())) return object;
    for (engine::Object* child : object->Children())
        if (engine::Object* found = FindInTree(child, match)) return found;
    return nullptr;
}

// "scheme://authority" of an address, "" for a plain path.
std::string_view AddressRoot(std::string_view path) {
    const size_t scheme = path.find("://");
    if (scheme == std::string_view::npos) return {};
    const size_t end = path.find('/', scheme + 3);
    return path.substr(0, end == std::string_view::npos ? path.size() : end);
}

std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> parts;
    size_t begin = 0;
    // The <= lets a trailing separator yield a last empty part: "a/b/" gives "a", "b" and "". An
    // empty path gives one empty part, so the result has at least one entry. RelativePath relies
    // on this when it pops the last part.
    while (begin <= path.size()) {
        const size_t end = path.find('/', begin);
        const size_t stop = end == std::string_view::npos ? path.size() : end;
        parts.emplace_back(path.substr(begin, stop - begin));
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return parts;
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both characters after the percent sign must be hexadecimal digits, which also keeps
        // std::stoi from throwing; otherwise the sign is copied as it stands. "%41" becomes "A",
        // while "%4" and "%zz" stay unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Code points of a UTF-8 text; a broken sequence gives U+FFFD and moves one byte on.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of leading one bits in the first byte gives the sequence length. 0xEA >> 4 is
        // 14, so three bytes; a continuation byte such as 0x80 fits no case and gives 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // Checked before the inner loop, so that loop can read all `length` bytes without running
        // past the end of the text.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            points.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte: 0x1F, 0x0F and 0x07 for two, three
        // and four bytes. The bytes EA B0 80 give 0x0A, then 0x2B0, then 0xAC00.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            // Continuation bytes must start with the bits 10. One that doesn't makes the whole
            // sequence broken, and decoding resumes at the byte after the lead, so a valid
            // character starting there is still found.
            ok = ok && (next >> 6) == 2;
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(ok ? point : 0xFFFD);
        i += ok ? static_cast<size_t>(length) : 1;
    }
    return points;
}

std::string UpperHex(const unsigned char* bytes, unsigned int length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// The key length in bytes alone picks the AES variant. A null result is how Crypt learns that the
// key can't be used.
const EVP_CIPHER* CipherForKey(size_t keyBytes) {
    switch (keyBytes) {
        case 16:
            return EVP_aes_128_ecb();
        case 24:
            return EVP_aes_192_ecb();
        case 32:
            return EVP_aes_256_ecb();
        default:
            return nullptr;
    }
}

// AES-ECB with PKCS#7 padding; nullopt on a bad key or text that does not decrypt.
std::optional<std::vector<uint8_t>> Crypt(std::string_view key, const uint8_t* data, size_t size,
                                          bool encrypt) {
    const EVP_CIPHER* cipher = CipherForKey(key.size());
    // OpenSSL takes lengths as int. The margin of 32 keeps both the input size and the enlarged
    // output buffer within that range.
    if (cipher == nullptr || size > static_cast<size_t>(INT_MAX) - 32) return std::nullopt;
    // The context is owned by a smart pointer, so the early returns below free it too.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    // ECB uses no initialisation vector, hence the null argument. Padding is not set here because
    // it is on by default in EVP.
    if (EVP_CipherInit_ex(context.get(), cipher, nullptr, keyBytes, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes, so the result can be longer than the input: 5 bytes encrypt to
    // 16, and 16 bytes encrypt to 32. The extra room covers that, and the final resize cuts the
    // buffer to what was written.
    std::vector<uint8_t> out(size + 32);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, data, static_cast<int>(size)) != 1)
        return std::nullopt;
    // Encrypting writes the padded last block here. Decrypting checks the padding here, so input
    // whose length is no multiple of 16 is refused at this step and not by the update before it.
    if (EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

// --- scene objects and transforms ---

void DevCommon::Place(engine::Object& object, glm::vec3 pos, glm::quat qut, bool local) {
    if (local) {
        object.Tf().SetLocalPosition(pos);
        object.Tf().SetLocalRotation(qut);
    } else {
        object.Tf().SetPosition(pos);
        object.Tf().SetRotation(qut);
    }
}

engine::Object* DevCommon::InstantiateFromMemory(const engine::Object* t, std::string name, glm::vec3 pos,
                                                 glm::quat qut, engine::Object* parentTm) {
    if (t == nullptr) return nullptr;
    engine::Object* clone = engine::Object::Instantiate(*t);
    if (clone == nullptr) return nullptr;
    // Placement comes before SetParent, so with a parent the values are applied while the clone is
    // not yet under parentTm. InstantiateFromResource does it the other way round; swapping the
    // two steps here would change where the clone ends up.
    Place(*clone, pos, qut, parentTm != nullptr);
    if (parentTm != nullptr) clone->SetParent(parentTm, true);
    clone->SetName(std::move(name));
    // A clone of an inactive source starts inactive, so it is switched on explicitly.
    if (!clone->ActiveSelf()) clone->SetActive(true);
    return clone;
}

engine::Object* DevCommon::InstantiateFromResource(std::string_view resPath, std::string name, glm::vec3 pos,
                                                   glm::quat qut, engine::Object* parentTm) {
    engine::Object* object = engine::Templates::Get().Instantiate(resPath);
    if (object == nullptr) return nullptr;
    if (parentTm == nullptr) {
        Place(*object, pos, qut, false);
    } else {
        // The parent is set first, so pos and qut end up as local values relative to it.
        object->SetParent(parentTm);
        Place(*object, pos, qut, true);
    }
    object->SetName(std::move(name));
    return object;
}

engine::Object* DevCommon::GetChild(const engine::Object* root, std::string_view name_to_find) {
    engine::Object* child = root ? root->Find(name_to_find) : nullptr;
    // A null root takes this path too, since it leaves `child` null.
    DevDebug::Assert(child != nullptr, "{0} not found", std::string(name_to_find));
    return child;
}

engine::Object* DevCommon::FindHierachyTmByNameEquals(engine::Object* parent, std::string_view obj_name) {
    return FindInTree(parent, [obj_name](const std::string& name) { return name == obj_name; });
}

// An empty obj_name is contained in every name, so it returns `parent` itself.
engine::Object* DevCommon::FindHierachyTmByNameContains(engine::Object* parent, std::string_view obj_name) {
    return FindInTree(
        parent, [obj_name](const std::string& name) { return name.find(obj_name) != std::string::npos; });
}

engine::Object* DevCommon::GetBoneTransform(engine::Object* root, BONE_TYPE bone_type) {
    using Names = std::array<const char*, 4>;
    // The order of the names is their priority: the whole tree is searched for the first spelling
    // before the second is tried. A match deep in the tree for an earlier name therefore wins over
    // a shallow one for a later name.
    Names names{};
    switch (bone_type) {
        case BONE_TYPE::HEAD:
            names = {"Bip01_HeadNub", "Bip01 HeadNub", "Bip001 HeadNub", "Bip001_HeadNub"};
            break;
        case BONE_TYPE::PELVIS:
            names = {"Bip01 Pelvis", "Bip01_Pelvis", "Bip001 Pelvis", "Bip001_Pelvis"};
            break;
        case BONE_TYPE::HAND_LEFT:
            names = {"Bip01 L Hand", "Bip01_L_Hand", "Bip001 L Hand", "Bip001_L_Hand"};
            break;
        case BONE_TYPE::HAND_RIGHT:
            names = {"Bip01 R Hand", "Bip01_R_Hand", "Bip001 R Hand", "Bip001_R_Hand"};
            break;
        case BONE_TYPE::FOOT_LEFT:
            names = {"Bip01 L Foot", "Bip01_L_Foot", "Bip001 L Foot", "Bip001_L_Foot"};
            break;
        case BONE_TYPE::FOOT_RIGHT:
            names = {"Bip01 R Foot", "Bip01_R_Foot", "Bip001 R Foot", "Bip001_R_Foot"};
            break;
        // NONE lands here, as does a number outside the enum, so the caller gets the root back and
        // not null. Null is left for a bone that was looked for and not found.
        default:
            return root;
    }
    for (const char* name : names)
        if (engine::Object* found = FindHierachyTmByNameEquals(root, name)) return found;
    return nullptr;
}

void DevCommon::ChangeAllLayers(engine::Object* go, int layer) {
    if (go == nullptr) return;
    go->SetLayer(layer);
    for (engine::Object* child : go->Children())
        ChangeAllLayers(child, layer);
}

void DevCommon::ResetShader(engine::Object* go) {
    engine::ShaderBinding::RebindAll(go);
}

// These six setters read the whole position, change one coordinate and write it back, so the other
// two keep their values. `tm` is dereferenced unchecked and must not be null.
void DevCommon::X(engine::Object* tm, float x) {
    glm::vec3 p = tm->Tf().Position();
    p.x = x;
    tm->Tf().SetPosition(p);
}
void DevCommon::Y(engine::Object* tm, float y) {
    glm::vec3 p = tm->Tf().Position();
    p.y = y;
    tm->Tf().SetPosition(p);
}
void DevCommon::Z(engine::Object* tm, float z) {
    glm::vec3 p = tm->Tf().Position();
    p.z = z;
    tm->Tf().SetPosition(p);
}
void DevCommon::LX(engine::Object* tm, float x) {
    glm::vec3 p = tm->Tf().LocalPosition();
    p.x = x;
    tm->Tf().SetLocalPosition(p);
}
void DevCommon::LY(engine::Object* tm, float y) {
    glm::vec3 p = tm->Tf().LocalPosition();
    p.y = y;
    tm->Tf().SetLocalPosition(p);
}
void DevCommon::LZ(engine::Object* tm, float z) {
    glm::vec3 p = tm->Tf().LocalPosition();
    p.z = z;
    tm->Tf().SetLocalPosition(p);
}

void DevCommon::AddLocalPos(engine::Object* tm, glm::vec3 addPos) {
    // The offset is added to the local position as it is, without being turned by the object's own
    // rotation; GetVectorByTransform does turn its offset.
    tm->Tf().SetLocalPosition(tm->Tf().LocalPosition() + addPos);
}

glm::vec3 DevCommon::GetVectorByTransform(const engine::Object* srcVector, glm::vec3 t) {
    // The object's scale plays no part: `t` is rotated and shifted, but keeps its length.
    return srcVector->Tf().Position() + srcVector->Tf().Rotation() * t;
}

// --- geometry ---

glm::vec3 DevCommon::GetBezier(glm::vec3 p0, glm::vec3 c, glm::vec3 p1, float lerp) {
    // The factor stretches the clamped range slightly, so the curve reaches p1 at lerp 0.9999. At
    // lerp 1, s is about 1.0001 and the result lies a hair beyond p1, so callers shouldn't test
    // for exact equality with it.
    const float s = std::clamp(lerp, 0.0f, 1.0f) * 10000.0f / 9999.0f;
    const float r = 1.0f - s;
    return r * r * p0 + 2.0f * s * r * c + s * s * p1;
}

glm::vec3 DevCommon::GetRadiusVector(float radius, float degree) {
    // Converts degrees to radians. The circle lies in the XZ plane: 0 degrees points along +x and
    // 90 degrees along +z.
    const float d = degree * 0.017453292f;
    return {std::cos(d) * radius, 0.0f, std::sin(d) * radius};
}

glm::vec3 DevCommon::GetParabola(glm::vec3 start_pos, glm::vec3 velocity, float time, float gravity) {
    glm::vec3 p = start_pos + velocity * time;
    // A positive gravity pulls down along y. With an upward velocity of 10 and gravity 10, the
    // point is 5 above the start at time 1 and back at its height at time 2.
    p.y -= 0.5f * gravity * time * time;
    return p;
}

std::vector<glm::vec3> DevCommon::PathControlPointGenerator(const std::vector<glm::vec3>& path) {
    const size_t n = path.size();
    if (n < 2) return {};
    std::vector<glm::vec3> pts(n + 2);
    std::copy(path.begin(), path.end(), pts.begin() + 1);
    // The curve needs a neighbour beyond each end, so the first and last steps are mirrored
    // outwards. The points 0 and 1 on a line become -1, 0, 1, 2.
    pts[0] = path[0] + (path[0] - path[1]);
    pts[n + 1] = path[n - 1] + (path[n - 1] - path[n - 2]);
    // The ends must be exactly equal to count as closed. For the path A, B, C, A the outer points
    // become C and B, so the curve leaves A in the direction in which it arrives and shows no kink
    // at the seam.
    if (path.front() == path.back()) {
        // A closed path: the ends borrow their neighbours across the seam.
        pts[0] = pts[n - 1];
        pts[n + 1] = pts[2];
    }
    return pts;
}

glm::vec3 DevCommon::Interp(const std::vector<glm::vec3>& pts, float t) {
    // One section needs four control points. With fewer, the middle entry stands in for the curve,
    // or the origin when there is none.
    if (pts.size() < 4) return pts.empty() ? glm::vec3(0.0f) : pts[pts.size() / 2];
    const int sections = static_cast<int>(pts.size()) - 3;
    // The cap puts t = 1 at the end of the last section instead of one past it: with 2 sections, i
    // is 1 and u is 1. t = 0.75 gives i = 1 and u = 0.5. There is no lower bound, so callers must
    // pass t >= 0, which PointInCurve and DrawCurve do.
    const int i = std::min(static_cast<int>(std::floor(t * static_cast<float>(sections))), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(i);
    const glm::vec3 a = pts[static_cast<size_t>(i)];
    const glm::vec3 b = pts[static_cast<size_t>(i) + 1];
    const glm::vec3 c = pts[static_cast<size_t>(i) + 2];
    const glm::vec3 d = pts[static_cast<size_t>(i) + 3];
    // Catmull-Rom polynomial: u = 0 gives b and u = 1 gives c, so the curve passes through the
    // path's points, while a and d only shape the tangents. Each section takes an equal share of t
    // whatever its length, so speed along the curve varies.
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) +
                   (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) + (-a + c) * u + 2.0f * b);
}

glm::vec3 DevCommon::PointInCurve(const std::vector<glm::vec3>& path, float t) {
    // A single point yields no control points and would come out of Interp as the origin, so it is
    // answered here. An empty path does give the origin.
    if (path.size() == 1) return path[0];
    return Interp(PathControlPointGenerator(path), std::clamp(t, 0.0f, 1.0f));
}

glm::vec3 DevCommon::PointInCurve(const std::vector<engine::Object*>& path, float t) {
    std::vector<glm::vec3> points;
    points.reserve(path.size());
    // A null entry counts as a point at the origin and is not skipped, so the number of sections
    // and the meaning of t stay the same.
    for (const engine::Object* object : path)
        points.push_back(object ? object->Tf().Position() : glm::vec3(0.0f));
    return PointInCurve(points, t);
}

void DevCommon::DrawCurve(const std::vector<glm::vec3>& path, engine::Color color) {
    if (path.size() < 2) return;  // no curve runs through fewer than two points
    const std::vector<glm::vec3> pts = PathControlPointGenerator(path);
    // The control points are built once and reused for all steps. A path of 3 points gives 60
    // segments, each starting where the previous one ended.
    const int steps = static_cast<int>(path.size()) * 20;
    glm::vec3 previous = Interp(pts, 0.0f);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec3 next = Interp(pts, static_cast<float>(i) / static_cast<float>(steps));
        engine::DebugLines::Add(previous, next, color);
        previous = next;
    }
}

void DevCommon::DrawCurve(const std::vector<engine::Object*>& path, engine::Color color) {
    std::vector<glm::vec3> points;
    points.reserve(path.size());
    for (const engine::Object* object : path)
        points.push_back(object ? object->Tf().Position() : glm::vec3(0.0f));
    DrawCurve(points, color);
}

// --- text ---

std::string DevCommon::RelativePath(std::string_view fromPath, std::string_view toPath) {
    if (toPath.empty()) return {};
    if (fromPath.empty()) return std::string(toPath);
    // Paths with different roots have no relative form, so the target is returned untouched,
    // without the separator change or unescaping done below. Two plain paths both have an empty
    // root and go on.
    if (AddressRoot(fromPath) != AddressRoot(toPath)) return std::string(toPath);
    std::string from = ReplaceAll(std::string(fromPath), "\\", "/");
    const std::string to = ReplaceAll(std::string(toPath), "\\", "/");
    // fromPath is taken as a folder even without a closing separator. Adding one makes the last
    // part empty, so the pop below removes that and not a real folder name.
    if (from.back() != '/') from += '/';
    std::vector<std::string> fromParts = Segments(from);
    fromParts.pop_back();  // the empty name after the folder's separator
    const std::vector<std::string> toParts = Segments(to);
    size_t common = 0;
    // The last part of the target is kept out of the comparison, so a name remains to be written.
    // From "A/B/C" to "A/B/D/e.txt" two parts are common, giving "../D/e.txt"; from "A/B" to "A/B"
    // one is, giving "../B".
    while (common < fromParts.size() && common + 1 < toParts.size() && fromParts[common] == toParts[common])
        ++common;
    std::string relative;
    for (size_t i = common; i < fromParts.size(); ++i)
        relative += "../";
    for (size_t i = common; i < toParts.size(); ++i) {
        relative += toParts[i];
        if (i + 1 < toParts.size()) relative += '/';
    }
    return Unescape(relative);
}

bool DevCommon::IsHangul(std::string_view text) {
    // One matching character is enough. The ranges cover the Hangul syllables and the
    // compatibility jamo; the combining jamo from U+1100 are not counted.
    for (char32_t c : CodePoints(text))
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x3130 && c <= 0x318F)) return true;
    return false;
}

int DevCommon::ParseDigit(std::string_view text) {
    long long value = 0;
    for (char c : text) {
        if (!IsDigit(c)) continue;
        // Capping after each digit keeps the product far below the long long limit, however long
        // the text is, and once capped the value stays at INT_MAX. Other characters are skipped,
        // so "a1b2" gives 12 and "-5" gives 5.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

std::string DevCommon::ExtractOnlyChar(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!IsDigit(c)) out += c;
    return out;
}

std::string DevCommon::ExtractOnlyDigit(std::string_view text) {
    std::string out;
    for (char c : text)
        if (IsDigit(c)) out += c;
    return out;
}

// Pads to two digits: 5 gives "05", 10 gives "10" and 123 stays "123".
std::string DevCommon::GetIndexString(int i) {
    return i <= 9 ? "0" + std::to_string(i) : std::to_string(i);
}

std::string DevCommon::RemoveSpace(std::string_view text) {
    std::string out(text);
    out = ReplaceAll(out, "\r\n", "");
    out = ReplaceAll(out, "\r", "");
    out = ReplaceAll(out, "\n", "");
    // This pattern is the two characters backslash and n, as found in escaped text, not a line
    // break. Tabs are left in place.
    out = ReplaceAll(out, "\\n", "");
    return ReplaceAll(out, " ", "");
}

std::string DevCommon::CarrigeReturn(std::string_view text) {
    // The pattern is three characters long: two backslashes and an n. A single backslash before
    // the n is not matched, unlike in RemoveSpace.
    return ReplaceAll(std::string(text), "\\\\n", "\n");
}

std::string DevCommon::UTF8ByteArrayToString(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> DevCommon::StringToUTF8ByteArray(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

void DevCommon::SetLocalIpEchoAddress(std::string url) {
    IpEchoAddress() = std::move(url);
}

void DevCommon::GetLocalIPAddress(std::function<void(std::optional<std::string>)> onResult) {
    // Captures the callback by value, because this lambda is itself copied into the routine and
    // the HTTP callback, which run after this function has returned.
    const auto fail = [onResult](const std::string& why) {
        engine::Log::Error("GetLocalIPAddress: failed! - " + why);
        if (onResult) onResult(std::nullopt);
    };
    engine::Http* http = engine::Http::Current();
    const std::string& url = IpEchoAddress();
    std::string refusal;
    if (url.empty())
        refusal = "no address set";
    else if (!TimeQuery::IsAllowedAddress(url))
        refusal = "the address must be https";
    else if (http == nullptr)
        refusal = "no HTTP client";
    if (!refusal.empty()) {
        // A refusal is answered through a routine rather than directly, so the caller's callback
        // doesn't run inside this call and callers meet the same order of events as with a real
        // request.
        engine::Routine::StartGlobal(AnswerLater([fail, refusal] { fail(refusal); }));
        return;
    }
    http->Get(url, nullptr, [onResult, fail](const engine::HttpResult& result) {
        if (!result.ok) {
            fail(result.error.empty() ? "Result is empty!" : result.error);
            return;
        }
        std::string body = result.body;
        const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
        // Trims white space at the back, then at the front, because a text answer may carry a line
        // break that would spoil the address check.
        while (!body.empty() && blank(static_cast<unsigned char>(body.back())))
            body.pop_back();
        const size_t begin = static_cast<size_t>(
            std::find_if_not(body.begin(), body.end(),
                             [&](char c) { return blank(static_cast<unsigned char>(c)); }) -
            body.begin());
        body.erase(0, begin);
        // A successful request can still deliver something else, such as an HTML page, so the body
        // is checked before it is passed on as an address.
        if (!TimeQuery::IsIpAddress(body)) {
            fail("the answer is no IP address");
            return;
        }
        if (onResult) onResult(body);
    });
}

// --- files ---

std::optional<std::string> DevCommon::GetChecksum(const std::filesystem::path& absPathFile) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(absPathFile, error)) return std::nullopt;
    std::ifstream in(absPathFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // still count, so gcount decides and not the stream. A file of 100,000 bytes is hashed as
        // 65,536 and then 34,464 bytes.
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), buffer.data(), static_cast<size_t>(in.gcount()));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) return std::nullopt;
    return UpperHex(digest.data(), length);
}

bool DevCommon::DeleteFile(const std::filesystem::path& entier_file_path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(entier_file_path, error)) return false;
    engine::Log::Info("Delete File : " + entier_file_path.filename().string());
    std::filesystem::remove(entier_file_path, error);
    std::filesystem::path meta = entier_file_path;
    // Appends to the full name instead of replacing the extension: "a.png" leads to "a.png.meta".
    meta += ".meta";
    if (std::filesystem::is_regular_file(meta, error)) std::filesystem::remove(meta, error);
    return true;
}

// Tests the path as given, with no asset folder added, so a relative one is resolved against the
// working directory. A folder gives false.
bool DevCommon::IsFileExistInAssets(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void DevCommon::DeleteFilesInFolder(const std::filesystem::path& folder_path) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder_path, error)) return;
    // Works on the folder's direct entries; subfolders and their contents stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder_path, error))
        if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
}

std::string DevCommon::GetFilePathAssetToEntire(std::string_view path) {
    std::error_code error;
    // Joins onto the working directory, but an absolute `path` replaces it altogether. The result
    // uses forward slashes.
    return (std::filesystem::current_path(error) / std::filesystem::path(path)).generic_string();
}

std::string DevCommon::GetFilePathEntierToAsset(std::string_view path) {
    // Cuts at the first occurrence: "/game/Assets/a.png" gives "Assets/a.png". A path without that
    // text is returned unchanged.
    const size_t at = path.find("Assets");
    return std::string(at == std::string_view::npos ? path : path.substr(at));
}

std::string DevCommon::GetPersistentFilePath(std::string_view fileName) {
    return ReplaceAll((engine::DataFolder::Path() / std::filesystem::path(fileName)).string(), "\\", "/");
}

std::optional<std::vector<std::string>> DevCommon::GetFileNameArrFromPath(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() == ".meta") continue;
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// --- encryption ---

std::string DevCommon::Base64Encode(const std::vector<uint8_t>& bytes) {
    // Every started group of 3 bytes takes 4 characters, and EVP_EncodeBlock adds a terminating
    // zero, hence the 1. For 5 bytes the buffer is 9 long and is then cut to 8, since the returned
    // length leaves the zero out.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                       static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(length));
    return out;
}

std::optional<std::vector<uint8_t>> DevCommon::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3 + 1);
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding characters as decoded zero bytes, so they are taken off
    // again. "TQ==" decodes to 3 bytes with 2 of padding, leaving the single byte 'M'.
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    out.resize(static_cast<size_t>(length) - padding);
    return out;
}

std::optional<std::string> DevCommon::EncryptString(std::string_view key, std::string_view str_val) {
    const auto sealed = Crypt(key, reinterpret_cast<const uint8_t*>(str_val.data()), str_val.size(), true);
    if (!sealed) return std::nullopt;
    // The cipher's output is arbitrary binary, so it is turned into text here. Even an empty text
    // gives one block of 16 bytes, which is 24 characters.
    return Base64Encode(*sealed);
}

std::optional<std::string> DevCommon::DecryptString(std::string_view key, std::string_view encrypted_str) {
    const auto bytes = Base64Decode(encrypted_str);
    if (!bytes) return std::nullopt;
    const auto plain = Crypt(key, bytes->data(), bytes->size(), false);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

// The key is stored unchecked; HasObjectKey judges it at each use, so an unusable key shows up
// when an object is encrypted or decrypted.
void DevCommon::SetObjectKey(std::string key) {
    ObjectKey() = std::move(key);
}

bool DevCommon::HasObjectKey() {
    const std::string& key = ObjectKey();
    // 32 bytes select AES-256 in CipherForKey. The characters must be printable ASCII, 0x20 to
    // 0x7E; the cast keeps bytes from 0x80 up from comparing as negative numbers.
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
           });
}

std::string DevCommon::EncryptWithObjectKey(std::string_view plain) {
    // Throws instead of returning nullopt because the object helpers call it inside Guard, which
    // logs the message. EncryptObject calls it before removing the old file, so a failure here
    // leaves that file in place.
    if (!HasObjectKey()) throw std::runtime_error("no object key of 32 ASCII characters set");
    std::optional<std::string> sealed = EncryptString(ObjectKey(), plain);
    if (!sealed) throw std::runtime_error("the text could not be encrypted");
    return *sealed;
}

std::string DevCommon::DecryptWithObjectKey(std::string_view encrypted) {
    if (!HasObjectKey()) throw std::runtime_error("no object key of 32 ASCII characters set");
    std::optional<std::string> plain = DecryptString(ObjectKey(), encrypted);
    if (!plain) throw std::runtime_error("the text does not decrypt with the object key");
    return *plain;
}

void DevCommon::Guard(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception : ") + e.what());
    }
}

// Takes a void pointer so that one function serves the templates of all object types. The throw
// ends the body inside Guard, which adds its own log line after this one.
void DevCommon::RequireObject(const void* pObject, const std::filesystem::path& filePath) {
    if (pObject != nullptr) return;
    engine::Log::Error("pObjectNull : filePath = " + filePath.string());
    throw std::invalid_argument("the object is null");
}

void DevCommon::WriteText(const std::filesystem::path& filePath, const std::string& text) {
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + filePath.filename().string());
    out << text;
    // Output is buffered, so a full disk may not show until the flush. Closing first lets the
    // check below catch that.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + filePath.filename().string());
}

std::string DevCommon::ReadText(const std::filesystem::path& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + filePath.filename().string());
    std::ostringstream text;
    // An empty file sets the fail state on `text`, not on `in`, and gives an empty string without
    // an error.
    text << in.rdbuf();
    return text.str();
}

}  // namespace DevelopeCommon
