// Shared parts of the HTTP clients: results, the current client and address checks.
#include "engine/io/Http.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Holds the client pointer the game shares and judges addresses by scanning their text, without a
// full URL parser. IsAllowedUrl and Origin both start from SchemeLength, cut the rest at the first
// slash, question mark or hash, and take what follows the last '@' as the host. The pointer does
// not own its client: SetCurrent stores it and the destructor clears it, with no lock around
// either.
Http* current = nullptr;
constexpr size_t kMaxUrlLength = 8192;

// Length of the "http://" or "https://" prefix, or 0.
size_t SchemeLength(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        // Prefixes must be given in lower case, since only the address side is lowered. The cast
        // matters because tolower is undefined for negative char values.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (startsWith("https://")) return 8;
    if (startsWith("http://")) return 7;
    return 0;
}

}  // namespace

HttpResult HttpResult::Success(std::string body, long status) {
    HttpResult result;
    result.ok = true;
    result.status = status;
    result.body = std::move(body);
    return result;
}

HttpResult HttpResult::Failure(std::string error, long status) {
    HttpResult result;
    result.ok = false;
    result.status = status;
    result.error = std::move(error);
    return result;
}

Http::~Http() {
    // Another client may have been made current since, so a client clears only its own entry.
    if (current == this) current = nullptr;
}

Http* Http::Current() { return current; }

void Http::SetCurrent(Http* http) { current = http; }

bool Http::IsAllowedUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    const size_t scheme = SchemeLength(url);
    if (scheme == 0) return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    if (!clean) return false;
    const std::string_view rest = url.substr(scheme);
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // The host part after any user information must not be empty.
    const size_t at = authority.rfind('@');
    const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

std::string Http::Origin(std::string_view url) {
    const size_t scheme = SchemeLength(url);
    if (scheme == 0) return "(not an http address)";
    std::string_view rest = url.substr(scheme);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // User information can hold a password: leave it out.
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string origin(url.substr(0, scheme));
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin + std::string(rest);
}

}  // namespace engine
