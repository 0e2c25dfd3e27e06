#include "merge/UICollectionDrop.h"

#include <algorithm>
#include <utility>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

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
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_claim"),
                       [this] { PressClaim(); });
    if (auto* ad = BindChild<engine::ui::Button>(root, "img_box/btn_adGet")) {
        ad->GetGameObject()->SetActive(false);
    }
    if (data_ == nullptr) {
        GameLog::Error(NAME, "InitData():掉落信息无效或为null");
        return;
    }
    const RewardDropInfo& drop = data_->DropInfo;
    if (drop.type != RewardType::Collection) {
        GameLog::Error(
            NAME, Format("InitData():掉落信息类型无效！(Data:{0}", static_cast<int>(drop.type)));
        return;
    }
    const auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(drop.entity_id);
    if (row == nullptr) {
        GameLog::Error(
            NAME, Format("InitData():收藏品不存在！请检查收藏品Excel表!(Id:{0}", drop.entity_id));
        return;
    }
    Localization& texts = Localization::Instance();
    SetText(root, "img_box/txt_name", texts.Get(row->Name));
    SetText(root, "img_box/txt_count", "x" + drop.num);
    SetText(root, "img_box/txt_detial", texts.Get(row->Desc));
    int level = 1;
    const auto& owned = GameDataManager::Instance().GetGameData().playerInfo.Collections;
    if (const auto it = owned.find(drop.entity_id); it != owned.end()) {
        level = it->second.Level;
    }
    float value = 0.0f;
    if (!row->BuffValue.empty()) {
        const std::size_t index = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(level - 1, 0)), row->BuffValue.size() - 1);
        value = row->BuffValue[index];
        if (value <= 0.0f && row->BuffValue.size() > 1) {
            value = row->BuffValue[1];
        }
    }
    SetText(root, "img_box/txt_buff",
            Format(ConstValue::GetCollectionBuffDescTxt(row->BuffType), value * 100.0f));
}

void UICollectionDrop::PressClaim() {
    if (claimed_) {
        return;
    }
    claimed_ = true;
    if (data_ != nullptr && data_->AutoUpdate) {
        UIHelp::AchiveACollection(data_->DropInfo.entity_id, data_->DropInfo.num);
    }
    CloseSelf();
}

void UICollectionDrop::OnDestroy() {
    Panel::OnDestroy();
    if (data_ != nullptr && data_->OnClosed) {
        std::function<void()> closed = std::move(data_->OnClosed);
        data_->OnClosed = nullptr;
        closed();
    }
}

}  // namespace hx
