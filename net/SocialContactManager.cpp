/*
 * Keeps friends, bots and the player's own record in one store, _sns, and decides from it what may
 * be stolen or watered. A refresh adds the bots, asks the platform for its friend list and then
 * the game server for the ranking, while the player's own data is pulled alongside. Steals are
 * checked against today's history and the counts in the friend's records, recorded, and then
 * answered at once for bots or by the server for others. The history is cleared lazily, when a
 * check finds that the server's day has changed.
 */
#include "net/SocialContactManager.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UILoading.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UtilsJson.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/PlayerDataInfo.h"
#include "economy/EarningController.h"
#include "economy/MoleGiftController.h"
#include "net/FakeFriend.h"
#include "net/FriendHouseController.h"
#include "net/ServerUtil.h"
#include "net/UISnsTips.h"
#include "platform/QelSdk.h"
#include "spots/Crop.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"

namespace hx {

namespace {

// Gives null for an index outside the list, so the count getters can answer 0 for a point that has
// no record. The negative test comes before the cast, which would turn -1 into a huge unsigned
// value. The pointer is into the caller's vector and holds only until that vector changes.
const SnsOperatedRecord* RecordAt(const std::vector<SnsOperatedRecord>& iRecords, int iIndex) {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= iRecords.size()) {
        return nullptr;
    }
    return &iRecords[static_cast<std::size_t>(iIndex)];
}

// The shared records of the points, at their indexes: each point's guest, entity and start
// time written over the record's; the friends' counts are kept (a new point has none).
std::vector<SnsOperatedRecord> SharedRecords(const std::vector<HarvestPointUnit>& iPoints,
                                             std::vector<SnsOperatedRecord> iRecords) {
    // Marks the slots filled during this call, so that a later point with the same Index is
    // skipped. It has to grow together with iRecords, as both are read at the same position.
    std::vector<bool> written(iRecords.size(), false);
    for (const HarvestPointUnit& point : iPoints) {
        if (point.Index < 0 || point.Index > 4096) {
            continue;  // no shared list grows to a bad index
        }
        const auto at = static_cast<std::size_t>(point.Index);
        // A point beyond the end stretches the list: Index 2 on an empty list makes three slots,
        // of which 0 and 1 stay blank with zero counts and 2 is filled below. iRecords came in by
        // value, so the caller's list changes only when it takes the result.
        if (iRecords.size() <= at) {
            SnsOperatedRecord fresh;
            fresh.haveStolenCount = 0;
            fresh.haveWateringCount = 0;
            iRecords.resize(at + 1, fresh);
            written.resize(at + 1, false);
        }
        if (written[at]) {
            continue;  // the first point of an index holds it
        }
        written[at] = true;
        SnsOperatedRecord& record = iRecords[at];
        record.specialWorkerId = point.WorkerId;
        record.entityId = point.EntityId;
        record.startWorkingTime = point.BeginTime;
    }
    // Position and index have to agree, since RecordAt finds a record by position. This also
    // numbers the blank slots made by the growth. Slots that no point names keep their earlier
    // content.
    for (std::size_t i = 0; i < iRecords.size(); ++i) {
        iRecords[i].index = static_cast<int>(i);
    }
    return iRecords;
}

// These words go out as the name of a steal item, and Steal picks its items by comparing with the
// same words, so both sides have to go on using this function. Whatever is not fish is called
// farm.
const char* TargetName(SnsOptTargetType iTarget) {
    return iTarget == SnsOptTargetType::fish ? "fish" : "farm";
}

// The platform's friend-list answer when it has no list: said once a run.
bool noFriendListSaid = false;

}  // namespace

std::unique_ptr<SocialContactManager> SocialContactManager::instance_;

// The stored history is read before anything can ask for it, so operations of an earlier run count
// from the first check on.
SocialContactManager::SocialContactManager() {
    _sns.LoadLocalOptHistory();
}

// Creates the manager on first use. instance_ is set before the refresh starts, so code that the
// refresh reaches and that calls Instance() again gets this object and does not build a second
// one.
SocialContactManager& SocialContactManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<SocialContactManager>();
        instance_->SetFakeFriendSource(&FakeFriend::CreateFakeFriendEntries);
        // The bots are in the list from the start; the platform friends, the ranking and the
        // own data follow as their answers arrive.
        instance_->I("Instance(): first refresh of the friends");
        instance_->RefreshFriends(nullptr, nullptr);
    }
    return *instance_;
}

// Drops the manager and the once-a-run flag together, so that the next manager can give its
// warning again.
void SocialContactManager::ResetInstance() {
    instance_.reset();
    noFriendListSaid = false;
}

// The one clock for the checks and the history times here. Operation times are compared with it by
// day, so a time stamped from another clock could land in the wrong day.
std::int64_t SocialContactManager::Now() {
    return EarningController::Instance().Now();
}

// ---------------------------------------------------------------------------------------------
// The friend list and the server's data

void SocialContactManager::AddFakeFriends() {
    if (_fakeFriendSource) {
        _sns.AddFakeFriends(_fakeFriendSource());
    }
}

// Lets a bot water one of the player's own points. False means that no bot can do it; true means
// that a bot was drawn, even if its gain is 0 and no notice is saved.
bool SocialContactManager::TryFakeWatering(int iHouseId, int iIndex, int iFarmerId, int iCropId,
                                           long long iBeginTime) {
    const std::vector<FriendSnsData*> bots = _sns.GetCanWateringFakeFriends();
    if (bots.empty()) {
        return false;
    }
    // The remainder brings the draw into range: 23 with 7 bots gives 23 % 7 = 2, the third bot.
    // The test for an empty list above keeps the divisor from being 0.
    const int r = FakeFriend::Draw(0, 9998);
    const FriendSnsData* bot = bots[static_cast<std::size_t>(r) % bots.size()];
    const std::string gain = EarningController::Instance().GetWaterGainValue(
        bot->UserLevel, iHouseId, iIndex, iFarmerId, iCropId, iBeginTime, 60);
    // Gains travel as strings, so they are compared through CmpBigInt. The plain operators would
    // order them as text, with "9" above "10".
    if (NumberUtil::CmpBigInt(gain, "0") > 0) {
        SaveSnsMsgDataOfFakeFriend(bot->PlatformUid, SnsCommentType::watered, gain,
                                   StealGainType::gold);
    }
    return true;
}

bool SocialContactManager::SaveSnsMsgDataOfFakeFriend(const std::string& iUid, SnsCommentType iType,
                                                      const std::string& iGain,
                                                      StealGainType iGainType) {
    const FriendSnsData* bot = GetFriendSnsDataByPlatformUid(iUid);
    if (bot == nullptr) {
        E("SaveSnsMsgDataOfFakeFriend():好友数据不存在！(PlatformUid:{0})", iUid);
        return false;
    }
    const QelSdkEvent event = QelSdkEvent::OfFriend(IsFakeFriend(iUid));
    QelSdk::logEvent(iType == SnsCommentType::stole ? "social_friend_steal_success"
                                                    : "social_friend_water_success",
                     event);
    // Local notices are numbered apart from the server's, under the true flag: a highest local id
    // of 12 gives 13. PullNewestSnsMessages asks with the highest id under the false flag, so a
    // local notice does not make it pass over server messages.
    const int id = _sns.History.GetMaxSnsMsgId(true) + 1;
    if (_sns.History.IsMsgExist(id, true)) {
        return true;
    }
    SnsMsgData msg = SnsData::CreateSnsMsgData(id, iType, bot->PlatformUid, bot->UserId,
                                               bot->NickName, iGainType, iGain, CommentStatus::None,
                                               static_cast<int>(Now()), true);
    msg.IsNew = true;
    if (!_sns.History.AddSnsMsgData(msg)) {
        return false;
    }
    _sns.SaveLocalOptHistory();
    // A bot's notice is about the player's own island: the player's steal and watering
    // events (which count the player's missions) stay silent.
    return true;
}

void SocialContactManager::RefreshFriendsRanking(std::function<void()> iOnSuccess,
                                                 FailCallback iOnFail) {
    I("RefreshFriendsRanking(): {0} friends held", _sns.Friends().size());
    RefreshFriends(std::move(iOnSuccess), std::move(iOnFail));
}

// The bots go in first, so they are listed even if the platform gives no answer. The friend list
// and the own data are asked for side by side, and neither waits for the other. iOnSuccess runs
// once the friend list has been handled, without waiting for the ranking reply, so places and gold
// may still be the earlier ones then.
void SocialContactManager::RefreshFriends(std::function<void()> iOnSuccess, FailCallback iOnFail) {
    AddFakeFriends();
    QelSdk::getFbFriendList(
        [this, onSuccess = std::move(iOnSuccess)](const std::optional<std::string>& iText) {
            RefreshFriendIdList(iText.value_or(""));
            const std::vector<std::string> uids = _sns.GetFriendPlatformIdsList(false);
            // Friends held from an earlier refresh are ranked again even if this answer brought no
            // list, because RefreshFriendIdList then leaves them in place.
            if (!uids.empty()) {
                RequestSocialRankList(uids, nullptr);
            }
            if (onSuccess) {
                onSuccess();
            }
        },
        [onFail = std::move(iOnFail)] {
            if (onFail) {
                onFail();
            }
        });
    PullSelfData(nullptr, nullptr);
}

// An empty text, the word null and a text that does not parse all leave the held friends as they
// are; only a parsed list is merged in.
void SocialContactManager::RefreshFriendIdList(const std::string& iText) {
    if (iText.empty() || iText == "null") {
        // A platform without a friend list answers so on every refresh: a warning, once.
        if (!noFriendListSaid) {
            noFriendListSaid = true;
            W("RefreshFriendIdList():Facebook好友拉取失败!(ResponseTxt:{0})",
              iText.empty() ? std::string("null") : iText);
        }
        return;
    }
    std::optional<ResFbFriends> reply = UtilsJson<ResFbFriends>::ConvertFromJsonString(iText);
    if (!reply) {
        E("RefreshFriendIdList():Facebook好友列表解析失败!(content:{0})", iText);
        return;
    }
    _sns.AddFbFriends(*reply);
}

// iCallBack runs after a reply has been worked in, so it can read the updated records. Without a
// user id nothing is sent and iCallBack is not called.
void SocialContactManager::RequestSocialRankList(
    const std::vector<std::string>& iPlatformIds,
    std::function<void(const ResRankingData&)> iCallBack) {
    if (ServerUtil::userId.empty()) {
        return;  // the server answers only a logged-in player
    }
    ServerUtil::RequestSocialRankList(
        iPlatformIds, [this, callBack = std::move(iCallBack)](const ResSnsGetList& iReply) {
            // The gift list is built anew from each reply. It is cleared first because the loop
            // appends, and a second reply would otherwise list the same friend's chests twice.
            ClearChestData();
            GameData* data = GameDataManager::Instance().FindGameData();
            for (const ResFriendRankData& entry : iReply.data.rank_list) {
                _sns.UpdateBySnsFriendData(entry);
                // A friend's record is updated even without a loaded save; only the gifts need
                // one, since they live in the player's save data.
                if (!entry.chest_data.empty() && data != nullptr) {
                    FriendMoleGift gift;
                    gift.platform_uid = entry.platform_uid;
                    gift.uid = entry.user_id;
                    gift.name = entry.nickname;
                    for (const FriendChestData& chest : entry.chest_data) {
                        FriendChestData copy = chest;
                        gift.chestData.push_back(engine::json::ToDocument(copy));
                    }
                    data->playerInfo.FriendMoleGifts.push_back(std::move(gift));
                }
            }
            // Comes after the loop, when the gifts of this reply are complete.
            MoleGiftController::Instance().CheckAllFriends();
            for (const ResCommentData& comment : iReply.data.msg_list) {
                _sns.AddCommentData(comment);
            }
            if (callBack) {
                callBack(iReply.data);
            }
        });
}

// Returns true without a user id as well, although nothing is asked then and iCallBack does not
// run. The result is therefore no sign that data is on its way.
bool SocialContactManager::PullSelfData(std::function<void(FriendSnsData&)> iCallBack,
                                        FailCallback iFailed) {
    (void)iFailed;  // a refused or failed pull leaves the own record as it is
    if (ServerUtil::userId.empty()) {
        return true;
    }
    ServerUtil::PullResourcesData(
        [this, callBack = std::move(iCallBack)](const ResPullResourceData& iReply) {
            // AddSelf and not SelfData, which can be null: the first reply needs a record to fill.
            FriendSnsData& self = AddSelf();
            self.ApplyData(&iReply);
            if (callBack) {
                callBack(self);
            }
        });
    return true;
}

void SocialContactManager::RefreshAllFriendServerData(std::function<void(SnsData&)> iDone) {
    const std::vector<std::string> uids = _sns.GetFriendPlatformIdsList(false);
    I("RefreshAllFriendServerData(): {0} platform friends", uids.size());
    // Every pull ends once (success or failure); the last one to end completes the refresh.
    auto pending = std::make_shared<int>(static_cast<int>(uids.size()) + 1);
    // Counter and callback are shared because the lambdas of all pulls hold copies of finishOne
    // and have to count down the same number. Three friends start it at 4: one for each pull and
    // one for this function, given back by its last line. An empty list thus completes too, going
    // from 1 to 0.
    auto done = std::make_shared<std::function<void(SnsData&)>>(std::move(iDone));
    auto finishOne = [this, pending, done] {
        if (--*pending == 0 && *done) {
            (*done)(_sns);
        }
    };
    for (const std::string& uid : uids) {
        bool started = false;
        if (!uid.empty()) {
            started = PullFriendDataByPlatformUid(
                uid, [finishOne](FriendSnsData&) { finishOne(); }, [finishOne] { finishOne(); });
        }
        // A false from the pull has two meanings. For a known friend without a UserId the callback
        // has already run and counted; for an unknown friend no callback ran, so the count is made
        // here. Counting the first case twice would bring the number to 0 while other pulls are
        // still open.
        if (!started && (uid.empty() || GetFriendSnsDataByPlatformUid(uid) == nullptr)) {
            finishOne();  // nothing was asked for this friend
        }
    }
    finishOne();
}

// False for an unknown friend, and then neither callback runs. The result is otherwise that of
// PullFriendData.
bool SocialContactManager::PullFriendDataByPlatformUid(
    const std::string& iUid, std::function<void(FriendSnsData&)> iCallBack, FailCallback iFailed) {
    FriendSnsData* found = GetFriendSnsDataByPlatformUid(iUid);
    if (found == nullptr) {
        E("PullFriendDataByPlatformUid():Data is not exist!(platformUid:{0})", iUid);
        return false;
    }
    return PullFriendData(*found, std::move(iCallBack), std::move(iFailed));
}

// False when the UserId is empty, yet iCallBack has then already run with the record as it stands.
// True means that the pull was begun; for a bot it has also ended by the time this returns.
bool SocialContactManager::PullFriendData(FriendSnsData& iFriend,
                                          std::function<void(FriendSnsData&)> iCallBack,
                                          FailCallback iFailed) {
    if (iFriend.UserId.empty()) {
        // A platform friend the server has not reported yet: nothing to ask.
        if (iCallBack) {
            iCallBack(iFriend);
        }
        return false;
    }
    FriendSnsData* target = &iFriend;  // records live as long as the friend list
    PullFriendDataFromServer(
        target,
        [target, callBack = std::move(iCallBack)](bool iIsBot, const ReqResSnsFriendData* iData) {
            // A bot has no server data, so its record is handed on unchanged.
            if (!iIsBot && iData != nullptr) {
                target->ApplyData(*iData);
            }
            if (callBack) {
                callBack(*target);
            }
        },
        std::move(iFailed));
    return true;
}

// A bot or a server reply ends in one of the two callbacks, which RefreshAllFriendServerData
// relies on for its count. With a null friend neither runs. The flag given to iCallBack tells a
// bot, whose data pointer is null, from a server reply.
void SocialContactManager::PullFriendDataFromServer(
    FriendSnsData* iFriend, std::function<void(bool, const ReqResSnsFriendData*)> iCallBack,
    FailCallback iFailed) {
    if (iFriend == nullptr) {
        return;
    }
    if (iFriend->Fake()) {
        if (iCallBack) {
            iCallBack(true, nullptr);
        }
        return;
    }
    ServerUtil::PullFriendDataFromServer(
        iFriend->UserId, [this, callBack = std::move(iCallBack),
                          failed = std::move(iFailed)](const std::string& iText) {
            if (iText.empty()) {
                E("PullFriendDataFromServer():The content is null!");
                if (failed) {
                    failed();
                }
                return;
            }
            std::optional<ResData<ParseServerData>> reply;
            // Text that does not look like JSON is not given to the parser. The reply then stays
            // empty and ends in the warning and the failure callback below.
            if (ServerUtil::LooksLikeJson(iText)) {
                reply = UtilsJson<ResData<ParseServerData>>::ConvertFromJsonString(
                    iText, "social/pullFriendResourceData");
            }
            if (reply && reply->code == ServerStatus::OK && reply->data.resource_data) {
                if (callBack) {
                    // The pointer is into the local reply, which ends with this handler, so the
                    // receiver has to copy what it wants to keep.
                    callBack(false, &*reply->data.resource_data);
                }
                return;
            }
            W("PullFriendDataFromServer():The content format is invalid!There is no property "
              "named resource_data!(content:{0})",
              iText);
            if (failed) {
                failed();
            }
        });
}

// ---------------------------------------------------------------------------------------------
// The player's own record

void SocialContactManager::SaveServerTimeBySelfLoginData(const ResUserLoginData& iReply,
                                                         bool iAutoSave) {
    _sns.SaveServerTimeByLoginData(iReply, iAutoSave);
}

// Answers 0 unless the own record describes the house asked for, since the counts of one house say
// nothing about another. A missing record and a negative count also read as 0.
int SocialContactManager::GetSelfFarmStolenCount(int iHouseId, int iIndex) const {
    const FriendSnsData* self = SelfData();
    if (self == nullptr || self->HouseId != iHouseId) {
        return 0;
    }
    const SnsOperatedRecord* record = RecordAt(self->FarmStolenRecords, iIndex);
    return record != nullptr ? std::max(0, record->haveStolenCount) : 0;
}

int SocialContactManager::GetSelfFishStolenCount(int iHouseId, int iIndex) const {
    const FriendSnsData* self = SelfData();
    if (self == nullptr || self->HouseId != iHouseId) {
        return 0;
    }
    const SnsOperatedRecord* record = RecordAt(self->FishStolenRecords, iIndex);
    return record != nullptr ? std::max(0, record->haveStolenCount) : 0;
}

// Has no point index: the count on the first farm record is taken for the whole house.
int SocialContactManager::GetSelfFarmWateredCount(int iHouseId) const {
    const FriendSnsData* self = SelfData();
    if (self == nullptr || self->HouseId != iHouseId || self->FarmStolenRecords.empty()) {
        return 0;
    }
    return std::max(0, self->FarmStolenRecords.front().haveWateringCount);
}

// Resets the counts in the own record and, if wanted, shares the result. The upload is left out in
// an event scene, and UploadUserDataToServer still drops it without a user id or a login token.
void SocialContactManager::ClearSelfFarmCount(int iHouseId, SnsOptType iType, bool iUpload) {
    FriendSnsData* self = SelfData();
    if (self == nullptr) {
        return;
    }
    self->ClearOperatedInfo(iHouseId, SnsOptTargetType::farm, iType, 0);
    if (iUpload && !BuildingManager::Instance().isEventScene) {
        const ReqResSnsFriendData request = self->CreateReqSnsFriendData();
        UploadUserDataToServer(&request, self->PlatformUid);
    }
}

// Clears the count of one point in memory; nothing is saved or uploaded here. Kinds other than
// Farm and Fish are turned away first, because the choice below would take whatever is not Farm
// for fish.
void SocialContactManager::ClearSelfStolenCount(int iHouseId, HarvestType iKind, int iIndex) {
    FriendSnsData* self = SelfData();
    if (self == nullptr || (iKind != HarvestType::Farm && iKind != HarvestType::Fish)) {
        return;
    }
    if (SnsOperatedRecord* record = self->GetOperatedRecord(
            iHouseId, iKind == HarvestType::Farm ? SnsOptTargetType::farm : SnsOptTargetType::fish,
            iIndex)) {
        record->haveStolenCount = 0;
    }
}

// Brings the own record up to date with the save of the house that MaxHouseId names, then shares
// it. The record is filled even without a login, so the count getters can work from it; only the
// sending waits for the user id and the token.
void SocialContactManager::UploadSelfSnsData() {
    GameData* data = &GameDataManager::Instance().GetGameData();
    const int houseId = data->playerInfo.MaxHouseId();
    HouseInfo* house = HouseController::GetHouseInfo(houseId, false);
    if (house == nullptr) {
        W("UploadSelfSnsData():房子存档数据不存在(ID:{0})", houseId);
        return;
    }
    FriendSnsData& self = AddSelf();
    if (self.HouseId != houseId) {
        self.FarmStolenRecords.clear();  // the counts were of another house
        self.FishStolenRecords.clear();
    }
    self.HouseId = houseId;
    self.UserLevel = data->playerInfo.UserLevel();
    self.Gold = data->playerInfo.GetGold();
    HarvestPointsInfo& points = house->GetHarvestPointsInfo();
    // The old list goes in so that the steal and watering counts survive the rewrite. Starting
    // from an empty list would share them as zero on every upload.
    self.FarmStolenRecords = SharedRecords(points.FarmPoints, self.FarmStolenRecords);
    self.FishStolenRecords = SharedRecords(points.FishPoints, self.FishStolenRecords);
    if (ServerUtil::userId.empty() || !ServerUtil::HasLoginToken()) {
        return;  // shared once the game server knows the player
    }
    ReqUserShareData share;
    share.user_id = ServerUtil::userId;
    share.app_id = ServerUtil::appId;
    share.resource_data = CreateReqSnsFriendData(
        houseId, ServerUtil::userId, data->playerInfo.UserName(), self.UserLevel,
        data->playerInfo.GetAccumulateGold(), self.FarmStolenRecords, self.FishStolenRecords);
    ServerUtil::ShareSnsDataToServer(share);
}

// The order of the tests matters. An empty user id ends the call even for a bot, a bot's change is
// only written to the local save, and the login token is asked for last, so a bot needs none.
void SocialContactManager::UploadUserDataToServer(const ReqResSnsFriendData* iRequest,
                                                  const std::string& iPlatformUid) {
    if (iRequest == nullptr) {
        return;
    }
    if (iRequest->user_id.empty()) {
        E("UploadUserDataToServer():self userid invalid!!!");
        return;
    }
    if (IsFakeFriend(iPlatformUid)) {
        _sns.SaveLocalOptHistory();
        return;
    }
    if (!ServerUtil::HasLoginToken()) {
        return;
    }
    ReqUserShareData share;
    share.user_id = iRequest->user_id;
    share.app_id = ServerUtil::appId;
    share.resource_data = *iRequest;
    ServerUtil::ShareSnsDataToServer(share);
}

// Packs the state of one house into the type that is used both for sharing and for data pulled
// from the server. The own record and the upload can thus go through the same fields.
ReqResSnsFriendData SocialContactManager::CreateReqSnsFriendData(
    int iHouseId, const std::string& iUserId, const std::string& iNickName, int iUserLevel,
    const std::string& iGold, const std::vector<SnsOperatedRecord>& iFarmRecords,
    const std::vector<SnsOperatedRecord>& iFishRecords) {
    ReqResSnsFriendData data;
    data.houseId = iHouseId;
    data.user_id = iUserId;
    data.nickname = iNickName;
    data.user_level = iUserLevel;
    data.gold = iGold;
    data.farmServerDataList = iFarmRecords;
    data.fishServerDataList = iFishRecords;
    return data;
}

// ---------------------------------------------------------------------------------------------
// Notices, comments and chests

void SocialContactManager::PullNewestSnsMessages() {
    I("PullNewestSnsMessages(): after {0}", _sns.History.GetMaxSnsMsgId(false));
    if (ServerUtil::userId.empty()) {
        return;  // the server answers only a logged-in player
    }
    ServerUtil::PullSnsMessages(
        _sns.History.GetMaxSnsMsgId(false),
        [this](const ResPullSnsMessagesData& iReply) {
            for (const ResCommentData& entry : iReply.data.msg_list) {
                if (_sns.History.IsMsgExist(entry.msg_id, false)) {
                    continue;  // held already (also a repeat within this reply)
                }
                // The sender may not be in the friend list. The notice is kept all the same, with
                // an empty platform id beside the server's user id and nickname.
                const FriendSnsData* actor = _sns.GetFriendSnsDataById(entry.interact_uid);
                _sns.History.AddSnsMsgData(SnsData::CreateSnsMsgData(
                    entry.msg_id, entry.type, actor != nullptr ? actor->PlatformUid : "",
                    entry.interact_uid, entry.nickname, ParseStealGainType(entry.steal_material),
                    entry.steal_num, entry.thanks_status, entry.update_time, false));
            }
            // The notices strip shows the new ones (and saves them seen).
            UIManager* panels = UIManager::Instance();
            // A strip that is already open is not opened a second time. Without a UIManager the
            // notices simply stay in the history.
            if (_sns.History.IsNewestMsgExist() && panels != nullptr &&
                !panels->IsOpen(UISnsTips::NAME)) {
                UIMgr::OpenPanel(UISnsTips::NAME, PanelLevel::Const);
            }
        },
        ConstValue::PULL_NEWEST_MSG_MAX_COUNT);
}

// Sorts a copy, newest first, so the stored comments keep their order. The sort is stable, so
// comments with the same UpdateTime stay in the order they are stored in.
std::vector<SnsMsgData> SocialContactManager::GetNewestComments() const {
    std::vector<SnsMsgData> list = _sns.Comments;
    std::stable_sort(list.begin(), list.end(), [](const SnsMsgData& a, const SnsMsgData& b) {
        return a.UpdateTime > b.UpdateTime;
    });
    return list;
}

void SocialContactManager::ClearChestData() {
    if (GameData* data = GameDataManager::Instance().FindGameData()) {
        data->playerInfo.FriendMoleGifts.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Lookups

const std::string* SocialContactManager::GetFriendIdByIndex(int iIndex) const {
    // Null for an unknown index. The pointer is into the friend's record, so it must not be kept
    // beyond the life of that record.
    const FriendSnsData* found = _sns.GetFriendSnsDataByIndex(iIndex);
    return found != nullptr ? &found->UserId : nullptr;
}

// Looks the friend up by platform id and passes even a null on, which the overload below turns
// into false. iCallBack does not run in that case.
bool SocialContactManager::LoadFriendHouse(const std::string& iUid,
                                           std::function<void()> iCallBack) {
    FriendSnsData* friendData = GetFriendSnsDataByPlatformUid(iUid);
    if (friendData == nullptr) {
        // Nobody to visit: the loading panel the caller opened does not stay waiting.
        E("LoadFriendHouse():好友数据不存在!!(uid:{0})", iUid);
        UIMgr::ClosePanel<UILoading>();
    }
    return LoadFriendHouse(friendData, std::move(iCallBack));
}

bool SocialContactManager::LoadFriendHouse(const FriendSnsData* iFriend,
                                           std::function<void()> iCallBack) {
    if (iFriend == nullptr) {
        return false;
    }
    // iCallBack may be empty, and calling an empty std::function throws, so it is wrapped and
    // tested. The true below says only that the building was asked for, not that the house is
    // ready.
    BuildingManager::Instance().CreateFriendBuildingById(*iFriend, [iCallBack] {
        if (iCallBack) {
            iCallBack();
        }
    });
    return true;
}

// The loading flag is put down first, so the way home does not start with a friend's house still
// marked as loading.
void SocialContactManager::GoHome() {
    FriendHouseController::Loading = false;
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

// An unknown id counts as not fake, so callers that treat bots apart handle it like a real friend.
bool SocialContactManager::IsFakeFriend(const std::string& iUid) const {
    const FriendSnsData* found = GetFriendSnsDataByPlatformUid(iUid);
    return found != nullptr && found->Fake();
}

FriendSnsData* SocialContactManager::GetFakeFriendById(const std::string& iUid) const {
    FriendSnsData* found = GetFriendSnsDataByPlatformUid(iUid);
    return found != nullptr && found->Fake() ? found : nullptr;
}

std::vector<FriendSnsData*> SocialContactManager::GetFbFriendList() const {
    std::vector<FriendSnsData*> list;
    for (const auto& entry : _sns.Friends()) {
        if (entry->IsFacebook()) {
            list.push_back(entry.get());
        }
    }
    return list;
}

// In an event scene the event's own ranking is counted, friends without bots. Without a loaded
// save or current event data the count falls back to the friend list.
int SocialContactManager::GetFbFriendCount() const {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (BuildingManager::Instance().isEventScene && data != nullptr) {
        if (const EventDataInfo* event = data->playerInfo.GetCurEventData()) {
            return static_cast<int>(std::count_if(
                event->RankList.begin(), event->RankList.end(),
                [](const EventRankItem& iRow) { return iRow.IsFriend && !iRow.IsFake; }));
        }
    }
    return static_cast<int>(GetFbFriendList().size());
}

// ---------------------------------------------------------------------------------------------
// Stealing and watering

std::int64_t SocialContactManager::ServerDay(std::int64_t iUnixTime) const {
    constexpr std::int64_t kDay = 86400;
    // The hour the server's day starts at, from its next reset; UTC midnight without one.
    const std::int64_t start = ((_sns.History.ResetTime % kDay) + kDay) % kDay;
    // The shift makes the day turn at the reset hour. A ResetTime of 100800 gives start = 100800 %
    // 86400 = 14400, which is 04:00. Then 10800 (03:00) becomes -3600 and 18000 (05:00) becomes
    // 3600, one on each side of the turn.
    const std::int64_t t = iUnixTime - start;
    // Integer division rounds towards zero and would put -3600 and 3600 both into day 0. The
    // negative branch rounds down instead: -((3600 + 86399) / 86400) = -1.
    return t >= 0 ? t / kDay : -((-t + kDay - 1) / kDay);
}

// Compares day numbers, not the time passed: an operation one minute before the reset belongs to
// another day one minute after it. This only asks; CheckDailyReset does the clearing.
bool SocialContactManager::IsDateChanged() const {
    const std::int64_t now = Now();
    return ServerDay(_sns.History.GetOldEstOptTime(now)) != ServerDay(now);
}

// Turns the server's code into a tip for the player and a yes or no for the caller. The tip comes
// only with a refusal, but the callback runs for every code, so the caller always learns the end.
// The request lambdas call this without holding the manager, so it has to stay static.
void SocialContactManager::Answer(ServerStatus iCode, SnsOptType iType,
                                  const SocialAnswer& iAnswer) {
    if (iCode != ServerStatus::OK) {
        const bool water = iType == SnsOptType::Watering;
        PopTipsType tip = PopTipsType::NothingHappend;  // no answer, or one not understood
        if (iCode == ServerStatus::AlreadyStolen) {
            tip = PopTipsType::StolenToday;
        } else if (iCode == ServerStatus::StealFull) {
            tip = PopTipsType::NothingSteal;
        } else if (iCode == ServerStatus::WateringFull) {
            tip = PopTipsType::HadWateredTimes;
        }
        GameLog::Warning("SocialContactManager",
                         Format("the server refused the {0} (code {1}); nothing is paid",
                                water ? "watering" : "steal", static_cast<int>(iCode)));
        UIHelp::ShowTip(tip, std::string("30"), -30.0f);
    }
    if (iAnswer) {
        iAnswer(iCode == ServerStatus::OK);
    }
}

// Steal, WaterFarm and CanOperateFriend run this before they look at the history, so a new day
// frees the friends without a timer.
void SocialContactManager::CheckDailyReset() {
    if (IsDateChanged()) {
        _sns.ClearOptHistory();
    }
}

// The record is built only as a search key; nothing is stored.
bool SocialContactManager::HadOperated(const std::string& iUid, int iHouseId, int iIndex,
                                       SnsOptTargetType iTarget, SnsOptType iOptType) const {
    const SnsOptRecord record =
        SnsData::CreateSnsOptRecord(iUid, iHouseId, iTarget, iOptType, iIndex);
    return _sns.History.HadOperated(&record);
}

bool SocialContactManager::HadStolenFarm(const std::string& iUid, int iHouseId, int iIndex) const {
    // Yesterday's operations do not count, also before the lazy clear ran.
    return !IsDateChanged() &&
           HadOperated(iUid, iHouseId, iIndex, SnsOptTargetType::farm, SnsOptType::Steal);
}

bool SocialContactManager::HadStolenFish(const std::string& iUid, int iHouseId, int iIndex) const {
    // Yesterday's operations do not count, also before the lazy clear ran.
    return !IsDateChanged() &&
           HadOperated(iUid, iHouseId, iIndex, SnsOptTargetType::fish, SnsOptType::Steal);
}

// Waterings are recorded under index -1, for the whole farm, and that is also the index
// CanOperateFriend asks with.
bool SocialContactManager::HadWateredFarm(const std::string& iUid, int iHouseId, int iIndex) const {
    // Yesterday's operations do not count, also before the lazy clear ran.
    return !IsDateChanged() &&
           HadOperated(iUid, iHouseId, iIndex, SnsOptTargetType::farm, SnsOptType::Watering);
}

// Asks the history first and the friend's record second, after clearing an old day. For a watering
// the history alone decides; the player's daily total is added by CanWaterFriendForAny. For a
// steal, CanOperate says nothing about ripeness, which CanFriendRealStealPoint adds.
SnsOptStatus SocialContactManager::CanOperateFriend(const std::string& iUid, int iHouseId,
                                                    int iIndex, SnsOptTargetType iTarget,
                                                    SnsOptType iOptType) {
    CheckDailyReset();
    if (iTarget == SnsOptTargetType::farm && iOptType == SnsOptType::Watering) {
        // The index is -1 whatever was passed in, because one watering covers the whole farm.
        // Asking for another point of the same farm therefore gives the same answer.
        return HadOperated(iUid, iHouseId, -1, iTarget, iOptType) ? SnsOptStatus::AlreadyOperated
                                                                  : SnsOptStatus::CanOperate;
    }
    if (iTarget == SnsOptTargetType::none || iOptType != SnsOptType::Steal) {
        return SnsOptStatus::NoTarget;
    }
    if (HadOperated(iUid, iHouseId, iIndex, iTarget, iOptType)) {
        return SnsOptStatus::AlreadyOperated;
    }
    const FriendSnsData* found = GetFriendSnsDataByPlatformUid(iUid);
    if (found == nullptr) {
        E("CanOperateFriend():好友不存在!(platformUid:{0})", iUid);
        return SnsOptStatus::NoTarget;
    }
    const SnsOperatedRecord* record = found->GetOperatedRecord(iHouseId, iTarget, iIndex);
    if (record == nullptr) {
        return SnsOptStatus::NoTarget;
    }
    // Each steal counted on the point takes a fixed share, and the point is closed once the shares
    // reach the limit. If one share were 0.25 and the limit 0.5, a count of 1 would leave it open
    // and a count of 2 would close it.
    const float share = ConstValue::SNS_STOLEN_ONECE * static_cast<float>(record->haveStolenCount);
    return share >= ConstValue::SNS_STOLEN_MAX_LIMIT ? SnsOptStatus::NoTarget
                                                     : SnsOptStatus::CanOperate;
}

SnsOptStatus SocialContactManager::CanStealFarm(const std::string& iUid, int iHouseId, int iIndex) {
    return CanOperateFriend(iUid, iHouseId, iIndex, SnsOptTargetType::farm, SnsOptType::Steal);
}

SnsOptStatus SocialContactManager::CanStealFish(const std::string& iUid, int iHouseId, int iIndex) {
    return CanOperateFriend(iUid, iHouseId, iIndex, SnsOptTargetType::fish, SnsOptType::Steal);
}

SnsOptStatus SocialContactManager::CanWaterFarm(const std::string& iUid, int iHouseId, int iIndex) {
    return CanOperateFriend(iUid, iHouseId, iIndex, SnsOptTargetType::farm, SnsOptType::Watering);
}

// Tells whether a point can be taken from right now: permitted today, and grown far enough. The
// permission is settled before the config tables are read. oStatus is set on every path, and
// CanOperate is left in it only together with a true result.
bool SocialContactManager::CanFriendRealStealPoint(const std::string& iUid, int iHouseId,
                                                   int iIndex, const SnsOperatedRecord* iRecord,
                                                   SnsOptTargetType iTarget,
                                                   SnsOptStatus& oStatus) {
    oStatus = SnsOptStatus::NoTarget;
    if (iRecord == nullptr || iTarget == SnsOptTargetType::none) {
        return false;
    }
    oStatus = CanOperateFriend(iUid, iHouseId, iIndex, iTarget, SnsOptType::Steal);
    if (oStatus != SnsOptStatus::CanOperate) {
        return false;
    }
    const auto guest =
        EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iRecord->specialWorkerId);
    // Without the guest's row there is no product to look up. The CanOperate from the check above
    // is taken back, since it must not go with a false result.
    if (guest == nullptr) {
        E("CanFriendRealSteal():没有这个特殊工人的数据!请检查Excel表!!(id:{0})",
          iRecord->specialWorkerId);
        oStatus = SnsOptStatus::NoTarget;
        return false;
    }
    // The product row is found by id and produce type together, with 1 for fish and 2 for farm, so
    // the target has to be turned into that number first.
    const int produceType = iTarget == SnsOptTargetType::fish ? 1 : 2;
    const auto row = EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(guest->RelevantID,
                                                                                  produceType);
    // The growth check gets the later of the clock and the start time: a start of 1000 with the
    // clock at 900 is asked as 1000, so no negative growing time arises.
    const std::int64_t now = Now();
    std::int64_t elapsed = 0;
    // Only farms are watered here, so a count on a fish record is ignored. A negative count is
    // taken as 0.
    const int waterings =
        iTarget == SnsOptTargetType::farm ? std::max(0, iRecord->haveWateringCount) : 0;
    // A start time ahead of the clock is not ripe.
    const GrowthStage stage =
        row == nullptr
            ? GrowthStage::None
            : Crop::GetCropGrowthStage(
                  row.get(), iRecord->startWorkingTime, waterings,
                  std::max(now, static_cast<std::int64_t>(iRecord->startWorkingTime)), elapsed);
    // Relies on the declared order of GrowthStage, where each stage after Growth can be taken
    // from. Moving an enumerator would change which points are open.
    if (stage > GrowthStage::Growth) {
        oStatus = SnsOptStatus::CanOperate;
        return true;
    }
    oStatus = SnsOptStatus::NoTarget;
    return false;
}

// For callers that hold a HarvestType and take the status as a plain int. Kinds other than Farm
// and Fish become none, which the overload above refuses with NoTarget.
bool SocialContactManager::CanFriendRealStealPoint(const std::string& iUid, int iHouseId,
                                                   int iIndex, const SnsOperatedRecord* iRecord,
                                                   HarvestType iKind, int& oStatus) {
    SnsOptStatus status = SnsOptStatus::NoTarget;
    const SnsOptTargetType target = iKind == HarvestType::Farm   ? SnsOptTargetType::farm
                                    : iKind == HarvestType::Fish ? SnsOptTargetType::fish
                                                                 : SnsOptTargetType::none;
    const bool can = CanFriendRealStealPoint(iUid, iHouseId, iIndex, iRecord, target, status);
    oStatus = static_cast<int>(status);
    return can;
}

// Tries the farm points and then the fish points, and stops at the first that can be taken. On
// false, oStatus is that of the last point tried, or NoTarget if the friend has no points at all.
bool SocialContactManager::CanFriendRealSteal(const FriendSnsData* iFriend,
                                              SnsOptTargetType& oTarget, SnsOptStatus& oStatus) {
    oTarget = SnsOptTargetType::none;
    oStatus = SnsOptStatus::NoTarget;
    if (iFriend == nullptr) {
        return false;
    }
    const std::pair<const std::vector<SnsOperatedRecord>*, SnsOptTargetType> kinds[] = {
        {&iFriend->FarmStolenRecords, SnsOptTargetType::farm},
        {&iFriend->FishStolenRecords, SnsOptTargetType::fish}};
    for (const auto& [records, target] : kinds) {
        // The position in the list is passed as the point's index, matching the layout that
        // SharedRecords gives the shared lists.
        for (std::size_t i = 0; i < records->size(); ++i) {
            if (CanFriendRealStealPoint(iFriend->PlatformUid, iFriend->HouseId, static_cast<int>(i),
                                        &(*records)[i], target, oStatus)) {
                return true;
            }
        }
    }
    return false;
}

bool SocialContactManager::CanFriendRealSteal(const std::string& iUid, SnsOptTargetType& oTarget,
                                              SnsOptStatus& oStatus) {
    return CanFriendRealSteal(GetFriendSnsDataByPlatformUid(iUid), oTarget, oStatus);
}

// Two things are needed: this farm not yet watered today, and the player's own total below the
// daily maximum. They are tested in this order, so a friend already watered reads AlreadyOperated
// and not OverTime, even when the day's waterings are used up.
bool SocialContactManager::CanWaterFriendForAny(const FriendSnsData* iFriend,
                                                SnsOptStatus& oStatus) {
    oStatus = SnsOptStatus::NoTarget;
    if (iFriend == nullptr || iFriend->FarmStolenRecords.empty()) {
        return false;
    }
    oStatus = CanWaterFarm(iFriend->PlatformUid, iFriend->HouseId, -1);
    if (oStatus == SnsOptStatus::AlreadyOperated) {
        return false;
    }
    if (SelfWaterCount() < ConstValue::FARM_DAILY_WATERED_MAX_COUNT) {
        oStatus = SnsOptStatus::CanOperate;
        return true;
    }
    oStatus = SnsOptStatus::OverTime;
    return false;
}

bool SocialContactManager::CanWaterFriendForAny(const std::string& iUid, SnsOptStatus& oStatus) {
    return CanWaterFriendForAny(GetFriendSnsDataByPlatformUid(iUid), oStatus);
}

// Stops at the first friend who can be stolen from or watered, so a true answer can come without
// looking at the rest. The own record is in the same list and has to be passed over.
bool SocialContactManager::CanAnyOperate() {
    for (const auto& entry : _sns.Friends()) {
        if (entry->IsSelf()) {
            continue;
        }
        SnsOptTargetType target = SnsOptTargetType::none;
        SnsOptStatus status = SnsOptStatus::NoTarget;
        if (CanFriendRealSteal(entry.get(), target, status) ||
            CanWaterFriendForAny(entry.get(), status)) {
            return true;
        }
    }
    return false;
}

// The player's steals and waterings enter the history through here. Save, analytics event and
// listeners all come after a successful add, so an operation that is already recorded is not
// reported a second time.
bool SocialContactManager::SaveSnsHistory(int iHouseId, const std::string& iUid, int iIndex,
                                          SnsOptTargetType iTarget, SnsOptType iOptType) {
    if (!_sns.History.AddSnsOptRecord(
            SnsData::CreateSnsOptRecord(iUid, iHouseId, iTarget, iOptType, iIndex))) {
        return false;  // already recorded today: nothing is reported
    }
    // OptTime on the social clock.
    _sns.History.LocalOptHistory.back().OptTime = static_cast<int>(Now());
    // Saved after OptTime is set, so the stored entry carries the time of the same clock that the
    // day check uses.
    _sns.SaveLocalOptHistory();
    const QelSdkEvent event = QelSdkEvent::OfFriend(IsFakeFriend(iUid));
    QelSdk::logEvent(iOptType == SnsOptType::Steal ? "social_friend_steal_success"
                                                   : "social_friend_water_success",
                     event);
    EventListenerManager::Instance().Trigger(iOptType == SnsOptType::Steal
                                                 ? ListenerType::OnStealFriend
                                                 : ListenerType::OnWateringFriend);
    return true;
}

bool SocialContactManager::SaveFarmStolenHistory(int iHouseId, const std::string& iUid,
                                                 int iIndex) {
    return SaveSnsHistory(iHouseId, iUid, iIndex, SnsOptTargetType::farm, SnsOptType::Steal);
}

bool SocialContactManager::SaveFishStolenHistory(int iHouseId, const std::string& iUid,
                                                 int iIndex) {
    return SaveSnsHistory(iHouseId, iUid, iIndex, SnsOptTargetType::fish, SnsOptType::Steal);
}

// Checks, records, and then asks the server. False means that iAnswer is not called. With true it
// runs at once for a bot or without a login token, and otherwise when the server's code arrives.
// The history entry is written before that code is known and stays after a refusal, so the point
// is not offered again that day.
bool SocialContactManager::Steal(int iHouseId, const std::string& iUid,
                                 const std::vector<ReqStealItemData>& iItems,
                                 SnsOptTargetType iTarget, SocialAnswer iAnswer) {
    CheckDailyReset();
    FriendSnsData* target = GetFriendSnsDataByPlatformUid(iUid);
    if (target == nullptr) {
        E("StealFarm():好友不存在!!!(platformUid:{0})", iUid);
        return false;
    }
    const std::string kind = TargetName(iTarget);
    // A list without an item of this kind would pass both loops below untouched and be answered as
    // a success.
    if (std::none_of(iItems.begin(), iItems.end(),
                     [&](const ReqStealItemData& iItem) { return iItem.name == kind; })) {
        E("StealFarm():Failed!!(no {0} item)", kind);
        return false;  // nothing of this kind: nothing recorded or sent
    }
    // Every item of this kind must be allowed before any is recorded.
    for (const ReqStealItemData& item : iItems) {
        if (item.name == kind && CanOperateFriend(iUid, iHouseId, item.index, iTarget,
                                                  SnsOptType::Steal) != SnsOptStatus::CanOperate) {
            E("StealFarm():Failed!!(index:{0})", item.index);
            return false;
        }
    }
    for (const ReqStealItemData& item : iItems) {
        if (item.name == kind &&
            !SaveSnsHistory(iHouseId, iUid, item.index, iTarget, SnsOptType::Steal)) {
            E("StealFarm():SaveFarmStolenHistory Failed!!");
            return false;
        }
    }
    if (target->Fake() || !ServerUtil::HasLoginToken()) {
        if (iAnswer) {
            iAnswer(true);
        }
        return true;
    }
    // The server's limits decide: the steal pays once the server took it.
    ServerUtil::SocialInteract_Steal(target->UserId, iItems,
                                     [answer = std::move(iAnswer)](ServerStatus iCode) {
                                         Answer(iCode, SnsOptType::Steal, answer);
                                     });
    return true;
}

bool SocialContactManager::StealFarm(int iHouseId, const std::string& iUid,
                                     const std::vector<ReqStealItemData>& iItems,
                                     SocialAnswer iAnswer) {
    return Steal(iHouseId, iUid, iItems, SnsOptTargetType::farm, std::move(iAnswer));
}

bool SocialContactManager::StealFish(int iHouseId, const std::string& iUid,
                                     const std::vector<ReqStealItemData>& iItems,
                                     SocialAnswer iAnswer) {
    return Steal(iHouseId, iUid, iItems, SnsOptTargetType::fish, std::move(iAnswer));
}

namespace {

// Builds the item under the name that Steal looks for. The amount has to be a decimal number
// before it is compared: "0", a negative amount and other text give nullopt, and the callers then
// return false with nothing recorded.
std::optional<ReqStealItemData> StealItem(SnsOptTargetType iTarget, int iHouseId, int iWorkerId,
                                          int iIndex, StealGainType iGainType,
                                          const std::string& iGainNum) {
    // Only a real gain is a steal.
    if (!NumberUtil::IsDecimal(iGainNum) || NumberUtil::CompareDecimal(iGainNum, "0") <= 0) {
        return std::nullopt;
    }
    ReqStealItemData item;
    item.name = TargetName(iTarget);
    item.houseId = iHouseId;
    item.work_id = iWorkerId;
    item.index = iIndex;
    item.material = StealGainTypeName(iGainType);
    item.num = iGainNum;
    return item;
}

}  // namespace

// The form for a single point. Without an item the && stops before StealFarm, so nothing is sent
// and iAnswer is neither moved nor called.
bool SocialContactManager::StealFarm(int iHouseId, int iFarmerId, int iIndex,
                                     const std::string& iUid, StealGainType iGainType,
                                     const std::string& iGainNum, SocialAnswer iAnswer) {
    const auto item =
        StealItem(SnsOptTargetType::farm, iHouseId, iFarmerId, iIndex, iGainType, iGainNum);
    return item &&
           StealFarm(iHouseId, iUid, std::vector<ReqStealItemData>{*item}, std::move(iAnswer));
}

bool SocialContactManager::StealFish(int iHouseId, int iFisherId, int iIndex,
                                     const std::string& iUid, StealGainType iGainType,
                                     const std::string& iGainNum, SocialAnswer iAnswer) {
    const auto item =
        StealItem(SnsOptTargetType::fish, iHouseId, iFisherId, iIndex, iGainType, iGainNum);
    return item &&
           StealFish(iHouseId, iUid, std::vector<ReqStealItemData>{*item}, std::move(iAnswer));
}

// Passes false for iAutoSave, so no history entry is made on this path; SaveFarmWateredHistory
// writes one under the same index of -1.
bool SocialContactManager::WaterFarm(const std::string& iUid, SocialAnswer iAnswer) {
    CheckDailyReset();
    FriendSnsData* target = GetFriendSnsDataByPlatformUid(iUid);
    if (target == nullptr) {
        E("Watering():没有该好友的社交记录!!(platformUid:{0})", iUid);
        return false;
    }
    const SnsOptRecord record = SnsData::CreateSnsOptRecord(
        iUid, target->HouseId, SnsOptTargetType::farm, SnsOptType::Watering, -1);
    return WaterFarm(*target, record, false, std::move(iAnswer));
}

// When this returns false, no tip was shown, nothing was sent and iAnswer is not called. iRecord
// supplies only the house for the history entry, and only when iAutoSave is set.
bool SocialContactManager::WaterFarm(FriendSnsData& iFriend, const SnsOptRecord& iRecord,
                                     bool iAutoSave, SocialAnswer iAnswer) {
    if (iFriend.FarmStolenRecords.empty()) {
        E("Watering():好友农田数据异常!!");
        return false;
    }
    if (iAutoSave && !SaveSnsHistory(iRecord.HouseId, iFriend.PlatformUid, -1,
                                     SnsOptTargetType::farm, SnsOptType::Watering)) {
        E("Watering():SaveFarmWateredHistory Failed!!");
        return false;
    }
    // Shown before the server has answered. If the server refuses, Answer shows a tip of its own
    // afterwards.
    UIHelp::ShowTip(PopTipsType::Watering, std::string("30"), -30.0f);
    if (iFriend.Fake() || !ServerUtil::HasLoginToken()) {
        if (iAnswer) {
            iAnswer(true);
        }
        return true;
    }
    // The server's daily limit decides: the watering pays once the server took it.
    ServerUtil::SocialInteract_Water(iFriend.UserId,
                                     [answer = std::move(iAnswer)](ServerStatus iCode) {
                                         Answer(iCode, SnsOptType::Watering, answer);
                                     });
    return true;
}

// The index of -1 has to stay the one that CanOperateFriend asks with, as both stand for the whole
// farm.
bool SocialContactManager::SaveFarmWateredHistory(int iHouseId, const std::string& iUid) {
    return SaveSnsHistory(iHouseId, iUid, -1, SnsOptTargetType::farm, SnsOptType::Watering);
}

}  // namespace hx
