/*
 * Fills the drop panel from the record its opener passes in and settles the found pieces once.
 * InitUI checks the record and looks up the collection's config row, and binds the buttons even
 * when that fails, so the panel can still be closed. Claim and video share two flags that keep
 * them from both paying. Each way out goes through CloseSelf, and OnDestroy then runs the opener's
 * callback, which can read the final piece count from the shared record.
 */
#include "merge/UICollectionDrop.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/CollectionPiece.h"

namespace hx {

namespace {

void SetText(engine::GameObject& iRoot, const char* iPath, const std::string& iText) {
    if (auto* text = BindChild<engine::ui::Text>(iRoot, iPath)) {
        text->SetText(iText);
    }
}

}  // namespace

void UICollectionDrop::InitUI(const UIDataPtr& iData) {
    data_ = std::dynamic_pointer_cast<UICollectionDropData>(iData);
    engine::GameObject& root = *GetGameObject();
    collection =
        engine::Handle<CollectionPiece>(BindChild<CollectionPiece>(root, "img_box/collection"));
    // Each failed check only logs and leaves _sData null, which skips the whole display block
    // below.
    if (data_ == nullptr) {
        GameLog::Error(NAME, "InitData():掉落信息无效或为null");
    } else if (data_->DropInfo.type != RewardType::Collection) {
        GameLog::Error(NAME, Format("InitData():掉落信息类型无效！(Data:{0}",
                                    static_cast<int>(data_->DropInfo.type)));
    } else {
        _sData = EntityData_CollectionCfgMgr::Instance().GetDataByID(data_->DropInfo.entity_id);
        if (_sData == nullptr) {
            GameLog::Error(NAME, Format("InitData():收藏品不存在！请检查收藏品Excel表!(Id:{0}",
                                        data_->DropInfo.entity_id));
        }
    }
    if (_sData != nullptr) {
        const RewardDropInfo& drop = data_->DropInfo;
        if (CollectionPiece* piece = collection.Get()) {
            piece->InitByData(_sData, drop.num);
        }
        // A collection the player does not own yet is described at level 1.
        int level = 1;
        const auto& owned = GameDataManager::Instance().GetGameData().playerInfo.Collections;
        if (const auto it = owned.find(drop.entity_id); it != owned.end()) {
            level = it->second.Level;
        }
        float value = 0.0f;
        if (!_sData->BuffValue.empty()) {
            // Levels count from 1 and the values from 0, and the index is clamped at both ends.
            // With five values, level 3 reads index 2, level 9 reads index 4 and level 0 reads
            // index 0.
            const std::size_t index = std::min<std::size_t>(
                static_cast<std::size_t>(std::max(level - 1, 0)), _sData->BuffValue.size() - 1);
            value = _sData->BuffValue[index];
            // A first value of zero or less would describe no bonus, so the second value of the
            // table is shown instead.
            if (value <= 0.0f && _sData->BuffValue.size() > 1) {
                value = _sData->BuffValue[1];
            }
        }
        const std::string desc = ConstValue::GetCollectionBuffDescTxt(_sData->BuffType);
        if (desc.empty()) {
            GameLog::Error(NAME, Format("SetProfile():本地化失败!!(ID:{0} Type:{1} Level:{2})",
                                        drop.entity_id, _sData->BuffType, level));
        } else {
            // The localized text is itself the format pattern, and the value goes in as a
            // percentage: 0.25 is shown as 25.
            SetText(root, "img_box/txt_buff", Format(desc, value * 100.0f));
        }
        SetText(root, "img_box/txt_detial", Localization::Instance().Get(_sData->Desc));
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_claim"),
                       [this] { PressClaim(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressVideo(); });
}

void UICollectionDrop::PressClaim() {
    // Refused while a video is pending, because its answer will pay the pieces; paying here as
    // well would give them twice.
    if (claimed_ || videoPending_) {
        return;
    }
    claimed_ = true;
    if (data_ != nullptr && data_->AutoUpdate) {
        UIHelp::AchiveACollection(data_->DropInfo.entity_id, data_->DropInfo.num);
    }
    CloseSelf();
}

void UICollectionDrop::PressVideo() {
    if (claimed_ || videoPending_) {
        return;
    }
    videoPending_ = true;
    // The answer may come after the panel has been closed. The handle tells whether the component
    // still exists before any member is touched.
    engine::Handle<engine::Component> self(this);
    UIHelp::WatchVideoAD(kVideoPlacement, [self, this](bool iOk) {
        if (self.Get() != nullptr) {
            OnVideo(iOk);
        }
    });
}

void UICollectionDrop::OnVideo(bool iOk) {
    videoPending_ = false;
    if (claimed_) {
        return;
    }
    claimed_ = true;
    if (data_ != nullptr && _sData != nullptr) {
        // A reference into the shared record, so the tripled count is also what the opener finds
        // there when OnClosed runs.
        RewardDropInfo& drop = data_->DropInfo;
        if (iOk) {
            // The count is multiplied as a number string: 4 pieces become 12.
            drop.num = NumberUtil::GalaxyMut(drop.num, "3");
        }
        // With AutoUpdate the panel pays the pieces either way: tripled after a video,
        // as found after a failed or declined one.
        if (data_->AutoUpdate) {
            UIHelp::AchiveACollection(drop.entity_id, drop.num);
        }
        if (iOk) {
            RewardController::TriggerGiftPackageProbability(kGiftPackChance);
        }
    }
    CloseSelf();
}

void UICollectionDrop::OnDestroy() {
    Panel::OnDestroy();
    if (data_ != nullptr && data_->OnClosed) {
        // Moved out and cleared before the call, so the callback runs at most once even if it
        // leads back here.
        std::function<void()> closed = std::move(data_->OnClosed);
        data_->OnClosed = nullptr;
        closed();
    }
}

}  // namespace hx
