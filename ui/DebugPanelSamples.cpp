/*
 * Fills an input record for a panel picked by name, so that it can be opened on its own with
 * something to show, and picks the level it opens on. For and LevelFor are separate chains of name
 * tests that share no state, so a panel added to one may need an entry in the other. The records
 * mix fixed sample values with live save data and config rows. Two branches leave traces outside
 * the record: the social tips add notices to the shared history, and the event rewards set a
 * static key.
 */
#include "ui/DebugPanelSamples.h"

#include <memory>

#include "core/LoadingController.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/MoleGiftController.h"
#include "merge/CollectionData.h"
#include "merge/UICollectionLayerData.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "net/RankDataManager.h"
#include "net/SocialContactManager.h"
#include "net/UIAvatarIconsLayer.h"
#include "net/UIChangeNameLayer.h"
#include "net/UIMoleGiftLayerData.h"
#include "net/UIRankLayer.h"
#include "net/UISnsTips.h"
#include "platform/UIChestResult.h"
#include "platform/UIInvestLayer.h"
#include "platform/UIOpenChestLayer.h"
#include "platform/UISetUpLayerData.h"
#include "progression/UIEventRankLayerData.h"
#include "progression/UIEventRankRewardsLayerData.h"
#include "progression/UIEventRewardLayer.h"
#include "progression/UIGuideLayer.h"
#include "progression/UIOnlyLook.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIEffectLayer.h"
#include "ui/UIFaqLayer.h"
#include "ui/UIMessageBox.h"
#include "ui/UIOrnamentsLayer.h"
#include "ui/UIOrnamentsLayerData.h"
#include "ui/UITimeLineLayer.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "ui/UIUnlockLayer.h"
#include "workers/UIGuestInfoLayer.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// The event the event panels show: the running one, else the player's first current one.
std::string ShownEventKey() {
    // A running event wins even when the player has other current ones. With no running key and
    // current events A and B, the result is A's key; with neither, it is an empty string, which
    // callers must test for.
    if (!BuildingManager::Instance().CurEventKey.empty()) {
        return BuildingManager::Instance().CurEventKey;
    }
    auto valid = GameDataManager::Instance().GetGameData().playerInfo.GetValidEventDatas();
    return valid.empty() ? std::string() : valid.front().first;
}

}  // namespace

// Each matching branch builds a new record on every call. Null has two meanings here: the name has
// no branch, or the branch found nothing to show, such as no current event or no owned Culture
// collection. The caller can't tell them apart from the result.
UIDataPtr DebugPanelSamples::For(const std::string& iPanel) {
    if (iPanel == UIGuideLayer::NAME) {
        // The hand over the merge board's buy button, as the opening tutorial points at it.
        auto data = std::make_shared<UIGuideLayerData>();
        data->guideType = GuideType::click;
        data->data.param = "GuidePos_BuyBtn";
        return data;
    }
    if (iPanel == UIOnlyLook::NAME) {
        auto data = std::make_shared<UIOnlyLookData>();
        data->data.param = "time_30";
        return data;
    }
    if (iPanel == UIDialogLayer::NAME) {
        auto data = std::make_shared<UIDialogLayerData>();
        data->sentenceList = {"Welcome to the island! Let us build a home together.",
                              "Buy a worker first: tap the buy button."};
        return data;
    }
    if (iPanel == UIOrnamentsLayer::NAME) {
        return UIOrnamentsLayerData::ForShownHouse("DebugPanelSamples");
    }
    if (iPanel == UITimeLineLayer::NAME) {
        // Both parts travel in one string, the opening's name first and the cut scene second,
        // joined by a semicolon.
        return UITimeLineLayerData::FromParam(std::string(UITimeLineLayer::kOpening) + ";" +
                                              LoadingController::kOpeningCutScene);
    }
    if (iPanel == UIUnlockLayer::NAME) {
        auto data = std::make_shared<UIUnlockLayerData>();
        data->unlockTypes = {FuncUnLockType::Explore, FuncUnLockType::Museum};
        return data;
    }
    if (iPanel == UIUndergroundWorldEvent::NAME) {
        // The player's first current event, as its event buttons would open it.
        auto valid = GameDataManager::Instance().GetGameData().playerInfo.GetValidEventDatas();
        // This branch reads the list of current events directly and does not look at CurEventKey,
        // unlike the reward and rank panels below, so it can show another event than they do. The
        // empty test has to come before front() is used.
        if (valid.empty()) {
            return nullptr;
        }
        auto data = std::make_shared<UIUndergroundWorldEventData>();
        data->eventId = valid.front().second->ID;
        data->startTime = valid.front().second->BeginTime;
        data->relatedId = valid.front().second->RelatedId;
        return data;
    }
    if (iPanel == UIEventRewardLayer::NAME) {
        // The floor missions of the player's first current event, as its buttons open them.
        UIEventRewardLayer::eventKey = ShownEventKey();
        return std::make_shared<UIEventRewardLayerData>();
    }
    if (iPanel == UIEventRankLayerData::kPanelName ||
        iPanel == UIEventRankRewardsLayerData::kPanelName) {
        // Both rank panels need an event key, so it is looked up once and an empty one ends the
        // branch for either. The two record types differ, hence the second name test below.
        const std::string key = ShownEventKey();
        if (key.empty()) {
            return nullptr;
        }
        if (iPanel == UIEventRankLayerData::kPanelName) {
            auto data = std::make_shared<UIEventRankLayerData>();
            data->EventKey = key;
            return data;
        }
        auto data = std::make_shared<UIEventRankRewardsLayerData>();
        data->EventKey = key;
        return data;
    }
    if (iPanel == UIRankLayer::NAME) {
        // As the rank button opens it: the substitute rows while no ranking has arrived.
        auto data = std::make_shared<UIRankLayerData>();
        data->isNetWorkError = RankDataManager::globalRankList.empty();
        return data;
    }
    if (iPanel == UIGuestInfoLayerData::NAME) {
        // The first unlocked guest of the player's collection (farmers, fishers, tourists),
        // else the first row of the guest table.
        auto data = std::make_shared<UIGuestInfoLayerData>();
        SpecialGuestInfo& guests = GameDataManager::Instance().GetGameData().specialGuestInfo;
        for (WorkerType type : {WorkerType::Farmer, WorkerType::Fisher, WorkerType::Passenger}) {
            const std::vector<GuestInfo*> owned = guests.GetGuestInfosByType(type);
            // Id 0 stands for "none chosen yet", so the first type with an owned guest wins and
            // later types leave it alone. With no farmers, fisher 12 and tourist 30, the Id
            // becomes 12.
            if (!owned.empty() && data->Id == 0) {
                data->Id = owned.front()->Id();
            }
        }
        const auto& rows = EntityData_SpecialGuestInfoCfgMgr::Instance().Dict();
        // Testing for an empty table keeps begin() from being read when there is no row. If the
        // table is empty too, the record still goes out, with Id 0.
        if (data->Id == 0 && !rows.Empty()) {
            data->Id = rows.begin()->first;
        }
        return data;
    }
    if (iPanel == UIUnlockWorkManLayer::NAME) {
        // As the board's merge of two level-2 workers opens it.
        auto data = std::make_shared<UIUnlockWorkManLayerData>();
        // The new worker's id is one above the origin's, so the two must stay neighbours if the
        // sample is moved to another level.
        data->origin = ConstValue::MIN_ITEM_ID + 1;
        data->id = ConstValue::MIN_ITEM_ID + 2;
        return data;
    }
    if (iPanel == "UISetUpLayer" || iPanel == "UISetUpLayer#friend") {
        auto data = std::make_shared<UISetUpLayerData>();
        // The "#friend" ending only selects the variant: the plain name sets the flag to true, the
        // longer one to false. LevelFor has no entry for either spelling, so both get PopUI.
        data->isNormalToggle = iPanel == "UISetUpLayer";
        return data;
    }
    if (iPanel == UISnsTips::NAME) {
        // Three new notices of the first friends (the bots among them): a watering, a steal and
        // thanks, as a message pull would leave them.
        SocialContactManager& social = SocialContactManager::Instance();
        const std::vector<int> friends = social.Data().GetRankingFriendIndexes(false);
        const SnsCommentType kinds[] = {SnsCommentType::watered, SnsCommentType::stole,
                                        SnsCommentType::thanked};
        int id = 900000;
        // The empty test in the loop condition also guards the modulo below against a zero
        // divisor. With two friends the notices come from friends 0, 1 and 0; with one friend, all
        // three come from the same one.
        for (std::size_t i = 0; i < 3 && !friends.empty(); ++i) {
            const FriendSnsData* actor = social.GetFriendDataByIndex(friends[i % friends.size()]);
            if (actor == nullptr) {
                // A friend without data costs its notice, so fewer than three may be added. The id
                // and the kind follow i, so the other notices keep theirs.
                continue;
            }
            // Ids run from 900000 to 900002, while the second number made from i falls from 900 to
            // 898. The ids are the same on every call.
            SnsMsgData msg = SnsData::CreateSnsMsgData(
                id + static_cast<int>(i), kinds[i], actor->PlatformUid, actor->UserId,
                actor->NickName, StealGainType::gold, "125000", CommentStatus::None,
                900 - static_cast<int>(i), true);
            msg.IsNew = true;
            // The notices go into the manager's own history and the record returned below carries
            // none of them, so this must happen before the panel reads that history.
            social.OptHistory().AddSnsMsgData(msg);
        }
        return std::make_shared<UISnsTipsData>();
    }
    if (iPanel == UICollectionLayerData::kPanelName) {
        // The Culture list as the museum hands it over, on its second collection.
        auto data = std::make_shared<UICollectionLayerData>();
        // This must stay a reference to the saved map: the address of each entry is handed to
        // CollectionData::Create below, and a local copy would be gone when the function returns.
        auto& owned = GameDataManager::Instance().GetGameData().playerInfo.Collections;
        for (const auto& [id, row] : EntityData_CollectionCfgMgr::Instance().Dict()) {
            auto it = owned.find(id);
            // Skips config rows that are null, not owned by the player or of another type. The
            // list follows the order of the config table, not the order in which the player got
            // the items.
            if (row == nullptr || it == owned.end() ||
                row->Type != static_cast<int>(CollectionType::Culture)) {
                continue;
            }
            data->Collections.push_back(CollectionData::Create(row, &it->second));
        }
        // Index 1 is the second entry. With a single collection it falls back to 0, so that the
        // index stays inside the list.
        data->CurIndex = data->Collections.size() > 1 ? 1 : 0;
        data->Tag = RecycleViewItemTag::MuseumItemCulture;
        return data->Collections.empty() ? nullptr : data;
    }
    if (iPanel == UIMoleGiftLayerData::kPanelName) {
        // The player's own share box: its pending items, else ten drawn from the mole chest
        // (nothing is granted or saved).
        auto data = std::make_shared<UIMoleGiftLayerData>();
        data->itemIds = GameDataManager::Instance().GetGameData().playerInfo.MoleGiftItems;
        // The draws fill the record's own list only, so the player's MoleGiftItems stay empty. A
        // box that holds even one pending item is shown as it is, not topped up to the maximum.
        if (data->itemIds.empty()) {
            for (int i = 0; i < ConstValue::MOLE_MAX_ITEMS; ++i) {
                data->itemIds.push_back(
                    UIInvestLayer::OpenAChest(MoleGiftController::kMoleChestType));
            }
        }
        return data;
    }
    if (iPanel == UIOpenChestLayer::NAME || iPanel == UIChestResult::NAME) {
        // A special chest's nine rewards as its draw makes them (nothing is granted).
        auto data = std::make_shared<UIOpenChestLayerData>();
        // Nine entries but six different items: 1 comes three times and 101 twice, so the panels
        // are also shown with repeated rewards. The order here is the order in the record.
        for (int item : {1, 101, 201, 1, 203, 101, 1, 205, 102}) {
            // Declared inside the loop so that each item starts from a fresh reward, with no
            // fields left from the one before.
            RewardDropInfo reward;
            UIInvestLayer::GenReward(reward, item, 0, 600, std::nullopt, false);
            data->datas.push_back(std::move(reward));
        }
        data->bSpecial = true;
        return data;
    }
    return nullptr;
}

// Works from the name alone and does not need a record: the message box and the FAQ page, for
// example, get null from For but still have their own level here. Names without an entry, the rank
// and event panels among them, fall through to PopUI.
PanelLevel DebugPanelSamples::LevelFor(const std::string& iPanel) {
    if (iPanel == UITimeLineLayer::NAME || iPanel == UIGuideLayer::NAME ||
        iPanel == UIOnlyLook::NAME || iPanel == UIDialogLayer::NAME) {
        return PanelLevel::Toast;
    }
    if (iPanel == UIOpenChestLayer::NAME || iPanel == UIChestResult::NAME) {
        return PanelLevel::Toast;
    }
    if (iPanel == UIOrnamentsLayer::NAME || iPanel == UICollectionLayerData::kPanelName ||
        iPanel == UIMoleGiftLayerData::kPanelName) {
        return PanelLevel::Common;
    }
    if (iPanel == UIMessageBox::NAME) {
        return PanelLevel::Forward;
    }
    if (iPanel == UIFaqLayer::NAME || iPanel == UISnsTips::NAME ||
        iPanel == UIAvatarIconsLayer::NAME || iPanel == UIChangeNameLayer::NAME) {
        return PanelLevel::Const;
    }
    if (iPanel == UIEffectLayer::NAME) {
        return PanelLevel::AnimationUnderPage;
    }
    return PanelLevel::PopUI;
}

}  // namespace hx
