/*
 * Runs two flows that both end in the mole gift panel. For the player's own gift, TriggerMoleGift
 * draws, CreateOneMoleGift writes the items into the saved player data, and CreateMoleGift lays
 * out the box whose tap leads to OpenMoleGift. For a friend, CreateMoleWithFriendId loads the
 * island first, and a tap then goes through FriendGiftData. Both flows share the one ShareBoxes
 * instance. The gift itself lives in PlayerDataInfo, while this object holds only the run time
 * stamp and the two replaceable functions, so RefreshMoleGift has to lay the box out again after a
 * house is set up.
 */
#include "economy/MoleGiftController.h"

#include <algorithm>
#include <random>
#include <set>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/ShareBoxes.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "net/FriendHouseController.h"
#include "net/UIFriendMoleBtnLayer.h"
#include "net/UIMoleGiftLayerData.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kTag = "MoleGiftController";

PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

bool ReadChest(const engine::json::Document& iDoc, FriendChestData& oChest) {
    return static_cast<bool>(engine::json::FromDocument(iDoc, oChest));
}

}  // namespace

std::unique_ptr<MoleGiftController> MoleGiftController::instance_;

MoleGiftController& MoleGiftController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<MoleGiftController>();
    }
    return *instance_;
}

// Drops the time stamp and any RandomFloat or RunTime that was set; the next Instance() call
// builds a fresh object. References taken earlier dangle afterwards. The pending items are in the
// saved player data and stay.
void MoleGiftController::ResetInstance() {
    instance_.reset();
}

// A set RunTime wins over the scene clock. Without a current scene the result is 0, which
// moleGiftTime also uses for "not stamped yet", so a gift stamped then gets a new stamp at the
// next refresh.
float MoleGiftController::Now() const {
    if (RunTime) {
        return RunTime();
    }
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? static_cast<float>(scene->GetTime().TimeSinceStart()) : 0.0f;
}

// An id that exists in the chest table but has another ChestType is refused as well.
bool MoleGiftController::IsMoleChestId(int iId) {
    const auto row = EntityData_ChestCfgMgr::Instance().GetDataByID(iId);
    return row != nullptr && row->ChestType == kMoleChestType;
}

// An empty list fails here too, with an error line, so callers test for "no gift" first and use
// this only on a list that has items.
bool MoleGiftController::PendingGiftIsValid() const {
    const std::vector<int>& items = Player().MoleGiftItems;
    if (static_cast<int>(items.size()) != ConstValue::MOLE_MAX_ITEMS) {
        GameLog::Error(kTag, Format("the saved mole gift has {0} items, not {1}: it is dropped",
                                    items.size(), ConstValue::MOLE_MAX_ITEMS));
        return false;
    }
    // Saved ids are checked against the current table, so one id without a mole row rejects the
    // whole gift.
    for (int id : items) {
        if (!IsMoleChestId(id)) {
            GameLog::Error(
                kTag,
                Format("the saved mole gift holds {0}, no mole chest row: it is dropped", id));
            return false;
        }
    }
    return true;
}

void MoleGiftController::TriggerMoleGift() {
    PlayerDataInfo& player = Player();
    if (!player.IsMoleUnlock || BuildingManager::Instance().isEventScene) {
        return;
    }
    // One gift at a time: none while one is pending.
    if (!player.MoleGiftItems.empty()) {
        return;
    }
    // A negative count marks a player who has had no gift yet: the draw and the limit are skipped.
    // Starting at -1, the first gift moves the count to 0, and later calls take the random path.
    if (player.MoleGiftTimes < 0) {
        CreateOneMoleGift();
        return;
    }
    if (player.MoleGiftTimes >= ConstValue::MOLE_MAX_TIMES) {
        return;
    }
    float draw = 0.0f;
    if (RandomFloat) {
        draw = RandomFloat();
    } else {
        // Seeded once and kept between calls, so successive draws continue one sequence.
        static std::mt19937 engine{std::random_device{}()};
        draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(engine);
    }
    // The draw lies in [0, 1) and the test is strict: a rate of 0 can never win and a rate of 1
    // wins each time. With a rate of 0.2, a draw of 0.19 makes a gift and 0.2 does not.
    if (draw < ConstValue::MOLE_GIFT_RATE) {
        CreateOneMoleGift();
        QelSdk::logEvent("sharebox_event");
    }
}

void MoleGiftController::CreateOneMoleGift() {
    // The chest draw falls back to another chest when no mole row can be drawn: no gift then.
    bool drawable = false;
    // One mole row with a positive weight is enough. When there is none, the function returns
    // before MoleGiftTimes changes, so a guaranteed first gift is tried again at the next trigger.
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        drawable = drawable || (row->ChestType == kMoleChestType && row->Weights > 0);
    }
    if (!drawable) {
        GameLog::Error(kTag, "CreateOneMoleGift():the mole chest table has no row to draw");
        return;
    }
    PlayerDataInfo& player = Player();
    // Appends to the list, so it has to be empty on entry; leftovers would push the size past
    // MOLE_MAX_ITEMS and PendingGiftIsValid would reject the gift. TriggerMoleGift ensures this by
    // returning while a gift is pending.
    for (int i = 0; i < ConstValue::MOLE_MAX_ITEMS; ++i) {
        player.MoleGiftItems.push_back(UIInvestLayer::OpenAChest(kMoleChestType));
    }
    // The gift is counted and stamped before the box is laid out. If no house is found,
    // CreateMoleGift only logs, and the gift stays pending until RefreshMoleGift can show it.
    player.MoleGiftTimes += 1;
    moleGiftTime = Now();
    CreateMoleGift(1);
}

void MoleGiftController::CreateMoleGift(int iCount) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error(kTag, "CreateMoleGift():GetNewestHouse Failed!!");
        return;
    }
    ShareBoxes::Instance().Init(
        house->ShareBoxesPos, iCount,
        [](int iIndex, const std::string& iUid) { Instance().OnBoxTouched(iIndex, iUid); }, "",
        nullptr);
}

void MoleGiftController::RefreshMoleGift() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error(kTag, "RefreshMoleGift():GetNewestHouse Failed!!");
        return;
    }
    PlayerDataInfo& player = Player();
    // The boxes belong beside the house with the highest id. When the newest house object is a
    // different one, they are removed, but the saved gift is kept for a later refresh.
    if (house->HouseId != player.MaxHouseId()) {
        ShareBoxes::Instance().ReleaseAll(false);
        return;
    }
    if (player.MoleGiftItems.empty()) {
        return;
    }
    if (!PendingGiftIsValid()) {
        ClearMoleItem();
        return;
    }
    // A gift loaded from the save has no stamp in this run, so its time starts counting here.
    if (moleGiftTime == 0.0f) {
        moleGiftTime = Now();
    }
    // Only a strictly longer wait drops the gift: first seen at 20 s, it is still laid out at 620
    // s and is dropped at 621 s. Nothing else tests the age, so a box already laid out stays
    // usable beyond the limit until the next refresh.
    if (Now() - moleGiftTime > kExpirySeconds) {
        ClearMoleItem();
    } else {
        CreateMoleGift(1);
    }
}

void MoleGiftController::OnBoxTouched(int, const std::string&) {
    OpenMoleGift();
}

void MoleGiftController::OpenMoleGift() {
    if (Player().MoleGiftItems.empty()) {
        return;
    }
    // Checked again at the tap, because the panel is filled straight from the saved list.
    if (!PendingGiftIsValid()) {
        ClearMoleItem();
        return;
    }
    auto data = std::make_shared<UIMoleGiftLayerData>();
    data->itemIds = Player().MoleGiftItems;
    data->isFriend = false;
    UIMgr::OpenPanel(UIMoleGiftLayerData::kPanelName, data, PanelLevel::Common);
    EventListenerManager::Instance().Trigger("OnOpenShareBox");
}

void MoleGiftController::ClearMoleItem() {
    Player().MoleGiftItems.clear();
    ShareBoxes::Instance().ReleaseAll(false);
}

void MoleGiftController::CreateMoleWithFriendId(const std::string& iPlatformUid, int iCount) {
    ShareBoxes::Instance().ReleaseAll(true);
    // The uid and count are captured by value because the callback may run after this call has
    // returned, when the caller's string may be gone.
    UIHelp::LoadFriendHouse(iPlatformUid, [iPlatformUid, iCount] {
        Instance().CreateFriendMoles(iPlatformUid, iCount);
    });
}

void MoleGiftController::CreateFriendMoles(const std::string& iPlatformUid, int iCount) {
    FriendHouseController* house = FriendHouseController::Instance();
    if (house == nullptr) {
        GameLog::Error(kTag, "CreateMoleWithFriendId():the friend's house is not there");
        return;
    }
    ShareBoxes::Instance().Init(
        house->ShareBoxesPos, iCount,
        [](int iIndex, const std::string& iUid) { Instance().OnShareBoxTouched(iIndex, iUid); },
        iPlatformUid, nullptr);
}

// The click is logged even when no panel opens, for instance because the friend's chest cannot be
// read.
void MoleGiftController::OnShareBoxTouched(int iIndex, const std::string& iFriendUid) {
    OpenFriendMoleGift(iFriendUid, iIndex);
    QelSdk::logEvent("sharebox_friend_box_click");
}

// The set removes duplicates and sorts. With three items, indexes {2, 2, 7, -1} and no mole row
// for the item at position 0, the result is {0, 2}: 7 and -1 fall outside the list and are
// ignored.
std::vector<int> MoleGiftController::TakenPositions(const FriendChestData& iChest) {
    const int n = static_cast<int>(iChest.item_list.size());
    std::set<int> taken;
    for (int i : iChest.indexes) {
        if (i >= 0 && i < n) {
            taken.insert(i);
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!IsMoleChestId(iChest.item_list[static_cast<std::size_t>(i)])) {
            taken.insert(i);
        }
    }
    return {taken.begin(), taken.end()};
}

void MoleGiftController::OpenFriendMoleGift(const std::string& iPlatformUid, int iIdx) {
    if (auto data = FriendGiftData(iPlatformUid, iIdx)) {
        UIMgr::OpenPanel(UIMoleGiftLayerData::kPanelName, data, PanelLevel::Common);
    }
}

std::shared_ptr<UIMoleGiftLayerData> MoleGiftController::FriendGiftData(
    const std::string& iPlatformUid, int iIdx) {
    // Points into the saved vector, so it is valid only until a gift is added to or removed from
    // that list.
    FriendMoleGift* gift = GetFriendInfo(Player().FriendMoleGifts, iPlatformUid);
    if (gift == nullptr || gift->chestData.empty()) {
        return nullptr;
    }
    FriendChestData chest;
    // The first chest is used whichever mole was tapped. With three chests, a tap on mole 2 offers
    // the front chest, while idx carries the 2 along so that ClearMoleWithFriendId can remove the
    // mole that was tapped.
    if (!ReadChest(gift->chestData.front(), chest)) {
        GameLog::Error(
            kTag, Format("OpenFriendMoleGift():the chest of {0} cannot be read", iPlatformUid));
        return nullptr;
    }
    auto data = std::make_shared<UIMoleGiftLayerData>();
    data->itemIds = chest.item_list;
    data->selectIdxs = TakenPositions(chest);
    data->isFriend = true;
    data->friendUid = gift->uid;
    data->name = gift->name;
    data->chestId = chest.id;
    data->friendPid = gift->platform_uid;
    data->idx = iIdx;
    return data;
}

void MoleGiftController::ClearMoleWithFriendId(const std::string& iPlatformUid, int iChestId,
                                               int iIdx) {
    std::vector<FriendMoleGift>& gifts = Player().FriendMoleGifts;
    FriendMoleGift* gift = GetFriendInfo(gifts, iPlatformUid);
    if (gift == nullptr) {
        return;
    }
    auto& chests = gift->chestData;
    // Searches by chest id, not by position, so the right chest goes even if the list has changed
    // since the panel opened. A chest that cannot be read never matches and stays.
    const auto it = std::find_if(chests.begin(), chests.end(), [iChestId](const auto& doc) {
        FriendChestData chest;
        return ReadChest(doc, chest) && chest.id == iChestId;
    });
    if (it != chests.end()) {
        chests.erase(it);
    }
    if (chests.empty()) {
        // Compares addresses, so exactly this entry goes. Both gift and chests dangle afterwards
        // and must not be used below.
        std::erase_if(gifts, [gift](const FriendMoleGift& g) { return &g == gift; });
    }
    // Comes after the removal so that the button panel updates from the shortened list. The tapped
    // mole is released even when no chest had the given id.
    CheckAllFriends();
    ShareBoxes::Instance().ReleaseByIndex(iIdx);
}

bool MoleGiftController::IsFriendHasMole(const std::string& iPlatformUid) {
    const FriendMoleGift* gift = GetFriendInfo(Player().FriendMoleGifts, iPlatformUid);
    return gift != nullptr && !gift->chestData.empty();
}

FriendMoleGift* MoleGiftController::GetFriendInfo(std::vector<FriendMoleGift>& iList,
                                                  const std::string& iPlatformUid) {
    for (FriendMoleGift& gift : iList) {
        if (gift.platform_uid == iPlatformUid) {
            return &gift;
        }
    }
    return nullptr;
}

void MoleGiftController::CheckAllFriends() {
    if (UIFriendMoleBtnLayer* button = UIMgr::GetPanel<UIFriendMoleBtnLayer>()) {
        button->UpdateUI();
    }
}

}  // namespace hx
