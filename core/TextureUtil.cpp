/*
 * Resolves a path to a texture and hands it to SetTextureToImage, the one place that changes the
 * image. Paths starting with "http" try the cache first and then a download whose callback
 * finishes the work later; other paths are loaded from a bundle before LoadImage returns. For a
 * web address, true therefore means the request was handled, not that a picture is already
 * showing.
 */
#include "core/TextureUtil.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/StorageImage.h"
#include "engine/assets/AssetLoader.h"
#include "engine/render/Image.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "net/HttpManager.h"

namespace hx {

void TextureUtil::SetTextureToImage(engine::ui::Image* iImage, const engine::TexturePtr& iTexture,
                                    bool iNativeSize) {
    if (iImage == nullptr || iTexture == nullptr) {
        return;
    }
    // The size must be read before SetNativeSize replaces it with the texture's own. The smaller
    // ratio then wins: a 200 x 100 rectangle and a 400 x 400 texture give min(0.5, 0.25) = 0.25,
    // shown as 100 x 100.
    glm::vec2 before(0.0f);
    if (engine::ui::RectTransform* rt = iImage->GetRectTransform()) {
        before = rt->Size();
    }
    iImage->SetSprite(engine::ui::Sprite::FromTexture(iTexture));
    if (!iNativeSize) {
        return;
    }
    iImage->SetNativeSize();
    const float s = std::min(before.x / static_cast<float>(iTexture->Width()),
                             before.y / static_cast<float>(iTexture->Height()));
    iImage->GetTransform()->SetLocalScale({s, s, 1.0f});
}

bool TextureUtil::LoadImage(engine::AssetLoader* iLoader, engine::ui::Image* iImage,
                            const std::string& iPath, bool iNativeSize) {
    if (iPath.empty()) {
        return false;
    }
    // A prefix test, so "https" addresses match too.
    if (iPath.rfind("http", 0) == 0) {
        StorageImage& cache = StorageImage::Instance();
        if (cache.IsExistTexture(iPath)) {
            engine::TexturePtr cached;
            if (cache.LoadTexture2D(iPath, cached)) {
                SetTextureToImage(iImage, cached, iNativeSize);
                return true;
            }
            // An unreadable cached picture was dropped: fetch it again.
        }
        HttpManager* http = HttpManager::Instance();
        if (http == nullptr) {
            GameLog::Error("TextureUtil", "LoadImage():no HTTP client for " + iPath);
            return true;  // the download could not start; the image stays as it is
        }
        // The image may be destroyed before the download arrives, so the callback holds a handle
        // and its own copy of the path instead of the caller's pointer and reference.
        engine::Handle<engine::ui::Image> image(iImage);
        http->GetTexture(iPath, [image, iPath, iNativeSize](
                                    std::shared_ptr<const engine::Image> iPicture) {
            engine::ui::Image* target = image.Get();
            // No picture, or no image left to show it on: nothing is cached either.
            if (iPicture == nullptr || target == nullptr) {
                return;
            }
            auto texture = std::make_shared<engine::Texture2D>();
            if (!texture->SetPixels(*iPicture)) {
                GameLog::Error("TextureUtil", "LoadImage():" + iPath + " is not a usable picture");
                return;
            }
            // Reached only after SetPixels succeeded, so unusable pixels never enter the cache.
            StorageImage::Instance().SaveTexture2D(iPath, *texture);
            SetTextureToImage(target, texture, iNativeSize);
        });
        return true;
    }
    if (iLoader == nullptr) {
        GameLog::Error("TextureUtil", "LoadImage():no loader for " + iPath);
        return false;
    }
    // Only the first slash splits: "ui/icons/gold" gives bundle "ui" and name "icons/gold".
    // Without a slash the whole path is the name.
    const auto slash = iPath.find('/');
    const std::string bundle = slash == std::string::npos ? "" : iPath.substr(0, slash);
    const std::string name = slash == std::string::npos ? iPath : iPath.substr(slash + 1);
    engine::AssetPtr asset = iLoader->Load(bundle, name);
    if (asset == nullptr) {
        return false;
    }
    // The comparison is exact, so ".PNG" is refused.
    if (asset->File().extension() != ".png") {
        GameLog::Error("TextureUtil", "LoadImage():" + iPath + " is not a picture");
        return false;
    }
    const std::string& bytes = asset->Bytes();
    auto texture = std::make_shared<engine::Texture2D>();
    std::string error;
    if (!texture->LoadImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                            &error)) {
        GameLog::Error("TextureUtil", "LoadImage():" + iPath + ": " + error);
        return false;
    }
    SetTextureToImage(iImage, texture, iNativeSize);
    return true;
}

}  // namespace hx
