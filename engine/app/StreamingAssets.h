// Whole-file reads of the shipped streaming assets (<assets>/streaming/...) as requests that a
// routine awaits. A request never completes inside the call that makes it: the app serves it
// in the services phase of a later frame, with a done or an error state.
//
//     auto request = app.Streaming().Read("config/Config.data");
//     co_await request->Wait();
//     if (request->Succeeded()) Use(request->Data());
//
// Paths are relative to the streaming folder; an empty or absolute path, one with a ".."
// part, a backslash or a NUL, or one that leads outside the folder through a link is refused
// (the request ends in the error state).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class FileRequest : public std::enable_shared_from_this<FileRequest> {
  public:
    enum class State { Pending, Done, Error };

    const std::string& Path() const { return path_; }
    State GetState() const { return state_; }
    bool IsDone() const { return state_ != State::Pending; }
    bool Succeeded() const { return state_ == State::Done; }
    // The file's bytes once done.
    const std::string& Data() const { return data_; }
    // Why it failed, in the error state.
    const std::string& Error() const { return error_; }

    // An awaitable that waits until the request completed either way.
    Until Wait() const;

  private:
    friend class StreamingAssets;
    explicit FileRequest(std::string path) : path_(std::move(path)) {}

    std::string path_;
    State state_ = State::Pending;
    std::string data_;
    std::string error_;
    std::int64_t madeInFrame_ = 0;
    std::filesystem::path resolved_;
};

class StreamingAssets {
  public:
    explicit StreamingAssets(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Queues a read of `relativePath`; `frame` is the frame the request is made in.
    std::shared_ptr<FileRequest> Read(std::string_view relativePath, std::int64_t frame);
    // Serves every request made before `frame` (called once per frame by the app).
    void Pump(std::int64_t frame);
    std::size_t PendingCount() const { return pending_.size(); }

    // Checks a relative path; on success *resolved is the file inside the root.
    bool Check(std::string_view relativePath, std::filesystem::path* resolved,
               std::string* error) const;

  private:
    std::filesystem::path root_;
    std::vector<std::shared_ptr<FileRequest>> pending_;
};

}  // namespace engine
