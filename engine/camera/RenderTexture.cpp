/*
 * Validates render texture descriptions and runs the pool of temporary ones. The pool owns its
 * textures and lends out plain pointers; a flag on each texture tells lent from free, so releasing
 * one only clears the flag and leaves the object for the next matching request. Textures leave the
 * pool only when all of it is cleared.
 */
#include "engine/camera/RenderTexture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Holding unique_ptr keeps each texture at a fixed address, so pointers already lent stay valid
// when the vector grows.
std::vector<std::unique_ptr<RenderTexture>>& Pool() {
    static std::vector<std::unique_ptr<RenderTexture>> pool;
    return pool;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
    if (width_ < 1 || height_ < 1) {
        Log::Error("[RenderTexture] size " + std::to_string(width) + " x " +
                   std::to_string(height) + " is not positive; using at least 1 x 1");
        width_ = std::max(width_, 1);
        height_ = std::max(height_, 1);
    }
    // The constructor repairs bad values because it cannot return a failure; GetTemporary refuses
    // them instead.
    if (!IsSupportedDepth(depthBits_)) {
        Log::Error("[RenderTexture] depth of " + std::to_string(depthBits) +
                   " bits is not supported; using 24");
        depthBits_ = 24;
    }
}

RenderTexture::~RenderTexture() {
    Invalidate();
}

bool RenderTexture::IsSupportedDepth(int depthBits) {
    return depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
    if (width < 1 || height < 1 || !IsSupportedDepth(depthBits)) {
        Log::Error("[RenderTexture] GetTemporary(" + std::to_string(width) + ", " +
                   std::to_string(height) + ", " + std::to_string(depthBits) +
                   "): the size must be positive and the depth 0, 16, 24 or 32");
        return nullptr;
    }
    for (auto& t : Pool()) {
        // All three values must match exactly: a free 256 x 256 texture with 24 depth bits does
        // not serve a request for 0 bits, which makes a second one.
        if (!t->inUse_ && t->width_ == width && t->height_ == height &&
            t->depthBits_ == depthBits) {
            t->inUse_ = true;
            return t.get();
        }
    }
    auto made = std::make_unique<RenderTexture>(width, height, depthBits);
    made->temporary_ = true;
    made->inUse_ = true;
    Pool().push_back(std::move(made));
    return Pool().back().get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (texture == nullptr) {
        return;
    }
    for (auto& t : Pool()) {
        // Compares addresses only, so a pointer from outside the pool is reported without being
        // read.
        if (t.get() == texture) {
            if (!t->inUse_) {
                Log::Error("[RenderTexture] ReleaseTemporary: the texture was released already");
                return;
            }
            t->inUse_ = false;
            return;
        }
    }
    Log::Error("[RenderTexture] ReleaseTemporary: not a temporary texture of the pool");
}

int RenderTexture::TemporaryInUseCount() {
    return static_cast<int>(
        std::count_if(Pool().begin(), Pool().end(), [](const auto& t) { return t->inUse_; }));
}

void RenderTexture::ClearTemporaryPool() {
    // Ends the life of lent textures too, so plain pointers from GetTemporary must not be used
    // afterwards.
    Pool().clear();
}

}  // namespace engine
