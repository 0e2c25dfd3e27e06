// The UI font (one file, Latin and Chinese) at each pixel size on first use, all sizes on one
// open face of the file, with the colour emoji font beside it for pictographs (without it, they
// are left to the UI font and one warning says so). Also the text measurement the UI layer uses
// to size and cut labels.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/render/EmojiFace.h"
#include "engine/render/Font.h"

namespace engine {

class FontCache {
  public:
    // WenQuanYi Micro Hei, Debian's fonts-wqy-microhei.
    static constexpr const char* kDefaultFontPath =
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Checks that the file opens as a font; null (and the reason in error) when it does not.
    static std::unique_ptr<FontCache> Create(
        const std::string& path = kDefaultFontPath, std::string* error = nullptr,
        const std::string& emojiPath = EmojiFace::kDefaultPath);
    // The one cache of the file while anyone holds it (the UI's text measurement and the
    // window's renderer share their fonts rather than opening each size twice); made as
    // Create makes it.
    static std::shared_ptr<FontCache> Shared(const std::string& path = kDefaultFontPath,
                                             std::string* error = nullptr);

    const std::string& Path() const { return path_; }
    bool HasEmoji() const { return emoji_ != nullptr; }
    // The font at the size (clamped to 1 .. 512 pixels); null only if the file went away.
    const Font* Get(int pixelSize);
    int MeasureWidth(std::string_view utf8, int pixelSize);
    int FitCount(std::string_view utf8, int pixelSize, int maxWidth);
    int LineHeight(int pixelSize);

  private:
    explicit FontCache(std::string path) : path_(std::move(path)) {}
    // A measurement kept by its size, limit and text (-1: a width).
    int Measured(std::string_view utf8, int pixelSize, int maxWidth);

    std::string path_;
    std::unique_ptr<EmojiFace> emoji_;
    std::shared_ptr<Font::Face> face_;
    // Texts found by a view of them, so that finding a kept measurement allocates nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Measurements = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;
    // Labels are laid out every frame: their widths and fits are kept, by size and limit, so
    // that the shared face is set to another size only for a text not measured before. Emptied
    // when it grows large.
    std::map<std::pair<int, int>, Measurements> measured_;
    std::size_t measuredCount_ = 0;
    std::map<int, std::unique_ptr<Font>> fonts_;
};

}  // namespace engine
