// The parts of the event record that meet the rest of the game: ranking rows from the server
// and the player record, the ranking views with their fill-in rows, and the rank settlement
// with its once-only reward.
#include "data/save/EventDataInfo.h"

#include <algorithm>
#include <array>

#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/RewardController.h"
#include "engine/json/Json.h"
#include "net/EventRankData.h"
#include "net/ResEventTimeItem.h"
#include "net/ServerUtil.h"
#include "platform/UIInvestLayer.h"

namespace hx {

namespace {

// The own row's id before the server has given the player one (offline): the fill-in views
// still show the player.
constexpr const char* kLocalSelfId = "0";

// One made-up ranking row. rankNo counts from 0, and gold is text because some of the scores have
// 40 digits, far beyond any built-in integer.
struct FakeRow {
    const char* userId;
    const char* name;
    const char* avatar;
    const char* gold;
    int stage;
    int rankNo;
};

// The global fill-in rows; the friends ranking reuses rows 3, 4 and 6.
constexpr std::array<FakeRow, 7> kFakeGlobal = {{
    {"1000000000000001", "Marit", "https://avatars.halvornix.invalid/fill/1.png", "555555555555",
     14, 0},
    {"1000000000000002", "Torvald", "https://avatars.halvornix.invalid/fill/2.png",
     "12313141231231", 10, 1},
    {"1000000000000003", "Sigrun", "avatar_icon_09", "215264889366", 9, 2},
    {"1000000000000004", "Eirik", "https://avatars.halvornix.invalid/fill/4.png",
     "1978004310943165690398094463209643191161", 8, 3},
    {"1000000000000005", "Ingrid", "https://avatars.halvornix.invalid/fill/5.png",
     "1978004310943165690398094463209643191161", 7, 4},
    {"1000000000000006", "Halvard", "avatar_icon_5007", "555555555555", 3, 5},
    {"1000000000000007", "Liv", "https://avatars.halvornix.invalid/fill/7.png", "987654", 2, 5},
}};

// A friends row borrowed from the global table: globalRow is a 0-based index into kFakeGlobal,
// while gold and stage replace the values of that row. An index must stay below the table's size.
struct FakeFriend {
    std::size_t globalRow;
    const char* gold;
    int stage;
};

constexpr std::array<FakeFriend, 3> kFakeFriends = {{
    {2, "215264889366", 9},
    {3, "1978004310943165690398094463209643191161", 8},
    {5, "555555555555", 3},
}};

// Shapes a table row like a server row, so that both kinds go through AddRankItem. The place is
// not carried over; the caller passes it separately.
ResEventRankItem FromFake(const FakeRow& iRow) {
    ResEventRankItem item;
    item.user_id = iRow.userId;
    item.nickname = iRow.name;
    item.avatar = iRow.avatar;
    item.user_exp = std::string(1, '1');
    item.event_gold = iRow.gold;
    item.event_stage = iRow.stage;
    return item;
}

// Null while no game data is loaded, so callers test it and go on without the player's name and
// avatar.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

// One row serves both rankings with a separate number for each. This overload returns a reference,
// so callers can assign the number through it; the const one below serves the sorting and
// filtering.
int& RankNoOf(EventRankItem& ioRow, bool iIsGlobalRank) {
    return iIsGlobalRank ? ioRow.GlobalRankNo : ioRow.FriendRankNo;
}

int RankNoOf(const EventRankItem& iRow, bool iIsGlobalRank) {
    return iIsGlobalRank ? iRow.GlobalRankNo : iRow.FriendRankNo;
}

// The flag that says whether the row belongs to the chosen ranking. A number means nothing while
// the flag of its side is false.
bool& SideOf(EventRankItem& ioRow, bool iIsGlobalRank) {
    return iIsGlobalRank ? ioRow.IsGlobalRank : ioRow.IsFriend;
}

}  // namespace

// Matches by the server's user id, not by the row's IsSelf flag, so a row stored under the local
// id is not found here. oSelfData points into RankList or is null; it must not be used after its
// row is removed.
bool EventDataInfo::IsSelfRankDataExist(EventRankItem*& oSelfData) {
    oSelfData = nullptr;
    for (EventRankItem& row : RankList) {
        if (row.UserId && ServerUtil::IsSelf(*row.UserId)) {
            oSelfData = &row;
            return true;
        }
    }
    return false;
}

// Updates the row of this user id or adds one, so a user has one row even when in both rankings.
// Only the flag and number of the chosen side are written; the other side keeps its own. Name,
// score, stage, IsSelf and IsFake are shared, so the latest call decides them for both sides. An
// item without an id is logged and dropped.
void EventDataInfo::AddRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo,
                                bool iIsFake, bool iIsGlobalRank) {
    if (iRankItem.user_id.empty()) {
        ResEventRankItem copy = iRankItem;
        const std::string text = engine::json::ToJson(copy);
        if (iIsGlobalRank) {
            E("AddRankItem():用户ID为空或null!(Data:{0})", text);
        } else {
            E("AddFriendRankItem():用户ID为空或null!(Data:{0})", text);
        }
        return;
    }
    EventRankItem* row = nullptr;
    if (!IsRankItemExist(iRankItem.user_id, row)) {
        RankList.emplace_back();
        row = &RankList.back();
        row->UserId = iRankItem.user_id;
    }
    row->NickName = iRankItem.nickname;
    row->Avatar = iRankItem.avatar;
    row->UserExp = iRankItem.user_exp;
    // Keeps Gold a plain number in text form: a score such as "12a" is stored as "0".
    row->Gold = NumberUtil::IsDigits(iRankItem.event_gold) ? iRankItem.event_gold : "0";
    row->Stage = iRankItem.event_stage;
    row->IsSelf = iIsSelf;
    SideOf(*row, iIsGlobalRank) = true;
    RankNoOf(*row, iIsGlobalRank) = iRankNo;
    row->IsFake = iIsFake;
}

void EventDataInfo::AddGlobalRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo,
                                      bool iIsFake) {
    AddRankItem(iRankItem, iIsSelf, iRankNo, iIsFake, true);
}

void EventDataInfo::AddFriendRankItem(const ResEventRankItem& iRankItem, bool iIsSelf, int iRankNo,
                                      bool iIsFake) {
    AddRankItem(iRankItem, iIsSelf, iRankNo, iIsFake, false);
}

// Stores the player's 0-based place as the server reports it. A place inside the visible rows only
// renumbers an own row already on that side; any other place makes the own row if it is missing,
// so the player can still be shown apart from the list.
void EventDataInfo::AddSelfRankData(int iRankNo, bool iIsGlobalRank) {
    if (ServerUtil::userId.empty()) {
        // Without the player's server id no own row can be matched.
        return;
    }
    // All negative places become -1, the one value that GetRank treats as having no place; -7
    // would otherwise pass its test.
    const int rankNo = std::max(iRankNo, -1);
    EventRankItem* own = nullptr;
    const bool exists = IsSelfRankDataExist(own);
    if (rankNo >= 0 && rankNo < kRankRowCount) {
        // A place in the top 100 comes with the own row in the server's list.
        if (exists && SideOf(*own, iIsGlobalRank)) {
            RankNoOf(*own, iIsGlobalRank) = rankNo;
        }
        return;
    }
    // Only a new row is filled from the player record and this event's score. An existing row
    // keeps its name and score, and just its side and number change below.
    if (!exists) {
        PlayerDataInfo* player = Player();
        RankList.emplace_back();
        own = &RankList.back();
        own->UserId = ServerUtil::userId;
        if (player != nullptr) {
            own->NickName = player->UserName();
            own->UserExp = player->UserExp();
            if (const AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
                own->Avatar = icon->Path;
            }
        }
        own->Gold = AccumulateGold;
        own->Stage = GetEventFloorByKey(Key.value_or(""));
        own->IsSelf = true;
        own->IsFake = false;
    }
    SideOf(*own, iIsGlobalRank) = true;
    RankNoOf(*own, iIsGlobalRank) = rankNo;
}

// Puts the player among the fill-in rows. The own row is found by IsSelf, which also works for a
// row made before the server id was known. The last parameter is not used.
void EventDataInfo::AddFakeSelfRankData(int iRankNo, bool iIsGlobalRank, bool) {
    auto own = std::find_if(RankList.begin(), RankList.end(),
                            [](const EventRankItem& row) { return row.IsSelf; });
    // A real place in either ranking is enough to stop here, because IsFake is shared by both
    // sides: marking the row for one would also hide it from the real rows of the other.
    if (own != RankList.end() && !own->IsFake &&
        ((own->IsGlobalRank && own->GlobalRankNo >= 0) ||
         (own->IsFriend && own->FriendRankNo >= 0))) {
        // A real place of the player is never turned into a fill-in.
        return;
    }
    ResEventRankItem item;
    item.user_id = ServerUtil::userId.empty() ? std::string(kLocalSelfId) : ServerUtil::userId;
    if (PlayerDataInfo* player = Player()) {
        item.nickname = player->UserName();
        item.user_exp = player->UserExp();
        if (const AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
            item.avatar = icon->IconName.value_or("");
        }
    }
    // The record's own score and floor, also when the ranking is looked at outside the scene.
    item.event_gold = AccumulateGold;
    item.event_stage = GetEventFloorByKey(Key.value_or(""));
    // Must come before AddRankItem, which looks rows up by id. A row stored as "0" takes the
    // server id here and is then updated; otherwise a second own row would be added.
    if (own != RankList.end()) {
        // The same row, also once the player's server id is known.
        own->UserId = item.user_id;
    }
    AddRankItem(item, true, iRankNo, true, iIsGlobalRank);
}

// The table's numbers run from 0 to 5, so the own row enters with 6, behind them all. These are
// starting numbers only; GetRank sorts the rows again and renumbers them.
void EventDataInfo::AddGlobalFakeRankData() {
    for (const FakeRow& row : kFakeGlobal) {
        AddGlobalRankItem(FromFake(row), false, row.rankNo, true);
    }
    AddFakeSelfRankData(6, true, false);
}

// The three rows get the numbers 0, 1 and 2, and the own row follows with 3.
void EventDataInfo::AddFriendFakeRankData() {
    int rankNo = 0;
    for (const FakeFriend& fake : kFakeFriends) {
        ResEventRankItem item = FromFake(kFakeGlobal[fake.globalRow]);
        item.event_gold = fake.gold;
        item.event_stage = fake.stage;
        AddFriendRankItem(item, false, rankNo++, true);
    }
    AddFakeSelfRankData(3, false, false);
}

// Builds the visible rows of one ranking as copies, sorted by number, and hands out the own row
// separately. It also changes RankList: without a real row on this side the fill-in rows are added
// and renumbered, and with one the fill-ins are cleared through ClearFakeRankData. A call is
// therefore not a plain read.
std::vector<EventRankItem> EventDataInfo::GetRank(std::optional<EventRankItem>& oSelfRank,
                                                  bool iIsGlobalRank) {
    // A real row belongs to this side, has a number other than -1 and is no fill-in. One such row
    // is enough to keep the fill-ins out.
    auto isReal = [iIsGlobalRank](EventRankItem& row) {
        return SideOf(row, iIsGlobalRank) && RankNoOf(row, iIsGlobalRank) != -1 && !row.IsFake;
    };
    auto byNumber = [iIsGlobalRank](const EventRankItem& a, const EventRankItem& b) {
        return RankNoOf(a, iIsGlobalRank) < RankNoOf(b, iIsGlobalRank);
    };
    std::vector<EventRankItem> view;
    if (std::none_of(RankList.begin(), RankList.end(), isReal)) {
        iIsGlobalRank ? AddGlobalFakeRankData() : AddFriendFakeRankData();
        for (EventRankItem& row : RankList) {
            if (SideOf(row, iIsGlobalRank) && row.IsFake && RankNoOf(row, iIsGlobalRank) != -1) {
                view.push_back(row);
            }
        }
        // Rows may share a number, as the last two global fill-ins share 5; the stable sort keeps
        // those in list order.
        std::stable_sort(view.begin(), view.end(), byNumber);
        view = AutoSortRankList(std::move(view), iIsGlobalRank);
        // The new numbers belong to the rows themselves.
        for (EventRankItem& shown : view) {
            EventRankItem* row = nullptr;
            if (IsRankItemExist(shown.UserId.value_or(""), row)) {
                RankNoOf(*row, iIsGlobalRank) = RankNoOf(shown, iIsGlobalRank);
            }
        }
    } else {
        ClearFakeRankData(iIsGlobalRank);
        for (EventRankItem& row : RankList) {
            if (isReal(row)) {
                view.push_back(row);
            }
        }
        std::stable_sort(view.begin(), view.end(), byNumber);
    }
    oSelfRank.reset();
    // Taken from RankList and not from the view, so the player is reported even with a place that
    // the cut below removes, or with none. The result stays empty when no row is marked as the
    // player's.
    for (const EventRankItem& row : RankList) {
        if (row.IsSelf) {
            oSelfRank = row;
            break;
        }
    }
    // Leaves the numbers from 0 to kRankRowCount - 1. This comes last so that it also applies to
    // the numbers given by the new sorting.
    std::erase_if(view, [iIsGlobalRank](const EventRankItem& row) {
        const int no = RankNoOf(row, iIsGlobalRank);
        return no < 0 || no >= kRankRowCount;
    });
    return view;
}

std::vector<EventRankItem> EventDataInfo::GetGlobalRank(std::optional<EventRankItem>& oSelfRank) {
    return GetRank(oSelfRank, true);
}

std::vector<EventRankItem> EventDataInfo::GetFriendsRank(std::optional<EventRankItem>& oSelfRank) {
    return GetRank(oSelfRank, false);
}

// Runs the whole of GetRank for its second result, so it may add or clear fill-in rows like any
// other ranking query.
std::optional<EventRankItem> EventDataInfo::GetSelfRankData(bool iIsGlobalRank) {
    std::optional<EventRankItem> self;
    (void)GetRank(self, iIsGlobalRank);
    return self;
}

// Returns a 0-based place in the global ranking, or -1 for none. The live ranking comes first and
// the settlement is the fallback; a settled place of 1 is returned as 0, and a settled 0 counts as
// no place.
int EventDataInfo::GetSelfRankNo() {
    // A fill-in row's number is no place: only real own data counts.
    const std::optional<EventRankItem> self = GetSelfRankData(true);
    if (self && !self->IsFake && self->GlobalRankNo >= 0) {
        return self->GlobalRankNo;
    }
    // The server settles with 1-based places.
    if (RankSettlementRewards.MyRankNo >= 1) {
        return RankSettlementRewards.MyRankNo - 1;
    }
    return -1;
}

int EventDataInfo::GetSelfFriendRankNo() {
    const std::optional<EventRankItem> self = GetSelfRankData(true);
    return self ? self->FriendRankNo : -1;
}

// Takes over the server's settlement and starts the payout when it brings rewards. The start time
// arrives in milliseconds and is stored in seconds. A settlement without a reward band clears the
// stored one, so an earlier band cannot be paid by mistake.
void EventDataInfo::SetRankSettlementRewardData(const ResEventSettlementData& iSettlement) {
    RankSettlementRewards.EventId = iSettlement.event_id;
    RankSettlementRewards.StartTime =
        static_cast<int>(TimeUtil::ConvertSecondFromMilliSecond(iSettlement.start_time));
    RankSettlementRewards.MyRankNo = iSettlement.rank;
    if (!iSettlement.rank_reward) {
        RankSettlementRewards.Reward.reset();
        return;
    }
    if (!RankSettlementRewards.Reward) {
        RankSettlementRewards.Reward.emplace();
    }
    EventRankRewardItem& band = *RankSettlementRewards.Reward;
    band.MinRankNo = iSettlement.rank_reward->minRankNo;
    band.MaxRankNo = iSettlement.rank_reward->maxRankNo;
    // The band object is reused between settlements; without clearing, a repeated settlement would
    // append its rewards to the old ones.
    band.Rewards.clear();
    for (const auto& r : iSettlement.rank_reward->rewards) {
        band.Rewards.push_back(EventRewardItem{r.id, r.num});
    }
    if (!band.Rewards.empty()) {
        SendRankReward();
    }
}

// Reads Reward below without a test of its own, so HasUnpaidRankReward() may be true only while a
// band is stored.
void EventDataInfo::SendRankReward() {
    if (!HasUnpaidRankReward()) {
        return;
    }
    // Marked first: whatever the grant raises cannot pay the band a second time.
    RankRewarded = true;
    // All rewards are gathered first and go out in one call, so the band is granted together, one
    // drop for each entry.
    std::vector<RewardDropInfo> drops;
    for (const EventRewardItem& reward : RankSettlementRewards.Reward->Rewards) {
        RewardDropInfo drop;
        UIInvestLayer::GenReward(drop, reward.ID, 0, reward.Num, std::nullopt, false);
        drops.push_back(std::move(drop));
    }
    // Granted here and shown in the reward-list popup with the settled place, so a popup that
    // cannot open (another one showing) loses nothing.
    RewardController::SendRewards(drops, RankSettlementRewards);
}

}  // namespace hx
