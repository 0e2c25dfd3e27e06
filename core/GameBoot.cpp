/*
 * Registers the game's component types by name, creates the object that carries the GameController
 * and hands control to the app's loop. Registration comes first in CreateGameController, and it
 * also installs links between layers: the product grants and the super builder's interval rule.
 * The debug entry points only add a hook to the Services phase and return. That hook polls until
 * the menu panel, and where needed the event scene or record, is there, then removes itself and
 * acts. Entering an event with a panel chains two such hooks, the second added by the first.
 */
#include "core/GameBoot.h"

#include <memory>

#include "core/DebugUtil.h"
#include "core/DeltaAndAge.h"
#include "core/FindTest.h"
#include "core/Format.h"
#include "core/GameController.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/MainUI.h"
#include "core/ModelTextureConverter.h"
#include "core/ShowChildren.h"
#include "core/TestScipt.h"
#include "core/TimeLine2UiControl.h"
#include "core/TimeLineTracks.h"
#include "core/UIAdapterUtil.h"
#include "core/UICollectionQualityMark.h"
#include "core/UIDepth.h"
#include "core/UIHelp.h"
#include "core/UILoading.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIStarPieceProgressBar.h"
#include "core/UiWidgets.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "economy/DropBoxBtn.h"
#include "economy/MoleGiftItem.h"
#include "economy/PopCoinItem.h"
#include "economy/RewardCard.h"
#include "economy/RollTextComp.h"
#include "economy/UIBonusLayer.h"
#include "economy/UIBonusPercent.h"
#include "economy/UIFloatBoxLayer.h"
#include "economy/UIGemGoldBagLayer.h"
#include "economy/UIGemPercent.h"
#include "economy/UIGoldenBoxLayer.h"
#include "economy/UIHouseHarvest.h"
#include "economy/UIOffLineLayer.h"
#include "economy/UISpeedUpEffLayer.h"
#include "economy/UISpeedUpLayer.h"
#include "economy/UISpeedUpPanelLayer.h"
#include "economy/UISuperBuilderBtnLayer.h"
#include "economy/UISuperBuilderLayer.h"
#include "economy/UISupervisorWorkLayer.h"
#include "engine/anim/Director.h"
#include "engine/app/App.h"
#include "engine/camera/SceneCamera.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/ComponentRegistry.h"
#include "merge/CollectionPiece.h"
#include "merge/InvestCollectionItem.h"
#include "merge/MuseumBtn.h"
#include "merge/PlatformItem.h"
#include "merge/UIBuyBtnLayer.h"
#include "merge/UICollectionDrop.h"
#include "merge/UICollectionItem.h"
#include "merge/UICollectionLayer.h"
#include "merge/UICollectionShowItem.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIMuseumLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "merge/UIWorkerToastLayer.h"
#include "net/FriendActivitiesItem.h"
#include "net/FriendInviteItem.h"
#include "net/MySocialInteractItem.h"
#include "net/RankBtn.h"
#include "net/RankItem.h"
#include "net/SnsRankFriendItem.h"
#include "net/SocialContactManager.h"
#include "net/UIAvatarIconsLayer.h"
#include "net/UIChangeNameLayer.h"
#include "net/UIFriendMoleBtnLayer.h"
#include "net/UIFriendMoleGiftConfirm.h"
#include "net/UIInviteRewardLayer.h"
#include "net/UIMoleGiftLayer.h"
#include "net/UIRankLayer.h"
#include "net/UIRankSelfPanel.h"
#include "net/UISnsTips.h"
#include "net/UISocialActivitiesLayer.h"
#include "net/UISocialContactFriendItem.h"
#include "net/UISocialContactLayer.h"
#include "platform/NoAdStrategyManager.h"
#include "platform/NormalChest.h"
#include "platform/SDKDemo.h"
#include "platform/UIAdIcon.h"
#include "platform/UIChestResult.h"
#include "platform/UIInvestBtnLayer.h"
#include "platform/UIInvestLayer.h"
#include "platform/UINoAdBtnLayer.h"
#include "platform/UINoAdLayer.h"
#include "platform/UINovicePackage.h"
#include "platform/UIOfferPurchaseLayer.h"
#include "platform/UIOpenChestLayer.h"
#include "platform/UIPurchaseLoadLayer.h"
#include "platform/UISetUpLayer.h"
#include "platform/UISwitchBtn.h"
#include "progression/EventBtn.h"
#include "progression/EventBtnList.h"
#include "progression/EventEntanceBtn.h"
#include "progression/EventSceneBtns.h"
#include "progression/IsEventLook.h"
#include "progression/SpecialGuestRedPoint.h"
#include "progression/TaskItem.h"
#include "progression/UIEvent.h"
#include "progression/UIEventIsOver.h"
#include "progression/UIEventItem.h"
#include "progression/UIEventPackage.h"
#include "progression/UIEventRankFriendItem.h"
#include "progression/UIEventRankGlobalItem.h"
#include "progression/UIEventRankLayer.h"
#include "progression/UIEventRankRewardItem.h"
#include "progression/UIEventRankRewardsLayer.h"
#include "progression/UIEventRewardLayer.h"
#include "progression/UIGuideLayer.h"
#include "progression/UIOnlyLook.h"
#include "ui/DebugPanelSamples.h"
#include "ui/ExploreBtn.h"
#include "ui/ExploreReward.h"
#include "ui/OrnamentsItem.h"
#include "ui/OrnamentsTab.h"
#include "ui/UIAddExploreTicketlayer.h"
#include "ui/UIBuildFinishTip.h"
#include "ui/UIBuildTaskConfirm.h"
#include "ui/UICameraBtnLayer.h"
#include "ui/UICloudLayer.h"
#include "ui/UICongratsLayer.h"
#include "ui/UIDailyTaskLayer.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIEffectLayer.h"
#include "ui/UIExploreLayer.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UIFaqLayer.h"
#include "ui/UIIslandLayer.h"
#include "ui/UIManagementLayer.h"
#include "ui/UIMenu.h"
#include "ui/UIMessageBox.h"
#include "ui/UINewbieTaskLayer.h"
#include "ui/UIOrnamentsLayer.h"
#include "ui/UIPhotographLayer.h"
#include "ui/UIPopCoin.h"
#include "ui/UIPreviewLayer.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UIReserveInfo.h"
#include "ui/UIShopBtnLayer.h"
#include "ui/UISpiritPercent.h"
#include "ui/UITaskBtnLayer.h"
#include "ui/UITimeLineLayer.h"
#include "ui/UITip.h"
#include "ui/UITipsLayer.h"
#include "ui/UIToastLayer.h"
#include "ui/UIToastRewardLayer.h"
#include "ui/UITopLayer.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "ui/UIUnlockLayer.h"
#include "ui/UIWaterPercent.h"
#include "ui/UIWeakGuideClick.h"
#include "ui/UIWorkerWaiting.h"
#include "ui/UIWorldLayer.h"
#include "ui/UIWorldViewLayer.h"
#include "workers/GuestCard.h"
#include "workers/GuestDetail.h"
#include "workers/GuestItem.h"
#include "workers/PlayerItem.h"
#include "workers/ShopItem.h"
#include "workers/SpecialItem.h"
#include "workers/UIAwakeWorkerLayer.h"
#include "workers/UIGuestInfoLayer.h"
#include "workers/UIGuestLevelLayer.h"
#include "workers/UILevelUpLayer.h"
#include "workers/UINewGuestLayer.h"
#include "workers/UIPlayerDetailPageLayer.h"
#include "workers/UIShopLayer.h"
#include "workers/UISpecialDispatchConfirm.h"
#include "workers/UISpecialDispatchLayer.h"
#include "workers/UISpecialGuestsLayer.h"
#include "workers/UISpecialWorkersGainPerSecond.h"
#include "world/BuildingManager.h"
#include "world/LevelUpTip.h"
#include "world/WorldComponents.h"

namespace hx {

namespace {

// The first type registered under a name stays: a name the registry already knows is skipped, not
// replaced. That lets RegisterComponents run again, once per controller created, without
// registering a type twice. It also means that of two types sharing one name the second is
// silently left out, so a new type needs a name of its own.
template <class T>
void RegisterOnce(const char* iName) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(iName) == nullptr) {
        registry.Register<T>(iName);
    }
}

// The level a panel opened by name for debugging goes on: its own where the game opens it
// above the pop-ups (or under the page), else PopUI.
}  // namespace

// Fills the registry and installs the callbacks that need types from several layers. UIManager's
// own types go in first, so a name registered there takes precedence over the same name below. The
// RegisterOnce lines do not depend on each other; their order would matter only for two equal
// names. The interval rule does not pass through RegisterOnce and is set again on each call.
void GameBoot::RegisterComponents() {
    UIManager::RegisterComponents();
    RegisterOnce<UILoading>(UILoading::NAME);
    RegisterOnce<UITopLayer>(UITopLayer::NAME);
    RegisterOnce<UIMenu>(UIMenu::NAME);
    RegisterOnce<UIMergeLayer>(UIMergeLayer::NAME);
    RegisterOnce<PlatformItem>(PlatformItem::NAME);
    RegisterOnce<PlatformBoxItem>(PlatformBoxItem::NAME);
    RegisterOnce<UIBuyBtnLayer>(UIBuyBtnLayer::NAME);
    RegisterOnce<UIUnlockWorkManLayer>(UIUnlockWorkManLayer::NAME);
    RegisterOnce<UIWorkerToastLayer>(UIWorkerToastLayer::NAME);
    RegisterOnce<UIGoldenBoxLayer>(UIGoldenBoxLayer::NAME);
    RegisterOnce<UIAdIcon>(UIAdIcon::NAME);
    RegisterOnce<UIMessageBox>(UIMessageBox::NAME);
    RegisterOnce<UIEffectLayer>(UIEffectLayer::NAME);
    RegisterOnce<UICongratsLayer>(UICongratsLayer::NAME);
    RegisterOnce<UIFaqLayer>(UIFaqLayer::NAME);
    RegisterOnce<UIRankLayer>(UIRankLayer::NAME);
    RegisterOnce<RankBtn>(RankBtn::NAME);
    RegisterOnce<UITip>(UITip::NAME);
    RegisterOnce<UITipsLayer>(UITipsLayer::NAME);
    RegisterOnce<UIToastLayer>(UIToastLayer::NAME);
    RegisterOnce<UIToastRewardLayer>(UIToastRewardLayer::NAME);
    RegisterOnce<UIWeakGuideClick>(UIWeakGuideClick::NAME);
    RegisterOnce<UICloudLayer>(UICloudLayer::NAME);
    RegisterOnce<UIQuickBuildLayer>(UIQuickBuildLayer::NAME);
    RegisterOnce<UIOrnamentsLayer>(UIOrnamentsLayer::NAME);
    RegisterOnce<OrnamentsTab>(OrnamentsTab::NAME);
    RegisterOnce<OrnamentsItem>(OrnamentsItem::NAME);
    RegisterOnce<UIWorkerWaiting>(UIWorkerWaiting::NAME);
    RegisterOnce<UIShopBtnLayer>(UIShopBtnLayer::NAME);
    RegisterOnce<UITaskBtnLayer>(UITaskBtnLayer::NAME);
    RegisterOnce<UIAwakeWorkerLayer>(UIAwakeWorkerLayer::NAME);
    RegisterOnce<UILevelUpLayer>(UILevelUpLayer::NAME);
    RegisterOnce<UIPlayerDetailPageLayer>(UIPlayerDetailPageLayer::NAME);
    RegisterOnce<UIUnlockLayer>(UIUnlockLayer::NAME);
    RegisterOnce<UITimeLineLayer>(UITimeLineLayer::NAME);
    RegisterOnce<UIUndergroundWorldEvent>(UIUndergroundWorldEvent::NAME);
    RegisterOnce<UIEventRewardLayer>(UIEventRewardLayer::NAME);
    RegisterOnce<UIEventItem>(UIEventItem::NAME);
    RegisterOnce<EventEntanceBtn>(EventEntanceBtn::NAME);
    RegisterOnce<SpecialGuestRedPoint>(SpecialGuestRedPoint::NAME);
    RegisterOnce<EventBtn>(EventBtn::NAME);
    RegisterOnce<EventBtnList>(EventBtnList::NAME);
    RegisterOnce<EventCollectBtn>(EventCollectBtn::NAME);
    RegisterOnce<EventRankBtn>(EventRankBtn::NAME);
    RegisterOnce<EventTaskBtn>(EventTaskBtn::NAME);
    RegisterOnce<BtnEventQuest>(BtnEventQuest::NAME);
    RegisterOnce<UIEvent>(UIEvent::NAME);
    RegisterOnce<IsEventMaterial>(IsEventMaterial::NAME);
    RegisterOnce<IsEventSprite>(IsEventSprite::NAME);
    // Here the key is a literal, as in the other lines without a NAME constant. It has to stay
    // equal to the text by which the component is looked up; renaming the class leaves the literal
    // as it was, with no error from the compiler.
    RegisterOnce<LevelUpTip>("LevelUpTip");
    RegisterOnce<PlayerItem>("PlayerItem");
    RegisterOnce<UIShopLayer>(UIShopLayer::NAME);
    RegisterOnce<ShopItem>("ShopItem");
    RegisterOnce<SpecialItem>("SpecialItem");
    RegisterOnce<UISpecialWorkersGainPerSecond>("UISpecialWorkersGainPerSecond");
    RegisterOnce<UIGuestInfoLayer>(UIGuestInfoLayer::NAME);
    RegisterOnce<GuestDetail>("GuestDetail");
    RegisterOnce<UINewGuestLayer>(UINewGuestLayer::NAME);
    RegisterOnce<UIGuestLevelLayer>(UIGuestLevelLayer::NAME);
    RegisterOnce<GuestLevelItem>("GuestLevelItem");
    RegisterOnce<UISpecialGuestsLayer>(UISpecialGuestsLayer::NAME);
    RegisterOnce<GuestItem>("GuestItem");
    RegisterOnce<GuestCard>("GuestCard");
    RegisterOnce<UISpecialDispatchLayer>(UISpecialDispatchLayer::NAME);
    RegisterOnce<SpecialDispatchItem>(SpecialDispatchItem::NAME);
    RegisterOnce<UISpecialDispatchConfirm>(UISpecialDispatchConfirm::NAME);
    RegisterOnce<UIPurchaseLoadLayer>(UIPurchaseLoadLayer::NAME);
    RegisterOnce<MergeDemo::MainUI>(MergeDemo::MainUI::NAME);
    RegisterOnce<TestScipt>(TestScipt::NAME);
    RegisterOnce<DebugUtil>(DebugUtil::NAME);
    RegisterOnce<ShowChildren>(ShowChildren::NAME);
    RegisterOnce<FindTest>(FindTest::NAME);
    RegisterOnce<SDKDemo>(SDKDemo::NAME);
    RegisterOnce<UIDialogLayer>(UIDialogLayer::NAME);
    RegisterOnce<UIGuideLayer>(UIGuideLayer::NAME);
    RegisterOnce<UIOnlyLook>(UIOnlyLook::NAME);
    RegisterOnce<UIWorldLayer>(UIWorldLayer::NAME);
    RegisterOnce<UIIslandLayer>(UIIslandLayer::NAME);
    RegisterOnce<UIManagementLayer>(UIManagementLayer::NAME);
    RegisterOnce<UISetUpLayer>(UISetUpLayer::NAME);
    RegisterOnce<UISwitchBtn>(UISwitchBtn::NAME);
    RegisterOnce<UIInvestBtnLayer>(UIInvestBtnLayer::NAME);
    RegisterOnce<UINoAdBtnLayer>(UINoAdBtnLayer::NAME);
    RegisterOnce<UINoAdLayer>(UINoAdLayer::NAME);
    RegisterOnce<UINovicePackage>(UINovicePackage::NAME);
    RegisterOnce<UIOfferPurchaseLayer>(UIOfferPurchaseLayer::NAME);
    RegisterOnce<UIInvestLayer>(UIInvestLayer::NAME);
    RegisterOnce<NormalChest>(NormalChest::NAME);
    RegisterOnce<UIOpenChestLayer>(UIOpenChestLayer::NAME);
    RegisterOnce<UIChestResult>(UIChestResult::NAME);
    RegisterOnce<UIEventPackage>(UIEventPackage::NAME);
    RegisterOnce<UIEventIsOver>(UIEventIsOver::NAME);
    // The event rankings, their rows and the rank rows' bases.
    RegisterOnce<RankItem>(RankItem::NAME);
    RegisterOnce<UIRankSelfPanel>(UIRankSelfPanel::NAME);
    RegisterOnce<FriendInviteItem>(FriendInviteItem::NAME);
    RegisterOnce<SnsRankFriendItem>(SnsRankFriendItem::NAME);
    RegisterOnce<MySocialInteractItem>(MySocialInteractItem::NAME);
    RegisterOnce<UIEventRankLayer>(UIEventRankLayer::NAME);
    RegisterOnce<UIEventRankGlobalItem>(UIEventRankGlobalItem::NAME);
    RegisterOnce<UIEventRankFriendItem>(UIEventRankFriendItem::NAME);
    RegisterOnce<UIEventRankRewardsLayer>(UIEventRankRewardsLayer::NAME);
    RegisterOnce<UIEventRankRewardItem>(UIEventRankRewardItem::NAME);
    // The friend-visit and activities panels, their rows and the notices strip.
    RegisterOnce<UISocialContactLayer>(UISocialContactLayer::NAME);
    RegisterOnce<UISocialContactFriendItem>(UISocialContactFriendItem::NAME);
    RegisterOnce<UISocialActivitiesLayer>(UISocialActivitiesLayer::NAME);
    RegisterOnce<FriendActivitiesItem>(FriendActivitiesItem::NAME);
    RegisterOnce<UISnsTips>(UISnsTips::NAME);
    RegisterOnce<UISnsTipsItem>(UISnsTipsItem::NAME);
    RegisterOnce<UIAvatarIconsLayer>(UIAvatarIconsLayer::NAME);
    RegisterOnce<UIAvatarIcon>(UIAvatarIcon::NAME);
    RegisterOnce<UIChangeNameLayer>(UIChangeNameLayer::NAME);
    // The share-box and invitation panels.
    RegisterOnce<UIMoleGiftLayer>(UIMoleGiftLayer::NAME);
    RegisterOnce<UIFriendMoleBtnLayer>(UIFriendMoleBtnLayer::NAME);
    RegisterOnce<UIFriendMoleGiftConfirm>(UIFriendMoleGiftConfirm::NAME);
    RegisterOnce<UIInviteRewardLayer>(UIInviteRewardLayer::NAME);
    RegisterOnce<IslandItem>(IslandItem::NAME);
    RegisterOnce<UIOffLineLayer>(UIOffLineLayer::NAME);
    RegisterOnce<UIGemPercent>(UIGemPercent::NAME);
    RegisterOnce<UIHouseHarvest>(UIHouseHarvest::NAME);
    RegisterOnce<UISpeedUpLayer>(UISpeedUpLayer::NAME);
    RegisterOnce<UISpeedUpPanelLayer>(UISpeedUpPanelLayer::NAME);
    RegisterOnce<UISpeedUpEffLayer>(UISpeedUpEffLayer::NAME);
    RegisterOnce<UISpeedUpGoldEffLayer>(UISpeedUpGoldEffLayer::NAME);
    RegisterOnce<UISuperBuilderBtnLayer>(UISuperBuilderBtnLayer::NAME);
    RegisterOnce<UISuperBuilderLayer>(UISuperBuilderLayer::NAME);
    RegisterOnce<UISupervisorWorkLayer>(UISupervisorWorkLayer::NAME);
    RegisterOnce<UIVisorEffLayer>(UIVisorEffLayer::NAME);
    RegisterOnce<UIFloatBoxLayer>(UIFloatBoxLayer::NAME);
    RegisterOnce<UIPurchaseAirDropLayer>(UIPurchaseAirDropLayer::NAME);
    RegisterOnce<UIBonusPercent>(UIBonusPercent::NAME);
    RegisterOnce<UIBonusLayer>(UIBonusLayer::NAME);
    RegisterOnce<UIExploreRewardLayer>(UIExploreRewardLayer::NAME);
    RegisterOnce<UIPhotographLayer>(UIPhotographLayer::NAME);
    RegisterOnce<UIPreviewLayer>(UIPreviewLayer::NAME);
    RegisterOnce<UIWorldViewLayer>(UIWorldViewLayer::NAME);
    RegisterOnce<UIExploreLayer>(UIExploreLayer::NAME);
    RegisterOnce<UIAddExploreTicketlayer>(UIAddExploreTicketlayer::NAME);
    RegisterOnce<ExploreBtn>(ExploreBtn::NAME);
    RegisterOnce<UICollectionDrop>(UICollectionDrop::NAME);
    RegisterOnce<UICollectionShowItem>(UICollectionShowItem::NAME);
    RegisterOnce<UICollectionLayer>(UICollectionLayer::NAME);
    RegisterOnce<CollectionPiece>(CollectionPiece::NAME);
    RegisterOnce<InvestCollectionItem>(InvestCollectionItem::NAME);
    RegisterOnce<UIMuseumLayer>(UIMuseumLayer::NAME);
    RegisterOnce<UICollectionItem>(UICollectionItem::NAME);
    RegisterOnce<UINoCollection>(UINoCollection::NAME);
    RegisterOnce<MuseumBtn>(MuseumBtn::NAME);
    RegisterOnce<RollTextComp>("RollTextComp");
    RegisterOnce<DropBoxBtn>(DropBoxBtn::NAME);
    RegisterOnce<UIGemGoldBagLayer>(UIGemGoldBagLayer::NAME);
    RegisterOnce<MoleGiftItem>(MoleGiftItem::NAME);
    // Build tips, daily and newbie missions and the world gauges.
    RegisterOnce<UIBuildFinishTip>(UIBuildFinishTip::NAME);
    RegisterOnce<UIBuildTaskConfirm>(UIBuildTaskConfirm::NAME);
    RegisterOnce<UIDailyTaskLayer>(UIDailyTaskLayer::NAME);
    RegisterOnce<UINewbieTaskLayer>(UINewbieTaskLayer::NAME);
    RegisterOnce<TaskItem>(TaskItem::NAME);
    RegisterOnce<UIPopCoin>(UIPopCoin::NAME);
    RegisterOnce<UIReserveInfo>(UIReserveInfo::NAME);
    RegisterOnce<UIReserveInfoBar>(UIReserveInfoBar::NAME);
    RegisterOnce<UISpiritPercent>(UISpiritPercent::NAME);
    RegisterOnce<UIWaterPercent>(UIWaterPercent::NAME);
    RegisterOnce<UICameraBtnLayer>(UICameraBtnLayer::NAME);
    RegisterExploreRewardViews();
    RegisterRewardCards();
    RegisterOnce<TimeLine2UiControl>(TimeLine2UiControl::NAME);
    RegisterTimeLineTracks();
    // The engine types cut-scene objects are made of.
    RegisterOnce<engine::Director>("Director");
    // The key differs from the class name: engine::SceneCamera is found as "Camera", not as
    // "SceneCamera".
    RegisterOnce<engine::SceneCamera>("Camera");
    RegisterOnce<PopCoinItem>("PopCoinItem");
    RegisterOnce<UIDepth>("UIDepth");
    RegisterOnce<UIAdapterUtil>("UIAdapterUtil");
    RegisterOnce<ModelTextureConverter>("ModelTextureConverter");
    RegisterOnce<UIStarPieceProgressBar>("UIStarPieceProgressBar");
    RegisterOnce<UICollectionQualityMark>("UICollectionQualityMark");
    RegisterUiWidgets();
    // The same constant serves as registry key here and as the name of the scene object in
    // CreateGameController, so changing it changes both.
    RegisterOnce<GameController>(GameController::kObjectName);
    RegisterWorldComponents();
    // The event pack's and the collection offers' grants, so a payment that lands after its
    // panel closed still counts.
    UIEventPackage::RegisterProductGrant();
    UIOfferPurchaseLayer::RegisterProductGrants();
    // The super builder's wait follows the no-ads strategy (300 s once ads were removed).
    DeltaAndAge::SetIntervalRule([](int iDrawn) {
        // Asked afresh at each SetDelta and not cached here, so a change in the strategy's answer
        // shows from the next draw on. The drawn value comes in already cut to a whole number, and
        // what is returned becomes delta, converted to float.
        return NoAdStrategyManager::Instance().getIntervalTime(ENoAdStrategy::AD_TYPE_SUPERBUILDER,
                                                               iDrawn);
    });
}

// Registration runs before the object exists, so the types can be found by name from the
// controller's first moment on. The object is marked to survive a reload before the component is
// attached, so the controller never sits on an unmarked object. Nothing here looks for an existing
// controller: each call creates another one.
GameController* GameBoot::CreateGameController(engine::Scene& scene) {
    RegisterComponents();
    engine::GameObject* object = scene.CreateObject(GameController::kObjectName);
    object->SetSurvivesReload(true);
    return object->AddComponent<GameController>();
}

// The log switch is static and set before the controller is created, so the verbose option already
// holds while the controller is being attached.
GameController* GameBoot::Start(engine::App& app) {
    GameController::keepInfoLog = app.Options().verbose;
    return CreateGameController(app.GetScene());
}

namespace {

// Opens the panel with its debug sample data (or none) once the menu is up, in the event scene
// when iInEvent (the loading panel gone, so that the panel is not closed by the load).
void OpenPanelWhenMenuShown(engine::App& app, const std::string& iName, bool iInEvent) {
    // The callback has to remove its own hook, but the id exists only once AddHook has returned,
    // after the lambda was built. The id therefore lives in a shared cell: the lambda copies the
    // pointer while the cell is still blank, and the assignment fills it afterwards. Capturing the
    // id by value would freeze the blank one, and a reference to a local would dangle after this
    // function returns.
    auto hook = std::make_shared<engine::App::HookId>();
    engine::App* owner = &app;
    *hook = app.AddHook(engine::FramePhase::Services, [owner, hook, iName, iInEvent] {
        if (UIMgr::GetPanel(UIMenu::NAME) == nullptr) {
            return;
        }
        // An event request needs both: the event scene is current and the loading panel is gone.
        // With isEventScene true and UILoading still open the hook waits on; with iInEvent false
        // neither is looked at and the menu alone decides.
        if (iInEvent && (!BuildingManager::Instance().isEventScene ||
                         UIMgr::GetPanel(UILoading::NAME) != nullptr)) {
            return;
        }
        // From here on the request is used up, whichever branch follows. Removing the hook before
        // opening keeps the next Services phase from opening the panel a second time, and a panel
        // that fails to open is not tried again.
        owner->RemoveHook(*hook);
        // Only the bare panel name takes the friend visit. A name with a variant after '#' does
        // not compare equal and goes on to the sample lookup below.
        if (iName == UISocialContactLayer::NAME) {
            // The visit needs a friend: the first of the friend list (bots included), visited
            // the way a friend row visits it.
            SocialContactManager& social = SocialContactManager::Instance();
            const std::vector<int> friends = social.Data().GetRankingFriendIndexes(false);
            const FriendSnsData* first =
                friends.empty() ? nullptr : social.GetFriendDataByIndex(friends.front());
            // The pointer is null when the friend list is empty or no record is found for the
            // index; the panel is then opened like any other, without a visit. The return after
            // LoadFriendHouse keeps it from being opened here as well.
            if (first != nullptr) {
                UIHelp::LoadFriendHouse(first->PlatformUid, nullptr);
                return;
            }
        }
        // "Panel#variant" opens the panel with the variant's sample.
        const std::string panel = iName.substr(0, iName.find('#'));
        // The sample is looked up by the full name, the level by the panel name alone. For
        // "UITip#2" find gives 5, so panel is "UITip" while For still sees "UITip#2"; without a
        // '#' find gives npos and substr keeps the whole text. A null sample selects the call that
        // passes no data.
        if (UIDataPtr sample = DebugPanelSamples::For(iName)) {
            UIMgr::OpenPanel(panel, sample, DebugPanelSamples::LevelFor(panel));
        } else {
            UIMgr::OpenPanel(panel, DebugPanelSamples::LevelFor(panel));
        }
    });
}

}  // namespace

// The panel appears in a later Services phase, not during this call. With false the kind of scene
// does not matter and the loading panel is not waited for.
void GameBoot::OpenPanelWhenBooted(engine::App& app, const std::string& iName) {
    OpenPanelWhenMenuShown(app, iName, false);
}

// The first hook waits for the menu outside an event scene and for a usable event record, then
// starts the load. The second, added only for a non-empty iPanel, waits until the event scene is
// current and the loading panel gone, and opens the panel there. An empty iPanel just enters the
// event.
void GameBoot::EnterEventWhenBooted(engine::App& app, const std::string& iPanel) {
    auto hook = std::make_shared<engine::App::HookId>();
    engine::App* owner = &app;
    *hook = app.AddHook(engine::FramePhase::Services, [owner, hook, iPanel] {
        // While an event scene is already current the request stays pending and does not load on
        // top of it; it goes ahead once another scene is current with the menu up.
        if (UIMgr::GetPanel(UIMenu::NAME) == nullptr || BuildingManager::Instance().isEventScene) {
            return;
        }
        // The event list arrives with the login's replies: wait until a current record with a
        // house to load is there.
        PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
        const EventDataInfo* shown = nullptr;
        // The first record in iteration order whose RelatedId has a house entry wins. With three
        // records of which only the second and third have one, the second is taken and the third
        // not looked at.
        for (const auto& [key, record] : player.GetValidEventDatas()) {
            if (EntityData_HouseCfgMgr::Instance().GetDataByID(record->RelatedId) != nullptr) {
                shown = record;
                break;
            }
        }
        // No match is not an error: the hook stays and the list is read again at the next Services
        // phase, so records that arrive late are still found. If none ever comes, nothing is
        // loaded.
        if (shown == nullptr) {
            return;
        }
        // Removed before the load starts: as long as isEventScene is still false and the menu is
        // up, a hook left in place would pass the tests above again and start a second load.
        owner->RemoveHook(*hook);
        GameLog::Info("GameBoot",
                      Format("--event: entering the event {0}", shown->Key.value_or("")));
        LoadingController::Instance().LoadEventScene(shown->RelatedId, shown->ID, shown->BeginTime,
                                                     nullptr);
        // A separate hook with its own id, since this one is already removed. It is added after
        // LoadEventScene was called and outlasts the load by waiting for the loading panel to go.
        if (!iPanel.empty()) {
            OpenPanelWhenMenuShown(*owner, iPanel, true);
        }
    });
}

// The controller is created before the loop starts, so it is in the scene from the first frame.
// The result is whatever App::Run returns; the pointer from Start is not needed here.
int GameBoot::Run(engine::App& app, engine::Runtime& runtime) {
    (void)runtime;  // bound to the app: asset loading, HTTP and tweens run in its phases
    Start(app);
    return app.Run();
}

}  // namespace hx
