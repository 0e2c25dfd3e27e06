/*
 * Shows one friend in a reusable list row and starts a visit on a click. The row stores only the
 * friend's index and asks SocialContactManager for the data whenever it needs it. Selection lives
 * in that data too: a click sets it through the manager, and Update notices the change and
 * switches the highlight. Name, place and picture are set in updateItem, while Redraw covers the
 * level and steal mark, which are also refreshed after a steal event.
 */
#include "net/UISocialContactFriendItem.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/FriendIsland.h"
#include "net/RankItem.h"
#include "net/SocialContactManager.h"
#include "net/UISocialContactLayer.h"
#include "platform/QelSdk.h"

namespace hx {

UISocialContactFriendItem::UISocialContactFriendItem() : _loader(engine::AssetLoader::Allocate()) {}

UISocialContactFriendItem::~UISocialContactFriendItem() = default;

void UISocialContactFriendItem::Awake() {
    Bind();
    // Matches the initial isSelected. SetSelected ignores an unchanged value, so a highlight left
    // on in the prefab would otherwise stay visible.
    SetShown(selectImg, false);
    EventListenerManager::Instance().AddEventListener(ListenerType::OnStealFriend, this,
                                                      [this] { Redraw(); });
}

void UISocialContactFriendItem::OnDestroy() {
    // The callback added in Awake captures this row, so it has to go before the row does.
    EventListenerManager::Instance().RemoveEventListener(this);
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void UISocialContactFriendItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& row = *GetGameObject();
    clickBtn = BindDeep<engine::ui::Button>(row, "btn_click", NAME);
    NickName = BindDeep<engine::ui::Text>(row, "NickName", NAME);
    RankNo = BindDeep<engine::ui::Text>(row, "RankNo", NAME);
    Level = BindDeep<engine::ui::Text>(row, "Level", NAME);
    if (engine::Transform* flag = FindDeep(row.GetTransform(), "img_stoleflag")) {
        stoleFlag = &flag->GetGameObject();
    }
    if (engine::Transform* icon = row.GetTransform().Find("imgMask/img_icon")) {
        iconImg = icon->GetGameObject().GetComponent<engine::ui::Image>();
    }
    if (engine::Transform* select = FindDeep(row.GetTransform(), "img_Select")) {
        selectImg = &select->GetGameObject();
    }
    if (engine::ui::Text* name = NickName.Get()) {
        name->SetSupportRichText(false);  // names are shown as they are written
    }
    UIHelp::OnBtnClick(
        clickBtn.Get(), [this] { OnClickItem(); }, false);
}

FriendSnsData* UISocialContactFriendItem::Friend() const {
    // The index is -1 until the first updateItem, which gives null here; callers have to check for
    // it.
    return friendIndex < 0 ? nullptr
                           : SocialContactManager::Instance().GetFriendDataByIndex(friendIndex);
}

void UISocialContactFriendItem::updateItem(int iDisplayIndex, int iEntityKey) {
    // The list may fill a row before its Awake has run; _bound turns the later call into a no-op,
    // so the click handler is not added twice.
    Bind();
    displayIndex = iDisplayIndex;
    friendIndex = iEntityKey;
    const FriendSnsData* shown = Friend();
    if (shown == nullptr) {
        return;
    }
    if (engine::ui::Text* name = NickName.Get()) {
        name->SetText(shown->NickName);
    }
    if (engine::ui::Text* rank = RankNo.Get()) {
        // The place is the position in the list, not a stored rank: position 0 shows "1".
        rank->SetText(Format("{0}", iDisplayIndex + 1));
    }
    Redraw();
    SetSelected(shown->Selected);
    RankItem::ShowAvatar(_loader.get(), iconImg.Get(), nullptr, shown->Avatar);
}

void UISocialContactFriendItem::Redraw() {
    const FriendSnsData* shown = Friend();
    if (shown == nullptr) {
        return;
    }
    if (engine::ui::Text* level = Level.Get()) {
        level->SetText(Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                                    {std::to_string(shown->UserLevel)}));
    }
    // The call needs these two variables, but only its returned bool decides about the mark.
    SnsOptTargetType target = SnsOptTargetType::none;
    SnsOptStatus status = SnsOptStatus::CanOperate;
    const std::string uid = shown->PlatformUid;
    SetShown(stoleFlag, SocialContactManager::Instance().CanFriendRealSteal(uid, target, status));
}

void UISocialContactFriendItem::Update() {
    // Polled each frame, so selecting another friend also clears the highlight of the old row
    // without an event.
    if (const FriendSnsData* shown = Friend()) {
        SetSelected(shown->Selected);
    }
}

void UISocialContactFriendItem::SetSelected(bool iSelected) {
    // Because Update calls this every frame, the early return is what keeps OnItemClicked to one
    // call per change. The handler runs for any change to selected, whether it came from a click
    // on this row or from elsewhere.
    if (iSelected == isSelected) {
        return;
    }
    isSelected = iSelected;
    SetShown(selectImg, iSelected);
    if (iSelected && OnItemClicked) {
        OnItemClicked(displayIndex, friendIndex);
    }
}

void UISocialContactFriendItem::OnClickItem() {
    const FriendSnsData* clicked = Friend();
    if (clicked == nullptr) {
        GameLog::Error(NAME, "OnClickItem():好友数据为null!!!");
        return;
    }
    // While a load is running the click is dropped, not queued.
    if (FriendIsland::IsLoading() || UIMgr::GetPanel<UISocialContactLayer>() == nullptr) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/touch");
    }
    // Both values are taken out of the friend's data before the load starts, so nothing below
    // depends on the pointer.
    const std::string uid = clicked->PlatformUid;
    const bool bot = clicked->Fake();
    // Set before the load starts: a load that completes at once clears it again.
    FriendIsland::SetLoading(true);
    // When Load returns false the flag is cleared here; left set, it would block the clicks on
    // every row.
    if (!FriendIsland::Load(uid, [] { FriendIsland::SetLoading(false); })) {
        FriendIsland::SetLoading(false);
    }
    if (!bot) {
        QelSdk::logEvent("social_friend_visit_change_friend",
                         QelSdkEvent::OfFriend(SocialContactManager::Instance().IsFakeFriend(uid)));
    }
    // Reached also when Load returned false, so the clicked friend becomes the selected one either
    // way.
    SocialContactManager::Instance().SetFriendSelected(&uid);
}

}  // namespace hx
