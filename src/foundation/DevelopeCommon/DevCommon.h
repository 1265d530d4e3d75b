// DevCommon: a developer's toolbox of static helpers: scene objects and their placement, bones found
// by name, curves through points, text and file helpers, digests, and the AES text and object
// encryption. The object key is a setting handed over at start-up, never a constant of the source.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/render/Color.h"
#include "foundation/DevelopeCommon/DevDebug.h"

namespace DevelopeCommon {

enum class BONE_TYPE : int32_t {
    NONE = 0,
    HEAD = 1,
    PELVIS = 2,
    HAND_LEFT = 3,
    HAND_RIGHT = 4,
    FOOT_LEFT = 5,
    FOOT_RIGHT = 6
};

// How an object type is written to and read from XML, for the object file helpers: a
// specialisation gives `static std::string Write(const T&)` and `static std::optional<T>
// Read(std::string_view)` (Read may also throw on bad text).
template <class T>
struct XmlSerializer;

class DevCommon {
public:
    // --- scene objects and transforms ---
    // A new empty object under `parentObj` (at the root when null) holding a new T.
    template <class T>
    static T* CreateObject(std::string name, engine::Object* parentObj) {
        engine::Object* object = engine::Object::Create(std::move(name));
        if (parentObj != nullptr) object->SetParent(parentObj);
        return object->AddComponent<T>();
    }
    // The first T on an ancestor of `t` (its parent first); null at the top.
    template <class T>
    static T* GetParentComponent(const engine::Object* t) {
        for (engine::Object* up = t ? t->Parent() : nullptr; up != nullptr; up = up->Parent())
            if (T* found = up->GetComponent<T>()) return found;
        return nullptr;
    }
    // A clone of `t`: world placement `pos`/`qut` without a parent, else those as local values
    // (set before the re-parenting, which keeps the world placement); named and active.
    static engine::Object* InstantiateFromMemory(const engine::Object* t, std::string name, glm::vec3 pos,
                                                 glm::quat qut, engine::Object* parentTm);
    template <class T>
    static T* InstantiateFromMemory(const T* t, std::string name, glm::vec3 pos, glm::quat qut,
                                    engine::Object* parentTm) {
        if (t == nullptr) return nullptr;
        engine::Object* clone = InstantiateFromMemory(t->Owner(), std::move(name), pos, qut, parentTm);
        return clone ? clone->GetComponent<T>() : nullptr;
    }
    // An instance of the template named `resPath`; null when there is no such template.
    static engine::Object* InstantiateFromResource(std::string_view resPath, std::string name, glm::vec3 pos,
                                                   glm::quat qut, engine::Object* parentTm);
    // An instance's T, re-parented, named, at local scale 1; null without the template or the T.
    template <class T>
    static T* InstantiateFromResource(std::string_view path_name, std::string name,
                                      engine::Object* parentTm) {
        engine::Object* object = engine::Templates::Get().Instantiate(path_name);
        if (object == nullptr) return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr) {
            engine::Object::Destroy(object);
            return nullptr;
        }
        object->SetParent(parentTm);
        object->SetName(std::move(name));
        object->Tf().SetLocalScale(glm::vec3(1.0f));
        return component;
    }
    template <class T>
    static T* InstantiateFromResource(std::string_view resPath, std::string name, glm::vec3 pos,
                                      glm::quat qut, engine::Object* parentTm) {
        T* component = InstantiateFromResource<T>(resPath, std::move(name), parentTm);
        if (component == nullptr) return nullptr;
        Place(*component->Owner(), pos, qut, parentTm != nullptr);
        return component;
    }
    // The descendant at the path under `root`; asserts "{0} not found" when there is none.
    static engine::Object* GetChild(const engine::Object* root, std::string_view name_to_find);
    // The first object of the tree under `parent` (itself first, inactive ones too, depth-first in
    // hierarchy order) whose name equals, or contains, `obj_name`.
    static engine::Object* FindHierachyTmByNameEquals(engine::Object* parent, std::string_view obj_name);
    static engine::Object* FindHierachyTmByNameContains(engine::Object* parent, std::string_view obj_name);
    // The first bone of that kind found by its usual names; `root` itself for NONE.
    static engine::Object* GetBoneTransform(engine::Object* root, BONE_TYPE bone_type);
    static engine::Object* GetHeadTransform(engine::Object* root) {
        return GetBoneTransform(root, BONE_TYPE::HEAD);
    }
    static engine::Object* GetPelvisTransform(engine::Object* root) {
        return GetBoneTransform(root, BONE_TYPE::PELVIS);
    }
    static void ChangeAllLayers(engine::Object* go, int layer);
    // Gives every material of every renderer under go the build's shader of its shader's name.
    static void ResetShader(engine::Object* go);
    // One coordinate of the world (X, Y, Z) or local (LX, LY, LZ) position.
    static void X(engine::Object* tm, float x);
    static void Y(engine::Object* tm, float y);
    static void Z(engine::Object* tm, float z);
    static void LX(engine::Object* tm, float x);
    static void LY(engine::Object* tm, float y);
    static void LZ(engine::Object* tm, float z);
    static void AddLocalPos(engine::Object* tm, glm::vec3 addPos);
    // The world position of `srcVector` plus `t` turned by its world rotation.
    static glm::vec3 GetVectorByTransform(const engine::Object* srcVector, glm::vec3 t);

    // --- geometry ---
    static glm::vec3 GetBezier(glm::vec3 p0, glm::vec3 c, glm::vec3 p1, float lerp);
    // (cos d x radius, 0, sin d x radius) for an angle in degrees.
    static glm::vec3 GetRadiusVector(float radius, float degree);
    static glm::vec3 GetParabola(glm::vec3 start_pos, glm::vec3 velocity, float time, float gravity);
    // Control points of a Catmull-Rom curve through the path (two more than the path; a path of
    // fewer than two points gives none).
    static std::vector<glm::vec3> PathControlPointGenerator(const std::vector<glm::vec3>& path);
    static glm::vec3 Interp(const std::vector<glm::vec3>& pts, float t);
    // The point at t (0..1) of the curve through the path; world positions of objects.
    static glm::vec3 PointInCurve(const std::vector<glm::vec3>& path, float t);
    static glm::vec3 PointInCurve(const std::vector<engine::Object*>& path, float t);
    // Shows the curve through the path for this frame as debug lines: 20 segments per path point.
    static void DrawCurve(const std::vector<glm::vec3>& path, engine::Color color);
    static void DrawCurve(const std::vector<engine::Object*>& path, engine::Color color);

    // --- text ---
    static std::string RelativePath(std::string_view fromPath, std::string_view toPath);
    static bool IsHangul(std::string_view text);
    // The decimal digits of the text read as one number (0 without digits; saturates at the int range).
    static int ParseDigit(std::string_view text);
    static std::string ExtractOnlyChar(std::string_view text);
    static std::string ExtractOnlyDigit(std::string_view text);
    static std::string GetIndexString(int i);
    static std::string RemoveSpace(std::string_view text);
    static std::string CarrigeReturn(std::string_view text);
    static std::string UTF8ByteArrayToString(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> StringToUTF8ByteArray(std::string_view text);
    static engine::Color GetRGBColor(float r, float g, float b) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
    }
    static bool IsMobile() { return false; }  // a desktop build
    // Asks the IP-echo address set by SetLocalIpEchoAddress for the device's public address and
    // answers on a later frame: the address, or nullopt after any failure (logged). Never blocks.
    static void GetLocalIPAddress(std::function<void(std::optional<std::string>)> onResult);
    static void SetLocalIpEchoAddress(std::string url);

    // --- files ---
    // MD5 of the file as 32 upper-case hexadecimal digits; nullopt without the file.
    static std::optional<std::string> GetChecksum(const std::filesystem::path& absPathFile);
    // Deletes the file and its ".meta" companion; false when the file does not exist.
    static bool DeleteFile(const std::filesystem::path& entier_file_path);
    static bool IsFileExistInAssets(const std::filesystem::path& path);
    static void DeleteFilesInFolder(const std::filesystem::path& folder_path);
    static std::string GetFilePathAssetToEntire(std::string_view path);
    static std::string GetFilePathEntierToAsset(std::string_view path);
    static std::string GetPersistentFilePath(std::string_view fileName);
    // Names of the files directly in the folder, ".meta" files left out; nullopt without the folder.
    static std::optional<std::vector<std::string>> GetFileNameArrFromPath(const std::filesystem::path& path);
    // Shuffles in place with a generator seeded from the clock.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 random(static_cast<uint32_t>(std::random_device{}()));
        for (size_t i = list.size(); i > 1; --i) {
            std::uniform_int_distribution<size_t> pick(0, i - 1);
            std::swap(list[i - 1], list[pick(random)]);
        }
    }

    // --- encryption (AES, ECB mode, PKCS#7 padding, UTF-8 texts, Base64) ---
    // nullopt when the key is not 16, 24 or 32 bytes, or the text does not decrypt.
    static std::optional<std::string> EncryptString(std::string_view key, std::string_view str_val);
    static std::optional<std::string> DecryptString(std::string_view key, std::string_view encrypted_str);
    // The key of the object helpers: 32 ASCII characters from the local settings. Until one is set
    // the object helpers fail.
    static void SetObjectKey(std::string key);
    static bool HasObjectKey();

    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

    // --- objects as XML files, plain or encrypted; failures are logged "Exception : {0}" ---
    template <class T>
    static void SerializeObject(const T* pObject, const std::filesystem::path& filePath) {
        Guard([&] {
            RequireObject(pObject, filePath);
            WriteText(filePath, XmlSerializer<T>::Write(*pObject));
        });
    }
    template <class T>
    static std::optional<T> DeserializeObject(const std::filesystem::path& filePath) {
        std::optional<T> result;
        Guard([&] { result = ReadXml<T>(ReadText(filePath)); });
        return result;
    }
    template <class T>
    static std::optional<std::string> EncryptObject(const T* pObject, const std::filesystem::path& filePath) {
        std::optional<std::string> result;
        Guard([&] {
            RequireObject(pObject, filePath);
            const std::string encrypted = EncryptWithObjectKey(XmlSerializer<T>::Write(*pObject));
            std::filesystem::remove(filePath);
            WriteText(filePath, encrypted);
            result = encrypted;
        });
        return result;
    }
    template <class T>
    static std::optional<T> DecryptObject(const std::filesystem::path& filePath) {
        std::optional<std::string> text;
        Guard([&] { text = ReadText(filePath); });
        return text ? DecryptObjectFromString<T>(*text) : std::nullopt;
    }
    template <class T>
    static std::optional<T> DecryptObjectFromString(std::string_view encrypted_str) {
        std::optional<T> result;
        Guard([&] { result = ReadXml<T>(DecryptWithObjectKey(encrypted_str)); });
        return result;
    }

private:
    static void Place(engine::Object& object, glm::vec3 pos, glm::quat qut, bool local);
    // Runs the body; any failure becomes the error line "Exception : {0}".
    static void Guard(const std::function<void()>& body);
    // Logs "pObjectNull : filePath = ..." and fails when the object is null.
    static void RequireObject(const void* pObject, const std::filesystem::path& filePath);
    static void WriteText(const std::filesystem::path& filePath, const std::string& text);
    static std::string ReadText(const std::filesystem::path& filePath);
    static std::string EncryptWithObjectKey(std::string_view plain);
    static std::string DecryptWithObjectKey(std::string_view encrypted);
    template <class T>
    static T ReadXml(std::string_view xml) {
        std::optional<T> value = XmlSerializer<T>::Read(xml);
        if (!value) throw std::runtime_error("the XML text is no valid object");
        return std::move(*value);
    }
};

}  // namespace DevelopeCommon
