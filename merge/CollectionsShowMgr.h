// The collection panel's 3D show: one carousel per list (a copy of the built-in template
// "collectionShow": a ModelTextureConverter with its camera and centre), parked in a persistent
// container 100 units above the origin, 5 units apart, each filmed by its own camera into a
// pooled 512 x 512 render texture. Textures and carousels are kept by "<model>_<w>_<h>" of the
// list's current model when it was loaded; the panel releases them all when it closes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace hx {

class ModelTextureConverter;
class UICollectionShowItem;

// The new current index and its model's look (null when the carousel sent no model).
using OnCollectionSwitched = std::function<void(int, UICollectionShowItem*)>;

class CollectionsShowMgr : public ClassExtension {
  public:
    static constexpr float NODE_ORIGIN_POS_Y = 100.0f;
    static constexpr float NODE_OFFSET = 5.0f;
    static constexpr const char* COLLECTION_SHOW_TEMPLATE = "collectionShow";
    static constexpr const char* kContainerName = "Collections";

    static CollectionsShowMgr& Instance();
    static void ResetInstance();
    CollectionsShowMgr();
    ~CollectionsShowMgr() override;

    float OffsetY = 1.1f;
    int RTWidth = 512;
    int RTHeight = 512;
    // Carousels placed since the last full release.
    int count = 0;

    // Builds (or takes) the carousel of the list at the index and the texture its camera draws
    // into; the texture, or null (with an error) without a model name, carousel or camera.
    // A new carousel is handed back with its current model's look.
    engine::RenderTexture* Load(const std::vector<std::string>& iCollections, int iCurIndex,
                                OnCollectionSwitched iOnSwitched, UICollectionShowItem*& oCurTarget,
                                ModelTextureConverter*& oMtConverter,
                                const std::string& iTargetLight = "");
    void SwitchPrev();
    void SwitchNext();
    void ReleaseCollection(const std::string& iModelName);
    void ReleaseAll();

    std::string GetTargetModelName(const std::vector<std::string>& iNames, int iIndex) const;
    static std::string GenerateKey(const std::string& iName, int iWidth, int iHeight);

    int CurIndex() const { return _curIndex; }
    ModelTextureConverter* Current() const { return _mtConverter.Get(); }
    std::size_t TextureCount() const { return rTs.size(); }
    std::size_t CarouselCount() const { return collections.size(); }
    engine::GameObject* ModelContainer() const { return modelContainer.Get(); }

  private:
    engine::GameObject* Container();
    ModelTextureConverter* CreateCarousel(const std::vector<std::string>& iNames, int iIndex,
                                          UICollectionShowItem*& oCurTarget);
    void Switch(bool iNext);

    std::map<std::string, engine::Handle<engine::RenderTexture>> rTs;
    std::map<std::string, engine::Handle<ModelTextureConverter>> collections;
    engine::Handle<engine::GameObject> modelContainer;
    std::vector<std::string> _collectionNames;
    int _curIndex = -1;
    OnCollectionSwitched _onSwitched;
    engine::Handle<ModelTextureConverter> _mtConverter;
    std::unique_ptr<engine::AssetLoader> _loader;
    static std::unique_ptr<CollectionsShowMgr>& Slot();
};

}  // namespace hx
