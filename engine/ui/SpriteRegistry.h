// Sprites by name ("UI/Common/btn_green"), made from short JSON descriptions: a plain or
// rounded rectangle, a circle, a glyph (one character drawn in a colour) or a PNG under the
// assets root. The file format:
//
//   {"sprites": [
//     {"name": "UI/Common/btn_green", "shape": "roundedRect", "colour": "#4CAF50",
//      "size": [200, 80], "cornerRadius": 16},
//     {"name": "UI/Icon/star", "shape": "glyph", "glyph": "★", "colour": "#FFD700FF"},
//     {"name": "UI/Icon/coin", "shape": "png", "path": "resources/ui/coin.png"},
//     {"name": "UI/Common/card", "shape": "roundedRect", "size": [100, 100], "cornerRadius": 18,
//      "edge": {"width": 4, "colour": "#00000050"}}]}
//
// shape is one of rect, roundedRect, circle, glyph, png (a sprite made while the game runs may
// also show a run-time texture: shape Texture, see Sprite::FromTexture); colour "#RRGGBB",
// "#RRGGBBAA" or [r, g, b, a] in 0..1 (white by default); size is the native size (a PNG's own size
// when left out); edge (rounded rectangles and circles) is a band inside the outline, its width at
// the native size, whose colour is laid over the fill; "fixedCorners": true gives the corner radius
// and the edge in the units of the drawing element's own rectangle instead (the same corners on a
// button and on a whole panel); a glyph may carry a "badge" (a short text, such as a level, on a
// disc of "badgeColour" in its lower right corner). PNG paths must stay inside the assets root.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture2D.h"

namespace engine {
class Image;
}

namespace engine::ui {

struct Sprite {
    enum class Shape { Rect, RoundedRect, Circle, Glyph, Png, Texture };
    // A sprite of the whole texture, its native size the texture's, pivot in the centre.
    static Sprite FromTexture(TexturePtr texture, std::string name = "");

    std::string name;
    Shape shape = Shape::Rect;
    glm::vec4 colour{1.0f};
    glm::vec2 size{0.0f};
    float cornerRadius = 0.0f;
    float edgeWidth = 0.0f;
    glm::vec4 edgeColour{0.0f};
    bool fixedCorners = false;
    std::string glyph;
    std::string badge;
    glm::vec4 badgeColour{0.85f, 0.2f, 0.2f, 1.0f};
    std::string path;              // relative to the assets root
    TexturePtr texture = nullptr;  // for Texture
    glm::vec2 pivot{0.5f};
};

class SpriteRegistry {
  public:
    static SpriteRegistry& Instance();
    SpriteRegistry();
    ~SpriteRegistry();

    // Folder that PNG paths are relative to.
    void SetAssetsRoot(std::filesystem::path root) { assetsRoot_ = std::move(root); }
    const std::filesystem::path& AssetsRoot() const { return assetsRoot_; }

    // Adds or replaces a sprite; false (and a message) for a sprite without a name or with a
    // PNG path that is absolute or climbs out of the assets root.
    bool Add(Sprite sprite, std::string* error = nullptr);
    // Adds every sprite of a description document; false when the document is malformed
    // (then nothing is added).
    bool LoadJson(std::string_view text, std::string* error = nullptr);
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

    const Sprite* Find(std::string_view name) const;
    std::size_t Count() const { return sprites_.size(); }
    void Clear();

    // The native size: the description's, else a PNG's own size, else 0 x 0.
    glm::vec2 NativeSize(const Sprite& sprite);
    // Coverage times alpha at a point of the sprite (uv from the bottom-left, 0..1).
    float AlphaAt(const Sprite& sprite, glm::vec2 uv);

    // Parses "#RRGGBB" / "#RRGGBBAA"; nullopt for anything else.
    static std::optional<glm::vec4> ParseHexColour(std::string_view text);

  private:
    const ::engine::Image* Pixels(const Sprite& sprite);

    std::filesystem::path assetsRoot_;
    std::map<std::string, Sprite, std::less<>> sprites_;
    // PNG pictures read for sizes and hit tests; null remembers a file that failed.
    std::map<std::string, std::unique_ptr<::engine::Image>> pixels_;
};

}  // namespace engine::ui
