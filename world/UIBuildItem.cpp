/*
 * Fills one build-step card from its config row and keeps its button in step with gold, conditions
 * and the builder. updateItem looks the row up and passes it to SetData, which stores it in
 * _curData, writes the texts and icon, then calls RefreshBtn; that derives curState and applies it
 * through SetState. Bus events re-enter at SetData or RefreshBtn, so both work from the stored
 * row. A claim goes through OnArchive, whose callback runs ToBuild before the hosting panels are
 * closed. Child lookups go through Bind, which has to run before a handle is used.
 */
#include "world/UIBuildItem.h"

#include <numeric>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_BuildingResStepReqCfg.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "tasks/Workbench.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/HouseController.h"

namespace hx {

namespace {

// The pointing hand's drawing order over a card's page while it points at the card, and after.
constexpr int kGuideOrderOver = 300;
constexpr int kGuideOrderBelow = 200;

// A missing path yields an empty handle, as does a child without the component, so SetText and
// ShowParent skip that part of the card.
template <class T>
engine::Handle<T> Child(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return t != nullptr ? engine::Handle<T>(t->GetGameObject().GetComponent<T>())
                        : engine::Handle<T>();
}

engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return t != nullptr ? engine::Handle<engine::GameObject>(&t->GetGameObject())
                        : engine::Handle<engine::GameObject>();
}

void SetText(const engine::Handle<engine::ui::Text>& iText, std::string iValue) {
    if (engine::ui::Text* text = iText.Get()) {
        text->SetText(std::move(iValue));
    }
}

// The label's parent is toggled rather than the label, so for "award_buff/txt_goldBuffNum" the
// whole award_buff group appears or disappears.
void ShowParent(const engine::Handle<engine::ui::Text>& iText, bool iShown) {
    if (engine::ui::Text* text = iText.Get()) {
        if (engine::Transform* parent = text->GetGameObject()->GetTransform().Parent()) {
            parent->GetGameObject().SetActive(iShown);
        }
    }
}

}  // namespace

// Runs its lookups once, whichever of Awake, updateItem or SetData comes first. The flag is set
// even if a child was not found, so a child added under the root later is not picked up.
void UIBuildItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    nameText = Child<engine::ui::Text>(root, "txt_name");
    txt_step = Child<engine::ui::Text>(root, "title/txt_step");
    iconImage = Child<engine::ui::Image>(root, "img_icon");
    btnArchive = Child<engine::ui::Button>(root, "btn_claim");
    btnWaiting = Child<engine::ui::Button>(root, "btn_building");
    AchivedGo = ChildObject(root, "btn_acvhive");
    lockedGo = ChildObject(root, "btn_rep");
    txt_goldBuffNum = Child<engine::ui::Text>(root, "award_buff/txt_goldBuffNum");
    txt_boxNum = Child<engine::ui::Text>(root, "award_box/txt_boxNum");
    txt_desc = Child<engine::ui::Text>(root, "txt_desc");
    txt_gold = Child<engine::ui::Text>(root, "btn_claim/layout/txt_gold");
    txt_goldBuild = Child<engine::ui::Text>(root, "btn_building/layout/txt_gold");
    // This label is searched for below the locked object, so lockedGo must be bound first.
    if (engine::GameObject* locked = lockedGo.Get()) {
        txt_repContent = Child<engine::ui::Text>(*locked, "txt_repContent");
    }
    group = root.GetOrAddComponent<engine::ui::CanvasGroup>();
    btnImage = Child<engine::ui::Image>(root, "btn_claim");
}

void UIBuildItem::Awake() {
    Bind();
    UIHelp::OnBtnClick(btnArchive.Get(), [this] { OnArchive(); });
    UIHelp::OnBtnClick(btnWaiting.Get(), [this] { OnWaiting(); });
}

// The guard keeps a card that is enabled repeatedly from registering twice. The listeners capture
// this, and OnDestroy removes them by that same owner before the card is gone.
void UIBuildItem::OnEnable() {
    if (_registered) {
        return;
    }
    _registered = true;
    EventListenerManager& bus = EventListenerManager::Instance();
    // A step change refills the whole card from the held row; the other two events update just the
    // button state and leave the texts alone. Before the first row arrives these calls return
    // early on the null _curData.
    bus.AddEventListener("OnStepIndexChanged", this, [this] { SetData(_curData, iSelfIndex); });
    bus.AddEventListener("OnBuildStateChange", this, [this] { RefreshBtn(); });
    bus.AddEventListener("OnGoldChange", this, [this] { RefreshBtn(); });
}

void UIBuildItem::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
    // The pointing hand goes back below the panels it was lifted over for the card.
    if (auto* guide = UIMgr::GetPanel<UIWeakGuideClick>()) {
        guide->SetSortingOrder(kGuideOrderBelow);
        guide->HideWeakGuide();
    }
}

GameData& UIBuildItem::gameData() {
    if (_gameData == nullptr) {
        _gameData = &GameDataManager::Instance().GetGameData();
    }
    return *_gameData;
}

void UIBuildItem::updateItem(int iDisplayIndex, int iEntityKey) {
    Bind();
    itemID = iDisplayIndex;
    EntityKey = iEntityKey;
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(iEntityKey);
    // Without a row the card is hidden and SetData is not called, so _curData still holds the
    // previous row, while itemID and EntityKey already have the new values.
    if (row == nullptr) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    SetData(std::move(row), iDisplayIndex);
}

// The price is a big integer in string form. RefreshBtn and OnArchive use it raw; SetData shortens
// it with UnitFormat for display. A card without a row costs "0".
std::string UIBuildItem::Cost() const {
    return _curData != nullptr
               ? GameDataManager::Instance().GetGameData().GetFinalBuildCost(*_curData)
               : std::string("0");
}

// The pointer is taken by value, so the step listener can pass _curData itself: the copy keeps the
// row alive while the member is reassigned.
void UIBuildItem::SetData(std::shared_ptr<EntityData_achievementCfg> data, int index) {
    Bind();
    if (data == nullptr) {
        return;
    }
    _curData = std::move(data);
    iSelfIndex = index;
    const EntityData_achievementCfg& row = *_curData;
    Localization& texts = Localization::Instance();
    SetText(nameText, EntityData_HouseCfgMgr::Instance().GetDataByID(row.HouseID) != nullptr
                          ? texts.Get(row.Discrip)
                          : std::string());
    // index counts from zero, so the locked text names the step before this one: at index 4 it
    // gets 4, while the card's own number is 5.
    SetText(txt_repContent, texts.Get("UITexts_B_126", {std::to_string(index)}));
    SetText(txt_step, std::to_string(index + 1));
    if (BuildingManager::Instance().isEventScene) {
        // The event tower counts its steps per floor of ten.
        const int floor = index > 0 ? (index - 1) / 10 : 0;
        const int inFloor = index % 10 == 0 ? 10 : index % 10;
        SetText(txt_repContent,
                texts.Get("UITexts_B_42", {texts.Get(Format("EventReward_C_{0}", floor + 6)),
                                           std::to_string(inFloor)}));
        SetText(txt_step, std::to_string(index % 10 + 1));
    }
    ShowParent(txt_goldBuffNum, row.GoldBuff > 0.0f);
    // Reward counts are summed over the row: 2 and 3 show "+ 5". An empty list sums to 0 and hides
    // the group.
    const int boxes = std::accumulate(row.RwdNum.begin(), row.RwdNum.end(), 0);
    ShowParent(txt_boxNum, boxes > 0);
    SetText(txt_boxNum, Format("+ {0}", boxes));
    SetText(txt_desc, texts.Get(row.Desc));
    const std::string cost = NumberUtil::UnitFormat(Cost());
    SetText(txt_gold, cost);
    SetText(txt_goldBuild, cost);
    if (engine::ui::Image* icon = iconImage.Get()) {
        // A name that parses as a number takes the "buildiingicon_" prefix; a name that would
        // leave the icon folder gives none.
        Workbench::EnsureIconSprites();
        if (const std::string sprite = Workbench::IconPath(row.Icon); !sprite.empty()) {
            icon->SetSprite(sprite);
            icon->SetNativeSize();
        }
        // The scale is assigned, not multiplied, so refilling the card repeatedly leaves the icon
        // at 0.8 of its native size.
        icon->GetGameObject()->GetTransform().SetLocalScale(glm::vec3(0.8f));
    }
    const bool archived = ArchivementMgr::IsArchived(row.ID);
    // Must come before the colour choice below, which reads the curState set here; SetState also
    // colours the labels, and the choice below then overrides that for rows with a gold bonus.
    RefreshBtn();
    if (row.GoldBuff > 0.0f) {
        SetLabelColour(archived || curState == AchivementState::canAchive ? _tabTxtActived
                                                                          : _tabTxtUnActived);
        // Rounding absorbs float error: 0.29f times 100 lands just under 29 and would truncate to
        // 28.
        SetText(txt_goldBuffNum, Format("+ {0}%", std::lround(row.GoldBuff * 100.0)));
    } else {
        SetText(txt_goldBuffNum, std::string());
    }
}

void UIBuildItem::SetLabelColour(const glm::vec4& iColour) {
    for (const auto* label : {&txt_goldBuffNum, &txt_boxNum}) {
        if (engine::ui::Text* text = label->Get()) {
            text->SetColour(iColour);
        }
    }
}

// Recomputes the state from the award records instead of trusting curState. An unmet condition
// gives lockState even for an archived step.
void UIBuildItem::RefreshBtn() {
    if (_curData == nullptr) {
        return;
    }
    if (engine::ui::Image* image = btnImage.Get()) {
        // Grey means gold is strictly below the price; an exact match stays coloured. This changes
        // the image alone, not whether the button is shown.
        image->SetGrey(NumberUtil::CmpBigInt(gameData().playerInfo.GetGold(), Cost()) < 0);
    }
    const int id = _curData->ID;
    const bool met = ArchivementMgr::IsConditionMatch(id);
    const bool archived = ArchivementMgr::IsArchived(id);
    SetState(met && archived    ? AchivementState::Achived
             : met && !archived ? AchivementState::canAchive
                                : AchivementState::lockState);
    // Has to follow SetState, which shows the claim button for any claimable step; while the
    // builder is busy that is undone here and the waiting button takes its place.
    const bool building = WorkersFactory::Instance().GetPlayerBuilding();
    SetShown(btnArchive, IsShown(btnArchive) && !building);
    SetShown(btnWaiting, curState == AchivementState::canAchive && building);
}

// Leaves btnWaiting alone, since its visibility also depends on the builder and is settled in
// RefreshBtn.
void UIBuildItem::SetState(AchivementState state) {
    curState = state;
    SetShown(btnArchive, state == AchivementState::canAchive);
    SetShown(AchivedGo, state == AchivementState::Achived);
    SetShown(lockedGo, state == AchivementState::lockState);
    if (engine::ui::CanvasGroup* g = group.Get()) {
        g->SetAlpha(state == AchivementState::lockState ? 0.8f : 1.0f);
    }
    SetLabelColour(state == AchivementState::lockState ? _tabTxtUnActived : _tabTxtActived);
    if (state == AchivementState::canAchive) {
        CheckGuide();
    }
}

// Runs whenever SetState enters or repeats canAchive, so the hint follows the card refreshed last.
// With no hint showing, none is started.
void UIBuildItem::CheckGuide() {
    auto* guide = UIMgr::GetPanel<UIWeakGuideClick>();
    engine::ui::Button* claim = btnArchive.Get();
    if (guide == nullptr || claim == nullptr || !guide->IsGuiding()) {
        return;
    }
    // A hint already showing moves onto this card's claim button, drawn over the card's page.
    guide->HideWeakGuide();
    guide->ShowWeakGuideAtPosRepeat(claim->GetTransform(), 30.0f, -20.0f);
    guide->SetSortingOrder(kGuideOrderOver);
}

void UIBuildItem::OnArchive() {
    if (_curData == nullptr) {
        return;
    }
    // The callback holds a handle instead of this, so if the card is destroyed before the result
    // arrives, Get returns null and nothing more happens. A failed payment likewise leaves the
    // card and panels as they are.
    const engine::Handle<UIBuildItem> self(this);
    ArchivementMgr::ArchiveAward(Cost(), _curData->ID, [self](bool iOk) {
        UIBuildItem* item = self.Get();
        if (!iOk || item == nullptr) {
            return;
        }
        // ToBuild checks whether UIManagementLayer is open to choose its log event, so it must run
        // before the loop below closes that panel.
        item->ToBuild();
        item->SetState(AchivementState::Achived);
        EventListenerManager::Instance().Trigger("GuideQuickBuild");
        // Closing the hosting panels destroys this card: nothing of it is touched afterwards.
        for (const char* host : {"UIManagementLayer", "UIQuickBuildLayer"}) {
            if (UIMgr::GetPanel(host) != nullptr) {
                UIMgr::ClosePanel(host);
            }
        }
    });
}

void UIBuildItem::ToBuild() {
    WorkersFactory& factory = WorkersFactory::Instance();
    hx::Player* player = factory.Player.Get();
    // The camera turns to the builder only when he is free; during a running build the view stays
    // where it is. The rest of the method runs either way.
    if (player != nullptr && !factory.GetPlayerBuilding()) {
        player->interruptCameraFocus(false);
        CameraUtil::LookAtTrans(engine::SceneCamera::Main(), player->GetTransform()->Position(),
                                1.0f, -1.0f, engine::Ease::Linear);
    }
    EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/build");
    }
    const int house = HouseController::GetCurrentHouseId();
    const auto step = HouseController::GetBuildingResStepReqCfgByHouseId(house, -1);
    QelSdkEvent payload;
    // The payload joins house and step ids, such as "3_12"; with no matching step the second part
    // is 0, as in "3_0".
    payload.type = Format("{0}_{1}", house, step != nullptr ? step->ID : 0);
    const bool event = BuildingManager::Instance().isEventScene;
    const bool management = UIMgr::GetPanel("UIManagementLayer") != nullptr;
    // In the event scene a click is logged twice with the same payload, first under the event name
    // and then under the general one.
    if (event) {
        QelSdk::logEvent(management ? "event_management_build_click" : "event_quick_build_click",
                         payload);
    }
    QelSdk::logEvent(management ? "management_build_click" : "quick_build_click", payload);
}

void UIBuildItem::OnWaiting() {
    UIHelp::ShowTip(PopTipsType::BusyInBuilding, std::nullopt, -30.0f);
}

}  // namespace hx
