// What the renderer draws in one frame, as plain data: 3D mesh instances lit by one directional
// light, then UI elements (quads, sprites, texts) in sorting order. It knows nothing of scenes or
// canvases; the scene and UI layers fill it each frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Texture2D;

// The built-in meshes (see MeshBuilder for their unit sizes).
enum class MeshKind { Box, Capsule, Cylinder, Cone, Plane };
inline constexpr int kMeshKindCount = 5;

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 colour{1.0f};
};

struct DirectionalLight {
    // The way the light travels (towards the ground for a sun above).
    glm::vec3 direction{-0.3f, -1.0f, -0.4f};
    glm::vec3 colour{1.0f};
    float intensity = 0.75f;
    // Light every surface gets, whatever its facing.
    float ambient = 0.35f;
};

// A rectangle in target pixels: origin at the top-left corner, y grows downwards.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const UiRect&) const = default;
};

// A texture made by Renderer (CreateTexture, LoadTexture); 0 means none.
using TextureId = std::uint32_t;

// A render texture the renderer draws into (Renderer::DrawToRenderTexture), by the caller's id;
// 0 means none.
using RenderTextureId = std::int64_t;

// A solid rectangle, optionally textured (the texture is tinted by the colour).
struct UiQuad {
    UiRect rect;
    glm::vec4 colour{1.0f};
    TextureId texture = 0;
    // The texture's sub-rectangle: u0, v0 (top-left), u1, v1 (bottom-right).
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    // When set, the colour of this render texture takes the place of texture (the uv rectangle
    // still counts from the picture's top-left). One that was never drawn draws nothing.
    RenderTextureId renderTexture = 0;
    // When set (and no render texture is), this run-time picture takes the place of texture.
    std::shared_ptr<const Texture2D> picture = nullptr;
};

enum class SpriteShape { Png, RoundedRect, Circle };

// A sprite: a PNG under the renderer's assets root, or a generated shape in a colour.
struct UiSprite {
    UiRect rect;
    SpriteShape shape = SpriteShape::RoundedRect;
    // For Png: a relative path under the assets root ("resources/ui/icon.png").
    std::string path;
    // For RoundedRect: the corner radius in pixels.
    float cornerRadius = 0.0f;
    glm::vec4 colour{1.0f};
    // For RoundedRect and Circle: a band of this width (pixels) inside the outline, its colour
    // laid over the fill by its alpha.
    float edgeWidth = 0.0f;
    glm::vec4 edgeColour{0.0f};
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// One line of UTF-8 text placed inside a rectangle.
struct UiText {
    UiRect rect;
    std::string text;
    int fontSize = 24;  // pixels
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
};

// The stencil comparisons of a UI element's test (stencil value against its reference).
enum class StencilCompare {
    Always,
    Never,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual
};

// Where an element may draw besides its own rectangle.
struct UiClip {
    // Only inside this rectangle (target pixels), when set: the rectangles of the masks above
    // the element, cut exactly.
    std::optional<UiRect> scissor;
    // A stencil test, when masks are listed: the renderer writes the mask rectangles (outermost
    // first) into the stencil buffer as nested masks, so that inside the first k of them the
    // value is 2^k - 1, and draws the element where (ref & readMask) compare (value & readMask)
    // holds. The element itself writes nothing into the stencil.
    std::vector<UiRect> stencilMasks;
    StencilCompare compare = StencilCompare::Always;
    int stencilRef = 0;
    int stencilReadMask = 0xFF;
};

struct UiElement {
    int sortingOrder = 0;
    std::variant<UiQuad, UiSprite, UiText> item;
    UiClip clip;
};

class RenderList {
  public:
    // The background (sky) the frame is cleared to.
    glm::vec4 clearColour{0.53f, 0.78f, 0.92f, 1.0f};
    // False: the frame is drawn over what the target holds (only the depth is cleared), as a
    // second camera drawing into the same render texture does.
    bool clearColourBuffer = true;
    DirectionalLight light;

    void AddMesh(const MeshInstance& instance) { meshes_.push_back(instance); }
    void AddQuad(int sortingOrder, const UiQuad& quad, UiClip clip = {});
    void AddSprite(int sortingOrder, const UiSprite& sprite, UiClip clip = {});
    void AddText(int sortingOrder, const UiText& text, UiClip clip = {});
    void Clear();

    const std::vector<MeshInstance>& Meshes() const { return meshes_; }
    std::vector<MeshInstance>& Meshes() { return meshes_; }
    // UI elements in insertion order.
    const std::vector<UiElement>& Ui() const { return ui_; }
    // Indices into Ui() in draw order: by sorting order, then insertion order.
    std::vector<std::size_t> UiDrawOrder() const;

  private:
    std::vector<MeshInstance> meshes_;
    std::vector<UiElement> ui_;
};

}  // namespace engine
