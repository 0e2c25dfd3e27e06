/*
 * Finds asset files under the root, reads them into a shared cache and drives the loaders. Fetch
 * is Resolve followed by Read; FetchFolder lists the files itself and then uses the same Read,
 * which fills the cache under the file's path. Loaders with started batches sit as handles in
 * busy_ and are served by Pump, while Recycle empties a loader before pooling it for Allocate.
 */
#include "engine/assets/AssetManager.h"

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The regular files of a folder, in file-name order (empty when it is no folder).
std::vector<fs::path> FilesOf(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return files;
    }
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) {
            break;
        }
        // A separate error code, so an entry whose type cannot be read is skipped without ending
        // the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting makes FindIn choose the same file each time when
    // several match.
    std::sort(files.begin(), files.end());
    return files;
}

// The file of a folder named `name`: the exact file name first, else the first file whose name
// without extension matches regardless of case.
fs::path FindIn(const fs::path& folder, std::string_view name) {
    const std::vector<fs::path> files = FilesOf(folder);
    for (const fs::path& file : files) {
        if (file.filename().string() == name) {
            return file;
        }
    }
    // With Door.json and door.png in the folder, "door" gives Door.json, because 'D' sorts before
    // 'd'; "door.png" was already met by the exact pass.
    for (const fs::path& file : files) {
        if (AssetPath::SameName(file.stem().string(), name)) {
            return file;
        }
    }
    return {};
}

std::string Refused(const AssetRequest& request, const std::string& why) {
    return "refused " + request.Describe() + ": " + why +
           " (asset names must stay inside the asset root)";
}

}  // namespace

std::string AssetManager::Refusal(const AssetRequest& request) {
    if (request.source == AssetSource::Bundle) {
        // An empty bundle is allowed, since it asks for a search through all bundles.
        if (!request.bundle.empty()) {
            if (std::string why = AssetPath::CheckName(request.bundle); !why.empty()) {
                return Refused(request, "the bundle name " + why);
            }
        }
        if (std::string why = AssetPath::CheckName(request.name); !why.empty()) {
            return Refused(request, "the asset name " + why);
        }
        return {};
    }
    // Resource and streaming names may contain folders, so they get the path check instead of the
    // name check.
    if (std::string why = AssetPath::CheckRelativePath(request.name); !why.empty()) {
        return Refused(request, "the path " + why);
    }
    return {};
}

AssetManager::~AssetManager() = default;

AssetManager& AssetManager::Instance() {
    static AssetManager instance;
    return instance;
}

// Turns a request into the path of an existing file, or into an empty path with the reason in
// *error. *bundleFound is written on success only, and is empty for resources and streaming files.
fs::path AssetManager::Resolve(const AssetRequest& request, std::string* error,
                               std::string* bundleFound) const {
    auto fail = [&](std::string why) {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return fs::path();
    };
    // Loaders check this too; repeating it here covers each request before its name is joined to
    // root_.
    if (std::string why = Refusal(request); !why.empty()) {
        return fail(why);
    }
    fs::path file;
    std::string bundle;
    switch (request.source) {
        case AssetSource::Bundle: {
            const fs::path bundles = root_ / "bundles";
            if (!request.bundle.empty()) {
                file = FindIn(bundles / request.bundle, request.name);
                bundle = request.bundle;
                break;
            }
            std::error_code ec;
            std::vector<fs::path> folders;
            for (fs::directory_iterator it(bundles, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code typeError;
                if (it->is_directory(typeError)) {
                    folders.push_back(it->path());
                }
            }
            // When several bundles have the name, the first folder in sorted order wins.
            std::sort(folders.begin(), folders.end());
            for (const fs::path& folder : folders) {
                file = FindIn(folder, request.name);
                if (!file.empty()) {
                    bundle = folder.filename().string();
                    break;
                }
            }
            break;
        }
        case AssetSource::Resource: {
            const std::string& path = request.name;
            // "ui/panels/Main" is looked up as "Main" in resources/ui/panels; a path without a
            // slash is looked up in resources itself.
            const std::size_t slash = path.rfind('/');
            const fs::path folder = slash == std::string::npos
                                        ? root_ / "resources"
                                        : root_ / "resources" / path.substr(0, slash);
            file = FindIn(folder, slash == std::string::npos ? path : path.substr(slash + 1));
            break;
        }
        case AssetSource::Streaming: {
            std::error_code ec;
            // FindIn is not used here, so the name has to include the extension.
            const fs::path candidate = root_ / "streaming" / request.name;
            if (fs::is_regular_file(candidate, ec)) {
                file = candidate;
            }
            break;
        }
    }
    if (file.empty()) {
        return fail(request.Describe() + " not found under " + root_.string());
    }
    if (bundleFound != nullptr) {
        *bundleFound = bundle;
    }
    return file;
}

AssetPtr AssetManager::Read(AssetSource source, const std::string& bundle, const fs::path& file,
                            std::string* error) {
    // Normalizing folds spellings such as a//b and a/./b into one key without touching the disk,
    // so such a file is cached once.
    const std::string key = file.lexically_normal().string();
    if (auto it = cache_.find(key); it != cache_.end()) {
        // The file is not read again, so a change on disk goes unseen until the entry is dropped.
        return it->second;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    // For an empty file the insertion sets the fail bit on `bytes`, not on `in`, so it does not
    // count as unreadable.
    if (!in || in.bad()) {
        if (error != nullptr) {
            *error = "cannot read " + file.string();
        }
        return nullptr;
    }
    auto asset = std::make_shared<Asset>(source, bundle, file.stem().string(), file, bytes.str());
    std::string why;
    if (!asset->Decode(&why)) {
        if (error != nullptr) {
            *error = "not valid JSON: " + file.string() + " (" + why + ")";
        }
        return nullptr;
    }
    // Only assets that were read and decoded are cached; a failed file is tried again on the next
    // request.
    cache_.emplace(key, asset);
    return asset;
}

AssetPtr AssetManager::Fetch(const AssetRequest& request, std::string* error) {
    std::string bundle;
    const fs::path file = Resolve(request, error, &bundle);
    if (file.empty()) {
        return nullptr;
    }
    return Read(request.source, bundle, file, error);
}

std::vector<AssetPtr> AssetManager::FetchFolder(std::string_view folder,
                                                std::vector<std::string>* errors) {
    std::vector<AssetPtr> assets;
    auto report = [&](std::string line) {
        if (errors != nullptr) {
            errors->push_back(std::move(line));
        }
    };
    if (std::string why = AssetPath::CheckRelativePath(folder); !why.empty()) {
        report("refused resource folder \"" + std::string(folder) + "\" " + why +
               " (asset names must stay inside the asset root)");
        return assets;
    }
    const fs::path dir = root_ / "resources" / std::string(folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        report("resource folder \"" + std::string(folder) + "\" not found under " + root_.string());
        return assets;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    // Sorted by full path, so the result does not depend on the order of the walk.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string error;
        // A file that fails adds an error line and the others still load, so the result can be
        // partial.
        if (AssetPtr asset = Read(AssetSource::Resource, {}, file, &error)) {
            assets.push_back(std::move(asset));
        } else {
            report(error);
        }
    }
    return assets;
}

std::size_t AssetManager::UnloadUnused() {
    // A count of 1 is the cache's own reference; an asset that a loader or caller still holds has
    // at least 2 and stays.
    return std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::unique_ptr<AssetLoader> AssetManager::Allocate() {
    if (!pool_.empty()) {
        // Recycle disposed this loader before pooling it, so it comes back with nothing queued,
        // pending or held.
        std::unique_ptr<AssetLoader> loader = std::move(pool_.back());
        pool_.pop_back();
        return loader;
    }
    return std::make_unique<AssetLoader>(*this);
}

void AssetManager::Recycle(std::unique_ptr<AssetLoader> loader) {
    if (!loader) {
        return;
    }
    loader->Dispose();
    // A loader of another manager, or one beyond the pool limit, is not kept: it is destroyed when
    // `loader` goes out of scope.
    if (loader->manager_ == this && pool_.size() < kPoolLimit) {
        pool_.push_back(std::move(loader));
    }
}

void AssetManager::Register(AssetLoader* loader) {
    // One entry per loader is enough, because PumpBatches goes through all of its due batches.
    for (const Handle<AssetLoader>& h : busy_) {
        if (h.Get() == loader) {
            return;
        }
    }
    busy_.emplace_back(loader);
}

void AssetManager::Pump() {
    // Raised before serving, since PumpBatches takes only batches whose start count is lower.
    ++pumps_;
    // A copy: completions may start, dispose or destroy loaders.
    const std::vector<Handle<AssetLoader>> busy = busy_;
    for (const Handle<AssetLoader>& loader : busy) {
        // An earlier completion in this loop may have destroyed the loader, so each handle is
        // tested just before use.
        if (AssetLoader* l = loader.Get()) {
            l->PumpBatches(pumps_);
        }
    }
    // Works on busy_ itself, not the copy: a loader registered during the loop still has a batch
    // waiting and stays, while finished and destroyed ones go.
    std::erase_if(busy_, [](const Handle<AssetLoader>& h) { return !h || h->batches_.empty(); });
}

void AssetManager::Reset() {
    // Destroys the pooled loaders and forgets the cached assets, which live on wherever a loader
    // still holds them. busy_ and the pump count are kept, so started loads still complete.
    pool_.clear();
    cache_.clear();
}

}  // namespace engine
