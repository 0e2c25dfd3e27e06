/*
 * Keeps the friend list, the ranking comments and the saved history of steals, waterings and
 * notices, and answers the questions asked of them: what has been done, what is new, who may still
 * water. Friends enter through AddSelfData, AddFbFriends, AddFakeFriends or AddFriend; these go
 * through Append, which gives the index, and then AutoSort, which orders by gold. The list owns
 * its records on the heap, so sorting moves only the owning pointers, and the raw pointers handed
 * out, _self among them, keep pointing at the same record. History changes stay in memory until
 * SaveLocalOptHistory writes the whole object as JSON under one key; LoadLocalOptHistory reads it
 * back.
 */
#include "net/SnsData.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "core/TimeUtil.h"
#include "core/UtilsJson.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "net/ServerUtil.h"

namespace hx {

// The match is exact and case-sensitive: "material" gives material, while "Material", "gold" and
// an empty string give gold.
StealGainType ParseStealGainType(const std::string& iName) {
    return iName == "material" ? StealGainType::material : StealGainType::gold;
}

// Gives back the spelling ParseStealGainType understands, so a type written with this name is read
// back as the same type.
const char* StealGainTypeName(StealGainType iType) {
    return iType == StealGainType::material ? "material" : "gold";
}

// ---------------------------------------------------------------------------------------------
// The day's history

int SnsOptHistory::SelfStealCount() const {
    return static_cast<int>(std::count_if(
        LocalOptHistory.begin(), LocalOptHistory.end(),
        [](const SnsOptRecord& iRecord) { return iRecord.Type == SnsOptType::Steal; }));
}

// AddSnsOptRecord refuses repeats, so the same friend, house, target and index count once here
// however often the watering is reported.
int SnsOptHistory::SelfWaterCount() const {
    return static_cast<int>(std::count_if(
        LocalOptHistory.begin(), LocalOptHistory.end(),
        [](const SnsOptRecord& iRecord) { return iRecord.Type == SnsOptType::Watering; }));
}

// Time plays no part in the comparison: a steal at index 2 of a house matches an earlier steal at
// index 2 of that house even when the OptTime values differ. A record without platform uid names
// no friend and therefore matches nothing.
bool SnsOptHistory::IsExist(const SnsOptRecord* iRecord) const {
    if (iRecord == nullptr || iRecord->PlatformUid.empty() || LocalOptHistory.empty()) {
        return false;
    }
    return std::any_of(LocalOptHistory.begin(), LocalOptHistory.end(),
                       [&](const SnsOptRecord& iHeld) { return iHeld.SameOperation(*iRecord); });
}

// The check comes before the append, which keeps the steal and watering counts free of repeats.
// The caller must save the history itself; this changes memory only.
bool SnsOptHistory::AddSnsOptRecord(const SnsOptRecord& iRecord) {
    if (IsExist(&iRecord)) {
        E("AddSnsOptRecord():操作记录已经存在!({0})",
          UtilsJson<SnsOptRecord>::ConvertToJsonString(iRecord));
        return false;
    }
    LocalOptHistory.push_back(iRecord);
    return true;
}

// Records of the other types stay, so SelfWaterCount falls to 0 while SelfStealCount keeps its
// value.
void SnsOptHistory::ClearAllWaterRecords() {
    std::erase_if(LocalOptHistory,
                  [](const SnsOptRecord& iRecord) { return iRecord.Type == SnsOptType::Watering; });
}

std::int64_t SnsOptHistory::GetOldEstOptTime(std::int64_t iNow) const {
    if (LocalOptHistory.empty()) {
        return iNow;
    }
    // Starting from a held record rather than from 0 keeps the minimum real: times 50, 30 and 40
    // give 30, whereas a start at 0 would give 0.
    int oldest = LocalOptHistory.front().OptTime;
    for (const SnsOptRecord& record : LocalOptHistory) {
        oldest = std::min(oldest, record.OptTime);
    }
    return oldest;
}

// The id alone doesn't identify a notice: id 3 of a bot and id 3 of the server are two different
// notices, so the Fake flag goes into the lookup too.
bool SnsOptHistory::IsSnsMsgExist(const SnsMsgData* iMsg) const {
    return iMsg != nullptr && IsMsgExist(iMsg->MsgId, iMsg->Fake);
}

bool SnsOptHistory::AddSnsMsgData(const SnsMsgData& iMsg) {
    if (IsSnsMsgExist(&iMsg)) {
        E("AddSnsMsgData():操作记录已经存在!");
        return false;
    }
    SnsMessages.push_back(iMsg);
    return true;
}

bool SnsOptHistory::IsMsgExist(int iMsgId, bool iFake) const {
    return std::any_of(SnsMessages.begin(), SnsMessages.end(), [&](const SnsMsgData& iMsg) {
        return iMsg.MsgId == iMsgId && iMsg.Fake == iFake;
    });
}

// The highest id among the notices of one Fake flag, or 0 when there are none. Each flag has its
// own numbering, so ids 4 and 9 with Fake set and 20 without it give 9 for true and 20 for false.
int SnsOptHistory::GetMaxSnsMsgId(bool iFake) const {
    int best = 0;
    // The found flag lets the first match win whatever its value: with ids -5 and -3 the result is
    // -3, where a plain comparison against the initial 0 would have kept 0.
    bool found = false;
    for (const SnsMsgData& msg : SnsMessages) {
        if (msg.Fake == iFake && (!found || msg.MsgId > best)) {
            best = msg.MsgId;
            found = true;
        }
    }
    return found ? best : 0;
}

// Returns copies, so changing IsNew in the result leaves the stored notices as they are.
std::vector<SnsMsgData> SnsOptHistory::GetNewestMsgList() const {
    std::vector<SnsMsgData> list;
    std::copy_if(SnsMessages.begin(), SnsMessages.end(), std::back_inserter(list),
                 [](const SnsMsgData& iMsg) { return iMsg.IsNew; });
    // Server and bot notices can share an id, and the time then decides. Id 5 at time 10, id 7 at
    // time 8 and id 5 at time 20 come out as 7, then 5 at time 20, then 5 at time 10.
    std::stable_sort(list.begin(), list.end(), [](const SnsMsgData& a, const SnsMsgData& b) {
        if (a.MsgId != b.MsgId) {
            return a.MsgId > b.MsgId;
        }
        return a.UpdateTime > b.UpdateTime;
    });
    return list;
}

bool SnsOptHistory::IsNewestMsgExist() const {
    return std::any_of(SnsMessages.begin(), SnsMessages.end(),
                       [](const SnsMsgData& iMsg) { return iMsg.IsNew; });
}

// Notices with IsNew still set survive, so GetNewestMsgList returns the same list before and after
// this call.
void SnsOptHistory::ClearFriendOptHistory() {
    std::erase_if(SnsMessages, [](const SnsMsgData& iMsg) { return !iMsg.IsNew; });
}

// The limit holds for each friend separately, and steals don't count towards it. The notice's
// InteractUid is compared with the friend's UserId, not with the platform uid.
bool SnsOptHistory::CanWateringByFriend(const FriendSnsData& iFriend) const {
    // Despite its name, this is the number of waterings already noted for the friend, not the
    // number remaining.
    const auto left =
        std::count_if(SnsMessages.begin(), SnsMessages.end(), [&](const SnsMsgData& m) {
            return m.Fake == iFriend.Fake() && m.Type == SnsCommentType::watered &&
                   m.InteractUid == iFriend.UserId;
        });
    return left < ConstValue::FARM_DAILY_WATERED_MAX_COUNT;
}

// Empties both lists but leaves ServerTime and ResetTime as they were.
void SnsOptHistory::Clear() {
    SnsMessages.clear();
    LocalOptHistory.clear();
}

// ---------------------------------------------------------------------------------------------
// The friend list

bool SnsData::IsFriendExistById(const std::string& iUserId) const {
    return GetFriendSnsDataById(iUserId) != nullptr;
}

bool SnsData::IsFriendExistByPlatformUid(const std::string& iUid) const {
    return GetFriendSnsDataByPlatformUid(iUid) != nullptr;
}

bool SnsData::IsFriendExistByIndex(int iIndex) const {
    return GetFriendSnsDataByIndex(iIndex) != nullptr;
}

FriendSnsData* SnsData::GetFriendSnsDataById(const std::string& iUserId) const {
    for (const auto& entry : _friends) {
        if (entry->UserId == iUserId) {
            return entry.get();
        }
    }
    return nullptr;
}

// An empty uid finds nobody. Records without a platform uid, such as the one AddSelfData builds,
// would otherwise be taken for one another, and AddFriend would overwrite one with the next.
FriendSnsData* SnsData::GetFriendSnsDataByPlatformUid(const std::string& iUid) const {
    if (iUid.empty()) {
        return nullptr;
    }
    for (const auto& entry : _friends) {
        if (!entry->PlatformUid.empty() && entry->PlatformUid == iUid) {
            return entry.get();
        }
    }
    return nullptr;
}

FriendSnsData* SnsData::GetFriendSnsDataByIndex(int iIndex) const {
    for (const auto& entry : _friends) {
        if (entry->Index == iIndex) {
            return entry.get();
        }
    }
    return nullptr;
}

// The first record marked by SetFriendSelected, or null when nobody is selected.
FriendSnsData* SnsData::GetCurrentFriendSnsData() const {
    for (const auto& entry : _friends) {
        if (entry->Selected) {
            return entry.get();
        }
    }
    return nullptr;
}

// Rewrites the flag on each record, so choosing one friend also drops the previous choice. A null
// iUid, or one that matches nobody, leaves no friend selected.
void SnsData::SetFriendSelected(const std::string* iUid) {
    for (const auto& entry : _friends) {
        entry->Selected = iUid != nullptr && entry->PlatformUid == *iUid;
    }
}

// Yields the next free index, not the highest one in use: indexes 1, 4 and 2 give 5, and an empty
// list gives 1.
int SnsData::GetMaxIndex() const {
    if (_friends.empty()) {
        return 1;
    }
    int best = _friends.front()->Index;
    for (const auto& entry : _friends) {
        best = std::max(best, entry->Index);
    }
    return best + 1;
}

// The player is left out in either case; iNeedFake decides only whether the bots are included. The
// order is that of the friend list.
std::vector<std::string> SnsData::GetFriendPlatformIdsList(bool iNeedFake) const {
    std::vector<std::string> ids;
    for (const auto& entry : _friends) {
        if (!entry->IsSelf() && (iNeedFake || !entry->Fake())) {
            ids.push_back(entry->PlatformUid);
        }
    }
    return ids;
}

std::vector<std::string> SnsData::GetFriendIdList(bool iNeedFake) const {
    std::vector<std::string> ids;
    for (const auto& entry : _friends) {
        if (!entry->IsSelf() && (iNeedFake || !entry->Fake())) {
            ids.push_back(entry->UserId);
        }
    }
    return ids;
}

// These are the fixed indexes given by Append, not ranks: their order in the result is the ranking
// by gold as of the last AutoSort. A result of 4, 1, 3 means that the record with index 4 comes
// first.
std::vector<int> SnsData::GetRankingFriendIndexes(bool iIncludeSelf) const {
    std::vector<int> indexes;
    for (const auto& entry : _friends) {
        if (iIncludeSelf || !entry->IsSelf()) {
            indexes.push_back(entry->Index);
        }
    }
    return indexes;
}

namespace {

// Filters the friends with iTake, orders them by gold and, on request, numbers them. The result
// holds borrowed pointers; the records still belong to the friend list. oSelf is null unless
// iIncludeSelf is set and the player's record passed the filter.
std::vector<FriendSnsData*> RankedView(const std::vector<std::unique_ptr<FriendSnsData>>& iAll,
                                       const std::function<bool(const FriendSnsData&)>& iTake,
                                       bool iIncludeSelf, FriendSnsData*& oSelf, bool iAutoRank) {
    oSelf = nullptr;
    std::vector<FriendSnsData*> list;
    for (const auto& entry : iAll) {
        if (iTake(*entry)) {
            list.push_back(entry.get());
        }
    }
    // Sorts by the present gold values, since these may have changed after the last AutoSort.
    // Friends with equal gold keep their order from the friend list.
    std::stable_sort(list.begin(), list.end(), [](const FriendSnsData* a, const FriendSnsData* b) {
        return a->GoldValue() > b->GoldValue();
    });
    if (list.empty()) {
        return list;
    }
    // Ranks are positions in this list, so numbering has to wait for the sort.
    if (iAutoRank) {
        SnsData::AutoFriendRank(list);
    }
    if (iIncludeSelf) {
        for (FriendSnsData* entry : list) {
            if (entry->IsSelf()) {
                oSelf = entry;
            }
        }
    }
    return list;
}

}  // namespace

std::vector<FriendSnsData*> SnsData::GetFriends(bool iIncludeSelf, FriendSnsData*& oSelf,
                                                bool iAutoRank) const {
    return RankedView(
        _friends, [&](const FriendSnsData& f) { return iIncludeSelf || f.IsFacebook(); },
        iIncludeSelf, oSelf, iAutoRank);
}

std::vector<FriendSnsData*> SnsData::GetFakeFriend(bool iIncludeSelf, FriendSnsData*& oSelf,
                                                   bool iAutoRank) const {
    // The player has to pass the filter along with the bots when iIncludeSelf is set; otherwise
    // RankedView would find no record for oSelf.
    return RankedView(
        _friends, [&](const FriendSnsData& f) { return f.Fake() || (iIncludeSelf && f.IsSelf()); },
        iIncludeSelf, oSelf, iAutoRank);
}

// Numbers the entries from 1 in the order given; null entries use up no number, and equal gold
// still gets different ranks. RankNo is stored in the shared record, so ranking another view
// overwrites the ranks of this one.
void SnsData::AutoFriendRank(const std::vector<FriendSnsData*>& iList) {
    int rank = 1;
    for (FriendSnsData* entry : iList) {
        if (entry != nullptr) {
            entry->RankNo = rank++;
        }
    }
}

// Takes ownership and puts the record at the end; the callers run AutoSort afterwards to restore
// the gold order. The returned reference stays good through that sort.
FriendSnsData& SnsData::Append(std::unique_ptr<FriendSnsData> iFriend) {
    // Read before the record joins the list, so that whatever Index it brought along doesn't
    // influence the number.
    iFriend->Index = GetMaxIndex();
    iFriend->ResetOrderValue();
    _friends.push_back(std::move(iFriend));
    return *_friends.back();
}

// Builds the record once. Later calls return the same one without reading the player's data again,
// so a new name or gold amount doesn't arrive this way.
FriendSnsData& SnsData::AddSelfData() {
    if (_self != nullptr) {
        return *_self;
    }
    auto self = std::make_unique<FriendSnsData>();
    self->Type = FriendType::Self;
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data != nullptr) {
        PlayerDataInfo& player = data->playerInfo;
        if (AvatarIconData* icon = player.AvatarIcons().GetCurAvatarIconData()) {
            self->Avatar = icon->Path.value_or("");
        }
        self->NickName = player.UserName();
        self->HouseId = player.MaxHouseId();
        self->UserLevel = player.UserLevel();
        self->Gold = player.GetGold();
    } else {
        // Without game data the record is still created, with a house id of -1, level 0 and no
        // gold, so the caller gets a valid reference in either case.
        self->Gold.clear();
        self->HouseId = -1;
        self->UserLevel = 0;
    }
    _self = &Append(std::move(self));
    AutoSort();
    return *_self;
}

void SnsData::AddFbFriends(const ResFbFriends& iReply) {
    for (const ResFbFriend& entry : iReply.data) {
        // Each accepted friend joins the list at once, so this check also catches an id that
        // occurs twice within the same reply. Friends already known keep their data unchanged.
        if (entry.id.empty() || IsFriendExistByPlatformUid(entry.id)) {
            continue;
        }
        auto record = std::make_unique<FriendSnsData>();
        record->PlatformUid = entry.id;
        record->Type = FriendType::Facebook;
        record->Avatar = entry.picture.data.url;
        record->NickName = entry.name;
        Append(std::move(record));
    }
    AutoSort();
}

// Bots are recognised by user id; one already in the list is skipped, not refreshed.
void SnsData::AddFakeFriends(const std::vector<FakeFriendEntry>& iBots) {
    for (const FakeFriendEntry& bot : iBots) {
        const ReqResSnsFriendData& data = bot.Data;
        if (IsFriendExistById(data.user_id)) {
            continue;
        }
        auto record = std::make_unique<FriendSnsData>();
        record->UserId = data.user_id;
        record->UserLevel = data.user_level;
        record->Platform = "local_fake";
        // Bots get a made-up platform uid so that lookups and selection by uid work for them too:
        // user id "b7" with nickname "Coco" becomes "b7-fake-Coco".
        record->PlatformUid = data.user_id + "-fake-" + data.nickname;
        record->Avatar = bot.Avatar;
        record->Type = FriendType::Fake;
        record->NickName = data.nickname;
        record->HouseId = data.houseId;
        record->Gold = data.gold;
        record->FarmStolenRecords = data.farmServerDataList;
        record->FishStolenRecords = data.fishServerDataList;
        Append(std::move(record));
    }
    AutoSort();
}

FriendSnsData& SnsData::AddFriend(FriendSnsData iFriend) {
    if (FriendSnsData* known = GetFriendSnsDataByPlatformUid(iFriend.PlatformUid)) {
        // The assignment below overwrites the whole record, Index included, so the old number is
        // set aside and put back. The record keeps its address, and pointers to it stay usable.
        const int index = known->Index;
        *known = std::move(iFriend);
        known->Index = index;
        known->ResetOrderValue();
        AutoSort();
        return *known;
    }
    FriendSnsData& added = Append(std::make_unique<FriendSnsData>(std::move(iFriend)));
    // A player's record that arrives this way becomes _self, so a later AddSelfData returns it
    // instead of adding a second one.
    if (added.IsSelf() && _self == nullptr) {
        _self = &added;
    }
    AutoSort();
    return added;
}

// Only refreshes friends already in the list; an entry with an unknown or empty platform uid is
// ignored and creates no record.
void SnsData::UpdateBySnsFriendData(const ResFriendRankData& iEntry) {
    if (FriendSnsData* known = GetFriendSnsDataByPlatformUid(iEntry.platform_uid)) {
        known->ApplyData(iEntry);
    }
}

// Resets the order value of all records first, then sorts by gold, highest first. The stable sort
// keeps friends with equal gold from changing places between calls.
void SnsData::AutoSort() {
    for (const auto& entry : _friends) {
        entry->ResetOrderValue();
    }
    std::stable_sort(
        _friends.begin(), _friends.end(),
        [](const std::unique_ptr<FriendSnsData>& a, const std::unique_ptr<FriendSnsData>& b) {
            return a->GoldValue() > b->GoldValue();
        });
}

bool SnsData::CanFakeWatering() const {
    return !GetCanWateringFakeFriends().empty();
}

// Bots that have not yet used up their daily waterings according to History, in friend list order.
// The answer changes as "watered" notices are added or cleared.
std::vector<FriendSnsData*> SnsData::GetCanWateringFakeFriends() const {
    std::vector<FriendSnsData*> list;
    for (const auto& entry : _friends) {
        if (entry->Fake() && History.CanWateringByFriend(*entry)) {
            list.push_back(entry.get());
        }
    }
    return list;
}

// ---------------------------------------------------------------------------------------------
// Comments and the history

void SnsData::AddCommentData(const ResCommentData& iComment) {
    if (IsCommentExist(iComment.msg_id)) {
        return;
    }
    SnsMsgData msg;
    msg.MsgId = iComment.msg_id;
    msg.Type = iComment.type;
    msg.InteractUid = iComment.interact_uid;
    msg.NickName = iComment.nickname;
    msg.StealNum = iComment.steal_num;
    msg.ThanksStatus = iComment.thanks_status;
    msg.UpdateTime = iComment.update_time;
    msg.StealType = ParseStealGainType(iComment.steal_material);
    Comments.push_back(std::move(msg));
}

bool SnsData::IsCommentExist(int iMsgId) const {
    return std::any_of(Comments.begin(), Comments.end(),
                       [&](const SnsMsgData& iMsg) { return iMsg.MsgId == iMsgId; });
}

// Only builds the record, stamped with the current time; AddSnsOptRecord has to put it into the
// history.
SnsOptRecord SnsData::CreateSnsOptRecord(const std::string& iUid, int iHouseId,
                                         SnsOptTargetType iTarget, SnsOptType iOptType,
                                         int iIndex) {
    SnsOptRecord record;
    record.PlatformUid = iUid;
    record.HouseId = iHouseId;
    record.Target = iTarget;
    record.Type = iOptType;
    record.Index = iIndex;
    record.isNew = true;
    record.OptTime = static_cast<int>(TimeUtil::GetTimeStamp(true));
    return record;
}

SnsMsgData SnsData::CreateSnsMsgData(int iMsgId, SnsCommentType iType, const std::string& iUid,
                                     const std::string& iUserId, const std::string& iNickName,
                                     StealGainType iGainType, const std::string& iGainNum,
                                     CommentStatus iThanksStatus, int iUpdateTime, bool iFake) {
    SnsMsgData msg;
    msg.MsgId = iMsgId;
    msg.Type = iType;
    msg.PlatformUid = iUid;
    msg.InteractUid = iUserId;
    msg.NickName = iNickName;
    msg.StealType = iGainType;
    msg.StealNum = iGainNum;
    msg.ThanksStatus = iThanksStatus;
    msg.UpdateTime = iUpdateTime;
    msg.Fake = iFake;
    // Marks the notice as not yet shown, so it appears in GetNewestMsgList and outlasts
    // ClearFriendOptHistory until the flag is taken away.
    msg.IsNew = true;
    return msg;
}

void SnsData::LoadLocalOptHistory() {
    const std::optional<std::string> text = ServerUtil::LoadLocalData(ConstKey_OptHistory);
    // With nothing saved, History stays as it is in memory; text that can't be read, by contrast,
    // replaces it with an empty history below.
    if (!text) {
        return;
    }
    I("LoadLocalOptHistory():{0}", *text);
    // An unreadable text is reported by the reader and leaves an empty history.
    std::optional<SnsOptHistory> read =
        UtilsJson<SnsOptHistory>::ConvertFromJsonString(*text, ConstKey_OptHistory);
    History = read ? std::move(*read) : SnsOptHistory{};
}

void SnsData::SaveLocalOptHistory() {
    const std::string text = UtilsJson<SnsOptHistory>::ConvertToJsonString(History);
    I("SaveOptHistory():{0}", text);
    ServerUtil::SaveLocalData(ConstKey_OptHistory, text);
}

void SnsData::SaveServerTimeByLoginData(const ResUserLoginData& iReply, bool iAutoSave) {
    // The server sends Unix seconds; a value in milliseconds is taken as such.
    const std::int64_t serverTime = iReply.data.server_time;
    // The limit lies far above present-day seconds and far below present-day milliseconds:
    // 1700000000 is kept, while 1700000000000 is divided down to 1700000000.
    History.ServerTime = serverTime > 100000000000LL ? serverTime / 1000 : serverTime;
    History.ResetTime = iReply.data.reset_time;
    if (iAutoSave) {
        SaveLocalOptHistory();
    }
}

// Empties the steals, waterings and notices and saves at once, with no iAutoSave choice. The
// stored server and reset times survive and are written again.
void SnsData::ClearOptHistory() {
    History.ClearAllWaterRecords();
    History.Clear();
    SaveLocalOptHistory();
}

// Without iAutoSave the cleared waterings are gone from memory only; the saved text still holds
// them until the next save.
void SnsData::ClearWaterCount(bool iAutoSave) {
    History.ClearAllWaterRecords();
    if (iAutoSave) {
        SaveLocalOptHistory();
    }
}

void SnsData::ClearFriendOptHistory(bool iAutoSave) {
    History.ClearFriendOptHistory();
    if (iAutoSave) {
        SaveLocalOptHistory();
    }
}

}  // namespace hx
