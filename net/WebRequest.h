// One finished HTTP exchange as the game's callers see it: what was asked (address, method,
// body, time-out) and what came back (status code, text, and the two kinds of failure).
#pragma once

#include <string>

namespace hx {

struct WebRequest {
    std::string url;
    std::string method;
    std::string uploadBody;
    double timeoutSeconds = 0;

    long responseCode = 0;  // 0 when no response arrived
    // No complete response: refused or unreachable host, time-out, a reply over the size
    // limit, an address that is not http or https.
    bool networkError = false;
    // A complete response with status 400 or above.
    bool httpError = false;
    std::string error;  // why it failed
    std::string text;   // the response body

    bool Succeeded() const { return !networkError && !httpError; }
};

}  // namespace hx
