// The web time, country and public-address queries, and the checks of what goes out and comes back.
#include "foundation/TimeQuery.h"

#include <arpa/inet.h>

#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/routine/Routine.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"
#include "foundation/StringEx.h"
#include "foundation/TimeSvr.h"

namespace {

// Asks web services for the UTC time, the country of an IP address and the device's public
// address, and hands each result to a callback. A query builds its address, Request checks it and
// picks who sends it, and a parser turns the body into a value or an error text. Failures are
// logged; the time query then answers 0 and the country query an empty optional, while the address
// query makes no callback. Settings, client and substitute request are shared state read when a
// query starts, so they must be set before it.
TimeQuerySettings& StoredSettings() {
    struct Slot {
        TimeQuerySettings value;
    };
    return RunState<Slot>().value;
}
// Null until SetHttp supplies a client. Only the pointer is kept, so the client must stay alive
// for as long as requests may use it.
engine::Http*& StoredHttp() {
    struct Slot {
        engine::Http* value = nullptr;
    };
    return RunState<Slot>().value;
}
TimeQuery::WebRequest& StoredWebRequest() {
    struct Slot {
        TimeQuery::WebRequest value;
    };
    return RunState<Slot>().value;
}

void LogError(const std::string& line) {
    LogEx::E(TimeSvr::In(), LogEx::Text(line));
}

// Failures found before anything is sent are answered on a later frame too, like the client's own.
engine::Routine AnswerLater(std::function<void()> answer) {
    const engine::wait::NextFrame nextFrame;
    // The answer is a by-value parameter, so the coroutine keeps it alive across this wait after
    // the caller has returned.
    co_await nextFrame;
    answer();
}

// Sends a GET, or answers `onError` on a later frame with why it could not be sent.
void Request(const std::string& url, std::function<void(const std::string&)> onResult,
             std::function<void(const std::string&)> onError) {
    std::string refusal;
    // A client given to SetHttp comes first, then the substitute web request, and the engine's
    // current client last. The address checks below come before that choice, so they hold for a
    // substitute too.
    engine::Http* http = StoredHttp() ? StoredHttp() : engine::Http::Current();
    const TimeQuery::WebRequest& webRequest = StoredWebRequest();
    if (url.empty()) {
        refusal = "no service address set";
    } else if (!TimeQuery::IsAllowedAddress(url)) {
        refusal = "the service address must be https";
    } else if (webRequest && StoredHttp() == nullptr) {
        webRequest(url, std::move(onResult), std::move(onError));
        return;
    } else if (http == nullptr) {
        refusal = "no HTTP client";
    }
    if (!refusal.empty()) {
        // The caller gets control back before its error callback runs, so it can finish its own
        // setup first.
        engine::Routine::StartGlobal(AnswerLater([onError, refusal] { onError(refusal); }));
        return;
    }
    http->Get(url, nullptr, [onResult, onError](const engine::HttpResult& result) {
        if (result.ok)
            onResult(result.body);
        else
            onError(result.error);
    });
}

// The service's query for the UTC time or for an address's country; empty without a usable address
// and key.
std::string ServiceUrl(std::string_view query, std::string& refusal) {
    const std::string base = TimeQuery::BASEURL();
    // The refusal stays empty here: the empty address makes Request report the missing service
    // itself. Only a bad key needs its own reason.
    if (base.empty()) return {};
    if (!TimeQuery::IsValidKey(TimeQuery::KEY())) {
        refusal = "no valid service key set";
        return {};
    }
    // The key goes in without Encode, since IsValidKey passes only characters that need no
    // escaping.
    return base + "?key=" + TimeQuery::KEY() + "&format=" + std::string(TimeQuery::FORMAT) +
           std::string(query);
}

// A missing field, a JSON null and a value of another type all give nullopt, while an empty string
// counts as present.
std::optional<std::string> TextField(const nlohmann::json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The cast matters because std::isspace is undefined for negative values, which a plain char can
// hold for bytes above 127.
bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

void TimeQuery::SetSettings(TimeQuerySettings settings) {
    StoredSettings() = std::move(settings);
}
const TimeQuerySettings& TimeQuery::Settings() {
    return StoredSettings();
}
void TimeQuery::SetHttp(engine::Http* http) {
    StoredHttp() = http;
}
// An empty function switches the substitute off again. It is not consulted while SetHttp holds a
// client.
void TimeQuery::SetWebRequest(WebRequest request) {
    StoredWebRequest() = std::move(request);
}

// However many slashes end the configured address, they are dropped before ENDPOINT is joined on.
// An empty setting gives an empty result instead of a bare endpoint.
std::string TimeQuery::BASEURL() {
    std::string address = Settings().serviceAddress;
    if (address.empty()) return {};
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address + std::string(ENDPOINT);
}

// Checks the form only: exactly 12 characters from A-Z and 0-9, so a lower-case letter fails.
// Whether the service accepts the key shows only in its answer.
bool TimeQuery::IsValidKey(std::string_view key) {
    if (key.size() != 12) return false;
    for (char c : key)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

bool TimeQuery::IsAllowedAddress(std::string_view url) {
    if (!engine::Http::IsAllowedUrl(url)) return false;
    // Schemes and host names ignore case, so the comparisons run on a lower-cased copy; the
    // address that is sent keeps its own spelling.
    std::string lower(url);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.starts_with("https://")) return true;
    if (!lower.starts_with("http://")) return false;
    std::string_view rest = std::string_view(lower).substr(7);
    const size_t end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    if (host.starts_with("[")) {
        // An IPv6 host holds colons itself, so it is cut at the bracket and not at the port's
        // colon: "[::1]:8080" gives "[::1]". With no closing bracket, npos + 1 wraps to 0 and the
        // empty host is refused.
        host = host.substr(0, host.find(']') + 1);
        return host == "[::1]";
    }
    host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

bool TimeQuery::IsIpAddress(std::string_view text) {
    if (text.empty() || text.size() > 45) return false;
    // inet_pton needs a terminated string, which a string_view does not promise. The 16-byte
    // buffer holds an IPv6 address, and an IPv4 one takes 4 of them.
    const std::string copy(text);
    unsigned char buffer[16];
    return inet_pton(AF_INET, copy.c_str(), buffer) == 1 || inet_pton(AF_INET6, copy.c_str(), buffer) == 1;
}

std::string TimeQuery::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // The shift and mask below need an unsigned value, as a negative char would index outside
        // kHex. A colon, 0x3A, gives digits 3 and 10 and becomes "%3A".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::optional<int64_t> TimeQuery::ParseUtcAnswer(std::string_view body, int64_t halfRoundTripSeconds,
                                                 std::string& error) {
    // Malformed JSON throws; catching it here turns it into an error text, so the query can still
    // call its callback.
    try {
        const nlohmann::json answer = nlohmann::json::parse(body);
        if (!answer.is_object()) {
            error = "the answer is no JSON object";
            return std::nullopt;
        }
        const auto found = answer.find("timestamp");
        if (found == answer.end() || !found->is_number()) {
            error = "\"timestamp\" is missing or no number";
            return std::nullopt;
        }
        const auto timestamp = found->get<int64_t>();
        // Seconds beyond this overflow once turned into milliseconds.
        if (timestamp < 0 || timestamp > 9'000'000'000'000LL) {
            error = "\"timestamp\" is out of range";
            return std::nullopt;
        }
        // The reply has aged by about half the round trip on its way, so that is added while both
        // are in seconds: 1000 and 2 give 1,002,000 ms.
        return (timestamp + halfRoundTripSeconds) * 1000;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<TimeQuery::Country> TimeQuery::ParseCountryAnswer(std::string_view body, std::string& error) {
    try {
        const nlohmann::json answer = nlohmann::json::parse(body);
        if (!answer.is_object()) {
            error = "the answer is no JSON object";
            return std::nullopt;
        }
        // The offset is the one field a country answer must have. The texts are optional, and a
        // missing one leaves just its own member empty.
        const auto offset = answer.find("gmtOffset");
        if (offset == answer.end() || !offset->is_number()) {
            error = "\"gmtOffset\" is missing or no number";
            return std::nullopt;
        }
        Country country;
        country.countryCode = TextField(answer, "countryCode");
        country.countryName = TextField(answer, "countryName");
        country.cityName = TextField(answer, "cityName");
        country.gmtOffset = offset->get<int64_t>();
        country.zoneName = TextField(answer, "zoneName");
        return country;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

void TimeQuery::QueryUTCTime(std::function<void(int64_t)> onFinished) {
    std::string refusal;
    const std::string url = ServiceUrl("&fields=timestamp&by=zone&zone=UTC", refusal);
    // Taken before sending, so that the difference at the answer covers the whole round trip.
    const float sentAt = static_cast<float>(engine::Time::RealSinceStartup());
    const auto finish = [onFinished](int64_t t) {
        if (onFinished) onFinished(t);
    };
    const auto onError = [finish](const std::string& error) {
        LogError("QueryUTCTime: failed! - " + StringEx::GetSafe(error, "Result is empty!"));
        finish(0);
    };
    if (!refusal.empty()) {
        // The empty address makes Request refuse on a later frame, so the null result callback is
        // never called. The lambda ignores Request's own reason and reports the one found here.
        Request({}, nullptr, [onError, refusal](const std::string&) { onError(refusal); });
        return;
    }
    Request(
        url,
        [finish, sentAt](const std::string& body) {
            const float now = static_cast<float>(engine::Time::RealSinceStartup());
            // Whole seconds, truncated: a round trip of 3 seconds adds 1, and one under 2 seconds
            // adds nothing.
            const auto halfRoundTrip = static_cast<int64_t>((now - sentAt) / 2.0f);
            std::string error;
            const std::optional<int64_t> time = ParseUtcAnswer(body, halfRoundTrip, error);
            if (!time) {
                LogError("QueryUTCTime: Parsing Exception - " + error);
                finish(0);
                return;
            }
            finish(*time);
        },
        onError);
}

// The callback gets an empty optional on failure, whether the address was refused, the request
// failed or the answer could not be read.
void TimeQuery::QueryCountry(std::string ipAddr, std::function<void(std::optional<Country>)> onFinished) {
    const auto finish = [onFinished](const std::optional<Country>& country) {
        if (onFinished) onFinished(country);
    };
    const auto onError = [onFinished](const std::string& error) {
        LogError("QueryCountry: failed! - " + StringEx::GetSafe(error, "Result is empty!"));
        if (onFinished) onFinished(std::optional<Country>());
    };
    std::string refusal;
    std::string url;
    // The address usually comes from another service's answer: only a plain IP address may go into
    // the query, so that it cannot add or replace parameters.
    if (!IsIpAddress(ipAddr))
        refusal = "the address is no IP address";
    else
        url = ServiceUrl(
            "&fields=countryCode,cityName,zoneName,gmtOffset,timestamp&by=ip&ip=" + Encode(ipAddr), refusal);
    // An unset service address leaves both texts empty and passes this test; the Request below
    // then reports it.
    if (!refusal.empty()) {
        Request({}, nullptr, [onError, refusal](const std::string&) { onError(refusal); });
        return;
    }
    Request(
        url,
        [finish](const std::string& body) {
            std::string error;
            std::optional<Country> country = ParseCountryAnswer(body, error);
            if (!country) LogError("QueryCountry: Parsing Exception - " + error);
            finish(country);
        },
        onError);
}

// The callback runs only when an answer arrives; a failure is just logged, so a caller must not
// wait on it. The text is trimmed but not checked, which is why QueryCountry tests the address it
// is given.
void TimeQuery::QueryIpAddr(std::function<void(std::string)> onRes) {
    Request(
        Settings().ipEchoAddress,
        [onRes](const std::string& body) {
            // The bounds close in from both ends and stop when they meet, so a body of blanks
            // alone gives an empty text.
            size_t begin = 0;
            size_t end = body.size();
            while (begin < end && IsBlank(body[begin]))
                ++begin;
            while (end > begin && IsBlank(body[end - 1]))
                --end;
            if (onRes) onRes(body.substr(begin, end - begin));
        },
        [](const std::string& error) {
            LogError("QueryIpAddr: failed! - " + StringEx::GetSafe(error, "Result is empty!"));
        });
}
