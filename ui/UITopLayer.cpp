/*
 * Paints the top bar from the save data and repaints single parts of it as events arrive on the
 * bus. InitUI finds the widgets and leaves null where the layout has none, so the refresh methods
 * test before they draw. OnOpen paints everything once, then connects the buttons and listeners.
 * Gold and gold rate roll from the value shown last, remembered in goldString and goldRateString,
 * to the new one. The strip under the bar follows topState, which SwitchUI changes when
 * OnChangeTopUI is triggered.
 */
#include "ui/UITopLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "economy/RollTextComp.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayerData.h"
#include "progression/GuideManager.h"
#include "ui/UIEffectLayerData.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/IslandController.h"

namespace hx {

namespace {

// A missing node is logged with its path and gives null instead of stopping the setup, so one
// renamed node blanks its own widget and leaves the rest of the bar working.
engine::Transform* Child(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* found = iRoot.GetTransform().Find(iPath);
    if (found == nullptr) {
        GameLog::Error(UITopLayer::NAME, "layout has no " + iPath);
    }
    return found;
}

// Null means either that the node is missing, which Child logs, or that the node has no component
// of type T, which is not logged.
template <class T>
T* Bind(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* child = Child(iRoot, iPath);
    return child != nullptr ? child->GetGameObject().GetComponent<T>() : nullptr;
}

engine::GameObject* ObjectAt(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* child = Child(iRoot, iPath);
    return child != nullptr ? &child->GetGameObject() : nullptr;
}

// The roller is added on first use, so the layout does not have to carry one. Later calls get the
// same component back, which lets a refresh stop the roll that the previous refresh started.
RollTextComp& RollOf(engine::ui::Text& iText) {
    auto* roll = iText.GetGameObject()->GetComponent<RollTextComp>();
    return roll != nullptr ? *roll : *iText.GetGameObject()->AddComponent<RollTextComp>();
}

// The sparkle named beside a text: a sibling under the text's parent.
engine::GameObject* SparkleBeside(engine::ui::Text* iText, const char* iName) {
    // Unlike Child, this lookup logs nothing: a text without the named sparkle simply plays no
    // effect.
    if (iText == nullptr) {
        return nullptr;
    }
    engine::Transform* parent = iText->GetGameObject()->GetTransform().Parent();
    engine::Transform* found = parent != nullptr ? parent->Find(iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

}  // namespace

void UITopLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    gameData = &GameDataManager::Instance().GetGameData();
    // Two animators work together here: the one on the root plays the hide animation of a switch,
    // and the one on layer_state shows the state that was switched to.
    switchAnim = root.GetComponent<engine::Animator>();
    stateAnim = Bind<engine::Animator>(root, "layer_state");
    txt_gold = Bind<engine::ui::Text>(root, "img_bar/layer_goldBG/txt_gold");
    txt_goldRate = Bind<engine::ui::Text>(root, "img_bar/layer_goldBG/txt_goldRate");
    layer_gemBG = ObjectAt(root, "img_bar/layer_gemBG");
    txt_gem = Bind<engine::ui::Text>(root, "img_bar/layer_gemBG/txt_gem");
    btn_add = Bind<engine::ui::Button>(root, "img_bar/layer_gemBG/btn_add");
    txt_level = Bind<engine::ui::Text>(root, "img_bar/img_level/txt_level");
    img_mergeExp = Bind<engine::ui::Image>(root, "img_bar/img_mergeExpBG/img_mergeExp");
    layer_setup = Bind<engine::ui::Button>(root, "img_bar/layer_setup");
    img_redPoint = ObjectAt(root, "img_bar/layer_setup/img_redPoint");
    const std::string house = "layer_state/layer_houseBG";
    layer_houseBG = ObjectAt(root, house);
    img_icon = ObjectAt(root, house + "/img_icon");
    txt_houseId = Bind<engine::ui::Text>(root, house + "/img_icon/txt_houseId");
    txt_houseName = Bind<engine::ui::Text>(root, house + "/txt_houseName");
    img_houseProgress =
        Bind<engine::ui::Image>(root, house + "/img_houseProgressBG/img_houseProgress");
    txt_houseProgress = Bind<engine::ui::Text>(root, house + "/txt_houseProgress");
    const std::string materials = house + "/layer_buildingMaterials";
    layer_buildingMaterials = ObjectAt(root, materials);
    img_buildingMaterials = ObjectAt(root, materials + "/img_buildingMaterials");
    txt_buildingMaterials = Bind<engine::ui::Text>(root, materials + "/txt_buildingMaterials");
    const std::string explore = "layer_state/layer_exploreBG";
    layer_exploreBG = ObjectAt(root, explore);
    btn_addTicket = Bind<engine::ui::Button>(root, explore + "/btn_addTicket");
    txt_ticket = Bind<engine::ui::Text>(root, explore + "/txt_ticket");
    layer_anim = ObjectAt(root, "img_bar/layer_anim");
    img_porgerss = Bind<engine::ui::Image>(root, "img_bar/layer_anim/img_porgerss");
}

void UITopLayer::OnOpen(const UIDataPtr&) {
    // The flag is set at the very end of the first opening, after the buttons and listeners are
    // connected, and keeps a reopening from connecting them again.
    if (_registered) {
        return;  // opened once; a reopening of the bar changes nothing
    }
    if (layer_anim != nullptr) {
        layer_anim->SetActive(false);
    }
    // ShowSparkle ignores a sparkle that is already active, so one left active by the layout would
    // never react to its event. These are therefore put out before any listener is registered.
    for (const auto& [text, name] :
         {std::pair{txt_gem, "Effect_Diamond"}, std::pair{txt_gem, "Effect_DiamondExplore"},
          std::pair{txt_gold, "Effect_GoldExplore"}, std::pair{txt_gold, "Effect_Gold"},
          std::pair{txt_ticket, "Effect_Expore"}}) {
        if (engine::GameObject* sparkle = SparkleBeside(text, name)) {
            sparkle->SetActive(false);
        }
    }
    OnRefreshLevelText();
    // On this first call goldString is normally still empty, so the saved amount appears directly
    // instead of counting up from zero.
    OnRefreshGoldText();
    OnRefreshGoldRate();
    OnRefreshGemText();
    GetCurrentBuildingPercent();
    OnRefreshMergeExpText();
    OnRefreshExploreTicket();
    OnRefreshBuildingMaterials();
    UpdateState();
    UIHelp::OnBtnClick(btn_add, [this] { PressAdd(); });
    UIHelp::OnBtnClick(layer_setup, [this] { PressSetup(); });
    UIHelp::OnBtnClick(btn_addTicket, [this] { PressAddTicket(); });
    RegisterListeners();
    _registered = true;
}

// Gives the first argument if it is a string. An event without arguments, or with another type in
// front, gives nullopt, which the listeners treat as an unknown source.
std::optional<std::string> UITopLayer::Tag(const EventArgs& iArgs) {
    if (iArgs.empty() || !iArgs[0].Is<std::string>()) {
        return std::nullopt;
    }
    return iArgs[0].Get<std::string>();
}

void UITopLayer::RegisterListeners() {
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnRefreshMergeExpText, this,
                         [this] { OnRefreshMergeExpText(); });
    bus.AddEventListener(ListenerType::OnGoldChange, this, [this] { OnRefreshGoldText(); });
    // These events all lead to the same full recomputation of the income, so a new source of
    // income needs just its event name added to this list.
    for (std::string_view name :
         {ListenerType::OnUseItem, ListenerType::OnArchiveAward, ListenerType::OnGetNewOrnament,
          ListenerType::OnGetSkin, ListenerType::OnEventPurchaseSuccess,
          ListenerType::OnGetNewSpecialGuest, ListenerType::OnSpecialGuestStarUp,
          ListenerType::OnRefreshCollectionBuff}) {
        bus.AddEventListener(name, this, [this] { OnRefreshGoldRate(); });
    }
    bus.AddEventListener(ListenerType::OnRefreshGemText, this, [this] { OnRefreshGemText(); });
    bus.AddEventListener(ListenerType::OnTopLayerGemChangeEff, this, [this](const EventArgs& a) {
        const std::optional<std::string> tag = Tag(a);
        // An event without a tag, or from a source not listed in GemChangeEffFrom, shows nothing.
        if (!tag || std::find(GemChangeEffFrom.begin(), GemChangeEffFrom.end(), *tag) ==
                        GemChangeEffFrom.end()) {
            return;
        }
        engine::GameObject* sparkle = SparkleBeside(txt_gem, "Effect_Diamond");
        // ShowSparkle makes this test too, but here it also guards the sound: a second gem event
        // within the second that the sparkle lasts plays neither.
        if (sparkle != nullptr && !sparkle->ActiveSelf()) {
            ShowSparkle(txt_gem, "Effect_Diamond");
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound("Audio/collect_gem");
            }
        }
    });
    bus.AddEventListener(ListenerType::OnTopLayerGoldChangeEff, this, [this](const EventArgs& a) {
        const std::optional<std::string> tag = Tag(a);
        if (tag && std::find(GoldChangeEffFrom.begin(), GoldChangeEffFrom.end(), *tag) !=
                       GoldChangeEffFrom.end()) {
            ShowSparkle(txt_gold, "Effect_Gold");
        }
    });
    bus.AddEventListener(ListenerType::OnTopLayerBrickChangeEff, this, [this](const EventArgs&) {
        ShowSparkle(txt_buildingMaterials, "Effect_Resource");
    });
    // Steps and percentage share one entry point, because GetCurrentBuildingPercent decides for
    // itself whether the house in view is under construction, complete or part of an event.
    for (std::string_view name : {ListenerType::OnStepIndexChanged, ListenerType::OnStepFinished,
                                  ListenerType::OnTopLayerBuildPercentChange}) {
        bus.AddEventListener(name, this, [this] { GetCurrentBuildingPercent(); });
    }
    bus.AddEventListener(ListenerType::OnChangeTopLayerGem, this,
                         [this](const EventArgs& a) { OnChangeTopLayerGem(a); });
    bus.AddEventListener(ListenerType::OnRefreshExploreTicket, this,
                         [this] { OnRefreshExploreTicket(); });
    bus.AddEventListener(ListenerType::OnPlayerLevelUp, this, [this] { OnPlayerLevelUp(); });
    bus.AddEventListener(ListenerType::OnTopLayerExploreTicketChangeEff, this,
                         [this](const EventArgs&) { ShowSparkle(txt_ticket, "Effect_Expore"); });
    bus.AddEventListener(ListenerType::OnRefreshResourceNum, this,
                         [this] { OnRefreshBuildingMaterials(); });
    bus.AddEventListener(ListenerType::OnUseBrickResourcesEffect, this,
                         [this] { UseBrickResources(); });
    bus.AddEventListener(ListenerType::OnChangeTopUI, this,
                         [this](const EventArgs& a) { SwitchUI(a); });
    // The explore variants take the event from any source; no tag is compared, unlike for the
    // plain gold and gem effects.
    bus.AddEventListener(ListenerType::OnTopLayerExploreGoldChangeEff, this,
                         [this](const EventArgs&) { ShowSparkle(txt_gold, "Effect_GoldExplore"); });
    bus.AddEventListener(ListenerType::OnTopLayerExploreGemChangeEff, this,
                         [this](const EventArgs&) { ShowSparkle(txt_gem, "Effect_GemExplore"); });
}

void UITopLayer::SetText(engine::ui::Text* iText, const std::string& iValue) {
    if (iText != nullptr) {
        iText->SetText(iValue);
    }
}

void UITopLayer::ShowTopState() {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeTopUI,
                                             {EventArg(UITopLayerState::Building)});
}

void UITopLayer::ShowRedpoint() {
    if (img_redPoint != nullptr) {
        img_redPoint->SetActive(true);
    }
}

void UITopLayer::HideRedpoint() {
    if (img_redPoint != nullptr) {
        img_redPoint->SetActive(false);
    }
}

void UITopLayer::OnRefreshGoldText() {
    if (txt_gold == nullptr) {
        return;
    }
    RollTextComp& roll = RollOf(*txt_gold);
    // A roll still running would go on writing its old numbers over the text set below, so it is
    // stopped before min and max change.
    roll.StopCoroutine();
    const std::string gold = gameData->playerInfo.GetGold();
    // The amount is handled as a decimal string, and a whole number is required. Any text with a
    // point is refused as well, even if it is a valid decimal.
    if (!NumberUtil::IsDecimal(gold) || gold.find('.') != std::string::npos) {
        // The stored text stays as it is; the bar shows 0 for it.
        GameLog::Error(NAME,
                       "OnRefreshGoldText(): the saved gold is not a number: \"" + gold + "\"");
        txt_gold->SetText("0");
        // With no remembered value, the next valid amount is shown directly instead of rolling up
        // from a number that was never real.
        goldString.reset();
        return;
    }
    // With 100 shown and 250 saved, the text starts at 100, min is 100, max is 250, and the roll
    // counts between them. The first call has no old value and uses the new one for both ends.
    const std::string old = goldString.value_or(gold);
    txt_gold->SetText(NumberUtil::UnitFormat(old));
    roll.max = gold;
    roll.min = old;
    goldString = gold;
    // A loss is written at once, without roll or bump. An unchanged amount is not a loss and goes
    // on to the animation.
    if (NumberUtil::CompareTwoStringNum(gold, old) < 0) {
        txt_gold->SetText(NumberUtil::UnitFormat(gold));
        return;
    }
    engine::Transform* t = &txt_gold->GetGameObject()->GetTransform();
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    // The text swells to 1.4 times its size in 0.3 seconds and returns to 1.0 in 0.2. The second
    // step ends on a fixed scale, not on the one found at the start, so repeated bumps do not let
    // the text grow.
    tweens.CreateSequence()
        .Append(tweens
                    .Vector3([t] { return t->LocalScale(); },
                             [t](const glm::vec3& s) { t->SetLocalScale(s); }, glm::vec3(1.4f),
                             0.3f, txt_gold->GetGameObject())
                    .SetTarget(txt_gold->GetGameObject()))
        .Append(tweens.Vector3([t] { return t->LocalScale(); },
                               [t](const glm::vec3& s) { t->SetLocalScale(s); }, glm::vec3(1.0f),
                               0.2f, txt_gold->GetGameObject()))
        .SetTarget(txt_gold->GetGameObject());
    roll.StartChange();
}

void UITopLayer::OnRefreshGoldRate() {
    if (txt_goldRate == nullptr) {
        return;
    }
    RollTextComp& roll = RollOf(*txt_goldRate);
    roll.StopCoroutine();
    const std::string exact = EarningController::Instance().GetTopIncomeExact();
    // The roll works on the floored rate, so an income of 12.7 rolls to 12. The unfloored value is
    // kept in exact for the falling case below.
    const std::string rate = NumberUtil::DecimalFloor(exact);
    const std::string old = goldRateString.value_or(rate);
    txt_goldRate->SetText(NumberUtil::UnitFormat(old));
    roll.max = rate;
    roll.min = old;
    goldRateString = rate;
    // A falling rate is written directly, from the exact income, and gets its "/s" here. On the
    // rolling path the suffix is handed to the roller instead.
    if (NumberUtil::CompareTwoStringNum(rate, old) < 0) {
        txt_goldRate->SetText(NumberUtil::UnitFormat(NumberUtil::CvtDecimal(exact)) + "/s");
        return;
    }
    roll.SetFormatText("/s");
    roll.StartChange();
}

void UITopLayer::OnRefreshGemText() {
    SetText(txt_gem, NumberUtil::UnitFormat(std::to_string(gameData->playerInfo.Gem())));
}

void UITopLayer::OnRefreshLevelText() {
    const std::string key = UIHelp::GetUITextById(UITextsType::Lv);
    SetText(txt_level,
            Localization::Instance().Get(key, {std::to_string(gameData->playerInfo.UserLevel())}));
}

void UITopLayer::OnRefreshMergeExpText() {
    if (img_mergeExp == nullptr) {
        return;
    }
    PlayerDataInfo& player = gameData->playerInfo;
    double goal = 0.0;
    // The row is searched by its Level column, since the key of the table is not taken to be the
    // level. The search ends at the first match.
    for (const auto& [key_, row] : EntityData_PlayerCfgMgr::Instance().Dict()) {
        if (row->Level == player.UserLevel()) {
            goal = NumberUtil::DecimalToDouble(row->exp);
            break;
        }
    }
    // A missing level row or a goal of 0 shows an empty bar.
    const double exp = NumberUtil::DecimalToDouble(player.UserExp());
    // With 45 points of a goal of 60 the bar is filled to 0.75. Points beyond the goal are clamped
    // to a full bar, and testing the goal first avoids a division by zero.
    img_mergeExp->SetFillAmount(goal > 0.0 ? static_cast<float>(std::clamp(exp / goal, 0.0, 1.0))
                                           : 0.0f);
}

void UITopLayer::OnRefreshExploreTicket() {
    SetText(txt_ticket, Format("{0}/{1}", gameData->exploreDataInfo.ExploreTicket(),
                               ConstValue::EXPLORE_TICKET_MAX));
}

void UITopLayer::OnRefreshBuildingMaterials() {
    // While the layer or one of its parents is inactive the text is left as it is; it is brought
    // up to date by the next refresh that finds the layer visible.
    if (layer_buildingMaterials != nullptr && layer_buildingMaterials->ActiveInHierarchy()) {
        SetText(txt_buildingMaterials, gameData->playerInfo.CurrentBrickResources());
    }
}

void UITopLayer::GetCurrentBuildingPercent() {
    BuildingManager& building = BuildingManager::Instance();
    if (DogHouseController* house = building.houseController()) {
        // The house with the highest id is the one still being built and shows its steps. Any
        // other house counts as finished: full bar, "100%", and its place on the island counted
        // from 1, so index 0 reads "1".
        if (house->HouseId == building.GetMaxHouseId()) {
            OnRefreshHouseText();
            RefreshEventProgress();
            return;
        }
        if (img_houseProgress != nullptr) {
            img_houseProgress->SetFillAmount(1.0f);
        }
        int islandId = -1;
        int index = -1;
        IslandController::Instance().GetIslandHouseIndex(house->HouseId, islandId, index);
        SetText(txt_houseId, std::to_string(index + 1));
        SetText(txt_houseProgress, "100%");
    }
    // Runs last on purpose: in an event scene it replaces the number and progress written above.
    RefreshEventProgress();
}

void UITopLayer::OnRefreshHouseText() {
    HouseInfo* info = HouseController::GetBuildingHouseInfo();
    if (info == nullptr) {
        return;
    }
    int islandId = -1;
    int index = -1;
    IslandController::Instance().GetIslandHouseIndex(info->HouseId(), islandId, index);
    SetText(txt_houseId, std::to_string(index + 1));
    if (const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(info->HouseId())) {
        SetText(txt_houseName, Localization::Instance().Get(row->Name));
    }
    int step = 0;
    int total = 0;
    HouseManager::Instance().GetCurrentBuildingStep(step, total);
    // In an event scene the steps run on across floors, so they are reduced to the current floor.
    // If a floor had 5 steps, step 12 would read 2/5, and step 10 would read 0/5, the start of the
    // next floor.
    if (BuildingManager::Instance().isEventScene) {
        step %= ConstValue::BuildStepCount;
        total = ConstValue::BuildStepCount;
    }
    if (img_houseProgress != nullptr) {
        // A total of 0 gives an empty bar instead of a division by zero.
        img_houseProgress->SetFillAmount(
            total > 0 ? static_cast<float>(step) / static_cast<float>(total) : 0.0f);
    }
    SetText(txt_houseProgress, Format("{0}/{1}", step, total));
}

void UITopLayer::RefreshEventProgress() {
    BuildingManager& building = BuildingManager::Instance();
    if (!building.isEventScene) {
        return;
    }
    DogHouseController* house = building.houseController();
    if (house == nullptr) {
        return;
    }
    const int floor = house->GetEventCurrentFloor();
    // This call writes the house's island number into txt_houseId, so the floor number has to be
    // written after it. Floors count from 0 and are shown from 1.
    OnRefreshHouseText();
    SetText(txt_houseId, std::to_string(floor + 1));
}

void UITopLayer::UpdateState() {
    if (stateAnim != nullptr) {
        // The animator state is found by the enum's number: a value of 1 plays "UITopLayer1".
        // Renumbering UITopLayerState therefore needs matching state names in the animator.
        stateAnim->Play(Format("UITopLayer{0}", static_cast<int>(topState)), 0, 0.0f);
    }
}

void UITopLayer::SwitchUI(const EventArgs& iArgs) {
    if (iArgs.empty() || !iArgs[0].Is<int>()) {
        return;
    }
    const auto state = static_cast<UITopLayerState>(iArgs[0].Get<int>());
    // Asking for the state already chosen does nothing, so the bar does not hide and reappear
    // without a change.
    if (state == topState) {
        return;
    }
    // Set at once, while the strip changes after the hide clip has run. If a second switch arrives
    // during that wait, both callbacks play the newest state, because UpdateState reads topState
    // when it runs.
    topState = state;
    if (switchAnim == nullptr) {
        UpdateState();
        return;
    }
    const float wait = switchAnim->GetClipLength("UITop_Hide");
    switchAnim->SetTrigger("Hide");
    // The bar may be destroyed during the wait. The handle is checked before the callback touches
    // any member through this.
    engine::Handle<engine::GameObject> self(GetGameObject());
    engine::TweenManager::Instance().CreateSequence().AppendInterval(wait).AppendCallback(
        [this, self] {
            if (self.Get() != nullptr) {
                UpdateState();
            }
        });
}

void UITopLayer::ShowSparkle(engine::ui::Text* iBeside, const char* iName) {
    engine::GameObject* sparkle = SparkleBeside(iBeside, iName);
    // An event during a running sparkle is dropped and does not prolong it; the sparkle goes out
    // one second after it was lit.
    if (sparkle == nullptr || sparkle->ActiveSelf()) {
        return;
    }
    sparkle->SetActive(true);
    engine::Handle<engine::GameObject> handle(sparkle);
    engine::TweenManager::Instance().CreateSequence().AppendInterval(1.0f).AppendCallback([handle] {
        if (engine::GameObject* go = handle.Get()) {
            go->SetActive(false);
        }
    });
}

void UITopLayer::OnPlayerLevelUp() {
    if (layer_anim != nullptr && img_porgerss != nullptr) {
        layer_anim->SetActive(true);
        img_porgerss->SetFillAmount(1.0f);
        engine::ui::Image* fill = img_porgerss;
        engine::Handle<engine::GameObject> layer(layer_anim);
        // The bar starts full and drains to 0 within one second, after which the layer is hidden
        // again. The completion goes through a handle in case the layer no longer exists by then.
        engine::TweenManager::Instance()
            .Float([fill] { return fill->FillAmount(); },
                   [fill](float f) { fill->SetFillAmount(f); }, 0.0f, 1.0f, fill->GetGameObject())
            .OnComplete([layer] {
                if (engine::GameObject* go = layer.Get()) {
                    go->SetActive(false);
                }
            });
    }
    // Outside the condition, so the new level is shown even if the layout has no animation layer.
    OnRefreshLevelText();
}

void UITopLayer::UseBrickResources() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    Player* player = WorkersFactory::Instance().Player.Get();
    if (camera == nullptr || player == nullptr || img_buildingMaterials == nullptr) {
        return;
    }
    // Aims one unit above the player's position, along the world's y axis.
    const glm::vec3 world =
        player->GetGameObject()->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    auto* rect = GetGameObject()->GetComponent<engine::ui::RectTransform>();
    glm::vec2 local(0.0f);
    // A negative z means the point lies behind the camera, where its screen position is
    // meaningless, so no effect is opened.
    if (screen.z < 0.0f || rect == nullptr ||
        !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, glm::vec2(screen), local)) {
        return;
    }
    auto data = std::make_shared<UIEffectLayerData>();
    data->startWorldPoint = img_buildingMaterials->GetTransform().Position();
    // The player's point is carried from the world to the screen, into the bar's rectangle and
    // back to a world position on the bar's plane. The effect thus runs from the materials icon to
    // the player with both ends in the space of the UI.
    data->endWorldPoint = GetGameObject()->GetTransform().TransformPoint(glm::vec3(local, 0.0f));
    UIMgr::OpenPanel("UIEffectLayer", data, PanelLevel::AnimationUnderPage);
}

void UITopLayer::PressAdd() {
    UIManager* ui = UIManager::Instance();
    // A tap is ignored while the panel is already open, so it is not opened twice, and while a
    // guide is playing, so the guide is not covered by a popup.
    if ((ui != nullptr && ui->IsOpen("UIInvestLayer")) ||
        GuideManager::Instance().ISAnyGuidePlaying()) {
        return;
    }
    UIMgr::OpenPanel("UIInvestLayer", PanelLevel::PopUI);
}

void UITopLayer::PressSetup() {
    // Opening the settings counts as having seen the notice, so the red point goes out with the
    // tap, before the panel is up.
    HideRedpoint();
    auto data = std::make_shared<UISetUpLayerData>();
    data->isNormalToggle = true;
    UIMgr::OpenPanel("UISetUpLayer", data, PanelLevel::PopUI);
    QelSdk::logEvent("setting_click");
}

void UITopLayer::PressAddTicket() {
    // The tap is logged before the panel is requested, so the event counts taps, not successful
    // openings.
    QelSdk::logEvent("explore_add_ticket_click");
    UIMgr::OpenPanel("UIAddExploreTicketlayer", PanelLevel::PopUI);
}

}  // namespace hx
