// A handle to one request of an HttpClient, for code that checks on it later instead of (or as
// well as) passing a callback. Copies share the same request. A routine waits for it with
//
//     HttpRequest request = client.GetText(url);
//     co_await Until{[request] { return request.IsDone(); }};
//     const HttpResponse& response = request.Response();
//
// The handle becomes done inside HttpClient::Pump(), on the main thread, just before the
// request's callback runs.
#pragma once

#include "engine/http/HttpResponse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequestOptions {
    // Extra request headers, name and value. Values with line breaks are refused.
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-request time-out in seconds (connecting included); 0 or less waits without limit.
    double timeoutSeconds = 15.0;
    // A longer body ends the request with a network error instead of filling memory.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
};

class HttpRequest {
  public:
    // An empty handle: not valid, reads as done, with an empty response.
    HttpRequest() = default;

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const { return state_ == nullptr || state_->done; }
    // The result; meaningful once IsDone() is true.
    const HttpResponse& Response() const;
    // Unique per client; 0 for an empty handle.
    std::uint64_t Id() const { return state_ ? state_->id : 0; }

  private:
    friend class HttpClient;
    struct State {
        std::uint64_t id = 0;
        bool done = false;
        HttpResponse response;
    };
    explicit HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

}  // namespace engine
