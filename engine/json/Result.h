// Outcome of parsing or reading JSON: success, or a one-line description of what was wrong.
#pragma once

#include <string>
#include <utility>

namespace engine::json {

struct Result {
    bool ok = true;
    std::string error;

    static Result Success() { return {}; }
    static Result Failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace engine::json
