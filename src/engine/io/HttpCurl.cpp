// libcurl transfers: set-up with safe options, the per-frame pump and delivery to the callbacks.
#include "engine/io/HttpCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Runs GET requests through one libcurl multi handle on the calling thread. Get sets up an easy
// handle and queues a Transfer; Step pumps libcurl, turns its completion messages into results
// through Finish, and hands them to Deliver. Refused requests join the same queue already
// finished, so both kinds reach their callbacks by one path. libcurl keeps raw pointers to each
// Transfer, which must therefore stay at its address until Release has detached the handle.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Needs an address that passed IsAllowedUrl: index 4 is then either the 's' of "https" or the ':'
// after "http".
bool IsHttps(std::string_view url) {
    return url.size() >= 8 && std::tolower(static_cast<unsigned char>(url[4])) == 's';
}

// The lower bound keeps the result at 1 or more, because libcurl reads a timeout of 0 as "use the
// default" or "no limit". The upper bound, one day or 86400000 ms, still fits a 32-bit long.
long Milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0); }

std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

struct HttpCurl::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    bool inMulti = false;
    Ref<Lifetime> owner;
    // Tells a request made without an owner from one whose owner has been destroyed; the reference
    // is null in both cases.
    bool hasOwner = false;
    Callback done;
    std::string origin;  // for log lines
    std::string body;
    std::string statusLine;
    size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    bool finished = false;
    int64_t readyAfterFrame = 0;  // a refused address is answered in a later frame
    HttpResult result;
};

namespace {

// Callbacks from C code: they must not throw, so every failure becomes a short count.
size_t WriteBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* transfer = static_cast<HttpCurl::Transfer*>(user);
    const size_t bytes = size * count;
    // Counts what really arrives, so it also stops answers that announce no length. With a limit
    // of 10 and 6 bytes held, 4 more are accepted and 5 are not. The short count makes libcurl
    // abort with a write error, and tooLarge lets Step report the real reason.
    if (transfer->body.size() + bytes > transfer->maxBody) {
        transfer->tooLarge = true;
        return 0;
    }
    try {
        transfer->body.append(data, bytes);
    } catch (...) {
        return 0;
    }
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) noexcept {
    auto* transfer = static_cast<HttpCurl::Transfer*>(user);
    const size_t bytes = size * count;
    // Each hop of a redirect starts with its own status line; the last one counts.
    if (bytes >= 5 && std::string_view(data, 5) == "HTTP/") {
        try {
            // The data is not NUL-terminated, hence the explicit length. Trim removes the line
            // ending, as this text goes into a log line.
            transfer->statusLine = Trim(std::string(data, std::min<size_t>(bytes, 200)));
        } catch (...) {
            return 0;
        }
    }
    return bytes;
}

}  // namespace

HttpCurl::HttpCurl(Runtime& runtime, HttpSettings settings) : runtime_(&runtime), settings_(settings) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("HTTP client could not start: every request will fail");
    // Registered even without a multi handle, because Step must still deliver the refusals that
    // Get queues.
    runtime_->AddSystem(FramePhase::Events, this);
}

HttpCurl::~HttpCurl() {
    // A runtime destroyed first has no systems left to remove.
    if (Runtime::Instance() == runtime_) runtime_->RemoveSystem(this);
    // Easy handles have to leave the multi handle before it is cleaned up. Callbacks still waiting
    // are not run.
    for (auto& transfer : transfers_) Release(*transfer);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequestId HttpCurl::Get(std::string url, const Lifetime* owner, Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId_++;
    transfer->done = std::move(done);
    if (owner) {
        transfer->owner = const_cast<Lifetime*>(owner);
        transfer->hasOwner = true;
    }
    transfer->origin = Origin(url);
    transfer->maxBody = settings_.maxBodyBytes;
    const HttpRequestId id = transfer->id;

    // Queues the failure instead of calling back, so the caller has the id before its callback
    // runs. A request refused in frame 40 is held while the frame is 40 and delivered from 41 on.
    // The transfer is moved away here, so Get must return at once afterwards.
    auto refuse = [&](std::string why) {
        transfer->finished = true;
        transfer->readyAfterFrame = runtime_->TimeData().frame;
        transfer->result = HttpResult::Failure(std::move(why));
        transfers_.push_back(std::move(transfer));
        return id;
    };
    if (!IsAllowedUrl(url)) return refuse("not an http or https address");
    if (!multi_) return refuse("the HTTP client is not available");
    CURL* easy = curl_easy_init();
    if (!easy) return refuse("the HTTP client is out of resources");
    transfer->easy = easy;

    const bool https = IsHttps(url);
    bool set = true;
    // One failure sticks, whatever the later options return.
    auto option = [&](CURLcode code) { set = set && code == CURLE_OK; };
    option(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
    option(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    option(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    option(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    option(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https"));
    option(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    // A negative count would mean unlimited redirects to libcurl; here it becomes none.
    option(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, settings_.maxRedirects))));
    option(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L));
    option(curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L));
    option(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings_.connectTimeout)));
    option(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings_.totalTimeout)));
    // Ends a transfer early when the server announces too long an answer; WriteBody enforces the
    // same limit on the rest.
    option(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings_.maxBodyBytes)));
    option(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
    option(curl_easy_setopt(easy, CURLOPT_USERAGENT, "Deepvault"));
    option(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody));
    option(curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get()));
    option(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader));
    option(curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get()));
    option(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText));
    // Lets Step get from a completed easy handle back to its Transfer.
    option(curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get()));
    if (!set) {
        // The same address can never work; answer it like a refused one.
        return refuse("the HTTP client refused the request's options");
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK)
        return refuse("the HTTP client could not start the request");
    transfer->inMulti = true;
    // Moving the unique_ptr leaves the Transfer itself in place, so the pointers given to libcurl
    // stay valid, also when the vector grows.
    transfers_.push_back(std::move(transfer));
    return id;
}

bool HttpCurl::Cancel(HttpRequestId id) {
    // Transfers that Step has already taken out for delivery are not found here, so cancelling one
    // from a callback returns false.
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->id == id; });
    if (it == transfers_.end()) return false;
    Release(**it);
    transfers_.erase(it);
    return true;
}

size_t HttpCurl::Pending() const { return transfers_.size(); }

void HttpCurl::Release(Transfer& transfer) {
    if (transfer.easy) {
        // Detaching comes before cleanup, as libcurl requires. Clearing the fields afterwards
        // makes a second Release harmless, such as the destructor's after Finish.
        if (transfer.inMulti) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
    }
    transfer.easy = nullptr;
    transfer.inMulti = false;
}

void HttpCurl::Finish(Transfer& transfer, HttpResult result) {
    transfer.finished = true;
    // Zero lets a network answer go out in the same Step that completed it, given a frame number
    // above 0.
    transfer.readyAfterFrame = 0;
    transfer.result = std::move(result);
    Release(transfer);
}

void HttpCurl::Step(FramePhase) {
    if (transfers_.empty()) return;
    // Requests whose owner is gone are dropped before they cost more.
    for (auto& transfer : transfers_) {
        // Must come before the erase below: libcurl would otherwise write into a destroyed
        // Transfer during the next perform.
        if (transfer->hasOwner && !transfer->owner && transfer->easy) Release(*transfer);
    }
    std::erase_if(transfers_, [](const auto& t) { return t->hasOwner && !t->owner; });

    if (multi_) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            if (!transfer) continue;
            long status = 0;
            curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
            // Copied now because Finish removes the easy handle, after which the message may no
            // longer be read.
            const CURLcode code = message->data.result;
            HttpResult result;
            if (code != CURLE_OK) {
                // The most specific reason wins: the size limit, then libcurl's detailed message,
                // then the general text for the code. The status can be nonzero here if the
                // connection broke after the headers.
                std::string text = transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED
                                       ? "the answer is longer than " + std::to_string(transfer->maxBody) + " bytes"
                                   : transfer->errorText[0] ? Trim(transfer->errorText)
                                                            : curl_easy_strerror(code);
                result = HttpResult::Failure(std::move(text), status);
            } else if (status >= 400) {
                // libcurl counts a 404 as a completed transfer, so the status decides. The body is
                // dropped, and the error is the status line or, without one, "HTTP 404".
                result = HttpResult::Failure(
                    transfer->statusLine.empty() ? "HTTP " + std::to_string(status) : transfer->statusLine, status);
            } else {
                result = HttpResult::Success(std::move(transfer->body), status);
            }
            Finish(*transfer, std::move(result));
        }
    }

    // Deliver in the order the requests were made; callbacks may start or cancel requests.
    const int64_t frame = runtime_->TimeData().frame;
    std::vector<std::unique_ptr<Transfer>> ready;
    for (auto& transfer : transfers_) {
        if (transfer->finished && transfer->readyAfterFrame < frame) ready.push_back(std::move(transfer));
    }
    // Removes the null slots left by the moves. This must precede the callbacks, since Cancel
    // dereferences every element.
    std::erase_if(transfers_, [](const auto& t) { return !t; });
    for (auto& transfer : ready) Deliver(*transfer);
}

void HttpCurl::Deliver(Transfer& transfer) {
    // Checked again because an earlier callback of the same batch may have destroyed this owner.
    if (transfer.hasOwner && !transfer.owner) return;
    if (!transfer.result.ok) Log::Info("HTTP GET " + transfer.origin + " failed: " + transfer.result.error);
    if (!transfer.done) return;
    try {
        transfer.done(transfer.result);
    } catch (...) {
        // Catching here keeps one throwing callback from ending Step's delivery loop.
        runtime_->ReportException("HTTP answer from " + transfer.origin, std::current_exception());
    }
}

void HttpCurl::WaitForActivity(int milliseconds) {
    if (!multi_ || transfers_.empty()) return;
    int events = 0;
    // Only waits; data moves when Step runs next. If just refused requests are queued there is no
    // socket to watch, and the wait lasts its full time.
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, std::max(0, milliseconds), &events);
}

}  // namespace engine
