// Draws a RenderList with OpenGL 3.3 core: the mesh instances first (instanced per mesh kind,
// one directional light, per-instance transform and colour), then the UI elements by sorting
// order and insertion order (quads, sprites, texts) with alpha blending. The UI is drawn in
// batches: consecutive rectangles with the same clip and texture (or none) are one instanced
// draw, and texts share the pages of a text atlas, so a screen of panels and labels takes a
// handful of draws. Needs the current GL context of a RenderWindow for its whole life.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Image.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Texture2D;

struct RendererSettings {
    // The UI font; it must cover Latin and Chinese.
    std::string fontPath = FontCache::kDefaultFontPath;
    // Folder that sprite PNG paths are relative to; empty refuses PNG sprites.
    std::string assetsRoot;
};

class Renderer {
  public:
    // Null (and the reason in error) without a current OpenGL 3.3 context, when a shader fails
    // or when the font file cannot be opened.
    static std::unique_ptr<Renderer> Create(const RendererSettings& settings = {},
                                            std::string* error = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into the framebuffer bound now (a window's, or a RenderTarget).
    void Draw(const RenderList& list, const Camera& camera, int width, int height);
    // Draws one frame into an offscreen target of the size and reads it back; an empty picture
    // (and the reason in error) on failure.
    Image RenderToImage(const RenderList& list, const Camera& camera, int width, int height,
                        std::string* error = nullptr);

    // Render textures: offscreen targets (colour plus a depth buffer of depthBits, none for 0)
    // named by the caller's id, made on the first draw and kept, with what was last drawn,
    // until released. A draw with another size or depth makes the target again. The frame is
    // drawn as by Draw, and the framebuffer and viewport bound before are bound again after.
    // False (and the reason in error) when the target cannot be made or GL reports an error.
    bool DrawToRenderTexture(RenderTextureId id, int width, int height, int depthBits,
                             const RenderList& list, const Camera& camera,
                             std::string* error = nullptr);
    // Frees a render texture's GL objects; an unknown id is ignored.
    void ReleaseRenderTexture(RenderTextureId id);
    bool HasRenderTexture(RenderTextureId id) const;
    std::vector<RenderTextureId> RenderTextureIds() const;
    // The texture holding a render texture's colour (usable as UiQuad::texture; its rows run
    // bottom-up, as GL draws them); 0 when there is none.
    TextureId RenderTextureColour(RenderTextureId id) const;
    // What was last drawn into a render texture, rows from the top; empty when there is none.
    Image ReadRenderTexture(RenderTextureId id) const;

    TextureId CreateTexture(const Image& image);
    // Loads a PNG file; 0 (and an error line in the log) when it cannot.
    TextureId LoadTexture(const std::string& path);
    void DestroyTexture(TextureId id);
    // Width and height of a texture; 0, 0 for an unknown one.
    glm::ivec2 TextureSize(TextureId id) const;

    FontCache& Fonts() { return *fonts_; }
    const RendererSettings& Settings() const { return settings_; }
    // Number of draw calls in the last frame (3D batches, UI batches and stencil masks).
    int LastDrawCalls() const { return drawCalls_; }
    // Pages of the text atlas in use (texts too large for a page have a texture of their own).
    int TextAtlasPages() const { return static_cast<int>(atlas_.size()); }

  private:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        unsigned id = 0;
        int width = 0;
        int height = 0;
        // A render texture's colour buffer: owned by its RenderTarget, not deleted here.
        bool borrowed = false;
    };
    struct GpuRenderTexture {
        std::unique_ptr<RenderTarget> target;
        TextureId colour = 0;
    };
    // A rasterised text: a rectangle of an atlas page (page >= 0) or a texture of its own.
    struct CachedText {
        TextureId texture = 0;
        std::uint64_t lastFrame = 0;
        int page = -1;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // A page of the text atlas: rows (shelves) of texts, each row with its free stretches.
    struct AtlasSpan {
        int x = 0;
        int width = 0;
    };
    struct AtlasShelf {
        int y = 0;
        int height = 0;
        int live = 0;
        std::vector<AtlasSpan> free;
    };
    struct AtlasPage {
        TextureId texture = 0;
        // The rows of the texture that hold shelves.
        int usedHeight = 0;
        std::vector<AtlasShelf> shelves;
    };
    // One rectangle of a UI batch (the UI shader's instance attributes).
    struct UiInstance {
        glm::vec4 rect;
        glm::vec4 uv;
        glm::vec4 colour;
        glm::vec4 edgeColour;
        // shape, corner radius, edge width, textured
        glm::vec4 shape;
    };
    struct CachedPicture {
        TextureId texture = 0;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };

    // The text atlas: pages this wide that grow in height, doubling from the start height up to
    // the largest, at most this many pages. The driver keeps every pixel of a texture, and the
    // one it grows from until the frames that drew with it are done: the start height (2 MB)
    // holds the labels of the island screen in a window, so it is not grown there.
    static constexpr int kAtlasWidth = 1024;
    static constexpr int kAtlasStartHeight = 512;
    static constexpr int kAtlasMaxHeight = 2048;
    static constexpr std::size_t kMaxAtlasPages = 4;

    Renderer() = default;
    bool Init(const RendererSettings& settings, std::string* error);
    // Clears and draws a frame into the bound framebuffer (no frame count, no text eviction).
    void DrawFrame(const RenderList& list, const Camera& camera, int width, int height);
    void DrawMeshes(const RenderList& list, const Camera& camera, float aspect);
    void DrawUi(const RenderList& list, int width, int height);
    // Sets up (and undoes) an element's scissor rectangle or stencil test.
    void BeginClip(const UiClip& clip, int height);
    void EndClip(const UiClip& clip);
    // Draws the rectangles gathered since the last flush as one draw call.
    void FlushUi();
    // The GPU copy of a run-time picture, uploaded again after it changed.
    TextureId PictureTexture(const Texture2D& picture);
    void DrawRect(const UiRect& rect, const glm::vec4& colour, TextureId texture,
                  const glm::vec4& uv, int shape, float radius, float edge = 0.0f,
                  const glm::vec4& edgeColour = glm::vec4(0.0f));
    void DrawText(const UiText& text);
    // Places a rasterised text into the atlas (false when no page has room).
    bool PlaceInAtlas(const Image& image, CachedText& text);
    // Makes the page's texture taller, keeping the texts it holds.
    void GrowPage(AtlasPage& page, int height);
    void FreeText(const CachedText& text);
    TextureId SpriteTexture(const std::string& path);
    void EvictOldTexts();

    RendererSettings settings_;
    std::shared_ptr<FontCache> fonts_;
    std::unique_ptr<GlProgram> meshProgram_;
    std::unique_ptr<GlProgram> uiProgram_;
    std::array<GpuMesh, kMeshKindCount> meshes_{};
    unsigned quadVao_ = 0;
    unsigned quadVertices_ = 0;
    unsigned uiInstances_ = 0;
    // The UI batch being gathered: its rectangles and the texture they sample (0: none yet).
    std::vector<UiInstance> batch_;
    TextureId batchTexture_ = 0;
    std::vector<AtlasPage> atlas_;
    std::unordered_map<TextureId, GpuTexture> textures_;
    TextureId nextTexture_ = 1;
    // Sprite PNGs by path; 0 remembers a path that failed, so it is reported once.
    std::unordered_map<std::string, TextureId> sprites_;
    std::unordered_map<std::string, CachedText> texts_;
    // Run-time pictures by Texture2D id.
    std::unordered_map<std::uint64_t, CachedPicture> pictures_;
    std::unique_ptr<RenderTarget> target_;
    std::unordered_map<RenderTextureId, GpuRenderTexture> renderTextures_;
    // False when made without a GL context: then there is nothing to delete.
    bool hasContext_ = false;
    std::uint64_t frame_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine
