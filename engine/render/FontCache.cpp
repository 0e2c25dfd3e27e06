#include "engine/render/FontCache.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<FontCache> FontCache::Create(const std::string& path, std::string* error,
                                             const std::string& emojiPath) {
    std::string reason;
    std::unique_ptr<FontCache> cache(new FontCache(path));
    if (!emojiPath.empty()) {
        cache->emoji_ = EmojiFace::Open(emojiPath, &reason);
        if (cache->emoji_ == nullptr) {
            static bool told = false;
            if (!told) {
                told = true;
                Log::Warning("[FontCache] " + reason + ": pictures fall back to the UI font");
            }
        }
    }
    auto probe = Font::Open(path, 16, &reason, cache->emoji_.get());
    if (!probe) {
        if (error) {
            *error = reason;
        }
        return nullptr;
    }
    cache->fonts_.emplace(16, std::move(probe));
    return cache;
}

std::shared_ptr<FontCache> FontCache::Shared(const std::string& path, std::string* error) {
    static std::map<std::string, std::weak_ptr<FontCache>> held;
    if (std::shared_ptr<FontCache> cache = held[path].lock()) {
        return cache;
    }
    std::shared_ptr<FontCache> cache = Create(path, error);
    if (cache) {
        held[path] = cache;
    }
    return cache;
}

const Font* FontCache::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) {
        return it->second.get();
    }
    std::string error;
    auto font = Font::Open(path_, pixelSize, &error, emoji_.get());
    if (!font) {
        Log::Error("[FontCache] " + error);
        return nullptr;
    }
    return fonts_.emplace(pixelSize, std::move(font)).first->second.get();
}

int FontCache::MeasureWidth(std::string_view utf8, int pixelSize) {
    const Font* font = Get(pixelSize);
    return font ? font->MeasureWidth(utf8) : 0;
}

int FontCache::FitCount(std::string_view utf8, int pixelSize, int maxWidth) {
    const Font* font = Get(pixelSize);
    return font ? font->FitCount(utf8, maxWidth) : 0;
}

int FontCache::LineHeight(int pixelSize) {
    const Font* font = Get(pixelSize);
    return font ? font->LineHeight() : 0;
}

}  // namespace engine
