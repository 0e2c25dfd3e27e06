// The collection panel: one collection of a list at a time with its turning 3D model (the
// collection show's carousel, drawn into the raw image "Collection"), quality, level, piece
// progress, buff and description, and the two buttons that spend pieces (activate at level 0,
// level up above it). Previous and next slide the carousel; a drag on the panel turns the
// shown model. Closing frees every carousel and texture, then calls the opener's callback.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "merge/UICollectionLayerData.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class CollectionData;
struct EntityData_CollectionCfg;
class ModelTextureConverter;
class UICollectionQualityBar;
class UICollectionQualityMark;
class UICollectionShowItem;

class UICollectionLayer : public Panel,
                          public engine::ui::IBeginDragHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IEndDragHandler {
  public:
    static constexpr const char* NAME = "UICollectionLayer";
    static constexpr float kGiftPackChance = 0.2f;
    static constexpr const char* kSpriteFolder = "Collection";

    // Spotlight picture per quality (indexed by quality).
    std::vector<std::string> QualitySpotlights;

    void Refresh() { Fill(); }
    // Frees the render of one collection's model.
    void ReleaseCollectRT(const CollectionData& iData);
    bool IsActivated() const;
    static int GetQuality(const EntityData_CollectionCfg* iRow);

    void Activate();
    void LevelUp(bool iWithEffect = true);
    void OnSwitched(int iCurIndex, UICollectionShowItem* iCurTarget);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

    const std::shared_ptr<CollectionData>& CurData() const { return _curData; }
    UICollectionShowItem* CurCollection() const { return _curCollection.Get(); }
    ModelTextureConverter* Converter() const { return _mtConverter.Get(); }
    engine::ui::RawImage* CollectionImage() const { return Collection.Get(); }
    int CurIndex() const;
    // The named part of the panel (first match below the root), or nullptr.
    engine::GameObject* Child(const std::string& iName) const;
    engine::ui::Button* ButtonNamed(const std::string& iName) const;

    template <class V>
    void Reflect(V& v) {
        v.Field("QualitySpotlights", QualitySpotlights);
        v.Field("rotateSpeed", _rotateSpeed);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void Bind();
    void TakeCurrent();
    void Fill();
    void LoadCollectionRT();
    void SetProfile();
    void SetSpotLight();
    void SetButtons();
    void StyleButton(engine::ui::Button* iButton, bool iClickable);
    void ReleaseShow();
    void Restart(engine::GameObject* iEffect);

    std::shared_ptr<UICollectionLayerData> _layerData;
    engine::Handle<engine::ui::Button> btn_close, btn_prev, btn_next, btn_activate, btn_levelup;
    engine::Handle<UICollectionQualityMark> quality_mark;
    engine::Handle<engine::ui::Text> txt_name, txt_level, txt_buff, txt_detial;
    engine::Handle<UICollectionQualityBar> progress;
    engine::Handle<engine::ui::RawImage> Collection;
    engine::Handle<engine::ui::Image> spot_light;
    engine::Handle<engine::GameObject> effect_activate, effect_levelup;
    std::shared_ptr<CollectionData> _curData;
    engine::Handle<UICollectionShowItem> _curCollection;
    engine::Handle<ModelTextureConverter> _mtConverter;
    engine::Handle<engine::Transform> _curTarget;
    float _rotateSpeed = 0.1f;
    glm::vec3 _touchPointStart{0.0f};
    glm::vec3 _touchPointEnd{0.0f};
    bool _released = true;
};

}  // namespace hx
