/*
 * Draws one row from its ornament's config, the saved list of owned ornaments and the editor's
 * slot map, and turns its presses into a preview or a purchase. init picks the config row and
 * calls UpdateUI, which works out the look afresh, so it can run again after that state changes.
 * The button handlers first pass Accepting, which needs a live owner, so SetOwner has to come
 * before clicks do anything. A purchase holds _pending until its answer comes; SendReward then
 * grants the ornament and raises the refresh event.
 */
#include "ui/OrnamentsItem.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/EventArg.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/ui/SpriteRegistry.h"
#include "platform/QelSdk.h"
#include "progression/RedPointController.h"
#include "ui/UIOrnamentsLayer.h"
#include "world/HouseController.h"
#include "world/OrnamentManager.h"

namespace hx {

namespace {

constexpr const char* kClass = "OrnamentsItem";
constexpr const char* kPurchaseType = "Ornament";
// The sprite descriptions of the tab icons and the ornament icons.
constexpr const char* kSpriteFolder = "Ornament";

void Play(const char* iSound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iSound);
    }
}

const std::map<int, bool>& OwnedOrnaments() {
    return GameDataManager::Instance().GetGameData().otherInfo.OrnamentsDic;
}

}  // namespace

OrnamentsItem::OrnamentsItem() : _loader(engine::AssetLoader::Allocate()) {}

OrnamentsItem::~OrnamentsItem() {
    // OnDestroy may already have moved the loader out, which leaves the pointer empty; the test
    // keeps it from being handed back twice.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void OrnamentsItem::Awake() {
    UIHelp::OnBtnClick(
        btn_item.Get(), [this] { OnBtnSelectItem(); }, false);
    UIHelp::OnBtnClick(btn_gem.Get(), [this] { OnBtnGem(); });
    UIHelp::OnBtnClick(btn_ad.Get(), [this] { OnBtnAd(); });
}

void OrnamentsItem::OnDestroy() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void OrnamentsItem::SetOwner(UIOrnamentsLayer* iOwner) {
    _owner = engine::Handle<UIOrnamentsLayer>(iOwner);
}

bool OrnamentsItem::ShowSprite(engine::ui::Image* iImage, const std::string& iSprite) {
    if (iImage == nullptr) {
        return false;
    }
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    if (!iSprite.empty()) {
        UIHelp::EnsureSprites(kSpriteFolder, iSprite);
    }
    // Looked up after EnsureSprites, so a sprite brought in just now is found. An empty name
    // counts as not found: it is logged and the image hidden.
    const bool found = !iSprite.empty() && sprites.Find(iSprite) != nullptr;
    if (found) {
        iImage->SetSprite(iSprite);
        iImage->SetNativeSize();
    } else {
        GameLog::Error(kClass, "ShowSprite():no sprite " + iSprite);
    }
    iImage->GetGameObject()->SetActive(found);
    return found;
}

void OrnamentsItem::init(int iOrnamentId, int iIndex, const std::map<int, int>& iTabOrnament) {
    index = iIndex;
    // A pointer, not a copy: later UpdateUI calls see the editor's current slots, and the map has
    // to outlive the row's use of it.
    tab_ornament = &iTabOrnament;
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iOrnamentId);
    if (row == nullptr) {
        GameLog::Error(kClass, Format("init():no ornament row {0}", iOrnamentId));
        oramentData = EntityData_OrnamentCfg{};
    } else {
        oramentData = *row;
    }
    UpdateUI();
}

bool OrnamentsItem::Owned() const {
    // Having the key is what counts as owned; the bool stored with it is not read here. An ID of 0
    // means no ornament.
    return oramentData.ID != 0 && OwnedOrnaments().contains(oramentData.ID);
}

void OrnamentsItem::UpdateUI() {
    gem = std::max(oramentData.Gem, 0);
    ShowSprite(img_icon.Get(), oramentData.IconName);
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(Localization::Instance().Get(oramentData.Name));
    }
    SetShown(objBuff, oramentData.GoldBuff > 0.0f);
    if (engine::ui::Text* buff = textBuff.Get()) {
        // A buff of 0.29 is held as slightly less, so times 100 it falls just short of 29;
        // rounding to nearest gives "+ 29%" where truncating would give 28.
        buff->SetText(
            Format("+ {0}%", std::lround(static_cast<double>(oramentData.GoldBuff) * 100.0)));
    }
    const bool owned = Owned();
    if (engine::ui::Image* icon = img_icon.Get()) {
        icon->SetGrey(gray && !owned);
    }
    SetShown(img_lock, !owned);
    // A price of 0 offers the video and one above 0 the gem button. A negative price such as -1
    // shows neither, though gem then reads 0.
    SetShown(btn_ad, !owned && oramentData.Gem == 0);
    SetShown(btn_gem, !owned && oramentData.Gem > 0);
    if (engine::ui::Text* price = txt_gem.Get()) {
        price->SetText(NumberUtil::UnitFormat(std::to_string(gem)));
    }
    bool placed = false;
    if (tab_ornament != nullptr) {
        for (const auto& [slot, id] : *tab_ornament) {
            // A match in whichever slot marks the row, not only in the slot it is listed for. The
            // ID test keeps a slot holding 0 from marking a row without an ornament.
            placed = placed || (id == oramentData.ID && oramentData.ID != 0);
        }
    }
    SetShown(img_selected, placed);
    // The "new" mark shows on the first listing only: the flag is cleared as it is shown.
    const int houseId = HouseController::GetCurrentHouseId();
    SetShown(img_new,
             RedPointController::UpdateRedPointOrnament(houseId, oramentData.Type, oramentData.ID));
    RedPointController::ClearRedPointOrnament(houseId, oramentData.Type, oramentData.ID);
}

bool OrnamentsItem::Accepting() const {
    const UIOrnamentsLayer* owner = _owner.Get();
    return owner != nullptr && owner->Accepting() && !_pending && oramentData.ID != 0;
}

void OrnamentsItem::OnBtnSelectItem() {
    if (!Accepting()) {
        return;
    }
    Play("Audio/add_ornaments");
    // Tested after the sound, so a click on an unowned ornament is heard but changes nothing.
    if (!Owned()) {
        return;
    }
    // Copied before the event goes out: should a listener refill this row, the preview and the log
    // entry still name the ornament that was clicked.
    const int id = oramentData.ID;
    const int slot = index;
    EventListenerManager::Instance().Trigger(ListenerType::OnSelectOrnamentItem,
                                             {EventArg(slot), EventArg(id)});
    OrnamentManager::Instance().PreviewOrnaments(slot, id);
    QelSdkEvent event;
    event.type = Format("{0}_{1}", oramentData.HouseID, id);
    QelSdk::logEvent("ornaments_change", event);
}

void OrnamentsItem::OnBtnGem() {
    if (!Accepting() || Owned() || oramentData.Gem <= 0) {
        return;
    }
    // Set before the call, so that an answer arriving inside CostGem is not overwritten by a late
    // true, which would leave the row blocked.
    _pending = true;
    const int id = oramentData.ID;
    engine::Handle<OrnamentsItem> self(this);
    UIHelp::CostGem(kPurchaseType, gem, [self, id](bool iPaid) {
        // The row can be gone when the answer comes; the handle then gives null and only the flag
        // is skipped. The captured id still grants the ornament that was paid for, even if the row
        // lists another by then.
        if (OrnamentsItem* row = self.Get()) {
            row->_pending = false;
        }
        if (iPaid) {
            SendReward(id);
        }
    });
}

void OrnamentsItem::OnBtnAd() {
    if (!Accepting() || Owned() || oramentData.Gem != 0) {
        return;
    }
    _pending = true;
    const int id = oramentData.ID;
    engine::Handle<OrnamentsItem> self(this);
    // A video watched to its end pays even when the editor has closed meanwhile.
    UIHelp::WatchVideoAD(kPurchaseType, [self, id](bool iWatched) {
        if (OrnamentsItem* row = self.Get()) {
            row->_pending = false;
        }
        if (iWatched) {
            SendReward(id);
        }
    });
}

void OrnamentsItem::SendReward(int iOrnamentId) {
    // Granted before the event, so listeners that redraw find the ornament owned. Being static,
    // this works without a living row.
    RewardController::SendOrnament(iOrnamentId, true);
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshOrnamentUI);
}

}  // namespace hx
