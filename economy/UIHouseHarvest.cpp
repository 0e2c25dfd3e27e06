/*
 * Lists the gold and bricks waiting in the reached houses and pays them in one collection. InitUI
 * binds the layout, then OnOpen wires the buttons and hands the panel's data to init, which builds
 * the rows and the totals that Available tests. Both collect buttons end in sendGold, which
 * harvests the house records at that moment instead of paying the totals on show, and then in
 * CloseUIAnim. _collected and _waiting are shared by the two buttons, so a press on one shuts out
 * the other.
 */
#include "economy/UIHouseHarvest.h"

#include <algorithm>
#include <limits>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "world/HouseController.h"
#include "world/HouseHarvestItem.h"

namespace hx {

namespace {

// A missing child gives an empty handle, so users of these handles go through Get() and test for
// null.
template <class T>
engine::Handle<T> Bind(engine::GameObject& iRoot, const std::string& iPath) {
    T* found = BindChild<T>(iRoot, iPath);
    return found != nullptr ? engine::Handle<T>(found) : engine::Handle<T>();
}

// Serves both as the distance between rows and as each row's share of the list's height in init,
// so the two stay in step.
constexpr float kRowHeight = 110.0f;

// Rows stand one under the other from the top of the list.
void PlaceRow(engine::GameObject& iRow, std::size_t iIndex) {
    if (auto* rect = iRow.GetComponent<engine::ui::RectTransform>()) {
        // The extra half row puts row 0 at -55 and row 1 at -165.
        rect->SetAnchoredPosition({0.0f, -kRowHeight * (static_cast<float>(iIndex) + 0.5f)});
    }
}

}  // namespace

void UIHouseHarvest::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    if (auto* animator = root.GetComponent<engine::Animator>()) {
        _animator = engine::Handle<engine::Animator>(animator);
    }
    if (engine::Transform* content = root.GetTransform().Find("img_box/scrollView/Content")) {
        Content = engine::Handle<engine::GameObject>(&content->GetGameObject());
    } else {
        GameLog::Error(NAME, "layout has no img_box/scrollView/Content");
    }
    txt_sumGold = Bind<engine::ui::Text>(root, "img_box/txt_sumGold");
    btn_freeCollect = Bind<engine::ui::Button>(root, "img_box/btn_freeCollect");
    btn_adCollect = Bind<engine::ui::Button>(root, "img_box/btn_adCollect");
    btn_close = Bind<engine::ui::Button>(root, "img_box/btn_close");
    img_close = Bind<engine::ui::Button>(root, "img_close");
}

void UIHouseHarvest::OnOpen(const UIDataPtr& iData) {
    UIHelp::OnBtnClick(img_close.Get(), [this] { CloseUIAnim(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { CloseUIAnim(); });
    UIHelp::OnBtnClick(btn_freeCollect.Get(), [this] { PressFreeCollect(); });
    UIHelp::OnBtnClick(btn_adCollect.Get(), [this] { PressAdCollect(); });
    const auto* data = dynamic_cast<const UIHouseHarvestData*>(iData.get());
    _updateCallback = data != nullptr ? data->UpdateCallback : nullptr;
    init(data != nullptr ? data->houseHarvest : std::map<int, std::string>{},
         data != nullptr ? data->houseMaterial : std::map<int, int>{});
}

// Relies on std::map walking its keys in ascending order: ids 1, 2 and 5 with a highest house of 3
// give 1 and 2. Both init and sendGold go by this list, so the houses paid are chosen by the same
// rule as the houses shown.
std::vector<int> UIHouseHarvest::ReachedHouses() const {
    const int maxHouseId = GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
    std::vector<int> houses;
    for (const auto& [id, shown] : _houseHarvest) {
        if (id > maxHouseId) {
            break;  // the walk ends at the first house not reached yet
        }
        houses.push_back(id);
    }
    return houses;
}

void UIHouseHarvest::init(const std::map<int, std::string>& iHouseHarvest,
                          const std::map<int, int>& iHouseMaterial) {
    _houseHarvest = iHouseHarvest;
    _houseMaterial = iHouseMaterial;
    // Gold is summed as a number string, the form in which the houses deliver it.
    std::string total = "0";
    long long totalBricks = 0;
    engine::GameObject* content = Content.Get();
    for (int id : ReachedHouses()) {
        const std::string& houseGold = _houseHarvest[id];
        const auto material = _houseMaterial.find(id);
        // A house without an entry and a negative count both show 0 bricks.
        const int houseBricks =
            material != _houseMaterial.end() ? std::max(0, material->second) : 0;
        // Summed as long long, so several large int counts do not overflow.
        totalBricks += houseBricks;
        if (content != nullptr) {
            engine::GameObject* row = itemTemplate.Instantiate(content->GetTransform());
            HouseHarvestItem* item =
                row != nullptr ? row->GetComponent<HouseHarvestItem>() : nullptr;
            if (item != nullptr) {
                row->SetActive(true);
                // The index is the number of rows made so far, not the house's position, so a row
                // that failed leaves no gap.
                PlaceRow(*row, _items.size());
                item->UpdateUI(id, houseGold, houseBricks);
                _items.push_back(item);
            } else {
                GameLog::Error(NAME, "init():the row template has no HouseHarvestItem");
            }
        }
        // Outside the row block on purpose: a house counts towards the total even when its row
        // could not be made.
        total = NumberUtil::GalaxyAdd(total, houseGold.empty() ? "0" : houseGold);
    }
    if (content != nullptr) {
        if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) {
            // The height follows the rows really made, 4 rows giving 440; the width is kept.
            rect->SetSizeDelta(
                {rect->SizeDelta().x, kRowHeight * static_cast<float>(_items.size())});
        }
    }
    gold = total;
    bricks = totalBricks;
    if (engine::ui::Text* sum = txt_sumGold.Get()) {
        sum->SetText(HouseHarvestItem::HarvestText(gold, bricks));
    }
    QelSdk::logEvent("world_collect_click");
}

// One of the two is enough: a house list with bricks but no gold can still be collected.
bool UIHouseHarvest::Available() const {
    return NumberUtil::CompareTwoStringNum(gold, "0") > 0 || bricks > 0;
}

// Adds up all houses first and applies the rate once to the sums.
void UIHouseHarvest::sendGold(int iRate) {
    std::string sum = "0";
    int material = 0;
    for (int id : ReachedHouses()) {
        // The island's own record of the house, the one the list was made from.
        HouseInfo* info = HouseController::GetHouseInfo(id, false);
        // A house without a record is skipped; the others are still paid.
        if (info == nullptr) {
            GameLog::Error(NAME, Format("sendGold():no record of house {0}", id));
            continue;
        }
        int houseMaterial = 0;
        // HarvestHouse returns the gold and hands back the bricks through its argument, so
        // houseMaterial may be read only after this call.
        sum = NumberUtil::GalaxyAdd(sum, info->GetHarvestPointsInfo().HarvestHouse(houseMaterial));
        // Compares with the room left before adding, because the sum itself could overflow: at
        // 2,000,000,000 there is room for 147,483,647, so another 200,000,000 stops at the int
        // maximum.
        material = houseMaterial > std::numeric_limits<int>::max() - material
                       ? std::numeric_limits<int>::max()
                       : material + houseMaterial;
    }
    const std::string coins = NumberUtil::GalaxyMut(sum, std::to_string(iRate));
    if (NumberUtil::CompareTwoStringNum(coins, "0") > 0) {
        UIHelp::AddCoin(coins, "UIOffLineLayer", true);
        UIHelp::ShowTip(PopTipsType::AddCoins, NumberUtil::UnitFormat(coins));
    }
    // Material guests' bricks, at the same rate, with their own tip.
    const long long paid = static_cast<long long>(material) * iRate;
    // The product is formed in long long and capped here: 1,500,000,000 bricks at rate 2 make
    // 3,000,000,000, which no int holds.
    UIHelp::AddMaterial(
        static_cast<int>(std::min<long long>(paid, std::numeric_limits<int>::max())));
    // Runs after both payments, so the opener sees the houses already harvested.
    if (_updateCallback) {
        _updateCallback();
    }
}

void UIHouseHarvest::PressFreeCollect() {
    if (_collected || _waiting) {
        return;
    }
    // Nothing to collect leaves _collected unset, so the panel stays usable.
    if (!Available()) {
        UIHelp::ShowTip(PopTipsType::NoCoinsToCollect);
        return;
    }
    // Set before paying, because the panel stays open during its closing clip and could be pressed
    // again.
    _collected = true;
    sendGold(1);
    CloseUIAnim();
    QelSdk::logEvent("world_collect_free_click");
}

void UIHouseHarvest::PressAdCollect() {
    if (_collected || _waiting) {
        return;
    }
    if (!Available()) {
        UIHelp::ShowTip(PopTipsType::NoCoinsToCollect);
        return;
    }
    _waiting = true;
    // The callback holds a plain this, which may be gone when the video ends. The weak pointer
    // expires with the panel and has to be tested before any member is touched.
    std::weak_ptr<int> alive = _alive;
    UIHelp::WatchVideoAD("CollectHarvest", [this, alive](bool iOk) {
        if (alive.expired()) {
            return;  // the panel is gone: the answer pays nothing
        }
        // Cleared for a failed video too, so the player can try again or collect for free.
        _waiting = false;
        if (iOk && !_collected) {
            _collected = true;
            sendGold(2);
            CloseUIAnim();
        }
    });
}

void UIHouseHarvest::CloseUIAnim() {
    // The close buttons and a collection can all ask for the close while the clip plays; the first
    // request counts.
    if (_closing) {
        return;
    }
    _closing = true;
    engine::Animator* animator = _animator.Get();
    // Without the animator or its clip there is nothing to wait for, so the panel closes at once.
    if (animator == nullptr || !animator->HasClip(kOutClip)) {
        CloseSelf();
        return;
    }
    animator->Play(kOutClip, 0, 0.0f);
    // CloseSelf is put off for the clip's length, or the panel would vanish before the clip was
    // seen.
    StartRoutine(Closing(animator->GetClipLength(kOutClip)));
}

engine::Routine UIHouseHarvest::Closing(float iSeconds) {
    co_await engine::Seconds{iSeconds};
    CloseSelf();
}

}  // namespace hx
