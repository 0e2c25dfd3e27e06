/*
 * Runs a panel with two tabs, a list of workers and a page of special guest cards, plus the
 * builder's stats. InitUI binds the widgets, builds the id lists and only then sets up the tabs,
 * because a toggle that starts on fills its page from those lists at once. Later toggle changes go
 * through the tab and filter callbacks, and each tab builds its contents the first time it is
 * shown. UpdateSort reorders the guest ids and deals them out again to the existing cards. OnShow
 * refreshes what is displayed, and OnClose drops the toggle and event listeners.
 */
#include "workers/UIShopLayer.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/AdManager.h"
#include "platform/QelSdk.h"
#include "workers/PlayerItem.h"
#include "workers/SpecialItem.h"
#include "workers/UIPlayerDetailPageLayer.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Tag for this panel's log lines.
constexpr const char* kClass = "UIShopLayer";
// Card slots of the islanders page: two columns.
constexpr float kCardWidth = 288.0f;
// With the gap, this gives a row pitch of 150 + 16 = 166, used for both card positions and content
// height in UpdateSort.
constexpr float kCardHeight = 150.0f;
constexpr float kCardGap = 16.0f;

// Returns exactly -1, 0 or 1; SortGuests relies on that range when it weights two results.
int Compare(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

void Colour(const engine::Handle<engine::ui::Text>& iText, bool iOn) {
    if (engine::ui::Text* t = iText.Get()) {
        t->SetColour(iOn ? UIShopLayer::_tabTxtActived : UIShopLayer::_tabTxtUnActived);
    }
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

}  // namespace

// Creates empty data on first use, so callers get a valid reference even before CreateShopData has
// run. _data is kept on the same object as mPrivateData.
UIShopLayerData& UIShopLayer::mData() {
    if (mPrivateData == nullptr) {
        mPrivateData = std::make_shared<UIShopLayerData>();
        _data = mPrivateData;
    }
    return *mPrivateData;
}

std::vector<int> UIShopLayer::WorkerIds(bool iEventScene) {
    std::vector<int> ids;
    for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
        // Event workers start at 5001 and ordinary ones end at 4999, so id 5000 belongs to neither
        // list.
        if (iEventScene ? id >= 5001 : id <= 4999) {
            ids.push_back(id);
        }
    }
    return ids;
}

// Unlocked guests come first, then higher quality. Equal guests keep the order they already had,
// so repeated sorting does not shuffle the cards.
void UIShopLayer::SortGuests(std::vector<int>& ioIds) {
    auto lock = [](int iId) {
        const GuestInfo* g = SpecialGuestInfo::GetDataById(iId);
        // A guest with no save entry counts as locked.
        return g == nullptr || g->Lock() ? 1 : 0;
    };
    auto quality = [](int iId) {
        const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iId);
        return row != nullptr ? row->Quality : 0;
    };
    std::stable_sort(ioIds.begin(), ioIds.end(), [&](int a, int b) {
        // The lock result weighs 2 and the quality result at most 1, so quality cannot overturn
        // it. An unlocked guest of quality 1 against a locked one of quality 5 gives -2 + 1 = -1
        // and still comes first. With equal locks, quality 5 against 1 gives -1, so the higher
        // goes first.
        return 2 * Compare(lock(a), lock(b)) + Compare(quality(b), quality(a)) < 0;
    });
}

std::string UIShopLayer::PerSecText(double iValue) {
    return UIHelp::ConvertPerSecGain(iValue) + "/s";
}

void UIShopLayer::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_player = BindChild<engine::ui::Button>(root, "img_box/playerItem/btn_player");
    playerItem =
        engine::Handle<engine::Component>(BindChild<PlayerItem>(root, "img_box/playerItem"));
    NormalToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/NormalToggle");
    NormalToggleText =
        BindChild<engine::ui::Text>(root, "img_box/tabs/NormalToggle/NormalToggleText");
    SpecialToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/SpecialToggle");
    SpecialToggleText =
        BindChild<engine::ui::Text>(root, "img_box/tabs/SpecialToggle/SpecialToggleText");
    if (engine::Transform* t = root.GetTransform().Find("img_box/NormalView")) {
        NormalView = engine::Handle<engine::GameObject>(&t->GetGameObject());
    }
    if (engine::Transform* t = root.GetTransform().Find("img_box/Layer_special")) {
        Layer_special = engine::Handle<engine::GameObject>(&t->GetGameObject());
    }
    if (engine::Transform* t = root.GetTransform().Find("img_box/Layer_special/SpecialView")) {
        SpecialView = engine::Handle<engine::GameObject>(&t->GetGameObject());
    }
    const char* filters = "img_box/Layer_special/toggleGroup_workType/";
    toggle_all = BindChild<engine::ui::Toggle>(root, std::string(filters) + "toggle_all");
    toggle_farmer = BindChild<engine::ui::Toggle>(root, std::string(filters) + "toggle_farmer");
    toggle_fisher = BindChild<engine::ui::Toggle>(root, std::string(filters) + "toggle_fisher");
    toggle_visitor = BindChild<engine::ui::Toggle>(root, std::string(filters) + "toggle_visitor");
    SpecialCountText = BindChild<engine::ui::Text>(root, "img_box/Layer_special/SpecialCountText");
    SpecialTotalPerSecGainText =
        BindChild<engine::ui::Text>(root, "img_box/Layer_special/SpecialTotalPerSecGainText");
    // Must precede SetNormalView and SetSpecialView, which may read the id lists immediately.
    CreateShopData(iData);
    anim = engine::Handle<engine::Animator>(root.GetComponent<engine::Animator>());
    SetNormalView();
    SetSpecialView();
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_player.Get(), [this] { PressPlayer(); });
    // All three are registered under this, which lets OnClose remove them with one call. A change
    // to the guests' data re-sorts the cards, while the other two events only renew the totals.
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener("OnRefreshSpecialWorkerData", this, [this] { UpdateSort(); });
    bus.AddEventListener("OnRefreshDispatchLayer", this, [this] { RefreshCounts(); });
    bus.AddEventListener("OnLevelUpNewSpecialGuest", this, [this] { RefreshCounts(); });
}

// Copies only the islanders flag from the caller's data into a fresh object and leaves the
// caller's untouched. Without game data it returns with both id lists empty, but the data object
// itself exists.
void UIShopLayer::CreateShopData(const UIDataPtr& iData) {
    auto given = std::dynamic_pointer_cast<UIShopLayerData>(iData);
    mPrivateData = std::make_shared<UIShopLayerData>();
    _data = mPrivateData;
    mPrivateData->boolActivedIslanders = given != nullptr && given->boolActivedIslanders;
    if (GameDataManager::Instance().FindGameData() == nullptr) {
        GameLog::Error(kClass, "CreateShopData():CreateShopData Failed!!!");
        return;
    }
    mPrivateData->workerIds = WorkerIds(BuildingManager::Instance().isEventScene);
    if (mPrivateData->workerIds.empty()) {
        GameLog::Error(kClass,
                       "CreateShopData():There is no id exist in excel file(EntityData_Man)!!!");
    }
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        mPrivateData->SpecialIds.push_back(id);
    }
    if (mPrivateData->SpecialIds.empty()) {
        GameLog::Error(kClass,
                       "CreateShopData():There is no id exist in excel "
                       "file(EntityData_SpecialGuestInfo)!!!");
    }
}

void UIShopLayer::SetNormalView() {
    engine::ui::Toggle* toggle = NormalToggle.Get();
    if (toggle == nullptr) {
        GameLog::Error(kClass, "SetNormalView():The NormalToggle is null or invalid!!");
        return;
    }
    // Applies the toggle's starting state directly, before the listener exists, so opening the
    // panel plays no click sound.
    ActivateNormalView(toggle->IsOn());
    _listeners.emplace_back(
        toggle, toggle->OnValueChanged().AddListener([this](bool v) { OnNormalTabClicked(v); }));
}

void UIShopLayer::ActivateNormalView(bool iOn) {
    engine::GameObject* view = NormalView.Get();
    if (view == nullptr) {
        GameLog::Error(kClass, "ActivateNormalView():The NormalView is null or invalid!!");
        return;
    }
    view->SetActive(iOn);
    UIShopLayerData& data = mData();
    // The list is initialized once per data object; later visits only switch the view, and OnShow
    // refreshes the items.
    if (!iOn || data.NormalTabInitialled) {
        return;
    }
    if (auto* list = view->GetComponent<ListViewCtrl>()) {
        list->Initialize(data.workerIds, nullptr, true, true, nullptr);
        const auto top = EntityData_ManCfgMgr::Instance().GetDataByID(
            GameDataManager::Instance().GetGameData().playerInfo.MaxItemId());
        // Levels count from 1 and list indexes from 0: a top worker of level 7 scrolls to index 6.
        // A missing row counts as level 1, giving index 0.
        list->GotoIndexBottom(std::max(0, (top != nullptr ? top->Level : 1) - 1));
    }
    data.NormalTabInitialled = true;
}

void UIShopLayer::OnNormalTabClicked(bool iOn) {
    GameLog::Info(kClass, "OnNormalTabClicked():IsOn:" + std::to_string(iOn) +
                              " Normal:" + std::to_string(NormalToggle && NormalToggle->IsOn()) +
                              " Special:" + std::to_string(SpecialToggle && SpecialToggle->IsOn()));
    ActivateNormalView(iOn);
    Colour(NormalToggleText, iOn);
    if (iOn) {
        PlayClick();
    }
}

void UIShopLayer::SetSpecialView() {
    engine::ui::Toggle* toggle = SpecialToggle.Get();
    if (toggle == nullptr) {
        GameLog::Error(kClass, "SetSpecialView():The SpecialToggle is null or invalid!!");
        return;
    }
    ActivateSpecialView(toggle->IsOn());
    _listeners.emplace_back(
        toggle, toggle->OnValueChanged().AddListener([this](bool v) { OnSpecialTabClicked(v); }));
    // The numbers are the work type ids that UpdateSort compares with each card's, and 0 means no
    // filter. They also index kNames below, so the two must change together.
    const std::pair<engine::ui::Toggle*, int> filters[] = {{toggle_all.Get(), 0},
                                                           {toggle_farmer.Get(), 2},
                                                           {toggle_fisher.Get(), 1},
                                                           {toggle_visitor.Get(), 3}};
    for (const auto& [filter, type] : filters) {
        if (filter == nullptr) {
            continue;
        }
        // A plain copy, because a structured binding cannot be captured by a lambda before C++20.
        const int t = type;
        _listeners.emplace_back(filter, filter->OnValueChanged().AddListener([this, t](bool v) {
            static const char* const kNames[] = {"work type all", "work type Fisher",
                                                 "work type Farmer", "work type Visitor"};
            GameLog::Info(kClass, kNames[t]);
            // Only the filter being switched on sorts; the one being switched off must not put its
            // own type back.
            if (v) {
                SetWorkType(t);
            }
        }));
    }
    // Fills the labels at once instead of waiting for an event.
    RefreshCounts();
}

void UIShopLayer::ActivateSpecialView(bool iOn) {
    engine::GameObject* view = SpecialView.Get();
    if (view == nullptr) {
        GameLog::Error(kClass, "ActivateSpecialView():The SpecialView is null or invalid!!");
        return;
    }
    engine::GameObject* page = Layer_special.Get();
    // The page is already up, so building and sorting are skipped.
    if (page != nullptr && page->ActiveSelf() && iOn) {
        GameLog::Warning(kClass, "Current is in islanders page");
        return;
    }
    if (page != nullptr) {
        page->SetActive(iOn);
    }
    if (!iOn) {
        return;
    }
    UIShopLayerData& data = mData();
    if (!data.SpecialTabInitialled) {
        auto* scroll = view->GetComponent<engine::ui::ScrollRect>();
        engine::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
        // Cards go under the scroll content so that they scroll, or under the view itself if there
        // is none.
        engine::Transform* parent =
            content != nullptr ? content->GetTransform() : &view->GetTransform();
        // Creates one card per guest id, and none when the card template is not set. The cards are
        // interchangeable: UpdateSort below decides which guest each one shows.
        for (std::size_t i = 0; i < data.SpecialIds.size() && specialItem; ++i) {
            engine::GameObject* card = specialItem.Instantiate(*parent);
            auto* item = card != nullptr ? card->GetComponent<SpecialItem>() : nullptr;
            if (item != nullptr) {
                specialItems.emplace_back(item);
            }
        }
        data.SpecialTabInitialled = true;
    }
    UpdateSort();
}

void UIShopLayer::OnSpecialTabClicked(bool iOn) {
    GameLog::Info(kClass, "OnSpecialTabClicked():IsOn:" + std::to_string(iOn));
    ActivateSpecialView(iOn);
    QelSdk::logEvent("collection_builder_click");
    Colour(SpecialToggleText, iOn);
    if (iOn) {
        PlayClick();
    }
}

void UIShopLayer::SetWorkType(int iWorkTypeId) {
    workTypeId = iWorkTypeId;
    UpdateSort();
}

// Sorts the ids in place, then gives the i-th id to the i-th card. The cards stay in their own
// order and only their contents, visibility and positions change.
void UIShopLayer::UpdateSort() {
    UIShopLayerData& data = mData();
    SortGuests(data.SpecialIds);
    int slot = 0;
    for (std::size_t i = 0; i < data.SpecialIds.size() && i < specialItems.size(); ++i) {
        auto* card = dynamic_cast<SpecialItem*>(specialItems[i].Get());
        if (card == nullptr) {
            continue;
        }
        // Must come before the filter test, since GetWorkTypeId has to answer for the guest just
        // assigned and not the previous one.
        card->init(data.SpecialIds[i]);
        const bool shown = workTypeId == 0 || workTypeId == card->GetWorkTypeId();
        card->GetGameObject()->SetActive(shown);
        // A hidden card takes no slot, so the rest close up: if the second of three cards is
        // filtered out, the third moves to slot 1.
        if (!shown) {
            continue;
        }
        if (auto* rect = card->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            const int column = slot % 2;
            const int row = slot / 2;
            // The columns sit half a pitch either side of the centre, (288 + 16) / 2 = 152. Slot 0
            // lands at (-152, -91); slot 3 is column 1, row 1 and lands at (152, -257).
            rect->SetAnchoredPosition(
                glm::vec2((column == 0 ? -1.0f : 1.0f) * (kCardWidth + kCardGap) * 0.5f,
                          -kCardGap - row * (kCardHeight + kCardGap) - kCardHeight * 0.5f));
        }
        ++slot;
    }
    if (engine::GameObject* view = SpecialView.Get()) {
        auto* scroll = view->GetComponent<engine::ui::ScrollRect>();
        if (engine::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr) {
            // Rounds up so that an odd last card gets a full row: 3 cards make 2 rows and a height
            // of 16 + 2 * 166 = 348. Only visible cards count, so the scroll range shrinks with
            // the filter.
            const int rows = (slot + 1) / 2;
            content->SetSizeDelta(
                glm::vec2(content->SizeDelta().x, kCardGap + rows * (kCardHeight + kCardGap)));
        }
    }
}

// Counts unlocked guests and adds up their idle income per second. The figure after the slash is
// the number of guests in the save, locked ones included. Without game data the labels keep their
// text.
void UIShopLayer::RefreshCounts() {
    GameData* game = GameDataManager::Instance().FindGameData();
    if (game == nullptr) {
        return;
    }
    int owned = 0;
    double total = 0.0;
    const auto& guests = game->specialGuestInfo.guestInfoDict;
    for (const auto& [id, guest] : guests) {
        if (guest.Lock()) {
            continue;
        }
        ++owned;
        total += EarningController::Instance().CalculateSpecialIdlePerSecById(id, guest.ExpLevel());
    }
    if (engine::ui::Text* count = SpecialCountText.Get()) {
        count->SetText(std::to_string(owned) + "/" + std::to_string(guests.size()));
    }
    if (engine::ui::Text* sum = SpecialTotalPerSecGainText.Get()) {
        sum->SetText(PerSecText(total));
    }
}

// Uses the flag that CreateShopData stored during InitUI. Switching the toggle on, rather than the
// page, leaves the tab change to the toggle's listener.
void UIShopLayer::OnOpen(const UIDataPtr& iData) {
    (void)iData;
    _closing = false;
    if (mData().boolActivedIslanders) {
        OnSpecialToggleActive();
    }
}

void UIShopLayer::OnShow() {
    // Cleared here as well as in OnOpen, so the close button answers again however the panel comes
    // up.
    _closing = false;
    if (engine::GameObject* view = NormalView.Get()) {
        if (auto* list = view->GetComponent<ListViewCtrl>()) {
            list->UpdateAllItemUI();
        }
    }
    UpdateSort();
    RefreshCounts();
    if (PlayerItem* builder = Builder()) {
        builder->UpdateUI(GameDataManager::Instance().GetGameData().playerInfo.UserLevel());
    }
}

// The toggle callbacks capture this, so they must be removed before the panel goes away. Clearing
// the list keeps a second call from removing the same ids again.
void UIShopLayer::OnClose() {
    for (auto& [toggle, id] : _listeners) {
        if (toggle != nullptr) {
            toggle->OnValueChanged().RemoveListener(id);
        }
    }
    _listeners.clear();
    EventListenerManager::Instance().RemoveEventListener(this);
}

void UIShopLayer::OnSpecialToggleActive() {
    if (engine::ui::Toggle* toggle = SpecialToggle.Get()) {
        toggle->SetIsOn(true);
    }
}

void UIShopLayer::ShowSpecialTab() {
    // Switches the tab 0.1 seconds later, through a routine started on this panel.
    StartRoutine(WaitTimeManager::Delay(0.1f, [this] { OnSpecialToggleActive(); }));
}

void UIShopLayer::ShowTopState() {
    EventListenerManager::Instance().Trigger("OnChangeTopUI", {EventArg(2)});
}

// Either value turns a toggle on: false selects the normal tab rather than clearing the special
// one.
void UIShopLayer::SetSpecialTab(bool iOn) {
    if (engine::ui::Toggle* toggle = (iOn ? SpecialToggle : NormalToggle).Get()) {
        toggle->SetIsOn(true);
    }
}

void UIShopLayer::PressClose() {
    if (_closing) {
        return;  // the close animation is running: further taps do nothing
    }
    Close();
}

// With an animator the panel is hidden only after the closing clip has played; without one it
// closes at once. On both paths the interstitial is requested after the panel has been told to go.
void UIShopLayer::Close() {
    engine::Animator* animator = anim.Get();
    if (animator == nullptr) {
        CloseSelf();
        AdManager::Instance().showInterstitial(InterstitialType::closeWorkerList, nullptr);
        return;
    }
    // Set before the animation starts, so PressClose ignores taps until the delayed step clears
    // it.
    _closing = true;
    animator->Play("UI_CommonOut", -1, 0.0f);
    // Guards the division below against a zero or negative speed. A clip of 0.5 seconds at speed 2
    // gives a wait of 0.25 seconds.
    const float speed = animator->Speed() > 0.0f ? animator->Speed() : 1.0f;
    StartRoutine(WaitTimeManager::Delay(animator->GetClipLength("UI_CommonOut") / speed, [this] {
        UIMgr::HidePanel(NAME);
        _closing = false;
        AdManager::Instance().showInterstitial(InterstitialType::closeWorkerList, nullptr);
    }));
}

void UIShopLayer::PressPlayer() {
    auto data = std::make_shared<UIPlayerDetailPageLayerData>();
    // Passes the same level that OnShow gives the builder item, so the page and the shop agree.
    data->level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    UIMgr::OpenPanel<UIPlayerDetailPageLayer>(PanelLevel::PopUI, data);
}

// Includes cards hidden by the filter, since UpdateSort deactivates them without removing them.
// Handles that no longer resolve are skipped.
const std::vector<SpecialItem*> UIShopLayer::Cards() const {
    std::vector<SpecialItem*> cards;
    for (const auto& handle : specialItems) {
        if (auto* card = dynamic_cast<SpecialItem*>(handle.Get())) {
            cards.push_back(card);
        }
    }
    return cards;
}

// Null when the view is missing or carries no list.
ListViewCtrl* UIShopLayer::List() const {
    engine::GameObject* view = NormalView.Get();
    return view != nullptr ? view->GetComponent<ListViewCtrl>() : nullptr;
}

PlayerItem* UIShopLayer::Builder() const {
    return dynamic_cast<PlayerItem*>(playerItem.Get());
}

// An empty string means the label is missing or has no text yet.
std::string UIShopLayer::CountText() const {
    const engine::ui::Text* t = SpecialCountText.Get();
    return t != nullptr ? t->GetText() : std::string();
}

std::string UIShopLayer::TotalText() const {
    const engine::ui::Text* t = SpecialTotalPerSecGainText.Get();
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
