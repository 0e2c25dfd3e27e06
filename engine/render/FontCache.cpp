/*
 * Opens a Font for each pixel size asked for and remembers the text measurements made with them.
 * MeasureWidth and FitCount answer trivial input themselves and send the rest through Measured,
 * which turns to Get, and so to the fonts, only on a miss. Create is the gate: its trial opening
 * proves the path before a cache is handed out.
 */
#include "engine/render/FontCache.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<FontCache> FontCache::Create(const std::string& path, std::string* error,
                                             const std::string& emojiPath) {
    std::string reason;
    std::unique_ptr<FontCache> cache(new FontCache(path));
    if (!emojiPath.empty()) {
        // A failed emoji font is not fatal: emoji_ stays null and creation goes on with the UI
        // font alone.
        cache->emoji_ = EmojiFace::Open(emojiPath, &reason);
        if (cache->emoji_ == nullptr) {
            static bool told = false;
            if (!told) {
                told = true;
                Log::Warning("[FontCache] " + reason + ": pictures fall back to the UI font");
            }
        }
    }
    cache->face_ = Font::Face::Open(path, 16, &reason);
    // The trial font at size 16 goes into fonts_ below, so a later Get(16) finds it instead of
    // opening it again.
    auto probe =
        cache->face_ ? Font::Open(cache->face_, 16, &reason, cache->emoji_.get()) : nullptr;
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
    // Weak pointers let a cache die with its last holder; lock() then gives null and the next call
    // builds a new one under the same path.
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
    auto font = Font::Open(face_, pixelSize, &error, emoji_.get());
    if (!font) {
        Log::Error("[FontCache] " + error);
        return nullptr;
    }
    return fonts_.emplace(pixelSize, std::move(font)).first->second.get();
}

int FontCache::Measured(std::string_view utf8, int pixelSize, int maxWidth) {
    constexpr std::size_t kMaxMeasured = 4096;
    // The size is keyed as asked, before Get clamps it: 600 and 512 keep separate entries though
    // both use the 512 pixel font.
    const std::pair<int, int> size(pixelSize, maxWidth);
    if (const auto table = measured_.find(size); table != measured_.end()) {
        if (const auto it = table->second.find(utf8); it != table->second.end()) {
            return it->second;
        }
    }
    const Font* font = Get(pixelSize);
    if (font == nullptr) {
        return 0;
    }
    const int value = maxWidth < 0 ? font->MeasureWidth(utf8) : font->FitCount(utf8, maxWidth);
    // The count runs over all the tables, so it is reset together with them. With 4096 texts kept,
    // the next new one empties everything and becomes the first entry.
    if (measuredCount_ >= kMaxMeasured) {
        measured_.clear();
        measuredCount_ = 0;
    }
    measured_[size].emplace(std::string(utf8), value);
    ++measuredCount_;
    return value;
}

int FontCache::MeasureWidth(std::string_view utf8, int pixelSize) {
    return utf8.empty() ? 0 : Measured(utf8, pixelSize, -1);
}

int FontCache::FitCount(std::string_view utf8, int pixelSize, int maxWidth) {
    // Limits of 0 or less stop here, so a fit can never share a key with a width, which is kept
    // under -1.
    return utf8.empty() || maxWidth <= 0 ? 0 : Measured(utf8, pixelSize, maxWidth);
}

int FontCache::LineHeight(int pixelSize) {
    const Font* font = Get(pixelSize);
    return font ? font->LineHeight() : 0;
}

}  // namespace engine
