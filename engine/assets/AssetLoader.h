// A per-owner asset loader. Its owner queues assets and loads them asynchronously (they arrive
// on a later frame, each with a success flag), or loads them at once; the loader holds what it
// loaded until it releases it, is disposed or is recycled into the manager's pool. A loader that
// is disposed, recycled or destroyed drops its pending loads: their completions never run, since
// their owner is gone.
//
// Names from data are checked: an asset name or path that would leave the asset root (absolute,
// "..", a separator inside a bundle or asset name) is refused with an error line, and its load
// fails (a queued one completes with success false on the later frame like a missing asset).
#pragma once

#include "engine/assets/AssetManager.h"
#include "engine/base/Object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class AssetLoader : public Object {
  public:
    using Completion = std::function<void(bool success, const AssetPtr& asset)>;
    using BatchCompletion = std::function<void(bool allSucceeded)>;

    explicit AssetLoader(AssetManager& manager = AssetManager::Instance());
    ~AssetLoader() override;

    // A loader from the shared manager's pool, and back into it.
    static std::unique_ptr<AssetLoader> Allocate();
    static void Recycle(std::unique_ptr<AssetLoader> loader);

    // Queues an asset for the next LoadAsync; false when the name is refused (the completion
    // then still runs, with success false). An empty bundle searches every bundle.
    bool Add(std::string_view bundle, std::string_view name, Completion done = {});
    bool AddResource(std::string_view path, Completion done = {});
    bool AddStreaming(std::string_view path, Completion done = {});
    bool Add(const AssetRequest& request, Completion done = {});
    // Starts loading everything queued; each completion, then `done`, runs on a later frame.
    void LoadAsync(BatchCompletion done = {});
    // True while started loads have not completed (a routine may wait on it).
    bool IsLoading() const { return !batches_.empty(); }
    std::size_t QueuedCount() const { return queued_.size(); }

    // At once; null (with an error line) when refused, missing or unreadable. An empty bundle
    // searches every bundle for the name.
    AssetPtr Load(std::string_view bundle, std::string_view name);
    AssetPtr LoadResource(std::string_view path);
    std::vector<AssetPtr> LoadResourceFolder(std::string_view folder);
    AssetPtr LoadStreaming(std::string_view path);
    AssetPtr Load(const AssetRequest& request);

    // Lets go of one held asset; false when the loader does not hold it.
    bool Release(std::string_view bundle, std::string_view name);
    bool Release(const AssetPtr& asset);
    std::size_t HeldCount() const { return held_.size(); }
    bool Holds(const AssetPtr& asset) const;

    // Releases everything and drops queued and pending loads; the loader stays usable.
    void Dispose();

    AssetManager& Manager() const { return *manager_; }

  private:
    friend class AssetManager;

    struct Pending {
        AssetRequest request;
        std::string refusal;  // set when the name was refused at Add
        Completion done;
    };
    struct Batch {
        std::vector<Pending> items;
        BatchCompletion done;
        std::uint64_t startPump = 0;
    };

    void PumpBatches(std::uint64_t pump);

    AssetManager* manager_;
    std::vector<Pending> queued_;
    std::deque<Batch> batches_;
    std::vector<AssetPtr> held_;
    std::uint64_t generation_ = 0;  // changes on Dispose: loads started before it are dropped
};

}  // namespace engine
