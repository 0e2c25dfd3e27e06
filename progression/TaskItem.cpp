/*
 * Draws one mission row and carries out its two button actions. init() binds the child widgets on
 * first use, stores the mission and the callback, then fills the widgets from the sheet row and
 * TaskManager's saved record. Claim() pays and records, Go() opens the matching screen, and both
 * finish by telling the owner through the callback. The row does not listen for progress itself,
 * so it shows the state of the last init() until the owner calls that again.
 */
#include "progression/TaskItem.h"

#include <utility>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/TextureUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/RewardDropInfo.h"
#include "economy/EarningController.h"
#include "economy/RewardController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "net/UIRankLayer.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "ui/UIExploreLayer.h"
#include "ui/UIOrnamentsLayerData.h"
#include "ui/UIQuickBuildLayer.h"
#include "workers/UIShopLayer.h"

namespace hx {

namespace {

// Mission kinds that have a screen to jump to. The sheet's Type is cast to this enum, so the
// numbers must equal those of TaskManager::ETaskType. A kind left out, such as 2 (MERGE_COUNT),
// reaches the default of jumpToUI() and opens nothing.
enum class Kind : int {
    StepBuild = 0,
    ShopPurchase = 3,
    BuildCount = 7,
    ExploreCount = 8,
    StoolCount = 10,
    WateringCount = 11,
    ChangeOrnament = 12,
};

// Looks up a child by path and returns its component. A missing child and a child without the
// component end alike, in an empty handle, with an error logged unless the widget is optional;
// code that dereferences a handle has to test it first.
template <class T>
engine::Handle<T> Bound(engine::GameObject& iRow, const char* iPath, bool iOptional = false) {
    engine::Transform* t = iRow.GetTransform().Find(iPath);
    T* found = t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr;
    if (found == nullptr && !iOptional) {
        GameLog::Error(TaskItem::NAME, std::string("row has no ") + iPath);
    }
    return found;
}

}  // namespace

TaskItem::TaskItem() : _loader(engine::AssetLoader::Allocate()) {}

TaskItem::~TaskItem() = default;

void TaskItem::LoadIcon(engine::AssetLoader* iLoader, engine::ui::Image* iImage,
                        const std::string& iIcon, const char* iOwner) {
    if (iImage == nullptr || iIcon.empty()) {
        return;
    }
    // This comes before the registry lookup, which would miss a sprite of the folder that is not
    // registered yet. An icon "a" is looked up as "Texture/Task/a"; the fallback loader gets the
    // bare "a".
    UIHelp::EnsureSprites(kIconFolder, "task_normal");
    const std::string sprite = Format("Texture/{0}/{1}", kIconFolder, iIcon);
    if (engine::ui::SpriteRegistry::Instance().Find(sprite) != nullptr) {
        iImage->SetSprite(sprite);
    } else if (!TextureUtil::LoadImage(iLoader, iImage, iIcon, false)) {
        GameLog::Error(iOwner, "LoadIcon():no picture " + iIcon);
    }
}

// Runs its body once per row however often init() is called, so the two click handlers are
// attached a single time. They read newbieTask when pressed and thus act on the mission of the
// latest init().
void TaskItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& row = *GetGameObject();
    txt_task_des = Bound<engine::ui::Text>(row, "txt_task_des");
    img_icon = Bound<engine::ui::Image>(row, "img_icon");
    if (engine::Transform* tick = row.GetTransform().Find("img_complete")) {
        img_complete = &tick->GetGameObject();
    }
    img_mergeExp = Bound<engine::ui::Image>(row, "img_mergeExp");
    txt_progress = Bound<engine::ui::Text>(row, "txt_progress");
    img_reward = Bound<engine::ui::Image>(row, "img_reward");
    txt_reward = Bound<engine::ui::Text>(row, "txt_reward");
    btn_claim = Bound<engine::ui::Button>(row, "btn_claim");
    // Optional: a row template may lack this button without an error being logged.
    btn_unclaim = Bound<engine::ui::Button>(row, "btn_unclaim", true);
    btn_go = Bound<engine::ui::Button>(row, "btn_go");
    UIHelp::OnBtnClick(btn_claim.Get(), [this] { Claim(); });
    UIHelp::OnBtnClick(btn_go.Get(), [this] { Go(); });
}

void TaskItem::init(const TaskManager::Row& iRow, std::function<void(bool)> iCallback) {
    Bind();
    newbieTask = iRow;
    itemCallback = std::move(iCallback);
    // A null mission still replaces the stored one and the callback, so Claim() pays nothing
    // afterwards. The widgets keep what they showed before.
    if (iRow == nullptr) {
        return;
    }
    TaskManager& tasks = TaskManager::Instance();
    // Stays true after the claim, because claiming leaves the progress at its target. The tick,
    // the faded icon and the hidden go button therefore mark a finished mission whether or not it
    // is paid; CanClaim() below makes that distinction.
    enableClaim = tasks.isTaskComplete(iRow->ID);
    const bool claimed = tasks.isTaskClamed(iRow->ID);
    if (engine::ui::Text* text = txt_task_des.Get()) {
        text->SetText(Localization::Instance().GetTranslation(iRow->Discrip));
    }
    if (engine::ui::Image* icon = img_icon.Get()) {
        LoadIcon(_loader.get(), icon, iRow->Icon, NAME);
        // Reads the current colour first so that only the alpha changes. The 1.0 branch matters
        // when a row that showed a finished mission is reused for an open one.
        glm::vec4 colour = icon->Colour();
        colour.a = enableClaim ? kDoneAlpha : 1.0f;
        icon->SetColour(colour);
    }
    SetShown(img_complete.Get(), enableClaim);
    // TaskManager caps this at a positive target, so a stored 7 of 5 reads "5/5" with a full bar,
    // and 2 of 5 fills it to 0.4.
    const int progress = tasks.getTaskProgress(iRow->ID);
    if (engine::ui::Text* text = txt_progress.Get()) {
        text->SetText(Format("{0}/{1}", progress, iRow->Progress));
    }
    if (engine::ui::Image* bar = img_mergeExp.Get()) {
        // A mission without a target count is full rather than a division by zero.
        bar->SetFillAmount(iRow->Progress > 0
                               ? static_cast<float>(progress) / static_cast<float>(iRow->Progress)
                               : 1.0f);
    }
    setRewardIcon();
    // A claimed mission shows its claimed button only: its reward is paid once.
    SetShown(btn_claim, tasks.CanClaim(iRow->ID));
    SetShown(btn_go, !enableClaim);
    SetShown(btn_unclaim, claimed);
}

// Sets the reward picture and its text independently: an index beyond rewardIcons leaves the old
// picture in place but still writes the text.
void TaskItem::ShowReward(std::size_t iSprite, const std::string& iText, bool iNativeSize) {
    if (engine::ui::Image* image = img_reward.Get();
        image != nullptr && iSprite < rewardIcons.size()) {
        image->SetSprite(rewardIcons[iSprite]);
        if (iNativeSize) {
            image->SetNativeSize();
        }
    }
    if (engine::ui::Text* text = txt_reward.Get()) {
        text->SetText(iText);
    }
}

void TaskItem::setRewardIcon() {
    const TaskManager::Row& row = newbieTask;
    if (row == nullptr) {
        return;
    }
    const std::string count = Format("x{0}", row->Num);
    // Type 1 is a chest reward: RwdID then leads to a chest row, as in sendReward(), so the item
    // lookup below must not see it.
    if (row->RwdType == 1) {
        ShowReward(4, count, true);
        return;
    }
    auto item = EntityData_ItemCfgMgr::Instance().GetDataByID(row->RwdID);
    if (item == nullptr) {
        GameLog::Error(
            NAME, Format("setRewardIcon():no item row {0} (mission {1})", row->RwdID, row->ID));
        return;
    }
    switch (static_cast<RewardType>(item->Type)) {
        case RewardType::Gold:
            // Num is a duration here, not an amount: the text shows what the board earns in that
            // many seconds at this moment, shortened by UnitFormat. The other kinds print Num
            // directly, so 3 reads "+3" for gems and "x3" for tickets.
            ShowReward(0,
                       Format("+{0}", NumberUtil::UnitFormat(
                                          EarningController::Instance().getWorkEarning(row->Num))),
                       true);
            break;
        case RewardType::Gem:
            ShowReward(3, Format("+{0}", row->Num), true);
            break;
        case RewardType::ExploreTicket:
            ShowReward(2, count, true);
            break;
        case RewardType::WorkMan:
            // The native size is skipped because this picture gets a fixed 40 by 40 size just
            // below.
            ShowReward(1, count, false);
            if (engine::ui::Image* image = img_reward.Get()) {
                if (auto* rect =
                        image->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
                    rect->SetSizeDelta({40.0f, 40.0f});
                }
            }
            break;
        case RewardType::SpecialGuest: {
            // The picture is reached in two steps: the item's subType names the guest row, whose
            // AvatarIcon names the avatar row. If either is missing the old picture stays, while
            // the count is still written.
            auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(item->subType);
            auto avatar = guest != nullptr
                              ? EntityData_AvatarCfgMgr::Instance().GetDataByID(guest->AvatarIcon)
                              : nullptr;
            if (engine::ui::Image* image = img_reward.Get();
                image != nullptr && avatar != nullptr) {
                if (!TextureUtil::LoadImage(_loader.get(), image, avatar->avatarIcon, false)) {
                    image->SetSprite(avatar->avatarIcon);
                }
            }
            if (engine::ui::Text* text = txt_reward.Get()) {
                text->SetText(count);
            }
            break;
        }
        case RewardType::Piece:
            ShowReward(4, count, true);
            break;
        default:
            break;
    }
}

// Builds the reward and hands it to RewardController. It checks neither completion nor an earlier
// claim; Claim() does that before calling it.
void TaskItem::sendReward() {
    const TaskManager::Row& row = newbieTask;
    if (row == nullptr) {
        return;
    }
    RewardDropInfo reward;
    if (row->RwdType == 1) {
        // OpenAChest() turns the mission's RwdID into the id of the chest row, and that row
        // supplies the reward id and type. Without a usable chest row nothing is sent.
        auto chest =
            EntityData_ChestCfgMgr::Instance().GetDataByID(UIInvestLayer::OpenAChest(row->RwdID));
        if (chest == nullptr || chest->RwdID <= 0) {
            return;
        }
        UIInvestLayer::GenReward(reward, chest->RwdID, chest->RwdType, row->Num, std::nullopt,
                                 false);
    } else {
        // GenReward() fills in the reward, so its type can be tested only afterwards.
        UIInvestLayer::GenReward(reward, row->RwdID, -1, row->Num, std::nullopt, false);
        // The row shows the gold the board earns in Num seconds: that is what it pays.
        if (reward.type == RewardType::Gold) {
            reward.num = EarningController::Instance().getWorkEarning(row->Num);
        }
    }
    RewardController::SendReward(reward, NAME);
}

void TaskItem::Claim() {
    // A copy rather than a reference: a listener of the claim event may call init() on this row,
    // which replaces newbieTask while the id is still in use.
    const TaskManager::Row row = newbieTask;
    TaskManager& tasks = TaskManager::Instance();
    // A second press (or a press on a row left from before the claim) pays nothing.
    if (row == nullptr || !tasks.CanClaim(row->ID)) {
        return;
    }
    QelSdkEvent payload;
    payload.type = std::to_string(row->ID);
    QelSdk::logEvent("mission_reward_claim", payload);
    // Paying comes before completeTask(), whose OnTaskComplete event may lead to a new init();
    // sendReward() reads newbieTask and would then pay for the next mission.
    sendReward();
    tasks.completeTask(row->ID);
    if (itemCallback) {
        itemCallback(true);
    }
}

// The callback runs even when the kind has no screen, so the owner hears of every press.
void TaskItem::Go() {
    if (newbieTask != nullptr) {
        jumpToUI(newbieTask->Type);
    }
    if (itemCallback) {
        itemCallback(false);
    }
}

void TaskItem::jumpToUI(int iTaskType) {
    switch (static_cast<Kind>(iTaskType)) {
        case Kind::StepBuild:
        case Kind::BuildCount:
            UIMgr::OpenPanel(UIQuickBuildLayer::NAME, PanelLevel::Common);
            break;
        case Kind::ShopPurchase: {
            UIManager* manager = UIManager::Instance();
            // A shop that is already open is only brought up again, and the first-click handling
            // below is skipped.
            if (manager != nullptr && manager->IsOpen(UIShopLayer::NAME)) {
                UIMgr::ShowPanel(UIShopLayer::NAME);
                break;
            }
            UIMgr::OpenPanel(UIShopLayer::NAME, PanelLevel::AnimationOnPage);
            GameData* data = GameDataManager::Instance().FindGameData();
            if (data != nullptr && data->otherInfo.FirstClickItemShopBtn) {
                // Cleared before the event is raised, so a listener already sees the flag as used
                // and the event fires from here once per saved flag.
                data->otherInfo.FirstClickItemShopBtn = false;
                EventListenerManager::Instance().Trigger("OnClickItemShop");
            }
            break;
        }
        case Kind::ExploreCount:
            UIMgr::OpenPanel(UIExploreLayer::NAME, PanelLevel::PopUI);
            break;
        case Kind::StoolCount:
        // Both friend missions are done from the same panel, opened on tab index 1.
        case Kind::WateringCount: {
            auto data = std::make_shared<UIRankLayerData>();
            data->tabIndex = 1;
            UIMgr::OpenPanel(UIRankLayer::NAME, data, PanelLevel::Common);
            break;
        }
        case Kind::ChangeOrnament:
            UIOrnamentsLayerData::OpenForShownHouse(NAME);
            break;
        default:
            break;
    }
}

}  // namespace hx
