/*
 * Draws one row of the friends ranking from the record that SocialContactManager holds for the
 * row's key, and starts a visit when the row's button is pressed. The row keeps the key and not
 * the record, so drawing and visiting each look it up again through Data() and stop if it is gone.
 * The parts are bound once, by Awake or by the first draw, whichever comes first.
 */
#include "net/SnsRankFriendItem.h"

#include <memory>

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIPanelBinding.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/FriendSnsData.h"
#include "net/RankItem.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

constexpr const char* kRankPanel = "UIRankLayer";

void PlayTouch() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/touch");
    }
}

}  // namespace

SnsRankFriendItem::SnsRankFriendItem() : _loader(engine::AssetLoader::Allocate()) {}

void SnsRankFriendItem::Awake() {
    InitUI();
    RegisterEvents();
}

// The loader taken in the constructor goes back through Recycle. The move hands over ownership,
// and the null test keeps an empty pointer from being passed on.
void SnsRankFriendItem::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void SnsRankFriendItem::InitUI() {
    // updateItem can get here before Awake does, so the first caller binds the parts and later
    // calls return at once.
    if (_bound) {
        return;
    }
    _bound = true;
    UIHelp::EnsureSprites("Rank", RankItem::kHeadSprite);
    engine::GameObject& row = *GetGameObject();
    _imgIcon = BindDeep<engine::ui::Image>(row, "img_icon", NAME);
    _txtName = BindDeep<engine::ui::Text>(row, "txt_name", NAME);
    _txtGold = BindDeep<engine::ui::Text>(row, "txt_gold", NAME);
    _txtRank = BindDeep<engine::ui::Text>(row, "txt_rank", NAME);
    _gotoButton = BindDeep<engine::ui::Button>(row, "gotoButton", NAME);
    auto child = [&](const char* iName) {
        engine::Transform* found = FindDeep(row.GetTransform(), iName);
        return engine::Handle<engine::GameObject>(found != nullptr ? &found->GetGameObject()
                                                                   : nullptr);
    };
    _stealIcon = child("StealIcon");
    _waterIcon = child("WaterIcon");
    _headIcon = child("headIcon");
    _rankIcons = child("rankIcon");
    SetShown(_stealIcon.Get(), false);
    SetShown(_waterIcon.Get(), false);
}

// Needs InitUI first, since the button handle is empty until then. It is called from Awake and not
// from UpdateUI, so redrawing a row adds no further click handler.
void SnsRankFriendItem::RegisterEvents() {
    if (engine::ui::Button* go = _gotoButton.Get()) {
        UIHelp::OnBtnClick(go, [this] { Visit(); });
    }
}

FriendSnsData* SnsRankFriendItem::Data() const {
    // IsInit is asked first because Instance() would create the manager and with it start a
    // refresh of the friends.
    return SocialContactManager::IsInit()
               ? SocialContactManager::Instance().GetFriendDataByIndex(EntityKey)
               : nullptr;
}

void SnsRankFriendItem::updateItem(int, int iEntityKey) {
    EntityKey = iEntityKey;
    UpdateUI();
}

void SnsRankFriendItem::UpdateUI() {
    InitUI();
    const FriendSnsData* data = Data();
    if (data == nullptr) {
        GameLog::Error(NAME, Format("UpdateUI():数据类型错误!({0} is nor FriendSnsData)",
                                    Format("key {0}", EntityKey)));
        return;
    }
    // RankNo is the 1-based place of the last ranked view.
    const int place = data->RankNo;
    if (engine::ui::Text* rank = _txtRank.Get()) {
        rank->SetText(Format("{0}", place));
        rank->GetGameObject()->SetActive(place > 3);
    }
    if (engine::GameObject* medals = _rankIcons.Get()) {
        const std::size_t count = medals->GetTransform().ChildCount();
        // Child i stands for place i + 1: place 2 lights child 1 and switches the others off. A
        // place of 0 lights none, and the number is hidden as well.
        for (std::size_t i = 0; i < count; ++i) {
            medals->GetTransform().GetChild(i)->GetGameObject().SetActive(static_cast<int>(i) ==
                                                                          place - 1);
        }
    }
    if (engine::ui::Text* name = _txtName.Get()) {
        name->SetText(data->NickName);
    }
    if (engine::ui::Text* gold = _txtGold.Get()) {
        gold->SetText(data->Gold.empty() ? std::string("0") : NumberUtil::UnitFormat(data->Gold));
    }
    if (engine::ui::Button* go = _gotoButton.Get()) {
        go->GetGameObject()->SetActive(!data->IsSelf());
    }
    // These two only receive the out values; the row uses just the returned yes or no.
    SnsOptTargetType target = SnsOptTargetType::none;
    SnsOptStatus status = SnsOptStatus::NoTarget;
    SetShown(_stealIcon.Get(),
             !data->IsSelf() &&
                 SocialContactManager::Instance().CanFriendRealSteal(data, target, status));
    RankItem::ShowAvatar(_loader.get(), _imgIcon.Get(), _headIcon.Get(), data->Avatar);
    // The load is judged by the image object: still inactive after ShowAvatar, although an avatar
    // is set, means it failed.
    if (!data->Avatar.empty() && _imgIcon.Get() != nullptr &&
        !_imgIcon.Get()->GetGameObject()->ActiveSelf()) {
        GameLog::Error(NAME, Format("SetAvatarIcon():加载头像失败!!(Avatar:{0})", data->Avatar));
    }
}

// Reads the medal back from the children's active flags, not from the record: child 2 active gives
// 3.
int SnsRankFriendItem::ShownMedal() const {
    engine::GameObject* medals = _rankIcons.Get();
    if (medals == nullptr) {
        return 0;
    }
    for (std::size_t i = 0; i < medals->GetTransform().ChildCount(); ++i) {
        if (medals->GetTransform().GetChild(i)->GetGameObject().ActiveSelf()) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

void SnsRankFriendItem::Visit() {
    PlayTouch();
    const FriendSnsData* data = Data();
    if (data == nullptr) {
        return;
    }
    // A copy, so the id stays valid whatever happens to the record during the calls below.
    const std::string uid = data->PlatformUid;
    SocialContactManager& social = SocialContactManager::Instance();
    social.SetFriendSelected(&uid);
    UIManager* ui = UIManager::Instance();
    // The friend is selected either way, but the house load, the sound and the event follow only
    // while the rank panel is open.
    if (ui == nullptr || !ui->IsOpen(kRankPanel)) {
        return;
    }
    UIHelp::LoadFriendHouse(uid, nullptr);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/friend_visit");
    }
    const QelSdkEvent event = QelSdkEvent::OfFriend(social.IsFakeFriend(uid));
    QelSdk::logEvent("social_friend_choose_friend", event);
}

}  // namespace hx
