// Link checks shared by every opener, and the current opener.
#include "engine/io/LinkOpener.h"

#include <algorithm>
#include <cctype>

#include "engine/io/Http.h"

namespace engine {
namespace {

// Decides which links may be opened and holds the one opener the program currently uses. Concrete
// openers call IsAllowed before acting and Summary when logging. The current pointer does not own
// its opener; the destructor clears it so that it does not dangle.
LinkOpener* current = nullptr;
constexpr size_t kMaxLinkLength = 8192;

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

const char* ToString(LinkResult result) {
    switch (result) {
        case LinkResult::Opened: return "Opened";
        case LinkResult::Recorded: return "Recorded";
        case LinkResult::Refused: return "Refused";
        case LinkResult::Failed: return "Failed";
    }
    return "?";
}

LinkOpener::~LinkOpener() {
    if (current == this) current = nullptr;
}

bool LinkOpener::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > kMaxLinkLength) return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte >= 0x7f;
    });
    if (!clean) return false;
    if (StartsWithNoCase(url, "mailto:")) {
        std::string_view address = url.substr(7);
        address = address.substr(0, address.find('?'));
        // The search for '@' comes first because front() and back() need a non-empty address.
        // "mailto:a@b?subject=x" is judged on "a@b" alone.
        return address.find('@') != std::string_view::npos && address.front() != '@' && address.back() != '@';
    }
    return Http::IsAllowedUrl(url);
}

std::string LinkOpener::Summary(std::string_view url) {
    if (StartsWithNoCase(url, "mailto:")) return "mailto:";
    return Http::Origin(url);
}

LinkOpener* LinkOpener::Current() { return current; }

void LinkOpener::SetCurrent(LinkOpener* opener) { current = opener; }

}  // namespace engine
