#include "ui/UIBuildFinishTip.h"

#include <numeric>

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/TextTyper.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "progression/ArchivementMgr.h"
#include "tasks/Workbench.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The house's first stage in table order, -1 without one.
int FirstStageOf(int iHouseId) {
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row != nullptr && row->HouseID == iHouseId) {
            return id;
        }
    }
    return -1;
}

}  // namespace

void UIBuildFinishTip::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    SceneName = BindChild<engine::ui::Text>(self, "img_bg/SceneName");
    txt_goldBuffNum = BindChild<engine::ui::Text>(self, "img_bg/Left/txt_goldBuffNum");
    txt_BoxCnt = BindChild<engine::ui::Text>(self, "img_bg/Right/txt_BoxCnt");
    img_iconBG = BindChild<engine::ui::Image>(self, "img_bg/img_iconBG");
    if (engine::Transform* right = self.GetTransform().Find("img_bg/Right")) {
        Right = &right->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no img_bg/Right");
    }
    Workbench::EnsureIconSprites();
}

void UIBuildFinishTip::OnOpen(const UIDataPtr&) {
    // A stage finished while the tip shows the last one starts its 3 seconds afresh.
    aniTime = kShowSeconds;
    StartAnim();
}

int UIBuildFinishTip::FinishedStageId(int iHouseId) {
    const int next = ArchivementMgr::GetFirstCanArchiveID(iHouseId);
    // A claimed answer is the house's final card with every card claimed: its step is the one
    // just finished.
    if (next >= 0 && ArchivementMgr::IsArchived(next)) {
        return next;
    }
    const int stage = next - 1;
    return stage < 0 ? ArchivementMgr::GetLastArchiveID(iHouseId) : stage;
}

void UIBuildFinishTip::StartAnim() {
    _shownStage = 0;
    ArchivementMgr::SendArchiveReward();
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error(NAME, "StartAnim():GetNewestHouse Failed!!");
        CloseSelf();
        return;
    }
    // Steps before the house's first stage is reached have no finished stage to announce: the
    // stage before the first one is no stage of this house, which is no fault to report.
    const int next = ArchivementMgr::GetFirstCanArchiveID(house->HouseId);
    const int stage = FinishedStageId(house->HouseId);
    if (stage <= 0 || (next != -1 && next == FirstStageOf(house->HouseId))) {
        CloseSelf();
        return;
    }
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(stage);
    if (row == nullptr) {
        ServerUtil::UploadErrorLogToServer(
            Format("startAnimCfg Err:{0},HouseId:{1}", stage, house->HouseId), 0);
        CloseSelf();
        return;
    }
    // The product in single precision keeps a buff such as 0.29 at 29 (not 28.99...).
    const float percent = row->GoldBuff * 100.0f;
    if (engine::ui::Text* gold = txt_goldBuffNum.Get()) {
        gold->SetText(Format("+ {0}%", UIHelp::CvtDouble(percent)));
    }
    const int boxes = std::accumulate(row->RwdNum.begin(), row->RwdNum.end(), 0);
    if (engine::ui::Text* count = txt_BoxCnt.Get()) {
        count->SetText(Format("x{0}", boxes));
    }
    if (engine::GameObject* right = Right.Get()) {
        right->SetActive(boxes > 0);
    }
    Localization& texts = Localization::Instance();
    const std::string title =
        texts.Get(UIHelp::GetUITextById(UITextsType::FinishBuild), {texts.Get(row->Discrip)});
    TextExtension::SetTextWithEllipsis(SceneName.Get(), title);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/build_finished");
    }
    if (engine::ui::Image* icon = img_iconBG.Get()) {
        const std::string sprite = Workbench::IconPath(row->Icon);
        if (!sprite.empty() && engine::ui::SpriteRegistry::Instance().Find(sprite) != nullptr) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        } else {
            GameLog::Error(NAME, "StartAnim():no stage icon " + row->Icon);
        }
    }
    _shownStage = stage;
}

void UIBuildFinishTip::Update() {
    aniTime -= GetScene()->GetTime().DeltaTime();
    if (aniTime <= 0.0f) {
        aniTime = 0.0f;
        CloseSelf();
    }
}

}  // namespace hx
