// A picture a camera draws into instead of the screen, as a description the renderer honours:
// width and height in pixels and the depth buffer's bits (0, 16, 24 or 32). Temporary ones come
// from a pool: GetTemporary hands out a free one of the same description or makes one, and
// ReleaseTemporary gives it back for reuse. Cameras and widgets hold a Handle, so a texture
// dropped from the pool reads as empty to them.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Object.h"

namespace engine {

class RenderTexture : public Object {
  public:
    // A size below 1 becomes 1 and an unsupported depth becomes 24 (each with an error line).
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    bool IsTemporary() const { return temporary_; }
    // The id the renderer keeps its GPU texture under (never reused).
    std::int64_t Id() const { return InstanceId(); }
    // True for a temporary texture given back to the pool: the frame loop frees its GPU texture
    // and makes it again when the texture is handed out and drawn once more. (An own texture is
    // freed when it is deleted.)
    bool IsReleased() const { return temporary_ && !inUse_; }
    static bool IsSupportedDepth(int depthBits);

    // The renderer's texture that holds what was last drawn into this one (0 until then). The
    // frame loop sets it after it has drawn the cameras that target this texture.
    std::uint32_t NativeTexture() const { return nativeTexture_; }
    void SetNativeTexture(std::uint32_t texture) { nativeTexture_ = texture; }

    // A temporary texture of this description; nullptr (and an error line) for a size below 1
    // or an unsupported depth.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
    // Gives a temporary texture back to the pool. Null is ignored; a texture that is not an
    // outstanding temporary one is refused with an error line.
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporary textures handed out and not released yet.
    static int TemporaryInUseCount();
    // Frees every temporary texture, handed out or not (tests, scene teardown).
    static void ClearTemporaryPool();

  private:
    int width_;
    int height_;
    int depthBits_;
    bool temporary_ = false;
    bool inUse_ = false;
    std::uint32_t nativeTexture_ = 0;
};

}  // namespace engine
