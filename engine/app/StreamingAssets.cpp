/*
 * Queues whole-file reads and completes them from Pump. Read checks the path at once and records
 * the frame, but only a later Pump sets the final state, for refused paths too, so a waiting
 * routine sees one way of completion. The queue and the caller share each request, so it is still
 * served if the caller lets go of it.
 */
#include "engine/app/StreamingAssets.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

Until FileRequest::Wait() const {
    // The awaitable owns a pointer to the request, so a routine may wait on one that nobody else
    // holds.
    auto self = shared_from_this();
    return Until{[self] { return self->IsDone(); }};
}

StreamingAssets::StreamingAssets(std::filesystem::path root) : root_(std::move(root)) {}

bool StreamingAssets::Check(std::string_view relativePath, std::filesystem::path* resolved,
                            std::string* error) const {
    auto refuse = [&](const std::string& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (relativePath.empty()) {
        return refuse("empty path");
    }
    // A view can carry a NUL, at which a C-style file call would end the name early.
    if (relativePath.find('\0') != std::string_view::npos ||
        relativePath.find('\\') != std::string_view::npos) {
        return refuse("the path holds a NUL or a backslash");
    }
    std::filesystem::path rel{std::string(relativePath)};
    if (rel.is_absolute() || relativePath.front() == '/') {
        return refuse("absolute paths are not allowed");
    }
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    for (const auto& part : rel) {
        if (part == "..") {
            return refuse("\"..\" is not allowed in a path");
        }
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(root_, ec);
    if (ec) {
        return refuse("the streaming folder " + root_.string() + " is not readable");
    }
    // Links are resolved in the part of the path that exists and a missing tail is accepted, so a
    // missing file passes here and is reported by Pump.
    std::filesystem::path full = std::filesystem::weakly_canonical(root / rel, ec);
    if (ec) {
        return refuse("cannot resolve the path");
    }
    // Links inside the folder must not lead out of it.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // The root must be used up part by part for the file to lie inside it. With root /a/s, /a/s/x
    // passes, but /a/sx already differs at the part "s".
    if (rootEnd != root.end()) {
        return refuse("the path leads outside the streaming folder");
    }
    if (resolved != nullptr) {
        *resolved = full;
    }
    return true;
}

std::shared_ptr<FileRequest> StreamingAssets::Read(std::string_view relativePath,
                                                   std::int64_t frame) {
    std::shared_ptr<FileRequest> request(new FileRequest(std::string(relativePath)));
    request->madeInFrame_ = frame;
    std::string error;
    if (!Check(relativePath, &request->resolved_, &error)) {
        // The state stays Pending; Pump turns the stored error into the error state.
        request->error_ = error;
        Log::Warning("[StreamingAssets] Read: refused \"" + std::string(relativePath) +
                     "\": " + error);
    }
    pending_.push_back(request);
    return request;
}

void StreamingAssets::Pump(std::int64_t frame) {
    std::vector<std::shared_ptr<FileRequest>> later;
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& r : batch) {
        // A request made in frame 7 is kept by Pump(7) and served by Pump(8).
        if (r->madeInFrame_ >= frame) {
            later.push_back(std::move(r));
            continue;
        }
        if (!r->error_.empty()) {
            r->state_ = FileRequest::State::Error;
            continue;
        }
        std::error_code ec;
        // Turns away folders as well as missing files.
        if (!std::filesystem::is_regular_file(r->resolved_, ec)) {
            r->error_ = "no such file: " + r->path_;
            r->state_ = FileRequest::State::Error;
            Log::Warning("[StreamingAssets] " + r->error_);
            continue;
        }
        std::ifstream in(r->resolved_, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in || in.bad()) {
            r->error_ = "cannot read " + r->path_;
            r->state_ = FileRequest::State::Error;
            Log::Warning("[StreamingAssets] " + r->error_);
            continue;
        }
        r->data_ = std::move(data).str();
        r->state_ = FileRequest::State::Done;
    }
    later.insert(later.end(), pending_.begin(), pending_.end());  // made while serving
    pending_ = std::move(later);
}

}  // namespace engine
