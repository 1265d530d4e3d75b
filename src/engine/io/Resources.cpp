// Asset root lookup and resource reads.
#include "engine/io/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/io/Json.h"
#include "engine/io/TextFile.h"

namespace engine {
namespace {

// Maps resource paths such as "maps/cave" to files under one asset root and reads or lists them.
// Each lookup first checks the path's form, then asks Root() for the folder, which is worked out
// anew on every call. LoadText and Exists try several extensions in turn, while LoadJson goes
// through FileOf and tests a single file. Failures come back as result values whose text names the
// resource. The shared state is the root override, guarded by this mutex.
std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::filesystem::path>& RootOverride() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path ExecutableFolder() {
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return {};
    // Drops the program's name: "/opt/game/run" gives "/opt/game".
    return std::filesystem::path(std::string(buffer, static_cast<size_t>(length))).parent_path();
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined simply counts as no
    // folder.
    return std::filesystem::is_directory(path, error);
}

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Keeps the start position computed below from falling before the text.
    if (suffix.size() > text.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// A resource path is a relative path of plain names: nothing in it may leave the root.
bool IsSafeResourcePath(std::string_view path, bool allowEmpty) {
    if (path.empty()) return allowEmpty;
    // Joining a path with an absolute one discards the left side, so a leading '/' would replace
    // the root. A zero byte would cut the name short when it reaches the system.
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused but "a..b" passes. At the last part end
    // equals the size, which moves start past it and ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return false;
        start = end + 1;
    }
    return true;
}

bool HasExtension(std::string_view resourcePath) {
    // Only the last part counts, so the dot in "v1.2/map" is no extension.
    size_t slash = resourcePath.rfind('/');
    std::string_view name = slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1);
    size_t dot = name.rfind('.');
    // ".hidden" and "name." have no extension by this test; "map.json" does.
    return dot != std::string_view::npos && dot != 0 && dot + 1 < name.size();
}

std::string NotFound(std::string_view resourcePath, const std::filesystem::path& file) {
    return std::string(resourcePath) + ": no such resource (" + file.string() + ")";
}

}  // namespace

std::filesystem::path Resources::Root() {
    {
        // The inner block releases the lock before the environment and the disk are consulted.
        std::lock_guard lock(RootMutex());
        if (RootOverride()) return *RootOverride();
    }
    // A variable that is set but empty is passed over. Its value is used without checking that the
    // folder exists.
    if (const char* env = std::getenv("DEEPVAULT_ASSETS"); env && *env) return env;
    std::filesystem::path beside = ExecutableFolder() / "assets";
    // If the executable's folder is unknown, beside is just "assets" with an empty parent; the
    // first test then stops a folder in the working directory from being picked up.
    if (!beside.parent_path().empty() && IsFolder(beside)) return beside;
    return SourceRoot();
}

std::filesystem::path Resources::SourceRoot() {
    return DEEPVAULT_SOURCE_ASSETS;
}

void Resources::SetRootOverride(std::optional<std::filesystem::path> root) {
    std::lock_guard lock(RootMutex());
    RootOverride() = std::move(root);
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view resourcePath,
                                                       std::string_view extension) {
    if (!IsSafeResourcePath(resourcePath, false)) return std::nullopt;
    std::string relative(resourcePath);
    // A name with a dot is taken as complete: "map" becomes "map.json" for LoadJson, but "map.v2"
    // stays as it is.
    if (!HasExtension(resourcePath)) relative += extension;
    // The file need not exist; callers check that themselves.
    return Root() / relative;
}

bool Resources::Exists(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath, false)) return false;
    // Same candidates and order as in LoadText, so the two must be changed together.
    for (std::string_view extension : {"", ".json", ".txt"}) {
        std::string relative = std::string(resourcePath) + std::string(extension);
        if (IsRegularFile(Root() / relative)) return true;
    }
    return false;
}

ResourceResult<std::string> Resources::LoadText(std::string_view resourcePath) {
    if (!IsSafeResourcePath(resourcePath, false))
        return ResourceResult<std::string>::Failure("\"" + std::string(resourcePath) +
                                                    "\": not a valid resource path");
    // Read once, so that every candidate and the final message refer to the same root even if the
    // override changes meanwhile.
    std::filesystem::path root = Root();
    for (std::string_view extension : {"", ".json", ".txt"}) {
        std::filesystem::path file = root / (std::string(resourcePath) + std::string(extension));
        if (!IsRegularFile(file)) continue;
        ResourceResult<std::string> text = TextFile::Read(file);
        // The first regular file found settles it: if reading it fails, later extensions are not
        // tried.
        if (!text)
            return ResourceResult<std::string>::Failure(std::string(resourcePath) + ": " + text.Error());
        return text;
    }
    return ResourceResult<std::string>::Failure(
        NotFound(resourcePath, root / (std::string(resourcePath) + ".json")));
}

ResourceResult<nlohmann::ordered_json> Resources::LoadJson(std::string_view resourcePath) {
    using Result = ResourceResult<nlohmann::ordered_json>;
    std::optional<std::filesystem::path> file = FileOf(resourcePath, ".json");
    if (!file) return Result::Failure("\"" + std::string(resourcePath) + "\": not a valid resource path");
    if (!IsRegularFile(*file)) return Result::Failure(NotFound(resourcePath, *file));
    ResourceResult<std::string> text = TextFile::Read(*file);
    if (!text) return Result::Failure(std::string(resourcePath) + ": " + text.Error());
    std::string error;
    std::optional<nlohmann::ordered_json> json = ParseJson(*text, &error);
    if (!json) return Result::Failure(std::string(resourcePath) + ": " + error);
    // The move hands over the parsed tree instead of copying it out of the optional.
    return std::move(*json);
}

ResourceResult<std::vector<std::string>> Resources::List(std::string_view folder,
                                                         std::string_view extension) {
    using Result = ResourceResult<std::vector<std::string>>;
    std::string prefix(folder);
    // "maps/" and "maps" must give the same names, without a doubled slash. A folder of slashes
    // alone ends up empty and lists the root.
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    if (!IsSafeResourcePath(prefix, true))
        return Result::Failure("\"" + std::string(folder) + "\": not a valid resource path");
    std::filesystem::path path = prefix.empty() ? Root() : Root() / prefix;
    if (!IsFolder(path))
        return Result::Failure(std::string(folder) + ": no such resource folder (" + path.string() + ")");

    std::vector<std::string> names;
    std::error_code error;
    // Subfolders are not entered. A failure to open or to advance stops the loop through error and
    // is reported after it.
    for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        // A separate error code, so that one unreadable entry is skipped without ending the
        // listing.
        if (!it->is_regular_file(typeError)) continue;
        std::string file = it->path().filename().string();
        if (!extension.empty() && !EndsWithNoCase(file, extension)) continue;
        // Only the last extension goes: "cave.v2.json" gives "cave.v2". Files differing only in
        // extension yield the same name twice.
        std::string stem = it->path().stem().string();
        names.push_back(prefix.empty() ? stem : prefix + "/" + stem);
    }
    if (error) return Result::Failure(std::string(folder) + ": cannot list (" + error.message() + ")");
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
