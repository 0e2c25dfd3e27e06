/*
 * Runs one owner's loads: Add queues them, LoadAsync closes the queue into a batch, and
 * PumpBatches, driven by the manager, fetches that batch on a later pump and runs the completions.
 * Load does the same fetch at once. Both put the result in held_, and that shared reference keeps
 * the manager's UnloadUnused from dropping it. A completion may dispose or destroy the loader, so
 * the pump checks for that after each one.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/assets/AssetPath.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

AssetLoader::AssetLoader(AssetManager& manager) : manager_(&manager) {}

AssetLoader::~AssetLoader() = default;

std::unique_ptr<AssetLoader> AssetLoader::Allocate() {
    return AssetManager::Instance().Allocate();
}

void AssetLoader::Recycle(std::unique_ptr<AssetLoader> loader) {
    if (loader) {
        // The manager is looked up before the move empties the pointer.
        AssetManager& manager = *loader->manager_;
        manager.Recycle(std::move(loader));
    }
}

bool AssetLoader::Add(const AssetRequest& request, Completion done) {
    // The refusal travels with the item, so a refused name still gets its callback, in queue
    // order.
    Pending pending{request, AssetManager::Refusal(request), std::move(done)};
    const bool accepted = pending.refusal.empty();
    if (!accepted) {
        Log::Error("[AssetLoader] " + pending.refusal);
    }
    queued_.push_back(std::move(pending));
    return accepted;
}

bool AssetLoader::Add(std::string_view bundle, std::string_view name, Completion done) {
    return Add(AssetRequest::FromBundle(bundle, name), std::move(done));
}

bool AssetLoader::AddResource(std::string_view path, Completion done) {
    return Add(AssetRequest::FromResources(path), std::move(done));
}

bool AssetLoader::AddStreaming(std::string_view path, Completion done) {
    return Add(AssetRequest::FromStreaming(path), std::move(done));
}

// With nothing queued the batch is empty, and `done` later receives true.
void AssetLoader::LoadAsync(BatchCompletion done) {
    Batch batch;
    batch.items = std::move(queued_);
    queued_.clear();
    batch.done = std::move(done);
    // Only batches with a lower start count than the current pump are served: one started at count
    // 5 runs in pump 6, and one started by a completion during pump 6 waits for pump 7.
    batch.startPump = manager_->PumpCount();
    batches_.push_back(std::move(batch));
    manager_->Register(this);
}

void AssetLoader::PumpBatches(std::uint64_t pump) {
    const Handle<AssetLoader> self(this);
    // The handle notices destruction; this number notices Dispose, after which the object lives
    // on, perhaps in the pool.
    const std::uint64_t generation = generation_;
    // Stop as soon as a callback destroyed or disposed the loader: `this` may be gone.
    auto stillHere = [&] { return self && generation_ == generation; };
    while (!batches_.empty() && batches_.front().startPump < pump) {
        // Taken out before any callback runs, because Dispose clears the deque. IsLoading() can
        // therefore be false already while the last batch completes.
        Batch batch = std::move(batches_.front());
        batches_.pop_front();
        bool all = true;
        for (Pending& item : batch.items) {
            AssetPtr asset;
            if (item.refusal.empty()) {
                std::string error;
                asset = manager_->Fetch(item.request, &error);
                if (asset) {
                    // Held before the completion runs, so the callback can already release it.
                    held_.push_back(asset);
                } else {
                    Log::Error("[AssetLoader] " + error);
                }
            }
            const bool ok = asset != nullptr;
            all = all && ok;
            if (item.done) {
                Completion done = std::move(item.done);
                done(ok, asset);
                if (!stillHere()) {
                    return;
                }
            }
        }
        if (batch.done) {
            BatchCompletion done = std::move(batch.done);
            done(all);
            if (!stillHere()) {
                return;
            }
        }
    }
}

AssetPtr AssetLoader::Load(const AssetRequest& request) {
    if (std::string refusal = AssetManager::Refusal(request); !refusal.empty()) {
        Log::Error("[AssetLoader] " + refusal);
        return nullptr;
    }
    std::string error;
    AssetPtr asset = manager_->Fetch(request, &error);
    if (!asset) {
        Log::Error("[AssetLoader] " + error);
        return nullptr;
    }
    held_.push_back(asset);
    return asset;
}

AssetPtr AssetLoader::Load(std::string_view bundle, std::string_view name) {
    return Load(AssetRequest::FromBundle(bundle, name));
}

AssetPtr AssetLoader::LoadResource(std::string_view path) {
    return Load(AssetRequest::FromResources(path));
}

AssetPtr AssetLoader::LoadStreaming(std::string_view path) {
    return Load(AssetRequest::FromStreaming(path));
}

std::vector<AssetPtr> AssetLoader::LoadResourceFolder(std::string_view folder) {
    std::vector<std::string> errors;
    std::vector<AssetPtr> assets = manager_->FetchFolder(folder, &errors);
    for (const std::string& error : errors) {
        Log::Error("[AssetLoader] " + error);
    }
    held_.insert(held_.end(), assets.begin(), assets.end());
    return assets;
}

// Removes one entry only. Each successful load adds one, so an asset loaded twice needs two
// releases.
bool AssetLoader::Release(const AssetPtr& asset) {
    const auto it = std::find(held_.begin(), held_.end(), asset);
    if (asset == nullptr || it == held_.end()) {
        return false;
    }
    held_.erase(it);
    return true;
}

bool AssetLoader::Release(std::string_view bundle, std::string_view name) {
    const auto it = std::find_if(held_.begin(), held_.end(), [&](const AssetPtr& a) {
        // The source is compared as well, so a resource of the same name is left alone. An empty
        // bundle takes the earliest match in held_.
        return a->Source() == AssetSource::Bundle && AssetPath::SameName(a->Name(), name) &&
               (bundle.empty() || a->Bundle() == bundle);
    });
    if (it == held_.end()) {
        return false;
    }
    held_.erase(it);
    return true;
}

bool AssetLoader::Holds(const AssetPtr& asset) const {
    return asset != nullptr && std::find(held_.begin(), held_.end(), asset) != held_.end();
}

void AssetLoader::Dispose() {
    // A PumpBatches still on the call stack compares this number and stops.
    ++generation_;
    queued_.clear();
    batches_.clear();
    held_.clear();
}

}  // namespace engine
