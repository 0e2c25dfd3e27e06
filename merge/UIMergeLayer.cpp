/*
 * Runs the merge board on top of the saved WarPlatformInfo: slots and item widgets are rebuilt
 * from that data, so a slot's data has to be written before its widget is created. Buy, box and
 * refresh events arrive through EventListenerManager and lead to CreateItem or RefreshGridUI. Two
 * delayed chains bring boxes, one for ordinary drops and one for the golden box, and each replaces
 * its waiting routine instead of adding a second. An idle counter in Update starts a looping hand
 * hint, which a mouse press, a starting guide or closing the panel takes away.
 */
#include "merge/UIMergeLayer.h"

#include <algorithm>
#include <filesystem>
#include <random>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetManager.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "merge/MergeController.h"
#include "merge/PlatformItem.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "net/ServerUtil.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Holds the replacement source for Draw. While the function is empty, Draw uses its own generator.
std::function<int(int, int)>& RandomSource() {
    static std::function<int(int, int)> source;
    return source;
}

// A whole number in [iMin, iMax).
int Draw(int iMin, int iMax) {
    if (RandomSource()) {
        return RandomSource()(iMin, iMax);
    }
    static std::mt19937 engine{std::random_device{}()};
    // The distribution includes both ends, hence the minus one: Draw(25, 35) gives 25 to 34. iMax
    // has to be greater than iMin, or the range is invalid.
    return std::uniform_int_distribution<int>(iMin, iMax - 1)(engine);
}

// The action is taken by value because the coroutine outlives the call that starts it; a reference
// to the caller's temporary would dangle after the wait.
engine::Routine After(float iSeconds, std::function<void()> iAction) {
    co_await engine::Seconds{iSeconds};
    iAction();
}

void Sound(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}

// Fetches the saved board and logs under the caller's name when there is none. It can return
// nullptr, so callers test the result before touching a slot.
WarPlatformInfo* Board(const char* iWho) {
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        GameLog::Error("UIMergeLayer", std::string(iWho) + "():没有合成区信息!!");
    }
    return board;
}

// The integer member of the remote item's "config", none when missing or not an integer.
std::optional<long long> RemoteInt(ERemoteCfg iItem, const char* iKey, bool* oHasConfig = nullptr) {
    auto entry = ServerUtil::GetRemoteConfigByCfgId(iItem);
    if (!entry) {
        return std::nullopt;
    }
    auto config = entry->find("config");
    if (config == entry->end() || !config->is_object()) {
        return std::nullopt;
    }
    // Set as soon as a config object exists, even if the value then proves unusable. Callers use
    // it to tell "nothing configured", which passes silently, from "configured badly", which they
    // log. It is never set to false here, so the caller initialises it.
    if (oHasConfig != nullptr) {
        *oHasConfig = true;
    }
    auto value = config->find(iKey);
    // A fraction such as 30.5 or a quoted "30" counts as missing.
    if (value == config->end() || !value->is_number_integer()) {
        return std::nullopt;
    }
    return value->get<long long>();
}

// Accepts nullptr so that the result of Find can be passed straight in, even if the layout lacks
// that child.
void SetActive(engine::Transform* iChild, bool iActive) {
    if (iChild != nullptr) {
        iChild->GetGameObject().SetActive(iActive);
    }
}

}  // namespace

// Row n - 1 holds exactly n positions, in slot order: the upper line from left to right, then the
// lower one. With 5 slots, indices 0 and 1 lie above and 2 to 4 below.
const std::vector<glm::vec2>& UIMergeLayer::MergePos(int iSlots) {
    static const std::array<std::vector<glm::vec2>, 10> kRows = {{
        {{-85, 76.7f}},
        {{-85, 76.7f}, {140, 76.7f}},
        {{-85, 76.7f}, {140, 76.7f}, {-140, -61.4f}},
        {{-85, 76.7f}, {140, 76.7f}, {-140, -61.4f}, {85, -61.4f}},
        {{-106.2f, 76.7f}, {106.3f, 76.7f}, {-212.5f, -61.4f}, {0, -61.4f}, {212.5f, -61.4f}},
        {{-185, 76.7f},
         {27.5f, 76.7f},
         {240, 76.7f},
         {-240, -61.4f},
         {-27.5f, -61.4f},
         {185, -61.4f}},
        {{-170, 76.7f},
         {0, 76.7f},
         {170, 76.7f},
         {-255, -61.4f},
         {-85, -61.4f},
         {85, -61.4f},
         {255, -61.4f}},
        {{-205, 76.7f},
         {-50, 76.7f},
         {105, 76.7f},
         {260, 76.7f},
         {-260, -61.4f},
         {-105, -61.4f},
         {50, -61.4f},
         {205, -61.4f}},
        {{-212.5f, 76.7f},
         {-70.8f, 76.7f},
         {70.9f, 76.7f},
         {212.6f, 76.7f},
         {-290, -61.4f},
         {-158.7f, -61.4f},
         {-27.4f, -61.4f},
         {103.9f, -61.4f},
         {235.2f, -61.4f}},
        {{-235, 76.7f},
         {-103.7f, 76.7f},
         {27.6f, 76.7f},
         {158.9f, 76.7f},
         {290.2f, 76.7f},
         {-290, -61.4f},
         {-158.7f, -61.4f},
         {-27.4f, -61.4f},
         {103.9f, -61.4f},
         {235.2f, -61.4f}},
    }};
    // Clamping keeps the lookup inside the table: 0 slots use the row for 1, and 12 use the row
    // for 10.
    return kRows[static_cast<std::size_t>(std::clamp(iSlots, 1, 10) - 1)];
}

// Passing an empty function brings Draw's built-in generator back. The source is shared by all
// instances of the panel.
void UIMergeLayer::SetRandom(std::function<int(int, int)> iRandom) {
    RandomSource() = std::move(iRandom);
}

// Converts a screen point into the anchored position that puts the object there, by going through
// the parent's local space. The object itself is not moved.
glm::vec2 UIMergeLayer::AnchoredAt(engine::GameObject& iObject, glm::vec2 iScreen) {
    auto* rect = iObject.GetComponent<engine::ui::RectTransform>();
    engine::Transform* parent = iObject.GetTransform().Parent();
    auto* parentRect = parent != nullptr
                           ? parent->GetGameObject().GetComponent<engine::ui::RectTransform>()
                           : nullptr;
    glm::vec2 local(0.0f);
    // Without a usable conversion the current anchored position is returned, so PlaceAtScreen then
    // leaves the object where it is.
    if (rect == nullptr || parentRect == nullptr || !parentRect->ScreenToLocal(iScreen, local)) {
        return rect != nullptr ? rect->AnchoredPosition() : glm::vec2(0.0f);
    }
    // The anchored position is measured from the anchor point (the anchors' middle).
    const engine::ui::Rect r = parentRect->GetRect();
    const glm::vec2 anchor = (rect->AnchorMin() + rect->AnchorMax()) * 0.5f;
    // The parent's rect gives the anchor point in local units. With r.x -200, width 400 and local
    // x 50, an anchor at 0 gives 50 - (-200) = 250, and an anchor at 0.5 gives 50 - 0 = 50.
    return local - glm::vec2(r.x + anchor.x * r.width, r.y + anchor.y * r.height);
}

void UIMergeLayer::PlaceAtScreen(engine::GameObject& iObject, glm::vec2 iScreen) {
    if (auto* rect = iObject.GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition(AnchoredAt(iObject, iScreen));
    }
}

engine::TweenHandle UIMergeLayer::MoveAnchored(engine::GameObject& iObject, glm::vec2 iEnd,
                                               float iSeconds) {
    auto* rect = iObject.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    // The anchored position travels through the three-dimensional tween with z held at 0, and z is
    // dropped again on each write. The getter supplies the start, so an object must be put at its
    // starting place before this is called.
    return engine::TweenManager::Instance().Vector3(
        [rect] { return glm::vec3(rect->AnchoredPosition(), 0.0f); },
        [rect](glm::vec3 v) { rect->SetAnchoredPosition(glm::vec2(v)); }, glm::vec3(iEnd, 0.0f),
        iSeconds, &iObject.GetTransform());
}

void UIMergeLayer::EnsureSprites() {
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    // One known sprite stands for the whole set, so the file is not loaded again once it is
    // registered. After a failed load the sprite is still absent and the next call tries again.
    if (sprites.Find("Texture/goldenBox") != nullptr) {
        return;
    }
    const std::filesystem::path file = engine::AssetManager::Instance().Root() / "resources" /
                                       "Texture" / "MergeBoard" / "sprites.json";
    std::string error;
    if (!sprites.LoadFile(file, &error)) {
        GameLog::Error(NAME, "EnsureSprites():" + error);
    }
}

void UIMergeLayer::InitUI(const UIDataPtr&) {
    EnsureSprites();
    engine::GameObject& root = *GetGameObject();
    img_platform = BindChild<engine::ui::RectTransform>(root, "img_board/img_platform");
    pnl_item = BindChild<engine::ui::RectTransform>(root, "img_board/pnl_item");
    use_platform = BindChild<engine::ui::RectTransform>(root, "use_platform");
    destroy_platform = BindChild<engine::ui::RectTransform>(root, "destroy_platform");
    btn_trash = BindChild<engine::ui::Button>(root, "destroy_platform/btn_trash");
    btn_awake = BindChild<engine::ui::Button>(root, "btn_awake");
    dragweakguide = BindChild<engine::ui::RectTransform>(root, "dragweakguide");
    grounds_.clear();
    if (img_platform != nullptr) {
        engine::Transform& parent = img_platform->GetGameObject()->GetTransform();
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            // The grounds are img_platform and its siblings in child order, and the index in this
            // list is the slot index used everywhere else. Reordering them in the layout renumbers
            // the slots. A child without a RectTransform leaves a null entry, which is why users
            // of the list test for null.
            grounds_.push_back(
                parent.GetChild(i)->GetGameObject().GetComponent<engine::ui::RectTransform>());
        }
    }
}

void UIMergeLayer::RegisterUIEvent() {
    // While the "gamestart" guide plays, timed boxes are held back. The timer itself still runs;
    // SendBox merely skips the drop.
    if (GuideManager::Instance().IsPlayingModule("gamestart")) {
        boxPause = true;
    }
    PanelParticleExtension::Register(this);
    auto& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnBuyItem, this, [this](const EventArgs& a) {
        // Arguments are checked for count and type before they are read, so an event with other
        // contents is ignored.
        if (!a.empty() && a[0].Is<int>()) {
            CreateItem(a[0].Get<int>());
        }
    });
    bus.AddEventListener(ListenerType::GiveBoxItem, this, [this](const EventArgs& a) {
        if (a.size() >= 2 && a[0].Is<int>() && a[1].Is<int>()) {
            GiveBox(a[0].Get<int>(), static_cast<BOXType>(a[1].Get<int>()));
        }
    });
    bus.AddEventListener(ListenerType::OnRefreshGridUI, this, [this] { RefreshGridUI(); });
    bus.AddEventListener(ListenerType::OnUpdateMaxItem, this,
                         [this] { TryStartGoldenBoxInterval(); });
    bus.AddEventListener(ListenerType::OnClickGoldenBox, this,
                         [this] { TryStartGoldenBoxInterval(); });
    bus.AddEventListener("StartGuide", this, [this] { PauseWeakGuide(); });
    bus.AddEventListener("OnForceStopGuide", this, [this] { ResumWeakGuide(); });
    bus.AddEventListener("OnGuideComplete", this, [this] { ResumWeakGuide(); });
    bus.AddEventListener(ListenerType::OnCloseLevelUp, this, [this] { ShowNewGridAnim(); });
    UIHelp::OnBtnClick(btn_trash, [this] { PressTrash(); });
    bus.AddEventListener(ListenerType::OnShowAwakeAnimalButton, this, [this](const EventArgs& a) {
        if (!a.empty() && a[0].Is<bool>()) {
            ShowAwakeButton(a[0].Get<bool>());
        }
    });
    UIHelp::OnBtnClick(btn_awake, [this] { PressAwake(); });
    // The event above reports changes only, so the button's first state is taken from the saved
    // player data.
    ShowAwakeButton(GameDataManager::Instance().GetGameData().playerInfo.IsAnimalRest());

    // The grid is built before the box timers start, so a drop finds the slots already counted and
    // placed.
    RefreshGridUI();
    BoxInterval();
    TryStartGoldenBoxInterval();
    releaseWeakGuide();
    if (destroy_platform != nullptr) {
        engine::Transform& dp = destroy_platform->GetGameObject()->GetTransform();
        if (engine::Transform* icon = dp.Find("img_icon")) {
            // The icon's scale in the layout is kept here because SetCanDestroyEff overwrites it
            // with 1 and later needs it to go back.
            dpOriginScale = icon->LocalScale();
        }
        SetActive(dp.Find("Effect_RecoverLight"), false);
        destroy_platform->GetGameObject()->SetActive(false);
    }
    // A guide that began before this panel registered sent its "StartGuide" event too early to be
    // heard, so the running state is asked for directly.
    pauseWeakGuide = GuideManager::Instance().ISAnyGuidePlaying();
}

void UIMergeLayer::PressTrash() {
    UIHelp::ShowTip(PopTipsType::DragToSell, std::nullopt, -30.0f);
}

void UIMergeLayer::ShowAwakeButton(bool iResting) {
    if (btn_awake != nullptr) {
        btn_awake->GetGameObject()->SetActive(iResting);
    }
}

bool UIMergeLayer::AwakeButtonShown() const {
    return btn_awake != nullptr && btn_awake->GetGameObject()->ActiveSelf();
}

void UIMergeLayer::PressAwake() {
    UIMgr::OpenPanel("UIAwakeWorkerLayer", PanelLevel::PopUI);
}

void UIMergeLayer::OnClose() {
    releaseWeakGuide();
}

void UIMergeLayer::OnDestroy() {
    Panel::OnDestroy();
    // The hint tween loops until it is killed by its id, and its setter writes to the hand's
    // RectTransform, so it must not outlive the panel.
    engine::TweenManager::Instance().Kill("showWeakGuide");
}

void UIMergeLayer::LateUpdate() {
    // Drawn above the main screen.
    if (auto* canvas = GetGameObject()->GetComponent<engine::ui::Canvas>()) {
        // Checked every frame so that a change made elsewhere is put back, but written only when a
        // value differs.
        if (!canvas->OverrideSorting() || canvas->SortingOrder() != 100) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(100);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Grid and widgets

void UIMergeLayer::RefreshGridUI() {
    WarPlatformInfo* board = Board("RefreshGridUI");
    if (board == nullptr) {
        return;
    }
    const int n = static_cast<int>(board->unitInfoList.size());
    // The layout table ends at ten slots. A longer list is reported with the full contents of its
    // slots as a JSON array, and the board then goes on with the first ten.
    if (n > 10) {
        GameData& data = GameDataManager::Instance().GetGameData();
        std::string slots(1, '[');
        for (PlatformUnitInfo& u : board->unitInfoList) {
            // A size above 1 means that something already follows the opening bracket, so a comma
            // goes between entries and none comes before the first.
            if (slots.size() > 1) {
                slots.push_back(',');
            }
            slots.append(engine::json::ToJson(u));
        }
        slots.push_back(']');
        ServerUtil::LogErrorEvent("3003001",
                                  "RefreshGridUI:unlock = " + std::to_string(n) + "," + slots,
                                  data.playerInfo.UserLevel(), data.playerInfo.GetAccumulateGold(),
                                  data.playerInfo.Gem(), 0);
    }
    slotCount_ = std::min(n, 10);
    // An empty board still asks for a valid row; no position from it is used, because no ground is
    // shown.
    const std::vector<glm::vec2>& pos = MergePos(std::max(slotCount_, 1));
    for (std::size_t i = 0; i < grounds_.size(); ++i) {
        engine::ui::RectTransform* ground = grounds_[i];
        if (ground == nullptr) {
            continue;
        }
        const bool shown = static_cast<int>(i) < slotCount_;
        ground->GetGameObject()->SetActive(shown);
        // Shown grounds have an index below slotCount_, which is also at most the length of the
        // row, so the lookup stays in range.
        if (shown) {
            ground->SetAnchoredPosition(pos[i]);
        }
    }
    RefreshItems();
}

// Returns a snapshot, so callers may destroy the widgets while looping over it, as RefreshItems
// does.
std::vector<hx::PlatformItem*> UIMergeLayer::Items() {
    std::vector<hx::PlatformItem*> out;
    if (pnl_item == nullptr) {
        return out;
    }
    engine::Transform& parent = pnl_item->GetGameObject()->GetTransform();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& child = parent.GetChild(i)->GetGameObject();
        // An object passed to Destroy can still hang under its parent for a while. Skipping it
        // keeps ItemAt from returning a widget that is on its way out.
        if (child.IsDestroyRequested()) {
            continue;
        }
        if (auto* item = child.GetComponent<hx::PlatformItem>()) {
            out.push_back(item);
        }
    }
    return out;
}

hx::PlatformItem* UIMergeLayer::ItemAt(int iIndex) {
    for (hx::PlatformItem* item : Items()) {
        if (item->posIndex == iIndex) {
            return item;
        }
    }
    return nullptr;
}

void UIMergeLayer::RefreshItems() {
    WarPlatformInfo* board = Board("RefreshItems");
    if (board == nullptr || pnl_item == nullptr) {
        return;
    }
    // Old widgets are destroyed immediately, not merely marked, so none of them is left beside the
    // new ones created below.
    for (hx::PlatformItem* item : Items()) {
        engine::DestroyImmediate(item->GetGameObject());
    }
    for (int i = 0; i < static_cast<int>(board->unitInfoList.size()) && i < 10; ++i) {
        CreateItem(i);
    }
}

// Makes the widget for one slot from its saved unit. The result is nullptr for an index outside
// the board or the ten shown slots, for an empty slot and for a missing template, so callers test
// it before use.
hx::PlatformItem* UIMergeLayer::CreateItem(int iIndex) {
    WarPlatformInfo* board = Board("CreateItem");
    if (board == nullptr || pnl_item == nullptr || iIndex < 0 ||
        iIndex >= static_cast<int>(board->unitInfoList.size()) || iIndex >= 10) {
        return nullptr;
    }
    const PlatformUnitInfo& unit = board->unitInfoList[static_cast<std::size_t>(iIndex)];
    // An ItemId of -1 marks an empty slot, which has no widget.
    if (unit.ItemId == -1) {
        return nullptr;
    }
    // A slot shows one widget: a later event for it replaces the earlier one.
    if (hx::PlatformItem* old = ItemAt(iIndex)) {
        engine::DestroyImmediate(old->GetGameObject());
    }
    engine::GameObject* go = PlatformItem.Instantiate(pnl_item->GetGameObject()->GetTransform());
    if (go == nullptr) {
        GameLog::Error("UIMergeLayer", "CreateItem(): the layout has no PlatformItem template");
        return nullptr;
    }
    go->SetActive(true);
    auto* item = go->GetComponent<hx::PlatformItem>();
    if (unit.ItemId == -2) {
        // The golden box takes over the template's pictures and replaces its widget.
        auto* box = go->AddComponent<PlatformBoxItem>();
        // OnInit receives the template's widget, so that widget is destroyed only afterwards. The
        // box then remains as the object's one item component, which Items and PlayBoxFall look
        // up.
        box->OnInit(iIndex, unit.ItemId, unit.State, this, item);
        if (item != nullptr) {
            engine::DestroyImmediate(item);
        }
        return box;
    }
    if (item == nullptr) {
        item = go->AddComponent<hx::PlatformItem>();
    }
    item->OnInit(iIndex, unit.ItemId, unit.State, this);
    return item;
}

void UIMergeLayer::ShowNewGridAnim() {
    if (Board("ShowNewGridAnim") == nullptr) {
        return;
    }
    // The refresh comes first so that slotCount_ includes the new slot; the slot to animate is
    // then the last one shown.
    RefreshGridUI();
    if (slotCount_ <= 0 || grounds_.size() < static_cast<std::size_t>(slotCount_)) {
        return;
    }
    // The clip "Pos_Unlock": the new slot pops in from nothing.
    if (engine::ui::RectTransform* ground = grounds_[static_cast<std::size_t>(slotCount_ - 1)]) {
        engine::Transform& t = ground->GetGameObject()->GetTransform();
        // The scale is set before the tween is made, because the tween reads its start from here:
        // it grows from 0.2 to 1.
        t.SetLocalScale(glm::vec3(0.2f));
        engine::TweenManager::Instance()
            .Vector3([&t] { return t.LocalScale(); }, [&t](glm::vec3 v) { t.SetLocalScale(v); },
                     glm::vec3(1.0f), kPosUnlockTime, &t)
            .SetId("Pos_Unlock");
    }
}

glm::vec2 UIMergeLayer::GetGridPosById(int iIndex) {
    const int n = std::min(slotCount_, static_cast<int>(grounds_.size()));
    if (n <= 0) {
        return glm::vec2(0.0f);
    }
    // An index out of range takes the nearest shown slot: with 4 slots, index 7 gives slot 3 and
    // -1 gives slot 0.
    engine::ui::RectTransform* ground =
        grounds_[static_cast<std::size_t>(std::clamp(iIndex, 0, n - 1))];
    if (ground == nullptr) {
        return glm::vec2(0.0f);
    }
    // Layout runs first so that an anchored position changed just before is already reflected in
    // the result. Callers such as showWeakGuide use that result as a screen point.
    ground->Layout();
    return glm::vec2(ground->GetGameObject()->GetTransform().Position());
}

// Returns the first shown slot under the point, or -1 for none. Hidden grounds keep their old
// places but lie beyond slotCount_, so they cannot be hit.
int UIMergeLayer::SlotAt(glm::vec2 iScreen) {
    for (int i = 0; i < slotCount_ && i < static_cast<int>(grounds_.size()); ++i) {
        if (grounds_[static_cast<std::size_t>(i)] != nullptr &&
            grounds_[static_cast<std::size_t>(i)]->ContainsScreenPoint(iScreen)) {
            return i;
        }
    }
    return -1;
}

bool UIMergeLayer::OverIsland(glm::vec2 iScreen) {
    return use_platform != nullptr && use_platform->ContainsScreenPoint(iScreen);
}

bool UIMergeLayer::OverTrash(glm::vec2 iScreen) {
    if (btn_trash == nullptr) {
        return false;
    }
    auto* rect = btn_trash->GetGameObject()->GetComponent<engine::ui::RectTransform>();
    return rect != nullptr && rect->ContainsScreenPoint(iScreen);
}

// Marks the widgets that the dragged one matches: same ItemId, in state Idle or Used. An equal
// item still in its box stays unmarked. iDragged must not be null.
void UIMergeLayer::HighlightPartners(const hx::PlatformItem* iDragged,
                                     const WarPlatformInfo& iBoard) {
    for (hx::PlatformItem* item : Items()) {
        if (item == iDragged || item->posIndex == iDragged->posIndex) {
            continue;
        }
        bool partner = false;
        if (item->posIndex >= 0 && item->posIndex < static_cast<int>(iBoard.unitInfoList.size())) {
            const PlatformUnitInfo& u =
                iBoard.unitInfoList[static_cast<std::size_t>(item->posIndex)];
            partner = u.ItemId == iDragged->itemId &&
                      (u.State == PlatformUnitState::Idle || u.State == PlatformUnitState::Used);
        }
        // Set for non-partners too, so a mark left from an earlier drag goes out.
        SetActive(item->GetGameObject()->GetTransform().Find("Effect_Checkbox"), partner);
    }
}

// Covers the dragged item as well, which HighlightPartners skips.
void UIMergeLayer::ClearPartners() {
    for (hx::PlatformItem* item : Items()) {
        SetActive(item->GetGameObject()->GetTransform().Find("Effect_Checkbox"), false);
    }
}

// ---------------------------------------------------------------------------------------------
// Timed box drops

void UIMergeLayer::BoxInterval() {
    int low = 25;
    int high = 35;
    bool hasConfig = false;
    const std::optional<long long> min = RemoteInt(ERemoteCfg::DropBoxCD, "timeMin", &hasConfig);
    const std::optional<long long> max = RemoteInt(ERemoteCfg::DropBoxCD, "timeMax");
    // With no remote config at all the defaults apply silently; the warning is kept for a config
    // that is present but unusable.
    if (hasConfig) {
        // A remote range is used only when it is a real one: both ends positive, max above min.
        if (min && max && *min > 0 && *max > *min && *max <= 24 * 3600) {
            low = static_cast<int>(*min);
            high = static_cast<int>(*max);
        } else {
            GameLog::Warning("UIMergeLayer",
                             "BoxInterval(): the remote drop range is not usable; "
                             "25..34 s");
        }
    }
    delta = static_cast<float>(Draw(low, high));
    // One chain of drops: a new delay replaces the one waiting.
    if (boxWait_) {
        StopRoutine(boxWait_);
    }
    boxWait_ = StartRoutine(After(delta, [this] {
        // The handle is cleared before SendBox, which arms the next wait. Otherwise BoxInterval
        // would stop the very routine that is running this action.
        boxWait_ = {};
        SendBox();
    }));
}

void UIMergeLayer::SendBox() {
    if (!boxPause) {
        MergeController::RandomBox();
    }
    // Armed again even while boxes are paused, so drops resume on their own once boxPause is
    // cleared.
    BoxInterval();
}

void UIMergeLayer::GiveBox(int iIndex, BOXType iType) {
    if (Board("GiveBox") == nullptr) {
        return;
    }
    // The golden box takes its own path because ShowGoldenBox writes the slot's data itself. For
    // the other types the slot must already hold its item, or CreateItem returns nullptr and
    // nothing falls.
    if (iType == BOXType::GoldenBox) {
        ShowGoldenBox(iIndex);
        return;
    }
    hx::PlatformItem* item = CreateItem(iIndex);
    if (item == nullptr) {
        return;
    }
    // The box on the slot is switched off while its falling copy is in the air; PlayBoxFall
    // switches it on again at the end.
    item->SetBoxVisiable(false);
    if (iType == BOXType::Bonus) {
        item->ChangeBoxIcon("Texture/bonusBox");
    }
    Sound("Audio/drop_box");
    PlayBoxFall(item, false, iType == BOXType::Bonus ? "Texture/bonusBox" : nullptr, 0.0f);
}

void UIMergeLayer::PlayBoxFall(hx::PlatformItem* iItem, bool iGolden, const char* iPicture,
                               float iExtra) {
    // Held by handle, since the slot's widget may be replaced before the box lands. The delayed
    // action then finds nothing there and leaves the new widget alone.
    engine::Handle<engine::GameObject> target(iItem->GetGameObject());
    engine::GameObject* fall = Effect_BoxFall.Instantiate(GetGameObject()->GetTransform());
    if (fall != nullptr) {
        fall->SetActive(true);
        engine::Transform& t = fall->GetTransform();
        SetActive(t.Find("Effect_BoxFall_Ani/Box/Effect_GlodenBox"), iGolden);
        // With nullptr the picture of the template stays.
        if (iPicture != nullptr) {
            if (engine::Transform* box = t.Find("Effect_BoxFall_Ani/Box")) {
                if (auto* image = box->GetGameObject().GetComponent<engine::ui::Image>()) {
                    image->SetSprite(iPicture);
                }
            }
        }
        // The clip "Effect_BoxFall_Ani": the box falls from above onto its slot.
        (void)t;
        // The falling copy hangs under the panel and the item under pnl_item, so the target is
        // converted into the copy's own parent space. The fall starts 260 units above that point.
        const glm::vec2 end =
            AnchoredAt(*fall, glm::vec2(iItem->GetGameObject()->GetTransform().Position()));
        if (auto* rect = fall->GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(end + glm::vec2(0.0f, 260.0f));
        }
        MoveAnchored(*fall, end, kBoxFallTime).SetEase(engine::Ease::InQuad);
    }
    engine::Handle<engine::GameObject> fallHandle(fall);
    // Started even if the falling copy could not be made, because this is also what makes the
    // slot's box visible again. The golden box adds 0.2 seconds to the fall and starts shaking
    // only then.
    StartRoutine(After(kBoxFallTime + iExtra, [target, fallHandle, iGolden] {
        if (engine::GameObject* f = fallHandle.Get()) {
            engine::Destroy(f);
        }
        if (engine::GameObject* go = target.Get()) {
            if (auto* item = go->GetComponent<hx::PlatformItem>()) {
                item->SetBoxVisiable(true);
                if (auto* box = dynamic_cast<PlatformBoxItem*>(item); box != nullptr && iGolden) {
                    box->StartShake();
                }
            }
        }
    }));
}

// ---------------------------------------------------------------------------------------------
// The golden box

void UIMergeLayer::ShowGoldenBox(int iIndex) {
    WarPlatformInfo* board = Board("ShowGoldenBox");
    if (board == nullptr || iIndex < 0 || iIndex >= static_cast<int>(board->unitInfoList.size())) {
        return;
    }
    PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(iIndex)];
    // The slot is written before CreateItem, which reads the ItemId of -2 to choose the golden
    // widget.
    slot.ItemId = -2;
    slot.State = PlatformUnitState::InBox;
    hx::PlatformItem* item = CreateItem(iIndex);
    if (item == nullptr) {
        return;
    }
    item->SetBoxVisiable(false);
    Sound("Audio/drop_box");
    PlayBoxFall(item, true, "Texture/goldenBox", 0.2f);
}

// Borrows the glow from a temporary copy of the falling effect and hangs it under the given box.
void UIMergeLayer::AttachGoldenGlow(engine::Transform& iBox) {
    engine::GameObject* fall = Effect_BoxFall.Instantiate(GetGameObject()->GetTransform());
    if (fall == nullptr) {
        return;
    }
    if (engine::Transform* glow =
            fall->GetTransform().Find("Effect_BoxFall_Ani/Box/Effect_GlodenBox")) {
        glow->SetParent(&iBox, false);
        if (auto* rect = glow->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            rect->SetAnchoredPosition(glm::vec2(0.0f));
        }
        glow->SetLocalScale(glm::vec3(1.0f));
        glow->GetGameObject().SetActive(true);
    }
    // The glow has a new parent by now, so it survives; destroying the copy any earlier would take
    // the glow with it.
    engine::DestroyImmediate(fall);
}

void UIMergeLayer::UnlockGoldBox() {
    bool hasConfig = false;
    const std::optional<long long> time =
        RemoteInt(ERemoteCfg::GoldenBox, "originalTime", &hasConfig);
    if (hasConfig) {
        if (time && *time > 0 && *time <= 24 * 3600) {
            // Stored in the player data because TryStartGoldenBoxInterval reads its wait from
            // there. A usable value is a whole number from 1 to 86400 seconds.
            GameDataManager::Instance().GetGameData().playerInfo.GoldenBoxInterval =
                static_cast<int>(*time);
        } else {
            GameLog::Warning("UIMergeLayer",
                             "UnlockGoldBox(): the remote golden-box interval is "
                             "not positive; the saved one stays");
        }
    }
    DropGoldenImmediatly();
}

// Gives a golden box on the first free slot. With a full board or a golden box already out it
// returns early and leaves isDropImm as it was, so a drop that is due stays due.
void UIMergeLayer::DropGoldenImmediatly() {
    const std::vector<int> free = MergeController::GetEmptySpace();
    if (free.empty() || MergeController::HasGoldenBox()) {
        return;
    }
    // Logged after the checks, so a drop that had no room is not counted.
    QelSdk::logEvent(BuildingManager::Instance().isEventScene ? "event_free_delivery_event"
                                                              : "free_delivery_event");
    MergeController::GiveBoxItem(free.front(), BOXType::GoldenBox);
    // Cleared before the call below, which returns at once while the flag is set.
    isDropImm = false;
    TryStartGoldenBoxInterval();
}

void UIMergeLayer::TryStartGoldenBoxInterval() {
    // While a drop is due but has found no room, no new wait begins; TryDropGoldenBox delivers it
    // later.
    if (isDropImm || !AdPointsController::Instance().IsPointActivated(EAdPointType::GoldenBox) ||
        MergeController::HasGoldenBox()) {
        return;
    }
    // Each call that gets this far starts the wait again from its full length; time already waited
    // is not carried over.
    if (goldenWait_) {
        StopRoutine(goldenWait_);
        goldenWait_ = {};
    }
    // The old wait has been stopped by this point, so a call on an inactive panel leaves no golden
    // wait behind.
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const float wait =
        static_cast<float>(GameDataManager::Instance().GetGameData().playerInfo.GoldenBoxInterval);
    goldenWait_ = StartRoutine(After(std::max(wait, 0.0f), [this] {
        // The handle is cleared first, because a successful drop calls TryStartGoldenBoxInterval,
        // which would otherwise stop this running routine. The flag is raised before the attempt
        // so that a full board leaves the drop due.
        goldenWait_ = {};
        isDropImm = true;
        DropGoldenImmediatly();
    }));
}

void UIMergeLayer::TryDropGoldenBox() {
    if (isDropImm) {
        DropGoldenImmediatly();
    }
}

// ---------------------------------------------------------------------------------------------
// Recycle area

void UIMergeLayer::OnMoveStart() {
    if (destroy_platform != nullptr) {
        destroy_platform->GetGameObject()->SetActive(true);
    }
}

void UIMergeLayer::OnMoveEnd() {
    if (destroy_platform != nullptr) {
        destroy_platform->GetGameObject()->SetActive(false);
    }
}

// True flattens the recycle area to zero width, false opens it to full size, and listeners of
// OnBuyBtnShow get the same value. Whether the area is active is set separately, by OnMoveStart
// and OnMoveEnd.
void UIMergeLayer::SetDestroyPlatformShow(bool iReset) {
    EventListenerManager::Instance().Trigger(ListenerType::OnBuyBtnShow, {iReset});
    if (destroy_platform != nullptr) {
        destroy_platform->GetGameObject()->GetTransform().SetLocalScale(
            iReset ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f));
    }
}

void UIMergeLayer::SetCanDestroyEff(bool iReset) {
    if (destroy_platform == nullptr) {
        return;
    }
    engine::Transform& dp = destroy_platform->GetGameObject()->GetTransform();
    // False means an item can be dropped here: the light goes on and the icon takes scale 1. True
    // puts out the light and restores the scale kept in RegisterUIEvent.
    SetActive(dp.Find("Effect_RecoverLight"), !iReset);
    if (engine::Transform* icon = dp.Find("img_icon")) {
        icon->SetLocalScale(iReset ? dpOriginScale : glm::vec3(1.0f));
    }
}

// ---------------------------------------------------------------------------------------------
// Drag hint

void UIMergeLayer::Update() {
    countTime += GetGameObject()->GetScene().GetTime().DeltaTime();
    // A held button keeps the counter at zero, so the hint cannot appear in the middle of a drag.
    if (engine::Input::Current().GetMouseButton(0)) {
        countTime = 0.0f;
        if (hintShown_) {
            releaseWeakGuide();
        }
    }
    if (countTime >= kHintDelay) {
        // Reset even if showWeakGuide then declines, so the next attempt comes a full kHintDelay
        // later and not on the next frame.
        countTime = 0.0f;
        showWeakGuide();
    }
}

bool UIMergeLayer::WeakGuideShown() const {
    return hintShown_;
}

void UIMergeLayer::showWeakGuide() {
    if (ConstValue::BHURRY_PRODUCTION ||
        GameDataManager::Instance().GetGameData().isFinishedBuild ||
        UIMgr::GetPanel(UIUnlockWorkManLayer::NAME) != nullptr ||
        GuideManager::Instance().ISAnyGuidePlaying() || hintShown_ || pauseWeakGuide ||
        dragweakguide == nullptr) {
        return;
    }
    engine::TweenManager::Instance().Kill("showWeakGuide");
    WarPlatformInfo* board = Board("RefreshGridUI");
    if (board == nullptr) {
        return;
    }
    int best = -1;
    // Starting at 0 rules out empty slots (-1) and the golden box (-2). The comparison is strict,
    // so the first of equal items wins: ids 2, 5, -2, 5 choose index 1.
    int bestId = 0;
    for (std::size_t i = 0; i < board->unitInfoList.size(); ++i) {
        const PlatformUnitInfo& u = board->unitInfoList[i];
        if (u.ItemId > 0 && u.State == PlatformUnitState::Used) {
            return;  // no hint while a worker is out
        }
        if (u.ItemId > bestId) {
            best = static_cast<int>(i);
            bestId = u.ItemId;
        }
    }
    if (best < 0) {
        return;
    }
    // Raised once a slot has been found, so a call that shows nothing does not block later ones.
    hintShown_ = true;
    engine::Transform& hand = dragweakguide->GetGameObject()->GetTransform();
    dragweakguide->GetGameObject()->SetActive(true);
    const glm::vec3 from(GetGridPosById(best), 0.0f);
    // Towards the island: the middle of the island area above the board.
    glm::vec3 to = from + glm::vec3(0.0f, 400.0f, 0.0f);
    if (use_platform != nullptr) {
        const engine::ui::Rect r = use_platform->ScreenRect();
        to = glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f);
    }
    engine::GameObject& handObject = hand.GetGameObject();
    // The hand is placed first because the tween starts from its current position. Both ends go
    // through AnchoredAt, as the slot and the island are given as screen points.
    PlaceAtScreen(handObject, glm::vec2(from));
    MoveAnchored(handObject, AnchoredAt(handObject, glm::vec2(to)), 1.0f)
        .SetLoops(-1)
        .SetId("showWeakGuide");
}

// Does no harm when no hint is shown, so opening, closing and pausing all call it. It also
// restarts the idle count, and the next timed hint waits the full delay.
void UIMergeLayer::releaseWeakGuide() {
    engine::TweenManager::Instance().Kill("showWeakGuide");
    if (dragweakguide != nullptr) {
        dragweakguide->GetGameObject()->SetActive(false);
    }
    hintShown_ = false;
    countTime = 0.0f;
}

void UIMergeLayer::PauseWeakGuide() {
    releaseWeakGuide();
    pauseWeakGuide = true;
}

void UIMergeLayer::ResumWeakGuide() {
    // Cleared before the call, which returns early while the flag is set. The hint is thus tried
    // at once after a guide instead of after the idle delay.
    pauseWeakGuide = false;
    showWeakGuide();
}

}  // namespace hx
