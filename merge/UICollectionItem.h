// One row of a museum list: the collection's quality background, icon (grey until activated),
// piece progress, upgrade mark and level. A tap on the row hands its collection to the list's
// click handler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/UIRecycleViewItem.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class CollectionData;

class UICollectionItem : public UIRecycleViewItem {
  public:
    static constexpr const char* NAME = "UICollectionItem";
    // The sprites of the collection icons ("collection_<id>") and quality backgrounds.
    static constexpr const char* kSpriteFolder = "Collection";

    // Background sprite per quality (Lock, Rare, Epic, Legendary).
    std::vector<std::string> QualitySpriteBGs;

    void InitData(std::shared_ptr<UIRecycleViewItemData> iData, RecycleViewItemTag iTag) override;
    void SetName() override;
    void RegisterEvents() override;
    void UpdateUI() override;

    CollectionData* Collection() const { return _collectionData.get(); }
    // The shown piece count and the bar's fill.
    std::string ProgressText() const;
    float ProgressFill() const;
    bool UpgradeMarkShown() const;

    template <class V>
    void Reflect(V& v) {
        UIRecycleViewItem::Reflect(v);
        v.Field("QualitySpriteBGs", QualitySpriteBGs);
    }

  protected:
    void Awake() override;

  private:
    void SetIcon();

    engine::Handle<engine::ui::Button> BgBtn;
    engine::Handle<engine::ui::Image> BgImage;
    engine::Handle<engine::ui::Image> Icon;
    engine::Handle<engine::ui::Text> Level_Txt;
    engine::Handle<engine::ui::Image> Level_OutLine;
    engine::Handle<engine::ui::Image> Progress;
    engine::Handle<engine::ui::Text> Progress_Txt;
    engine::Handle<engine::GameObject> UpgradeMark;
    std::shared_ptr<CollectionData> _collectionData;
    bool _registered = false;
};

// The node a museum list shows while it has no collections: its button leads to exploration.
class UINoCollection : public engine::Component {
  public:
    static constexpr const char* NAME = "UINoCollection";

    template <class V>
    void Reflect(V&) {}

  protected:
    void Awake() override;
};

}  // namespace hx
