// TimeQuery: web queries of the UTC time and of an address's country (a time-zone web service) and
// of the device's public address (an IP-echo service). Addresses and the service key come from the
// local settings, never from the source; nothing is asked while they are unset, and no request
// address is ever logged (it carries the key).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Http;
}

// Where the queries go. Empty by default, so that nothing leaves the device until configured.
struct TimeQuerySettings {
    // The time-zone service's address ("https://host"); the endpoint path is appended.
    std::string serviceAddress;
    // The service key: 12 upper-case letters and digits.
    std::string key;
    // The IP-echo service's root address ("https://host/"), answering the caller's address as text.
    std::string ipEchoAddress;
};

class TimeQuery {
public:
    struct Country {
        std::optional<std::string> countryCode;
        std::optional<std::string> countryName;
        std::optional<std::string> cityName;
        std::optional<std::string> zoneName;
        int64_t gmtOffset = 0;  // seconds
    };

    // A web text request: GET the address, then onResult with the body or onError with the error.
    using WebRequest =
        std::function<void(const std::string& url, std::function<void(const std::string&)> onResult,
                           std::function<void(const std::string&)> onError)>;

    static constexpr std::string_view ENDPOINT = "/v2/get-time-zone";
    static constexpr std::string_view FORMAT = "json";

    static void SetSettings(TimeQuerySettings settings);
    static const TimeQuerySettings& Settings();
    // The client the queries use; null (the default) takes engine::Http::Current() at each query.
    static void SetHttp(engine::Http* http);
    // The web request the queries are sent through (the app's load queue) while no client is set
    // with SetHttp; empty (the default) sends them straight to the HTTP client. Addresses are
    // checked before either.
    static void SetWebRequest(WebRequest request);

    // The service endpoint, empty while no address is set.
    static std::string BASEURL();
    static const std::string& KEY() { return Settings().key; }

    // Calls back on a later frame with the service's UTC time in epoch milliseconds, corrected by
    // half the round trip in whole seconds; 0 after any failure (logged with the [Time] tag).
    static void QueryUTCTime(std::function<void(int64_t)> onFinished);
    // Calls back on a later frame with the country of an IPv4 or IPv6 address; nullopt after any
    // failure, including an address that is no IP address.
    static void QueryCountry(std::string ipAddr, std::function<void(std::optional<Country>)> onFinished);
    // Calls back on a later frame with the device's public address (the answer trimmed of blanks);
    // after a failure it is not called at all.
    static void QueryIpAddr(std::function<void(std::string)> onRes);

    // --- checks of the outside input, exposed for their own tests ---
    // A key of exactly 12 upper-case ASCII letters and digits.
    static bool IsValidKey(std::string_view key);
    // An https address, or plain http to a loopback host (local test servers only).
    static bool IsAllowedAddress(std::string_view url);
    // A dotted IPv4 or a textual IPv6 address and nothing else.
    static bool IsIpAddress(std::string_view text);
    // Percent-encoding of everything but unreserved characters (letters, digits, "-._~").
    static std::string Encode(std::string_view text);
    // The time an answer holds: (timestamp + halfRoundTripSeconds) x 1000; an error text otherwise.
    static std::optional<int64_t> ParseUtcAnswer(std::string_view body, int64_t halfRoundTripSeconds,
                                                 std::string& error);
    static std::optional<Country> ParseCountryAnswer(std::string_view body, std::string& error);
};
