// The names of the game's bus events. Senders and listeners use these constants; the text of
// a constant is the event name on the bus (two texts differ from their constant's name).
#pragma once

#include <string_view>

namespace hx {

// Gives senders and listeners on the event bus one shared spelling for each event, so that a
// misspelt constant fails to compile where a misspelt string literal would simply name another
// event. The struct has no state and no methods; its members are compile-time views over string
// literals. LoadingController, for example, passes OnLoadingFinish to EventListenerManager's
// Trigger once a scene is up. Nothing here records which arguments accompany an event, so sender
// and listener must agree on those themselves. Texts have to stay distinct, because two constants
// with the same text would be one event on the bus.
struct ListenerType {
    // Static constexpr members are implicitly inline, so many source files can include this header
    // without a separate definition. A view doesn't own its characters, but it points at a literal
    // that lives for the whole run, so it can be stored or captured freely.
    static constexpr std::string_view OnRefreshUITodoList = "OnRefreshUITodoList";
    static constexpr std::string_view OnTestMoreEvent = "OnTestMoreEvent";
    static constexpr std::string_view OnCompleteUIDataChanged = "OnCompleteUIDataChanged";
    static constexpr std::string_view OnClickBuyButton = "OnClickBuyButton";
    // Distinct from OnGuideMerge further down: the two texts differ, so a listener for one is not
    // registered for the other.
    static constexpr std::string_view OnMergeItem = "OnMergeItem";
    static constexpr std::string_view OnDestroyItem = "OnDestroyItem";
    static constexpr std::string_view OnRefreshGemText = "OnRefreshGemText";
    static constexpr std::string_view OnRefreshLevelText = "OnRefreshLevelText";
    static constexpr std::string_view OnRefreshMergeExpText = "OnRefreshMergeExpText";
    static constexpr std::string_view OnRefreshGridUI = "OnRefreshGridUI";
    static constexpr std::string_view OnMergeEnergyChange = "OnMergeEnergyChange";
    static constexpr std::string_view OnUpdateMaxItem = "OnUpdateMaxItem";
    static constexpr std::string_view OnUpdateGoldBuyItemCount = "OnUpdateGoldBuyItemCount";
    // Three gold names exist side by side: this one, OnTopLayerGoldChangeEff and
    // OnTopLayerExploreGoldChangeEff. Each is a separate event, so code that must react to more
    // than one has to register for each of them.
    static constexpr std::string_view OnGoldChange = "OnGoldChange";
    static constexpr std::string_view OnShopAD = "OnShopAD";
    static constexpr std::string_view OnShopPurchase = "OnShopPurchase";
    static constexpr std::string_view OnTopLayerGoldChangeEff = "OnTopLayerGoldChangeEff";
    static constexpr std::string_view OnTopLayerGemChangeEff = "OnTopLayerGemChangeEff";
    static constexpr std::string_view OnTopLayerBrickChangeEff = "OnTopLayerBrickChangeEff";
    static constexpr std::string_view OnTopLayerBuildPercentChange = "OnTopLayerBuildPercentChange";
    // Not interchangeable with OnStepFinished near the end of the list, which is an event of its
    // own.
    static constexpr std::string_view OnStepIndexChanged = "OnStepIndexChanged";
    static constexpr std::string_view OnBuyItem = "OnBuyItem";
    // One of the names without the On prefix. The constant and its text agree on that, so adding
    // the prefix to only one of them would break the match between them.
    static constexpr std::string_view GiveBoxItem = "GiveBoxItem";
    // OnGuideUseItem has a similar name but a different text, so triggering this event does not
    // name that one.
    static constexpr std::string_view OnUseItem = "OnUseItem";
    static constexpr std::string_view OnOpenBoxItem = "OnOpenBoxItem";
    static constexpr std::string_view OnAnimationFinished = "OnAnimationFinished";
    static constexpr std::string_view OnManSpeedUp = "OnManSpeedUp";
    static constexpr std::string_view OnApplicationHide = "OnApplicationHide";
    static constexpr std::string_view OnApplicationShow = "OnApplicationShow";
    static constexpr std::string_view OnCameraZoomTo = "OnCameraZoomTo";
    static constexpr std::string_view OnPauseWorker = "OnPauseWorker";
    static constexpr std::string_view OnResumeWorker = "OnResumeWorker";
    static constexpr std::string_view OnStartHurryProduction = "OnStartHurryProduction";
    static constexpr std::string_view OnTrigPanelParticleEffect = "OnTrigPanelParticleEffect";
    static constexpr std::string_view OnResumeRestWork = "OnResumeRestWork";
    static constexpr std::string_view OnShowAwakeAnimalButton = "OnShowAwakeAnimalButton";
    // The prefix is EventOn here, unlike the OnEvent names below. A search for names that start
    // with On will miss it.
    static constexpr std::string_view EventOnMovingHomeCall = "EventOnMovingHomeCall";
    static constexpr std::string_view OnRefreshOrnamentUI = "OnRefreshOrnamentUI";
    static constexpr std::string_view OnSelectOrnamentTab = "OnSelectOrnamentTab";
    static constexpr std::string_view OnSelectOrnamentItem = "OnSelectOrnamentItem";
    static constexpr std::string_view OnGetNewOrnament = "OnGetNewOrnament";
    static constexpr std::string_view OnGetSkin = "OnGetSkin";
    // Spelt Guid, without the final e that the OnGuide names have, in both the constant and the
    // text. A search for OnGuide does not find it, and a correction has to change the constant,
    // its text and its users together.
    static constexpr std::string_view OnGuidConditionEvent = "OnGuidConditionEvent";
    static constexpr std::string_view OnTextTyperFinishSentence = "OnTextTyperFinishSentence";
    static constexpr std::string_view OnGuideUseItem = "OnGuideUseItem";
    static constexpr std::string_view OnGuideCallBackItem = "OnGuideCallBackItem";
    static constexpr std::string_view OnGuideMerge = "OnGuideMerge";
    static constexpr std::string_view OnGuideShowSuperBuildBtn = "OnGuideShowSuperBuildBtn";
    static constexpr std::string_view OnSetPlatformItemOperation = "OnSetPlatformItemOperation";
    static constexpr std::string_view OnCleanPlatformItemOperation = "OnCleanPlatformItemOperation";
    static constexpr std::string_view OnSwitchCameraIcon = "OnSwitchCameraIcon";
    static constexpr std::string_view OnUpdateSpiritPercent = "OnUpdateSpiritPercent";
    static constexpr std::string_view OnUpdateTentRestState = "OnUpdateTentRestState";
    static constexpr std::string_view OnGuideComplete = "OnGuideComplete";
    static constexpr std::string_view OnClickGoldenBox = "OnClickGoldenBox";
    // Opening and closing are two events with no shared state here, so a listener that tracks
    // whether the dialog is open needs both.
    static constexpr std::string_view OpenTimeLineDialog = "OpenTimeLineDialog";
    static constexpr std::string_view CloseTimeLineDialog = "CloseTimeLineDialog";
    static constexpr std::string_view OnDialogClose = "OnDialogClose";
    static constexpr std::string_view OnChangeHeadImage = "OnChangeHeadImage";
    static constexpr std::string_view OnRefreshConnectButtonState = "OnRefreshConnectButtonState";
    static constexpr std::string_view OnChangeTopLayerExplore = "OnChangeTopLayerExplore";
    static constexpr std::string_view OnChangeTopLayerGem = "OnChangeTopLayerGem";
    static constexpr std::string_view OnRefreshExploreTicket = "OnRefreshExploreTicket";
    static constexpr std::string_view OnChangeTopUI = "OnChangeTopUI";
    static constexpr std::string_view OnRefreshResourceNum = "OnRefreshResourceNum";
    // The w is lower case in both the constant and the text. String comparison is case-sensitive,
    // so a literal written as OnRefreshWorkerNum would be a different name.
    static constexpr std::string_view OnRefreshworkerNum = "OnRefreshworkerNum";
    static constexpr std::string_view OnPlayerLevelUp = "OnPlayerLevelUp";
    // This and HideWorldScene also go without the On prefix, and each names its own scene, so
    // hiding both takes two events.
    static constexpr std::string_view HideBuildScene = "HideBuildScene";
    static constexpr std::string_view HideWorldScene = "HideWorldScene";
    static constexpr std::string_view OnUseBrickResourcesEffect = "OnUseBrickResourcesEffect";
    static constexpr std::string_view OnUIEffectOver = "OnUIEffectOver";
    static constexpr std::string_view OnWorldWorkStageChanged = "OnWorldWorkStageChanged";
    static constexpr std::string_view OnArchiveAward = "OnArchiveAward";
    // The text drops the leading On of the constant. Anything that spells the event as a literal,
    // such as data or a log filter, must use GuideOpenNewGuestLayer; the constant's own name would
    // not match.
    static constexpr std::string_view OnGuideOpenNewGuestLayer = "GuideOpenNewGuestLayer";
    static constexpr std::string_view OnGetNewSpecialGuest = "OnGetNewSpecialGuest";
    static constexpr std::string_view OnLevelUpNewSpecialGuest = "OnLevelUpNewSpecialGuest";
    static constexpr std::string_view OnWorkManReturn = "OnWorkManReturn";
    // UnLoad has a capital L in both the constant and the text, which matters wherever the name is
    // typed by hand. Only the line length puts the text on a line of its own.
    static constexpr std::string_view OnPlayerWaitingForUnLoadCompleted =
        "OnPlayerWaitingForUnLoadCompleted";
    static constexpr std::string_view OnBuyBtnShow = "OnBuyBtnShow";
    // LoadingController triggers this without arguments when a load ends. For a played house or an
    // event scene it comes after the caller's afterLoad action and after the clock has resumed;
    // for a preview it comes before afterLoad. A listener therefore can't rely on afterLoad having
    // run.
    static constexpr std::string_view OnLoadingFinish = "OnLoadingFinish";
    // The three Explore names from here on parallel OnTopLayerGoldChangeEff and
    // OnTopLayerGemChangeEff but are separate events. The ticket has no counterpart without
    // Explore.
    static constexpr std::string_view OnTopLayerExploreTicketChangeEff =
        "OnTopLayerExploreTicketChangeEff";
    static constexpr std::string_view OnTopLayerExploreGoldChangeEff =
        "OnTopLayerExploreGoldChangeEff";
    static constexpr std::string_view OnTopLayerExploreGemChangeEff =
        "OnTopLayerExploreGemChangeEff";
    static constexpr std::string_view OnInitSceneCameraPath = "OnInitSceneCameraPath";
    static constexpr std::string_view OnForceStopGuide = "OnForceStopGuide";
    // Has no On prefix, unlike OnForceStopGuide just above, so the two do not sort or search
    // together.
    static constexpr std::string_view StartGuide = "StartGuide";
    static constexpr std::string_view AddSpeedUpTime = "AddSpeedUpTime";
    static constexpr std::string_view AddSpeedUpEnd = "AddSpeedUpEnd";
    static constexpr std::string_view OnRefreshDispatchLayer = "OnRefreshDispatchLayer";
    static constexpr std::string_view OnWorkBenchAnimation = "OnWorkBenchAnimation";
    // The w is lower case here, while OnWorkBenchAnimation and OnCheckWorkBenchUI have it in upper
    // case.
    static constexpr std::string_view OnworkBenchUI = "OnworkBenchUI";
    // The constant has an upper-case W but its text has a lower-case one: OnShowworkBenchUI.
    // Sender and listener meet as long as both use the constant; a literal copied from the
    // constant's name would miss.
    static constexpr std::string_view OnShowWorkBenchUI = "OnShowworkBenchUI";
    static constexpr std::string_view OnCheckWorkBenchUI = "OnCheckWorkBenchUI";
    static constexpr std::string_view OnRefreshShowAssignedEffect = "OnRefreshShowAssignedEffect";
    static constexpr std::string_view OnCloseLevelUp = "OnCloseLevelUp";
    static constexpr std::string_view OnHarvestFarm = "OnHarvestFarm";
    static constexpr std::string_view OnHarvestTour = "OnHarvestTour";
    static constexpr std::string_view OnHarvestFish = "OnHarvestFish";
    static constexpr std::string_view OnGiveOrnamentById = "OnGiveOrnamentById";
    static constexpr std::string_view OnLoadOrnamentById = "OnLoadOrnamentById";
    // Several purchase names exist: this one, OnNovicePurchaseSuccess, OnEventPurchaseSuccess,
    // OnShopPurchase and OnBuyProductSuccess. Check which one a sender really triggers before
    // listening, since none of them implies another here.
    static constexpr std::string_view OnPurchaseFinish = "OnPurchaseFinish";
    static constexpr std::string_view OnRemoveAdSuccess = "OnRemoveAdSuccess";
    static constexpr std::string_view OnNovicePurchaseSuccess = "OnNovicePurchaseSuccess";
    static constexpr std::string_view OnEventPurchaseSuccess = "OnEventPurchaseSuccess";
    // Easily confused with OnBuildingFinished three names below. The words are swapped but the
    // texts differ, so listening to the wrong one compiles and then waits for another event.
    static constexpr std::string_view OnFinishBuilding = "OnFinishBuilding";
    static constexpr std::string_view OnGuideCheckAssignedEffect = "OnGuideCheckAssignedEffect";
    static constexpr std::string_view OnRefreshSpecialWorkerData = "OnRefreshSpecialWorkerData";
    static constexpr std::string_view OnBuildingFinished = "OnBuildingFinished";
    static constexpr std::string_view OnFriendFieldStolen = "OnFriendFieldStolen";
    static constexpr std::string_view OnRewardAdLoaded = "OnRewardAdLoaded";
    static constexpr std::string_view OnPlayerStartWork = "OnPlayerStartWork";
    static constexpr std::string_view OnStealFriend = "OnStealFriend";
    // Separate from OnClickWatering, which stands for the button press alone.
    static constexpr std::string_view OnWateringFriend = "OnWateringFriend";
    // The water button of the friend-visit panel was pressed (the tutorial waits for it).
    static constexpr std::string_view OnClickWatering = "OnClickWatering";
    // The friend-visit panel's back button: the way home was taken.
    static constexpr std::string_view OnClickBack = "OnClickBack";
    static constexpr std::string_view OnBuildStateChange = "OnBuildStateChange";
    static constexpr std::string_view OnEventOneFloorFinished = "OnEventOneFloorFinished";
    static constexpr std::string_view OnEventLevelUp = "OnEventLevelUp";
    static constexpr std::string_view OnEventBegin = "OnEventBegin";
    static constexpr std::string_view OnEventEnd = "OnEventEnd";
    // The game server's event list has come and the player's event records follow it.
    static constexpr std::string_view OnEventListRefreshed = "OnEventListRefreshed";
    static constexpr std::string_view OnChangeHumanAvatarById = "OnChangeHumanAvatarById";
    static constexpr std::string_view OnStepFinished = "OnStepFinished";
    // OnWatchVideo and OnRewardAdLoaded are neighbours in meaning by name only; each has its own
    // text and needs its own registration.
    static constexpr std::string_view OnAdWatched = "OnAdWatched";
    static constexpr std::string_view OnEventQuestClaimed = "OnEventQuestClaimed";
    static constexpr std::string_view OnEventLeaveFirstFloor = "OnEventLeaveFirstFloor";
    static constexpr std::string_view OnEventLeaveCurrentFloor = "OnEventLeaveCurrentFloor";
    static constexpr std::string_view OnWorkerToastTrigger = "OnWorkerToastTrigger";
    static constexpr std::string_view OnBuyProductSuccess = "OnBuyProductSuccess";
    static constexpr std::string_view OnSpecialGuestStarUp = "OnSpecialGuestStarUp";
    static constexpr std::string_view OnUpdateDropBox = "OnUpdateDropBox";
    static constexpr std::string_view OnCollectionLevelUp = "OnCollectionLevelUp";
    static constexpr std::string_view OnChangeCoinEnabledState = "OnChangeCoinEnabledState";
    // This name, OnTaskReach and OnTaskProgress are three independent events, so a display that
    // follows a task through all of them must register three times.
    static constexpr std::string_view OnTaskComplete = "OnTaskComplete";
    static constexpr std::string_view OnTaskReach = "OnTaskReach";
    static constexpr std::string_view OnTaskProgress = "OnTaskProgress";
    static constexpr std::string_view OnExploreFinish = "OnExploreFinish";
    static constexpr std::string_view OnShareFinish = "OnShareFinish";
    static constexpr std::string_view OnMuseumUnlocked = "OnMuseumUnlocked";
    static constexpr std::string_view OnClickMuseum = "OnClickMuseum";
    static constexpr std::string_view OnClickGetMore = "OnClickGetMore";
    static constexpr std::string_view OnRefreshCollectionBuff = "OnRefreshCollectionBuff";
    static constexpr std::string_view OnWatchVideo = "OnWatchVideo";
    static constexpr std::string_view OnShopFragmentUpdate = "OnShopFragmentUpdate";
    static constexpr std::string_view OnShowDailyGiftLayer = "OnShowDailyGiftLayer";
    static constexpr std::string_view OnDailyGiftFinished = "OnDailyGiftFinished";
};

}  // namespace hx
