// An islander card: one special guest's portrait, name, work type, quality, stars, level and
// idle gold per second. An owned guest's card offers the level-up that spends shards and opens
// the guest's info on a tap; a locked guest's card is greyed, shows its shards towards
// unlocking and refuses the tap with a tip.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ListViewItem.h"
#include "data/config/EntityData_SpecialGuestInfoCfg.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfg.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfg.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class GuestInfo;
class ShardDetail;
class UISpecialWorkersGainPerSecond;
class UIStarProgressBar;

class SpecialItem : public ListViewItem {
  public:
    SpecialItem();
    ~SpecialItem() override;

    // Sprite names: the card's background by quality (entry 0 for a locked guest), the
    // work-type badge's background and icon by work type.
    std::vector<std::string> spriteBGs;
    std::vector<std::string> workTypeBGs;
    std::vector<std::string> workTypes;

    template <class V>
    void Reflect(V& v) {
        ListViewItem::Reflect(v);
        HX_FIELD(spriteBGs);
        HX_FIELD(workTypeBGs);
        HX_FIELD(workTypes);
    }

    // Shows the guest (its rows and its saved record).
    void init(int iGuestId);
    void Refresh() { init(SpecialWorkerId()); }
    void updateItem(int iDisplayIndex, int iEntityKey) override {
        _key = iDisplayIndex;
        init(iEntityKey);
    }
    int SpecialWorkerId() const { return _id; }
    // The guest's work type: 1 fisher, 2 farmer, 3 tourist.
    int GetWorkTypeId() const { return workTypeId; }
    int GuestId() const { return _id; }
    bool Locked() const { return !bClick; }
    std::string NameText() const;

    // The card's taps, as a click would make them.
    void ShowInfo();
    void OnLevelUpBtnClicked();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Bind();
    // The quality bar and word (the bar greyed for a locked guest).
    void ShowQuality(int iQuality, bool iGrey);
    void UpdateStarInfo();
    void RefreshLevelUp();
    void UpdateGainPerSecondRefresher();

    int _id = 0;
    int _key = -1;
    bool bClick = true;
    int workTypeId = 0;
    bool _bound = false;
    std::unique_ptr<engine::AssetLoader> assetLoader;
    std::shared_ptr<EntityData_SpecialGuestInfoCfg> _sData;
    std::vector<std::shared_ptr<EntityData_SpecialGuestLvlUpCfg>> _sStarData;
    std::vector<std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg>> _sLevelUpData;
    GuestInfo* _uData = nullptr;

    engine::Handle<engine::ui::Image> img_bg, img_icon, workTypeBG, workType, Quality,
        Icon_PerSecGain, img_levelup_bg;
    engine::Handle<engine::ui::Button> btn_bg, btn_levelup;
    engine::Handle<engine::ui::Text> txt_name, Txt_Quality, Txt_PerSecGain, Txt_PerSecGain_Outline,
        Txt_Gold, txt_max_level, txt_level, txt_workType;
    engine::Handle<engine::GameObject> Pnl_Gold, level_up_effect, levelup_unlock, levelup_lock;
    engine::Handle<UISpecialWorkersGainPerSecond> gain_per_sec_refresher;
    engine::Handle<UIStarProgressBar> StarProgressBar;
    engine::Handle<ShardDetail> shard_detail, lock_shard_detail;
};

}  // namespace hx
