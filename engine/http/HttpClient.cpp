/*
 * Queues HTTP requests as Transfer objects, each pairing a libcurl easy handle with a state shared
 * with the caller's HttpRequest. Start builds a transfer and puts it in the active list, whether
 * or not setting it up worked. Pump then steps libcurl, moves ended transfers from active to
 * finishing, turns each result into an HttpResponse through Finish and hands it over through
 * Complete. Cancel marks the shared state done first, and Pump reads that flag to skip the
 * callback. An easy handle has to leave the multi handle before it is destroyed, which is why
 * transfers leave the active list through Take.
 */
#include "engine/http/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/http/CurlLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

// libcurl loaded and started (once for the process), or nullptr with the reason.
const CurlLibrary* StartCurl(std::string* oWhy) {
    const CurlLibrary* curl = CurlLibrary::Get(oWhy);
    if (curl != nullptr) {
        static std::once_flag once;
        // Global start-up has to come before other libcurl use and is shared by the whole process,
        // so several clients still run it once. When the library is missing the flag stays unused.
        std::call_once(once, [curl] { curl->global_init(CURL_GLOBAL_DEFAULT); });
    }
    return curl;
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        // The cast matters because tolower is undefined for negative char values, which bytes
        // above 127 can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    // Both strings must end together: "Accept" against "Accept-Encoding" matches for six
    // characters, then fails here.
    return i == a.size() && b[i] == '\0';
}

bool HasLineBreak(const std::string& s) {
    // A CR or LF inside a header would end its line early, and the rest would be sent as a
    // separate header.
    return s.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

// Holds the libcurl side of the client. Transfers live behind unique_ptr because libcurl keeps raw
// pointers to them, so their addresses must not change when the vectors grow or elements move.
struct HttpClient::Impl {
    // One request in flight.
    struct Transfer {
        // Shared with the caller's handles, so the result outlives this transfer.
        std::shared_ptr<HttpRequest::State> state;
        HttpClient::Callback callback;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        // libcurl reads the body from here without copying it, so it must stay unchanged until the
        // transfer ends.
        std::string requestBody;
        std::string responseBody;
        std::size_t maxBodyBytes = 0;
        bool tooLarge = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
        // Set when the request could not even be started; completed on the next Pump.
        std::string startError;

        ~Transfer() {
            // The easy handle goes first, since it still refers to the header list. Both may be
            // null when starting failed early.
            if (easy != nullptr) {
                CurlLibrary::Loaded().easy_cleanup(easy);
            }
            if (headers != nullptr) {
                CurlLibrary::Loaded().slist_free_all(headers);
            }
        }
    };

    // Made with the first request (loading libcurl then), or why it could not be.
    CURLM* multi = nullptr;
    // A non-empty text also records that opening failed, so Open does not try again.
    std::string unavailable;
    std::vector<std::unique_ptr<Transfer>> active;
    // Transfers taken out of libcurl by the running Pump whose callbacks have not run yet.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> finishing;
    // Starts at 1 because 0 is the id of an empty handle.
    std::uint64_t nextId = 1;
    bool pumping = false;

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The check comes before the append, so the stored body never passes the limit. With a
        // limit of 10 and 8 bytes held, a chunk of 2 fits exactly, while a chunk of 3 is dropped
        // whole and leaves 8.
        if (transfer->responseBody.size() + bytes > transfer->maxBodyBytes) {
            transfer->tooLarge = true;
            return 0;  // makes libcurl end the transfer with a write error
        }
        transfer->responseBody.append(data, bytes);
        return bytes;
    }

    // The multi handle, made on the first call; false when libcurl is missing or refuses.
    bool Open() {
        // Success and failure are both remembered, so a missing library is looked for and logged
        // once per client, and later requests fail with the same reason.
        if (multi != nullptr || !unavailable.empty()) {
            return multi != nullptr;
        }
        const CurlLibrary* curl = StartCurl(&unavailable);
        if (curl != nullptr) {
            multi = curl->multi_init();
            if (multi == nullptr) {
                unavailable = "libcurl multi handle could not be created";
            }
        }
        if (multi == nullptr) {
            Log::Error("[HttpClient] " + unavailable);
        }
        return multi != nullptr;
    }

    void Remove(Transfer& transfer) {
        if (transfer.easy != nullptr && multi != nullptr) {
            CurlLibrary::Loaded().multi_remove_handle(multi, transfer.easy);
        }
    }

    // Moves a transfer out of the active list and detaches it from libcurl, giving ownership to
    // the caller; dropping the result destroys it. Returns null for a transfer that is not active.
    // Pointers and iterators into the active list must not be used after this call.
    std::unique_ptr<Transfer> Take(Transfer* transfer) {
        auto it = std::find_if(active.begin(), active.end(),
                               [transfer](const auto& t) { return t.get() == transfer; });
        if (it == active.end()) {
            return nullptr;
        }
        std::unique_ptr<Transfer> taken = std::move(*it);
        active.erase(it);
        Remove(*taken);
        return taken;
    }

    // Builds the response from the transfer's end code. It moves the body out, so it can run once
    // per transfer. Status, content type and any partial body are filled in on failure too: a
    // time-out halfway through a 200 reply gives status 200 with networkError set.
    static HttpResponse Finish(Transfer& transfer, CURLcode code) {
        HttpResponse response;
        // Must come before the libcurl calls, as the easy handle may be null here.
        if (!transfer.startError.empty()) {
            response.networkError = true;
            response.error = transfer.startError;
            return response;
        }
        long status = 0;
        CurlLibrary::Loaded().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        // This text belongs to the easy handle, so it is copied into the response before the
        // handle is destroyed.
        char* contentType = nullptr;
        if (CurlLibrary::Loaded().easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE,
                                               &contentType) == CURLE_OK &&
            contentType != nullptr) {
            response.contentType = contentType;
        }
        response.body = std::move(transfer.responseBody);
        if (code != CURLE_OK) {
            response.networkError = true;
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            // Write stopped this transfer itself, so the limit is named in place of libcurl's
            // general write error.
            if (transfer.tooLarge) {
                response.tooLarge = true;
                response.error =
                    "response larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
            } else {
                response.error = CurlLibrary::Loaded().easy_strerror(code);
                // The buffer holds details of this particular failure and may be empty, in which
                // case the general text stands alone.
                if (transfer.errorBuffer[0] != '\0') {
                    response.error += std::string(": ") + transfer.errorBuffer;
                }
            }
        } else {
            // A complete 404 reply sets httpError but not networkError.
            response.httpError = status >= 400;
        }
        return response;
    }

    // Stores the result and sets done before the callback, so a callback that looks at its own
    // handle already sees the final response.
    static void Complete(Transfer& transfer, HttpResponse response) {
        transfer.state->response = std::move(response);
        transfer.state->done = true;
        if (!transfer.callback) {
            return;
        }
        // A standard exception is logged here, so one failing callback does not keep the remaining
        // ones in this Pump from running.
        try {
            transfer.callback(transfer.state->response);
        } catch (const std::exception& e) {
            Log::Exception(std::string("[HttpClient] request callback failed: ") + e.what(),
                           Log::Condition(e), "an HTTP request callback");
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

// Cancelling first takes the easy handles out of the multi handle, which must be empty of them
// before it is cleaned up. The multi handle is null if no request ever opened it.
HttpClient::~HttpClient() {
    CancelAll();
    if (impl_->multi != nullptr) {
        CurlLibrary::Loaded().multi_cleanup(impl_->multi);
    }
}

HttpRequest HttpClient::PostJson(const std::string& url, std::string body, Callback callback,
                                 HttpRequestOptions options) {
    return Start(url, Method::Post, std::move(body), nullptr, std::move(callback),
                 std::move(options));
}

HttpRequest HttpClient::GetText(const std::string& url, Callback callback,
                                HttpRequestOptions options) {
    return Start(url, Method::Get, {}, nullptr, std::move(callback), std::move(options));
}

// The Accept value is a default; a header of that name in the options replaces it.
HttpRequest HttpClient::GetImage(const std::string& url, Callback callback,
                                 HttpRequestOptions options) {
    return Start(url, Method::Get, {}, "image/*", std::move(callback), std::move(options));
}

HttpRequest HttpClient::Put(const std::string& url, std::string body, Callback callback,
                            HttpRequestOptions options) {
    return Start(url, Method::Put, std::move(body), nullptr, std::move(callback),
                 std::move(options));
}

// Prepares one request and queues it, returning a handle at once. No callback runs from here, even
// on failure. The options are checked before the transfer is added to libcurl, so a refused
// request sends nothing.
HttpRequest HttpClient::Start(const std::string& url, Method method, std::string body,
                              const char* accept, Callback callback, HttpRequestOptions options) {
    auto transfer = std::make_unique<Impl::Transfer>();
    transfer->state = std::make_shared<HttpRequest::State>();
    transfer->state->id = impl_->nextId++;
    transfer->callback = std::move(callback);
    transfer->requestBody = std::move(body);
    transfer->maxBodyBytes = options.maxBodyBytes;
    // Made before the transfer is moved into the active list, as both exits return it.
    HttpRequest handle(transfer->state);

    // Failures found here are still reported from Pump, so callers see one path for results.
    auto fail = [&](std::string why) {
        // The transfer is moved away here, so callers of this lambda must return at once and not
        // touch it again.
        transfer->startError = std::move(why);
        impl_->active.push_back(std::move(transfer));
        return handle;
    };
    if (!impl_->Open()) {
        return fail("HTTP client unavailable: " + impl_->unavailable);
    }
    transfer->easy = CurlLibrary::Loaded().easy_init();
    if (transfer->easy == nullptr) {
        return fail("request could not be created");
    }

    bool hasContentType = false;
    bool hasAccept = false;
    for (const auto& [name, value] : options.headers) {
        // A colon in the name would shift the split: name "X:Y" with value "1" would be read as
        // header X with value "Y: 1".
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            return fail("invalid request header \"" + name + "\"");
        }
        hasContentType = hasContentType || EqualsIgnoreCase(name, "Content-Type");
        hasAccept = hasAccept || EqualsIgnoreCase(name, "Accept");
        // The list copies the string, so the temporary may go. The returned head must be stored,
        // as the first append creates the list.
        transfer->headers =
            CurlLibrary::Loaded().slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // A type named in the options wins, whatever its letter case. A header with nothing after the
    // colon tells libcurl to leave out the one it would add itself.
    if (method == Method::Post && !hasContentType) {
        transfer->headers =
            CurlLibrary::Loaded().slist_append(transfer->headers, "Content-Type: application/json");
    } else if (method == Method::Put && !hasContentType) {
        // libcurl would otherwise label the raw bytes as a form.
        transfer->headers = CurlLibrary::Loaded().slist_append(transfer->headers, "Content-Type:");
    }
    if (accept != nullptr && !hasAccept) {
        transfer->headers = CurlLibrary::Loaded().slist_append(
            transfer->headers, (std::string("Accept: ") + accept).c_str());
    }
    // No "Expect: 100-continue" round trip before larger bodies.
    transfer->headers = CurlLibrary::Loaded().slist_append(transfer->headers, "Expect:");

    CURL* easy = transfer->easy;
    // libcurl copies this string, so the caller's address need not outlive the call.
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_URL, url.c_str());
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals, which would affect the whole process.
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Lets Pump get back from a finished easy handle to its transfer.
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Write);
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    // Small requests and replies go out at once instead of waiting for Nagle's delayed ACK.
    CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    if (options.timeoutSeconds > 0) {
        // Rounding up keeps tiny limits from becoming 0, which libcurl takes as no limit: 0.0004 s
        // is 0.4 ms and becomes 1. The cap of 2,000,000,000 ms, about 23 days, still fits a 32-bit
        // long.
        const double ms = std::ceil(options.timeoutSeconds * 1000.0);
        CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                                          static_cast<long>(std::min(ms, 2.0e9)));
    }
    if (method != Method::Get) {
        // PUT goes through the same body path as POST, with just the method word replaced.
        if (method == Method::Put) {
            CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
        CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_POST, 1L);
        CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->requestBody.data());
        // The explicit size lets bodies hold zero bytes, as images and other raw data do; without
        // it libcurl would measure up to the first zero.
        CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                          static_cast<curl_off_t>(transfer->requestBody.size()));
    } else {
        CurlLibrary::Loaded().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }

    // This just queues the transfer; multi_perform in Pump moves it on.
    if (CurlLibrary::Loaded().multi_add_handle(impl_->multi, easy) != CURLM_OK) {
        return fail("request could not be queued");
    }
    impl_->active.push_back(std::move(transfer));
    return handle;
}

void HttpClient::Pump() {
    Impl& impl = *impl_;
    // A nested call from a callback has to stop here, because it would work on and clear the
    // finishing list that the outer call is still walking.
    if (impl.pumping || impl.active.empty()) {
        return;
    }
    impl.pumping = true;

    auto& finished = impl.finishing;
    // Requests that never reached libcurl.
    for (std::size_t i = 0; i < impl.active.size();) {
        if (!impl.active[i]->startError.empty()) {
            // Take erases element i and the next one slides into its place, so i stays put. The
            // code is a filler, as Finish looks at startError first.
            finished.emplace_back(impl.Take(impl.active[i].get()), CURLE_OK);
        } else {
            ++i;
        }
    }
    // The multi handle is null when libcurl could not be opened; by then the failed requests have
    // already been collected.
    if (impl.multi != nullptr && !impl.active.empty()) {
        int running = 0;
        CurlLibrary::Loaded().multi_perform(impl.multi, &running);
        int left = 0;
        while (CURLMsg* message = CurlLibrary::Loaded().multi_info_read(impl.multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Impl::Transfer* transfer = nullptr;
            CurlLibrary::Loaded().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied before Take, because removing the easy handle from the multi handle makes the
            // message invalid.
            const CURLcode code = message->data.result;
            if (auto taken = impl.Take(transfer)) {
                finished.emplace_back(std::move(taken), code);
            }
        }
    }
    // Callbacks run after libcurl's bookkeeping so they may start or cancel requests freely.
    // A callback may cancel a request finished in this same step; it is then skipped.
    for (std::size_t i = 0; i < finished.size(); ++i) {
        Impl::Transfer& transfer = *finished[i].first;
        if (!transfer.state->done) {
            Impl::Complete(transfer, Impl::Finish(transfer, finished[i].second));
        }
    }
    // Transfers are destroyed after the last callback, so a callback and its captures stay alive
    // while it runs.
    finished.clear();
    impl.pumping = false;
}

// Writes the cancelled result into the shared state, so all copies of the handle see it, then
// destroys the transfer if it is still active. Empty and already finished handles are ignored,
// which keeps an earlier result from being overwritten.
void HttpClient::Cancel(const HttpRequest& request) {
    if (!request.state_ || request.state_->done) {
        return;
    }
    HttpResponse response;
    response.networkError = true;
    response.cancelled = true;
    response.error = "cancelled";
    request.state_->response = std::move(response);
    request.state_->done = true;
    for (const auto& transfer : impl_->active) {
        if (transfer->state == request.state_) {
            // Take erases from the list being walked, so the loop must end right here.
            impl_->Take(transfer.get());  // destroyed here; a finishing one is skipped by Pump
            return;
        }
    }
}

void HttpClient::CancelAll() {
    // Active transfers are never marked done, so Cancel removes one on each pass and the loop
    // ends.
    while (!impl_->active.empty()) {
        Cancel(HttpRequest(impl_->active.back()->state));
    }
}

std::size_t HttpClient::InFlight() const {
    // Inside a callback, the request being completed no longer counts, since Pump took it out of
    // the list beforehand.
    return impl_->active.size();
}

}  // namespace engine
