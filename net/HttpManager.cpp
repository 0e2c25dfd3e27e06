/*
 * Runs the game's HTTP requests as routines: each request call starts one that creates a Transfer,
 * waits until it is done, takes its WebRequest and hands the outcome to the callback. Only POST
 * tries again after a failure. POST, plain GET and PUT report to NoteReach, which keeps the set of
 * unreachable origins so that a dead server is logged as an error once and not per request. File,
 * picture and sound downloads stay outside that set and log each failure.
 */
#include "net/HttpManager.h"

#include <stb_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/LoggingBehaviour.h"
#include "engine/http/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "net/LogMask.h"

namespace hx {

namespace {

// The static is built on first use, so it does not depend on the initialization order of other
// source files.
engine::Handle<HttpManager>& InstanceHandle() {
    static engine::Handle<HttpManager> instance;
    return instance;
}

bool IsHttpAddress(const std::string& url) {
    auto starts = [&url](std::string_view scheme) {
        if (url.size() <= scheme.size()) {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            // The cast matters for bytes above 127, because tolower has undefined behaviour for
            // negative values other than EOF.
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// The scheme and authority of an http(s) address ("http://127.0.0.1:8640"); "" for any other.
std::string Origin(const std::string& url) {
    if (!IsHttpAddress(url)) {
        return "";
    }
    // The end is searched for behind "://", as its slashes would otherwise cut the origin short.
    // The port stays in, so two ports of one host are tracked separately. Without a path, end is
    // npos and substr takes the rest.
    const std::size_t start = url.find("://") + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    return url.substr(0, end);
}

enum class Method { Get, Post, Put };

// One transfer on the runtime's HTTP client, cancelled if the routine holding it ends first
// (its component was destroyed): nothing calls back into a destroyed manager.
class Transfer {
  public:
    // Either hands the request to the client at once or marks the transfer refused. A refused
    // transfer is done from the start and yields a network error, so callers need no separate path
    // for a bad address or a missing runtime.
    Transfer(Method method, const std::string& url, std::string body,
             const HttpManager::Headers& headers, std::size_t maxBytes, bool image = false) {
        info_.url = url;
        info_.method = method == Method::Get ? "GET" : method == Method::Post ? "POST" : "PUT";
        // This copy has to come before the moves below, which leave body in an unspecified state.
        info_.uploadBody = body;
        info_.timeoutSeconds = HttpManager::kTimeoutSeconds;
        if (!IsHttpAddress(url)) {
            Fail("not an http or https address: \"" + url + "\"");
            return;
        }
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime == nullptr) {
            Fail("no HTTP client is running");
            return;
        }
        engine::HttpRequestOptions options;
        options.headers = headers;
        options.timeoutSeconds = HttpManager::kTimeoutSeconds;
        options.maxBodyBytes = maxBytes;
        engine::HttpClient& client = runtime->Http();
        switch (method) {
            case Method::Get:
                request_ =
                    image ? client.GetImage(url, {}, options) : client.GetText(url, {}, options);
                break;
            case Method::Post:
                request_ = client.PostJson(url, std::move(body), {}, options);
                break;
            case Method::Put:
                request_ = client.Put(url, std::move(body), {}, options);
                break;
        }
        // Set only after a request was handed over, so the destructor has nothing to cancel for a
        // refused transfer.
        client_ = &client;
    }
    // Comparing the client's address also keeps a request from being cancelled on the client of a
    // different, later runtime.
    ~Transfer() {
        // The runtime may be gone already (the scene outlives it at exit); a request of a
        // client that is gone is gone with it.
        if (client_ != nullptr && !request_.IsDone() && engine::Runtime::Current() != nullptr &&
            &engine::Runtime::Current()->Http() == client_) {
            client_->Cancel(request_);
        }
    }
    // A copy would be a second owner whose destructor could cancel a request the first is still
    // waiting for.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // A refused transfer has no request that could ever finish, so the flag must count as done or
    // the wait would depend on an empty request.
    bool Done() const { return refused_ || request_.IsDone(); }
    // Whether trying again could give another outcome.
    bool Retryable() const { return !refused_ && !tooLarge_; }

    // Call this once Done is true, and before Retryable: the size flag that Retryable reads is
    // filled in here. A refused transfer returns the error that Fail stored.
    WebRequest Result() {
        if (refused_ || !request_.IsValid()) {
            return info_;
        }
        const engine::HttpResponse& response = request_.Response();
        info_.responseCode = response.status;
        info_.networkError = response.networkError;
        info_.httpError = response.httpError;
        info_.text = response.body;
        tooLarge_ = response.tooLarge;
        // A network error takes precedence and brings the client's own text. A plain HTTP failure
        // gets a built one, so status 404 reads "HTTP/1.1 404".
        if (response.networkError) {
            info_.error = response.error;
        } else if (response.httpError) {
            info_.error = "HTTP/1.1 " + std::to_string(response.status);
        }
        return info_;
    }
    std::string Bytes() const { return request_.IsValid() ? request_.Response().body : ""; }

  private:
    // Leaves responseCode untouched and sets networkError, the combination NoteReach treats as not
    // reached.
    void Fail(std::string why) {
        refused_ = true;
        info_.networkError = true;
        info_.error = std::move(why);
    }
    engine::HttpRequest request_;
    engine::HttpClient* client_ = nullptr;
    WebRequest info_;
    bool refused_ = false;
    bool tooLarge_ = false;
};

// Returns null and fills error on failure; on success error is not written. The header is read
// first, so oversized pictures are turned away before their pixels are decoded into memory.
std::shared_ptr<const engine::Image> DecodePicture(const std::string& bytes, std::string* error) {
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (bytes.empty() || bytes.size() > HttpManager::kMaxDownloadBytes ||
        stbi_info_from_memory(data, length, &width, &height, &channels) == 0) {
        *error = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (width < 1 || height < 1 || width > HttpManager::kMaxTextureSide ||
        height > HttpManager::kMaxTextureSide) {
        *error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                 " is larger than " + std::to_string(HttpManager::kMaxTextureSide) + " a side";
        return nullptr;
    }
    // The final 4 forces four channels whatever the file holds. A 64 x 64 picture without alpha
    // thus still gives 64 * 64 * 4 = 16384 bytes, the amount copied below.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        *error = std::string("picture does not decode: ") + stbi_failure_reason();
        return nullptr;
    }
    auto image = std::make_shared<engine::Image>(width, height);
    // Casting width first makes the whole product a size_t, so it is not computed in int.
    std::memcpy(image->Data(), pixels, static_cast<std::size_t>(width) * height * 4);
    // The pixels were copied into the image, so the decoder's buffer must be released here, and
    // with its own function.
    stbi_image_free(pixels);
    return image;
}

}  // namespace

// Creates the manager on first use and returns null when there is no current scene, so callers
// have to check the pointer.
HttpManager* HttpManager::Instance() {
    engine::Handle<HttpManager>& handle = InstanceHandle();
    if (HttpManager* existing = handle.Get()) {
        return existing;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = scene->CreateObject("HttpManager");
    // Keeps the object across a scene reload, along with its running requests and the set of
    // unreachable origins.
    object->SetSurvivesReload(true);
    handle = object->AddComponent<HttpManager>();
    return handle.Get();
}

void HttpManager::ResetForTests() {
    InstanceHandle().Reset();
    dicRecordRequestCount.clear();
    unreachable_.clear();
}

// Returns true when the caller should log its failure quietly. The first failure of an origin is
// logged here and already returns true; later ones return true without a message until a response
// clears the origin. A 500 counts as reached, so it returns false and the caller logs it as an
// error.
bool HttpManager::NoteReach(const std::string& iUrl, const WebRequest& iResult) {
    const std::string origin = Origin(iUrl);
    // A response of any status means the address was reached; no response and a network
    // error means it was not (refused, unresolved, timed out, or no usable address at all).
    const bool reached = iResult.responseCode != 0;
    // Neither a response nor a network error says nothing new about the server, so the stored
    // state is returned unchanged.
    if (!reached && !iResult.networkError) {
        return unreachable_.contains(origin);
    }
    if (reached) {
        // erase returns 0 for an origin that was not in the set, so the recovery message appears
        // only after a noted outage.
        if (unreachable_.erase(origin) != 0) {
            LoggingBehaviour::E(this, "{0} answers again", origin.empty() ? iUrl : origin);
        }
        return false;
    }
    // insert reports whether the origin is new, which limits the message to one per outage. All
    // addresses without a usable scheme share the empty origin, and so share one message.
    if (unreachable_.insert(origin).second) {
        if (origin.empty()) {
            LoggingBehaviour::E(this,
                                "{0}; requests without a usable server address fail, and are not "
                                "logged again",
                                iResult.error);
        } else {
            LoggingBehaviour::E(this,
                                "{0} cannot be reached ({1}); playing offline, and failures to "
                                "reach it are not logged again until it answers",
                                origin, iResult.error);
        }
    }
    return true;
}

void HttpManager::OnDestroy() {
    // Only the registered instance clears the handle; destroying another HttpManager component
    // must not disconnect the current one.
    if (InstanceHandle().Get() == this) {
        InstanceHandle().Reset();
    }
}

void HttpManager::Post(const std::string& serverURL, const std::string& postData,
                       RequestCallback callback, Headers headers) {
    StartRoutine(_Post(serverURL, postData, std::move(headers), std::move(callback)));
}

// Parameters are taken by value because the routine outlives the call that started it, and
// references to the caller's strings could dangle after the first co_await. The callback runs
// once, after the last attempt. In the worst case that takes 1 + IntRetryCount transfers plus
// IntRetryCount waits of kRetryWaitSeconds.
engine::Routine HttpManager::_Post(std::string serverURL, std::string body, Headers headers,
                                   RequestCallback callback) {
    // Adds the address with 0 but keeps an existing count, so retries add up over all posts to
    // that address.
    dicRecordRequestCount.try_emplace(serverURL, 0);
    WebRequest result;
    bool retryable = true;
    {
        // The body is passed as a copy, since each retry has to send it again. The block ends the
        // first transfer before any waiting for retries begins.
        Transfer first(Method::Post, serverURL, body, headers, kMaxPostReplyBytes);
        co_await engine::Until{[&first] { return first.Done(); }};
        result = first.Result();
        retryable = first.Retryable();
    }
    // An address known to be out of reach fails quietly: its state was said once.
    bool quiet = NoteReach(serverURL, result);
    // Refused addresses and oversized replies skip the loop, as a new attempt would end the same
    // way.
    if (!result.Succeeded() && retryable) {
        for (int i = 0; i < IntRetryCount; ++i) {
            co_await engine::RealSeconds{kRetryWaitSeconds};
            if (quiet) {
                LoggingBehaviour::I(this, "_Post():RetryUrl: {0}, RetryTime: {1}", serverURL,
                                    i + 1);
            } else {
                LoggingBehaviour::E(this, "_Post():RetryUrl: {0}, RetryTime: {1}", serverURL,
                                    i + 1);
            }
            Transfer retry(Method::Post, serverURL, body, headers, kMaxPostReplyBytes);
            co_await engine::Until{[&retry] { return retry.Done(); }};
            dicRecordRequestCount[serverURL] += 1;
            WebRequest attempt = retry.Result();
            // Updated after each attempt, so the next retry message and the final one follow the
            // latest known state of the server.
            quiet = NoteReach(serverURL, attempt);
            // Only a 2xx retry replaces the result. If the first attempt gave 500 and all retries
            // give 503, the callback still receives the 500.
            if (attempt.Succeeded() && attempt.responseCode >= 200 && attempt.responseCode < 300) {
                result = std::move(attempt);
                break;
            }
            if (!retry.Retryable()) {
                break;
            }
        }
    }
    LoggingBehaviour::I(this, "_Post():Status Code: {0}", result.responseCode);
    if ((result.networkError || result.httpError) && quiet) {
        LoggingBehaviour::I(this, "_Post():{0}", result.error);
    } else if (result.networkError || result.httpError) {
        LoggingBehaviour::E(this, "_Post():{0}", result.error);
    } else {
        // The reply goes through LogMask::Preview instead of being logged raw.
        LoggingBehaviour::I(this, "_Post():{0}", LogMask::Preview(result.text));
    }
    if (callback) {
        callback(result);
    }
}

void HttpManager::Get(const std::string& url, RequestCallback callback) {
    StartRoutine(_Get(url, std::move(callback)));
}

// Makes a single attempt, and the callback runs on failure too, so it has to examine the result.
engine::Routine HttpManager::_Get(std::string url, RequestCallback callback) {
    Transfer transfer(Method::Get, url, {}, {}, kMaxDownloadBytes);
    co_await engine::Until{[&transfer] { return transfer.Done(); }};
    WebRequest result = transfer.Result();
    if (NoteReach(url, result)) {
        LoggingBehaviour::I(this, "Get():{0} ({1})", result.error, url);
    } else if (!result.Succeeded()) {
        LoggingBehaviour::E(this, "Get():{0} ({1})", result.error, url);
    }
    if (callback) {
        callback(result);
    }
}

void HttpManager::DownloadFile(const std::string& url, const std::string& downloadFilePathAndName,
                               RequestCallback callback) {
    StartRoutine(_Download(url, downloadFilePathAndName, std::move(callback)));
}

// Writes the body to a ".part" file beside the target and renames it once complete, so a failed
// write does not leave a truncated file under the final name.
engine::Routine HttpManager::_Download(std::string url, std::string path,
                                       RequestCallback callback) {
    Transfer transfer(Method::Get, url, {}, {}, kMaxDownloadBytes);
    co_await engine::Until{[&transfer] { return transfer.Done(); }};
    WebRequest result = transfer.Result();
    if (result.Succeeded()) {
        namespace fs = std::filesystem;
        const fs::path target(path);
        const fs::path part = fs::path(path + ".part");
        std::error_code ec;
        {
            std::ofstream out(part, std::ios::binary | std::ios::trunc);
            out.write(result.text.data(), static_cast<std::streamsize>(result.text.size()));
            out.close();
            // Tested after close because buffered bytes may be written only then, and a full disk
            // can show up that late. A file that could not be opened is caught here as well.
            if (!out) {
                ec = std::make_error_code(std::errc::io_error);
            }
        }
        if (!ec) {
            fs::rename(part, target, ec);
        }
        // A disk failure is passed on through networkError. remove reuses ec and overwrites the
        // earlier error, so ec tells nothing about the write from here on.
        if (ec) {
            fs::remove(part, ec);
            result.networkError = true;
            result.error = "cannot write " + path;
        }
    }
    if (!result.Succeeded()) {
        LoggingBehaviour::E(this, "DownloadFile():{0} ({1})", result.error, url);
    }
    result.text.clear();  // the body went to the file
    if (callback) {
        callback(result);
    }
}

void HttpManager::GetTexture(const std::string& url, TextureCallback callback) {
    StartRoutine(_GetTexture(url, std::move(callback)));
}

// The callback gets null for a failed transfer and for a body that does not decode; the reason
// goes only to the log.
engine::Routine HttpManager::_GetTexture(std::string url, TextureCallback callback) {
    std::shared_ptr<const engine::Image> picture;
    {
        // The transfer and its copy of the body are gone by the time the callback runs, because
        // this block ends first.
        Transfer transfer(Method::Get, url, {}, {}, kMaxDownloadBytes, true);
        co_await engine::Until{[&transfer] { return transfer.Done(); }};
        WebRequest result = transfer.Result();
        if (!result.Succeeded()) {
            LoggingBehaviour::E(this, "GetTexture():{0} ({1})", result.error, url);
        } else {
            std::string why;
            picture = DecodePicture(result.text, &why);
            if (!picture) {
                LoggingBehaviour::E(this, "GetTexture():{0} ({1})", why, url);
            }
        }
    }
    if (callback) {
        callback(picture);
    }
    co_await engine::EndOfFrame{};
}

void HttpManager::GetAudioClip(const std::string& url, AudioCallback callback, int audioType) {
    StartRoutine(_GetAudioClip(url, std::move(callback), audioType));
}

// The type is looked at once the download is done. Any type other than kTypeWav leaves clip null
// with a reason in the log, and the callback receives that null.
engine::Routine HttpManager::_GetAudioClip(std::string url, AudioCallback callback, int audioType) {
    std::shared_ptr<const AudioClip> clip;
    {
        Transfer transfer(Method::Get, url, {}, {}, kMaxDownloadBytes);
        co_await engine::Until{[&transfer] { return transfer.Done(); }};
        WebRequest result = transfer.Result();
        std::string why;
        if (!result.Succeeded()) {
            why = result.error;
        } else if (audioType != AudioClip::kTypeWav) {
            why = "audio type " + std::to_string(audioType) + " is not decoded (WAV only)";
        } else {
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.text.data());
            clip = AudioClip::DecodeWav({bytes, result.text.size()}, &why);
        }
        if (!clip) {
            LoggingBehaviour::E(this, "GetAudioClip():{0} ({1})", why, url);
        }
    }
    if (callback) {
        callback(clip);
    }
}

void HttpManager::UploadByPut(const std::string& url, std::string contentBytes,
                              std::function<void(bool)> callback) {
    StartRoutine(_Put(url, std::move(contentBytes), std::move(callback)));
}

// Unlike _Post, this sends once, so the body can be moved into the transfer. The callback learns
// only success or failure; the error text stays in the log.
engine::Routine HttpManager::_Put(std::string url, std::string body,
                                  std::function<void(bool)> callback) {
    Transfer transfer(Method::Put, url, std::move(body), {}, kMaxPostReplyBytes);
    co_await engine::Until{[&transfer] { return transfer.Done(); }};
    WebRequest result = transfer.Result();
    if (NoteReach(url, result)) {
        LoggingBehaviour::I(this, "UploadByPut():{0} ({1})", result.error, url);
    } else if (!result.Succeeded()) {
        LoggingBehaviour::E(this, "UploadByPut():{0} ({1})", result.error, url);
    }
    if (callback) {
        callback(result.Succeeded());
    }
}

}  // namespace hx
