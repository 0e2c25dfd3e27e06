// A friend's farm block: what a steal takes, the steal (check, record, then pay), the steal
// mark, and this block's share of a watering with its kettle.
#include <string>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "spots/FarmBlock.h"
#include "spots/SpotUtil.h"
#include "workers/SpecialWorker.h"
#include "world/TemplateAsset.h"
#include "world/TouchBoard3D.h"

namespace hx {

namespace {

constexpr const char* kKettle = "Effect_Kettle";
constexpr const char* kKettleClip = "Kettle_Ani";
// World height of the kettle; ShowWaterEffectToFriend takes only x and z from the mark centre.
constexpr float kEffectHeight = 1.991f;
// Seconds of gold a steal and a watering take.
constexpr int kStealSeconds = 100;
constexpr int kWaterSeconds = 60;

}  // namespace

// The pointer reaches into the friend data held by the social manager, so use it at once and do
// not store it. It is null without a platform uid, for an unknown friend, or when Index lies
// outside the record list: with three records, Index 3 gives null.
const SnsOperatedRecord* FarmBlock::FriendRecord() const {
    if (UData == nullptr || UData->PlatformUid.empty()) {
        return nullptr;
    }
    const FriendSnsData* friendData =
        SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(UData->PlatformUid);
    if (friendData == nullptr || Index < 0 ||
        static_cast<std::size_t>(Index) >= friendData->FarmStolenRecords.size()) {
        return nullptr;
    }
    return &friendData->FarmStolenRecords[static_cast<std::size_t>(Index)];
}

// The detailed status is dropped and only yes or no comes back. The record handed on may be null,
// when FriendRecord() finds none.
bool FarmBlock::CanFriendSteal() const {
    if (UData == nullptr || UData->IsSelf) {
        return false;
    }
    SnsOptStatus status = SnsOptStatus::NoTarget;
    return SocialContactManager::Instance().CanFriendRealStealPoint(
        UData->PlatformUid, HouseId, Index, FriendRecord(), SnsOptTargetType::farm, status);
}

// Both outputs are reset first, so each refusal leaves "0" gold and 0 material. A successful steal
// sets gold only; material stays 0.
bool FarmBlock::GetFriendHarvestInfo(std::string& oGold, int& oMaterial) {
    oGold.assign(1, '0');
    oMaterial = 0;
    if (UData == nullptr || UData->HarvestInfo == nullptr) {
        return false;
    }
    SocialContactManager& social = SocialContactManager::Instance();
    const std::string& uid = UData->PlatformUid;
    // This refusal comes first because it is the one that tells the player why, with a tip. The
    // later ones log an error or, for CanFriendSteal(), stay silent.
    if (social.HadStolenFarm(uid, HouseId, Index)) {
        UIHelp::ShowTip(PopTipsType::StolenToday, std::string("30"), -30.0f);
        return false;
    }
    const FriendSnsData* friendData = social.GetFriendSnsDataByPlatformUid(uid);
    if (friendData == nullptr) {
        E("GetNewestHarvestInfo():好友数据不存在!!(PlatformUid:{0})", uid);
        return false;
    }
    SpecialWorker* farmer = Worker();
    if (farmer == nullptr) {
        E("GetNewestHarvestInfo():农夫不存在!(ID:{0} Index:{1})", ID, Index);
        return false;
    }
    // A block the rules keep closed (growing, or stolen from too often) gives nothing.
    if (!CanFriendSteal()) {
        return false;
    }
    oGold = EarningController::Instance().GetStealGainValue(
        friendData->UserLevel, HouseId, Index, farmer->ID(), UData->HarvestInfo->EntityId,
        UData->HarvestInfo->BeginTime, kStealSeconds);
    return true;
}

// iDone must be answered on failure too, here with "0": FarmLand::TrySteal sums one answer per
// block, and a block that kept quiet would leave that sum open.
void FarmBlock::TrySteal(spot_util::StolenCallback iDone) {
    std::string gold = "0";
    int material = 0;
    const bool ok = UData != nullptr && !UData->IsSelf && GetFriendHarvestInfo(gold, material);
    // The mark goes before the result is looked at, so a refused steal hides it as well.
    HiddenStealMark();
    if (!ok) {
        if (iDone) {
            iDone("0");
        }
        return;
    }
    spot_util::TakeFriendSteal(
        "FarmBlock", gold, material, GetMarkPos(),
        [this](StealGainType iKind, const std::string& iAmount, spot_util::StealAnswer iAnswer) {
            // The farmer is looked up when the request is made, not when the steal began; id 0 is
            // passed if it has left by then.
            SpecialWorker* farmer = Worker();
            if (SocialContactManager::Instance().StealFarm(
                    HouseId, farmer != nullptr ? farmer->ID() : 0, Index, UData->PlatformUid, iKind,
                    iAmount, std::move(iAnswer))) {
                return true;
            }
            E("TrySteal(): 偷取请求发送失败！");
            return false;
        },
        std::move(iDone));
}

void FarmBlock::TryStealByMark() {
    TrySteal(spot_util::ShowStolenGold);
}

void FarmBlock::HiddenStealMark() {
    TouchBoard3D* mark = HarvestMark();
    // The cast also covers a block without a mark, since casting null gives null. A mark of
    // another kind stays visible, and the flag changes only together with the object.
    if (dynamic_cast<StealMark*>(mark) != nullptr) {
        mark->GetGameObject()->SetActive(false);
        _harvestMarkVisible = false;
    }
}

void FarmBlock::ShowWaterEffectToFriend() {
    engine::GameObject* effect = TemplateAsset::Make("FarmBlock", "", kKettle, GetTransform(),
                                                     _loader.get(), "ShowWaterEffectToFriend()");
    if (effect == nullptr) {
        E("ShowWaterEffectToFriend():浇水特效加载失败(Effect_Kettle)!!!");
        return;
    }
    effect->GetTransform().SetAsLastSibling();
    effect->GetTransform().SetPosition(glm::vec3(MarkCenterPos.x, kEffectHeight, MarkCenterPos.z));
    // One kettle at a time: a second watering removes the one still playing. The older sequence
    // keeps its own handle, finds nothing behind it when it fires, and does nothing.
    if (engine::GameObject* old = _waterEffect.Get()) {
        engine::Destroy(old);
    }
    _waterEffect = engine::Handle<engine::GameObject>(effect);
    auto* animator = effect->GetComponentInChildren<engine::Animator>(true);
    // The kettle lives exactly as long as its clip. Without an animator the interval is 0, so it
    // is removed as soon as the sequence runs.
    const float length = animator != nullptr ? animator->GetClipLength(kKettleClip) : 0.0f;
    engine::Handle<engine::GameObject> handle(effect);
    engine::SequenceHandle sequence = engine::TweenManager::Instance().CreateSequence();
    sequence.AppendInterval(length);
    sequence.AppendCallback([handle] {
        if (engine::GameObject* go = handle.Get()) {
            engine::DestroyImmediate(go);
        }
    });
}

// Works out the gain but pays nothing; FarmLand::TryWater pays through PayWatering once the server
// has accepted. The kettle is shown before the friend's data is checked, so it can play even when
// this returns false and oGain stays "0".
bool FarmBlock::TryWater(std::string& oGain) {
    oGain.assign(1, '0');  // not = "0": GCC 12 -Wrestrict at -O3
    if (UData == nullptr || UData->IsSelf) {
        return false;
    }
    ShowWaterEffectToFriend();
    SocialContactManager& social = SocialContactManager::Instance();
    const std::string& uid = UData->PlatformUid;
    const FriendSnsData* friendData = social.GetFriendSnsDataByPlatformUid(uid);
    if (friendData == nullptr) {
        E("GetNewestHarvestInfo():好友数据不存在!!(PlatformUid:{0})", uid);
        return false;
    }
    if (friendData->FarmStolenRecords.empty()) {
        E("Watering():好友农田数据异常!!");
        return false;
    }
    oGain = EarningController::Instance().GetWaterGainValue(friendData->UserLevel, HouseId, Index,
                                                            WorkerGuestId(), 0, 0, kWaterSeconds);
    return true;
}

// Needs no block object, so it can run from a late server answer after the farm has been replaced.
// The tip gets the shortened number, while the coin effect and the event get the full string.
void FarmBlock::PayWatering(const std::string& iGain, const glm::vec3& iPos) {
    UIHelp::ShowTip(PopTipsType::AddCoins, NumberUtil::UnitFormat(iGain), 30.0f);
    UIHelp::PopAddCoin(iGain, iPos, false, true);
    // Listeners of this event hear waterings as well as steals, reported as a gold gain, so they
    // cannot take it as proof of a steal.
    EventListenerManager::Instance().Trigger(ListenerType::OnFriendFieldStolen,
                                             {static_cast<int>(StealGainType::gold), iGain});
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/collect_coin");
    }
    if (GameLog::Enabled(GameLogLevel::Normal)) {
        GameLog::Info("FarmBlock", Format("TrySteal():偷取金币:{0} ", iGain));
    }
}

}  // namespace hx
