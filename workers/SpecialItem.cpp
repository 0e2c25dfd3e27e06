/*
 * Fills one card of the guest collection and handles its two taps, level-up and details. init
 * loads the guest's config row and saved record into _sData and _uData, and the star, level-up and
 * gain methods draw from those, so it has to run before them. The record's lock decides between a
 * greyed card showing shard progress and a full one with gain, stars and level. A paid level-up
 * comes back through init, and closing the details panel comes back through Refresh, so both
 * redraw the card from the record.
 */
#include "workers/SpecialItem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/ShardDetail.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIStarProgressBar.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/ui/RectTransform.h"
#include "platform/QelSdk.h"
#include "workers/GuestWidgets.h"
#include "workers/UIGuestInfoLayer.h"
#include "workers/UISpecialWorkersGainPerSecond.h"

namespace hx {

namespace {

void SetGrey(const engine::Handle<engine::ui::Image>& iImage, bool iGrey) {
    if (engine::ui::Image* i = iImage.Get()) {
        i->SetGrey(iGrey);
    }
}

}  // namespace

using guest_widgets::Child;
using guest_widgets::ChildObject;
using guest_widgets::QualityName;
using guest_widgets::SetSprite;
using guest_widgets::SetText;
using guest_widgets::Show;
using guest_widgets::WorkTypeName;

SpecialItem::SpecialItem() : assetLoader(std::make_unique<engine::AssetLoader>()) {}

SpecialItem::~SpecialItem() = default;

void SpecialItem::Awake() {
    Bind();
    Show(level_up_effect.Get(), false);
}

// A level-up leaves the effect object active, so it is hidden here to keep it from showing again
// when the card is re-enabled.
void SpecialItem::OnEnable() {
    Show(level_up_effect.Get(), false);
}

// The bus lets go of this card before its parts are torn down, so no event can reach a
// half-destroyed card; the base class cleans up last.
void SpecialItem::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
    assetLoader.reset();
    ListViewItem::OnDestroy();
}

// Reached from both Awake and init, in either order. The flag also keeps the click handlers from
// being registered a second time on a reused card.
void SpecialItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    img_bg = Child<engine::ui::Image>(root, "img_bg");
    // The background object carries both an Image and a Button, which makes the card's background
    // the tap target for the details.
    btn_bg = Child<engine::ui::Button>(root, "img_bg");
    img_icon = Child<engine::ui::Image>(root, "img_icon");
    txt_name = Child<engine::ui::Text>(root, "txt_name");
    txt_workType = Child<engine::ui::Text>(root, "txt_workType");
    workTypeBG = Child<engine::ui::Image>(root, "workTypeBG");
    workType = Child<engine::ui::Image>(root, "workTypeBG/workType");
    Quality = Child<engine::ui::Image>(root, "Quality");
    Txt_Quality = Child<engine::ui::Text>(root, "Quality/Txt_Quality");
    Txt_PerSecGain_Outline = Child<engine::ui::Text>(root, "Txt_PerSecGain_Outline");
    Txt_PerSecGain = Child<engine::ui::Text>(root, "Txt_PerSecGain_Outline/Txt_PerSecGain");
    Icon_PerSecGain = Child<engine::ui::Image>(root, "Icon_PerSecGain");
    Pnl_Gold = ChildObject(root, "Pnl_Gold");
    Txt_Gold = Child<engine::ui::Text>(root, "Pnl_Gold/Txt_Gold");
    level_up_effect = ChildObject(root, "level_up_effect");
    gain_per_sec_refresher = Child<UISpecialWorkersGainPerSecond>(root, "gain_per_sec_refresher");
    StarProgressBar = Child<UIStarProgressBar>(root, "StarProgressBar");
    levelup_unlock = ChildObject(root, "levelup_unlock");
    levelup_lock = ChildObject(root, "levelup_lock");
    txt_max_level = Child<engine::ui::Text>(root, "levelup_unlock/txt_max_level");
    img_levelup_bg = Child<engine::ui::Image>(root, "levelup_unlock/img_levelup_bg");
    txt_level = Child<engine::ui::Text>(root, "levelup_unlock/img_levelup_bg/txt_level");
    btn_levelup = Child<engine::ui::Button>(root, "levelup_unlock/btn_levelup");
    shard_detail = Child<ShardDetail>(root, "levelup_unlock/btn_levelup/shard_detail");
    lock_shard_detail = Child<ShardDetail>(root, "levelup_lock/lock_shard_detail");
    UIHelp::OnBtnClick(
        btn_bg.Get(), [this] { ShowInfo(); }, true, "Audio/touch");
    UIHelp::OnBtnClick(
        btn_levelup.Get(), [this] { OnLevelUpBtnClicked(); }, true, "Audio/player_level_up");
}

// May be called again on the same card, for another guest or for the same one after a level-up, so
// everything it gathers is rebuilt from the id. An unknown id or a missing record is logged and
// ends the call, leaving the widgets as they were apart from the hidden gold panel.
void SpecialItem::init(int iGuestId) {
    Bind();
    Show(Pnl_Gold.Get(), false);
    _id = iGuestId;
    _sData = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (_sData == nullptr) {
        LoggingBehaviour::E(this, "init():特殊工人不存在!(Id:{0})", iGuestId);
        return;
    }
    _uData = SpecialGuestInfo::GetDataById(iGuestId);
    if (_uData == nullptr) {
        LoggingBehaviour::E(this, "init():特殊工人数据不存在!(Id:{0})", iGuestId);
        return;
    }
    // The lists are members and would otherwise still hold the previous guest's rows.
    _sStarData.clear();
    for (const auto& [key, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        if (row->AvatarID == iGuestId) {
            _sStarData.push_back(row);
        }
    }
    // The table's order is not relied on, so the rows are put in ascending level; rows with equal
    // levels keep the order in which they were read.
    std::stable_sort(_sStarData.begin(), _sStarData.end(),
                     [](const auto& a, const auto& b) { return a->Level < b->Level; });
    // Logged but not fatal: the card is still drawn, and UpdateStarInfo then uses 0 as the highest
    // star.
    if (_sStarData.empty()) {
        LoggingBehaviour::E(
            this,
            "GetStarData():没有升星数据!请检查Excel表格(EntityData_SpecialGuestLvlUp)"
            "设定!!(WorkerId:{0})",
            iGuestId);
    }
    _sLevelUpData.clear();
    for (const auto& [key, row] : EntityData_SpecialGuestLvlUpbyCoinCfgMgr::Instance().Dict()) {
        // Star rows belong to a single guest, but these are matched by produce type, so guests
        // with the same type share them.
        if (row->ProduceType == _sData->ProduceType) {
            _sLevelUpData.push_back(row);
        }
    }
    std::stable_sort(_sLevelUpData.begin(), _sLevelUpData.end(),
                     [](const auto& a, const auto& b) { return a->Level < b->Level; });
    if (_sLevelUpData.empty()) {
        LoggingBehaviour::E(this,
                            "GetLevelUpData():没有升级数据!请检查Excel表格(EntityData_"
                            "SpecialGuestLvlUpbyCoin)设定!!(WorkerId:{0} ProduceType:{1})",
                            iGuestId, _sData->ProduceType);
    }

    const bool locked = _uData->Lock();
    // Remembered for ShowInfo, which answers a tap on a locked card with a tip instead of the
    // panel.
    bClick = !locked;
    workTypeId = _sData->Type;
    // The name is a localization key; an untranslated key shows as it stands.
    SetText(txt_name, Localization::Instance().Get(_sData->Name, {}));
    // A portrait the sprites lack is left out rather than drawn as a blank square.
    const bool portrait = guest_widgets::ShowPortrait(img_icon.Get(), _sData->Avatar);
    // Without a portrait the work type is written where it would be.
    SetText(txt_workType, WorkTypeName(workTypeId));
    Show(txt_workType, !portrait);
    SetSprite(workTypeBG, workTypeBGs, workTypeId, false);
    SetSprite(workType, workTypes, workTypeId, true);

    const int quality = guest_widgets::Quality(_sData->Quality);
    if (locked) {
        Show(workTypeBG, false);
        // Entry 0 is the background for locked cards; unlocked cards use their quality as the
        // index.
        SetSprite(img_bg, spriteBGs, 0, false);
        SetGrey(img_icon, true);
        SetGrey(Icon_PerSecGain, true);
        if (engine::ui::Text* outline = Txt_PerSecGain_Outline.Get()) {
            outline->SetColour(glm::vec4(193.0f / 255.0f, 193.0f / 255.0f, 193.0f / 255.0f, 1.0f));
        }
        // A card is reused for another guest after a re-sort: what belonged to the guest shown
        // before is not left on a locked guest's card.
        ShowQuality(quality, true);
        SetText(Txt_PerSecGain, std::string());
        SetText(Txt_PerSecGain_Outline, std::string());
        SetText(Txt_Gold, std::string());
    } else {
        Show(workTypeBG, true);
        SetGrey(img_icon, false);
        SetSprite(img_bg, spriteBGs, quality, false);
        // Looks for the row whose Level equals the guest's star count: with rows 1, 2, 3 and two
        // stars, the second is found. Only its presence is used here, as the gain below is
        // computed from ExpLevel.
        const auto star = std::find_if(_sStarData.begin(), _sStarData.end(), [this](const auto& r) {
            return r->Level == _uData->Star();
        });
        if (star == _sStarData.end()) {
            // An empty list was already reported above, so only a gap in an existing list is
            // logged here.
            if (!_sStarData.empty()) {
                LoggingBehaviour::E(this,
                                    "GetCurStarData():当前星级数据不存在!请检查Excel表(EntityData_"
                                    "SpecialGuestLvlUp)!(WorkerId:{0} StarCount:{1})",
                                    iGuestId, _uData->Star());
            }
            // Without the star row the quality and gain keep what they showed; the stars,
            // level and refresher still follow the record, so a level-up is never shown stale.
            UpdateStarInfo();
            RefreshLevelUp();
            UpdateGainPerSecondRefresher();
            return;
        }
        ShowQuality(quality, false);
        const double gain = EarningController::Instance().CalculateSpecialIdlePerSecById(
            iGuestId, _uData->ExpLevel());
        if (Txt_PerSecGain.Get() != nullptr) {
            // The text and its outline are separate widgets and must get the same string, or the
            // digits would not line up.
            const std::string perSec = Format("{0}/s", UIHelp::ConvertPerSecGain(gain));
            SetText(Txt_PerSecGain, perSec);
            SetText(Txt_PerSecGain_Outline, perSec);
            if (engine::ui::Text* outline = Txt_PerSecGain_Outline.Get()) {
                outline->SetColour(ConstValue::GetProgressColor(QualityName(quality)));
            }
            SetGrey(Icon_PerSecGain, false);
        }
        // NaN, infinity and values of zero or less become 0 before the conversion to an exact
        // decimal. Other gains are rounded to the nearest whole number, so 12.5 gives 13 and 0.4
        // gives 0.
        const double whole = std::isfinite(gain) && gain > 0.0 ? std::round(gain) : 0.0;
        SetText(Txt_Gold, Format("+{0}", NumberUtil::UnitFormat(NumberUtil::DecimalFloor(
                                             NumberUtil::ExactDecimal(whole)))));
    }
    UpdateStarInfo();
    RefreshLevelUp();
    UpdateGainPerSecondRefresher();
}

// Used for locked and unlocked guests alike. The width is set in both cases, 94 for quality 3 and
// 80 otherwise, so a reused card does not keep the previous guest's width; the height is kept.
void SpecialItem::ShowQuality(int iQuality, bool iGrey) {
    if (engine::ui::Image* bar = Quality.Get()) {
        bar->SetColour(ConstValue::GetQualityColor(iQuality));
        bar->SetGrey(iGrey);
        if (auto* rect = bar->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->SetSizeDelta(glm::vec2(iQuality == 3 ? 94.0f : 80.0f, rect->SizeDelta().y));
        }
    }
    SetText(Txt_Quality, QualityName(iQuality));
}

void SpecialItem::UpdateStarInfo() {
    UIStarProgressBar* bar = StarProgressBar.Get();
    if (_sData == nullptr || _uData == nullptr || bar == nullptr) {
        return;
    }
    // A locked guest's bar is only greyed; its star count is not updated.
    if (_uData->Lock()) {
        bar->SetGrey(true);
        return;
    }
    bar->SetGrey(false);
    // The highest Level among the guest's star rows is the length of the bar. Starting from 0
    // covers a guest without rows.
    int most = 0;
    for (const auto& row : _sStarData) {
        most = std::max(most, row->Level);
    }
    bar->UpdateByCount(_uData->Star(), most, false);
}

void SpecialItem::RefreshLevelUp() {
    if (_sData == nullptr || _uData == nullptr) {
        return;
    }
    // Fetched before the lock test because both branches show it: as the shards needed for a
    // locked guest, or as the price of the next level.
    const int cost = BuffController::GetNextLevelUpCost(_id);
    if (_uData->Lock()) {
        Show(levelup_lock.Get(), true);
        Show(levelup_unlock.Get(), false);
        Show(txt_max_level, false);
        if (ShardDetail* shards = lock_shard_detail.Get()) {
            shards->Refresh(0, _uData->Shard(), cost);
        }
        // The rest concerns the level and the button, which sit under the levelup_unlock object
        // just hidden.
        return;
    }
    Show(levelup_lock.Get(), false);
    Show(levelup_unlock.Get(), true);
    SetGrey(img_levelup_bg, false);
    SetText(txt_level, Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                                    {std::to_string(_uData->ExpLevel())}));
    const bool max = BuffController::isMaxLevel(_id);
    Show(txt_max_level, max);
    // Holding exactly the cost is enough: at a cost of 10, 9 shards leave the button grey and
    // dead, while 10 make it work.
    const bool enough = _uData->Shard() >= cost;
    Show(btn_levelup, !max);
    if (engine::ui::Button* button = btn_levelup.Get()) {
        if (auto* image = button->GetGameObject()->GetComponent<engine::ui::Image>()) {
            image->SetGrey(!enough);
        }
        button->SetInteractable(enough);
    }
    // At the highest level the button and the shard count inside it are hidden, so there is
    // nothing to refresh.
    if (!max) {
        if (ShardDetail* shards = shard_detail.Get()) {
            // The first argument is the guest's quality when the shards suffice and 0 when they do
            // not, the same 0 a locked card passes.
            shards->Refresh(enough ? guest_widgets::Quality(_sData->Quality) : 0, _uData->Shard(),
                            cost);
        }
    }
}

// Hands the guest and its current level to the refresher component. It runs at the end of each
// successful init, so a level-up reaches the ticking number as well.
void SpecialItem::UpdateGainPerSecondRefresher() {
    UISpecialWorkersGainPerSecond* refresher = gain_per_sec_refresher.Get();
    if (_uData == nullptr || refresher == nullptr) {
        return;
    }
    // The refresher runs only for unlocked guests, whose gain text init fills; a locked card's
    // text has just been cleared and must stay empty.
    refresher->SetEnabled(!_uData->Lock());
    // The shop button pays every owned guest's idle gold; the card only shows it.
    refresher->AutoAddCoin = false;
    refresher->SpecialId = _id;
    refresher->SpecialLevel = _uData->ExpLevel();
    refresher->Interval = 1.0f;
    // Spread the cards' ticks over the second.
    static std::mt19937 random{std::random_device{}()};
    // Whole milliseconds from 1 to 999 give a delay of 0.001 to 0.999 seconds, always above zero
    // and below the one-second interval. The generator is static, so all cards draw from one
    // sequence seeded once.
    refresher->StartDelay =
        static_cast<float>(std::uniform_int_distribution<int>(1, 999)(random)) / 1000.0f;
}

// The payment's answer may arrive when the card is gone, hence the handle. The id is copied so
// that the redraw and the log concern the guest that was paid for, whatever _id holds by then.
void SpecialItem::OnLevelUpBtnClicked() {
    engine::Handle<SpecialItem> self(this);
    const int id = _id;
    UIHelp::CostShard(id, [self, id](bool ok) {
        SpecialItem* card = self.Get();
        if (!ok || card == nullptr) {
            return;
        }
        // Switching the object off and on again restarts the effect if it is still active from an
        // earlier level-up.
        Show(card->level_up_effect.Get(), false);
        Show(card->level_up_effect.Get(), true);
        // A full init rather than RefreshLevelUp alone, since the gain, the stars and the
        // refresher's level depend on the record too.
        card->init(id);
        QelSdkEvent event;
        event.type = std::to_string(id);
        QelSdk::logEvent("islander_levelup", event);
    });
}

// The click is logged before the lock test, so taps on locked cards are counted as well.
void SpecialItem::ShowInfo() {
    QelSdk::logEvent("collection_builder_info_click");
    if (!bClick) {
        UIHelp::ShowTip(PopTipsType::Locked);
        return;
    }
    auto data = std::make_shared<UIGuestInfoLayerData>();
    data->Id = _id;
    // The panel can outlive the card, so its closing callback holds a handle and skips the refresh
    // when the card no longer exists.
    engine::Handle<SpecialItem> self(this);
    data->OnClosed = [self] {
        if (SpecialItem* card = self.Get()) {
            card->Refresh();
        }
    };
    UIMgr::OpenPanel(UIGuestInfoLayerData::NAME, data, PanelLevel::AnimationOnPage);
}

// Gives the name as currently displayed, so already translated, or an empty string when the card
// has no name widget.
std::string SpecialItem::NameText() const {
    engine::ui::Text* t = txt_name.Get();
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
