// The player's own row under the friends ranking: picture, name, place and gold.
#pragma once

#include <memory>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct FriendSnsData;

class MySocialInteractItem : public engine::Component {
  public:
    static constexpr const char* NAME = "MySocialInteractItem";

    MySocialInteractItem();
    ~MySocialInteractItem() override;

    // Nothing for none; the place is the record's RankNo ("-" while unranked).
    void UpdateItemByData(const FriendSnsData* iFriend);

    engine::ui::Text* NameText() const { return txt_name.Get(); }
    engine::ui::Text* RankText() const { return txt_rank.Get(); }
    engine::ui::Text* GoldText() const { return txt_gold.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();

    bool _bound = false;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Text> txt_rank;
    engine::Handle<engine::GameObject> headIcon;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
