// The asset root, the shared asset cache and the pool of loaders. Game code works through
// per-owner AssetLoaders; the manager finds files, reads each file once while anything holds it,
// and completes asynchronous loads when the app pumps it (once a frame, in the Services phase).
//
// Layout under the root: bundles/<bundle>/<asset>.<ext>, resources/<path>.<ext>,
// streaming/<path>. Asset names are matched without regard to case and without their extension
// (an exact file name matches first); the first match in file-name order wins.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/AssetRequest.h"
#include "engine/base/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetLoader;
using AssetPtr = std::shared_ptr<const Asset>;

class AssetManager {
  public:
    static constexpr std::size_t kPoolLimit = 32;

    AssetManager() = default;
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    static AssetManager& Instance();

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& Root() const { return root_; }

    // Why a request's names are refused (empty when they are acceptable).
    static std::string Refusal(const AssetRequest& request);
    // The file a request names, or an empty path with the reason in `error` (a refused name,
    // or nothing found).
    std::filesystem::path Resolve(const AssetRequest& request, std::string* error,
                                  std::string* bundleFound = nullptr) const;
    // The asset, from the cache or read now; null with the reason in `error`.
    AssetPtr Fetch(const AssetRequest& request, std::string* error);
    // Every file below a resource folder (sub-folders included), in path order. Files that
    // cannot be read are left out, each with a line in `errors`.
    std::vector<AssetPtr> FetchFolder(std::string_view folder, std::vector<std::string>* errors);

    // Drops the cached assets that no loader holds any more; returns how many.
    std::size_t UnloadUnused();
    std::size_t CachedCount() const { return cache_.size(); }

    // A loader from the pool (or a new one), bound to this manager.
    std::unique_ptr<AssetLoader> Allocate();
    // Releases everything the loader holds, cancels its pending loads and keeps it for reuse.
    void Recycle(std::unique_ptr<AssetLoader> loader);
    std::size_t PooledCount() const { return pool_.size(); }

    // Completes the asynchronous loads started before this pump. Once a frame.
    void Pump();
    std::uint64_t PumpCount() const { return pumps_; }

    // Drops the cache and the pool (tests). Loaders in use keep what they hold.
    void Reset();

  private:
    friend class AssetLoader;
    void Register(AssetLoader* loader);
    AssetPtr Read(AssetSource source, const std::string& bundle, const std::filesystem::path& file,
                  std::string* error);

    std::filesystem::path root_ = "assets";
    std::unordered_map<std::string, AssetPtr> cache_;  // by file path
    std::vector<std::unique_ptr<AssetLoader>> pool_;
    std::vector<Handle<AssetLoader>> busy_;  // loaders with loads in flight
    std::uint64_t pumps_ = 0;
};

}  // namespace engine
