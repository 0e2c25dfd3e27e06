// Puts a picture on an image: from the asset bundles, or from the internet through the image
// cache (StorageImage) and the picture download (HttpManager).
#pragma once

#include <string>

#include "engine/render/Texture2D.h"

namespace engine {
class AssetLoader;
namespace ui {
class Image;
}
}  // namespace engine

namespace hx {

class TextureUtil {
  public:
    // False for an empty path, or for a bundle picture ("bundle/name", or a name searched in
    // every bundle) that is missing or not a PNG. An "http" address is shown at once from the
    // cache, or downloaded, cached and shown when it arrives (true in both cases).
    static bool LoadImage(engine::AssetLoader* iLoader, engine::ui::Image* iImage,
                          const std::string& iPath, bool iNativeSize);
    // A sprite of the whole texture (pivot in the centre) on the image; with the flag the
    // image keeps the texture's proportions and fits inside its former rectangle.
    static void SetTextureToImage(engine::ui::Image* iImage, const engine::TexturePtr& iTexture,
                                  bool iNativeSize);
};

}  // namespace hx
