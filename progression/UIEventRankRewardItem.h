// A rank band of the event's rank rewards panel: the places it covers, its gems and the special
// guest its second reward yields (name in the guest's quality colour, picture from the avatar
// table).
#pragma once

#include <memory>

#include "core/ListViewItem.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct EventRankRewardItem;

class UIEventRankRewardItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "UIEventRankRewardItem";
    static constexpr float kGreyNarrow = 0.4f;
    static constexpr float kGreyWide = 0.6f;
    // The guest picture shown when the avatar table's picture is not there.
    static constexpr const char* kGuestSprite = "Texture/Rank/guest";

    UIEventRankRewardItem();
    ~UIEventRankRewardItem() override;

    // The first reward is the band's gems, the second an item that yields a special guest.
    // The places read MaxRankNo alone (grey 0.4) when it is below 10, else "Min-Max" (grey 0.6).
    void InitByData(const EventRankRewardItem& iBand);
    // The row is drawn by InitByData only.
    void updateItem(int, int) override {}

    engine::ui::Text* RankNum() const { return rank_num.Get(); }
    engine::ui::Text* GemNum() const { return gem_num.Get(); }
    engine::ui::Text* IconNum() const { return icon_num.Get(); }
    engine::ui::Text* IconName() const { return icon_name.Get(); }
    engine::ui::Image* Icon() const { return img_icon.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();

    bool _bound = false;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Text> icon_name;
    engine::Handle<engine::ui::Text> icon_num;
    engine::Handle<engine::ui::Text> gem_num;
    engine::Handle<engine::ui::Text> rank_num;
    engine::Handle<engine::ui::Text> RankTxt;
    std::unique_ptr<engine::AssetLoader> mResLoader;
};

}  // namespace hx
