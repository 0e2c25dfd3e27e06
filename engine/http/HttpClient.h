// HTTP requests that never block the main thread: libcurl's multi interface, advanced by one
// non-blocking step each time Pump() is called (once per frame by the frame loop). Requests
// run concurrently and reuse connections; each has its own time-out. Results and callbacks are
// delivered only inside Pump(), on the calling (main) thread, never from inside PostJson/Get.
// Only http and https addresses are accepted.
#pragma once

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpResponse.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Drops requests still in flight without calling their callbacks; their handles read as
    // done and cancelled.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POST with a JSON body; "Content-Type: application/json" unless options name another.
    HttpRequest PostJson(const std::string& url, std::string body, Callback callback = {},
                         HttpRequestOptions options = {});
    // GET; the body is the text as received.
    HttpRequest GetText(const std::string& url, Callback callback = {},
                        HttpRequestOptions options = {});
    // GET of an image ("Accept: image/*"); the body holds the encoded bytes.
    HttpRequest GetImage(const std::string& url, Callback callback = {},
                         HttpRequestOptions options = {});
    // PUT of the raw bytes; no Content-Type unless options name one.
    HttpRequest Put(const std::string& url, std::string body, Callback callback = {},
                    HttpRequestOptions options = {});

    // One step: lets libcurl move every transfer on without waiting, then completes the
    // finished ones and runs their callbacks in completion order. A callback may start or cancel
    // requests; it must not destroy the client. Nested calls from a callback do nothing.
    void Pump();

    // Stops a request: no callback; its handle becomes done with cancelled and networkError.
    void Cancel(const HttpRequest& request);
    void CancelAll();

    // Requests started and not yet completed.
    std::size_t InFlight() const;

  private:
    struct Impl;
    enum class Method { Get, Post, Put };
    HttpRequest Start(const std::string& url, Method method, std::string body, const char* accept,
                      Callback callback, HttpRequestOptions options);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
