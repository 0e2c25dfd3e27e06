/*
 * Shows one comment in a list row and sends the player's answer to it. The row keeps the comment's
 * key, not the comment: updates and clicks look it up through MyInfo, which asks the open
 * activities panel. Bind has to come before any drawing, so both Awake and updateItem call it and
 * the first call does the work. A click logs an event, sends the answer through ServerUtil and
 * sets the marks again; a revenge click then goes on to the friend's house.
 */
#include "net/FriendActivitiesItem.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RankItem.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UISocialActivitiesLayer.h"
#include "platform/QelSdk.h"

namespace hx {

FriendActivitiesItem::FriendActivitiesItem() : _loader(engine::AssetLoader::Allocate()) {}

// Defined here because the header only forward-declares AssetLoader, and the unique_ptr needs the
// full type to destroy it.
FriendActivitiesItem::~FriendActivitiesItem() = default;

void FriendActivitiesItem::Awake() {
    Bind();
}

void FriendActivitiesItem::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void FriendActivitiesItem::Bind() {
    // Later calls stop here, so the lookups and the click wiring below run once per row.
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& row = *GetGameObject();
    auto object = [&row](const char* iName) -> engine::GameObject* {
        engine::Transform* found = FindDeep(row.GetTransform(), iName);
        if (found == nullptr) {
            GameLog::Error(NAME, Format("layout has no {0}", iName));
        }
        return found != nullptr ? &found->GetGameObject() : nullptr;
    };
    headimg = BindDeep<engine::ui::Image>(row, "headimg", NAME);
    txtName = BindDeep<engine::ui::Text>(row, "txtName", NAME);
    took = object("took");
    water = object("water");
    thanked = object("thanked");
    btnThanks = BindDeep<engine::ui::Button>(row, "btnThanks", NAME);
    btnRevenge = BindDeep<engine::ui::Button>(row, "btnRevenge", NAME);
    btnGray = object("btnGray");
    grayText = BindDeep<engine::ui::Text>(row, "content", NAME);
    txttookGold = BindDeep<engine::ui::Text>(row, "txttookGold", NAME);
    if (engine::ui::Text* name = txtName.Get()) {
        name->SetSupportRichText(false);  // names are shown as they are written
    }
    // Both handlers hold a bare this, so they may run only while the row exists.
    UIHelp::OnBtnClick(btnThanks.Get(), [this] { OnClickThanks(); });
    UIHelp::OnBtnClick(btnRevenge.Get(), [this] { OnClickRevenge(); });
}

SnsMsgData* FriendActivitiesItem::MyInfo() const {
    auto* panel = UIMgr::GetPanel<UISocialActivitiesLayer>();
    return panel != nullptr ? panel->CommentAt(key) : nullptr;
}

void FriendActivitiesItem::updateItem(int, int iEntityKey) {
    Bind();
    key = iEntityKey;
    // The key is set first because MyInfo reads it. Without a comment the row keeps what it showed
    // before.
    if (MyInfo() == nullptr) {
        return;
    }
    UpdateFriendInfo();
    UpdateMarks();
}

void FriendActivitiesItem::UpdateFriendInfo() {
    // Not checked for null here: updateItem calls this only after MyInfo has returned a comment.
    const SnsMsgData* info = MyInfo();
    const FriendSnsData* actor =
        SocialContactManager::Instance().GetFriendSnsDataById(info->InteractUid);
    if (actor == nullptr) {
        GameLog::Error(
            NAME, Format("UpdateFriendInfo():好友数据不存在!!(user id:{0})", info->InteractUid));
        return;
    }
    if (engine::ui::Text* name = txtName.Get()) {
        name->SetText(actor->NickName);
    }
    RankItem::ShowAvatar(_loader.get(), headimg.Get(), nullptr, actor->Avatar);
}

void FriendActivitiesItem::UpdateMarks() {
    const SnsMsgData* info = MyInfo();
    if (info == nullptr) {
        return;
    }
    const bool done = info->ThanksStatus == CommentStatus::Done;
    // Each call sets all six parts, so a row that changes from a steal to a watering keeps no mark
    // of the steal. iGray is the localization key of the grey button's text; null hides the button
    // and leaves its text alone.
    auto show = [this](bool iThanks, bool iRevenge, const char* iGray, bool iTook, bool iWater,
                       bool iThanked) {
        SetShown(btnThanks, iThanks);
        SetShown(btnRevenge, iRevenge);
        SetShown(btnGray, iGray != nullptr);
        if (iGray != nullptr) {
            if (engine::ui::Text* text = grayText.Get()) {
                text->SetText(Localization::Instance().Get(iGray));
            }
        }
        SetShown(took, iTook);
        SetShown(water, iWater);
        SetShown(thanked, iThanked);
    };
    switch (info->Type) {
        case SnsCommentType::thanked:
            show(false, false, nullptr, false, false, true);
            break;
        case SnsCommentType::watered:
            // An open watering shows the thanks button and the water mark; once done, the grey
            // button with the "Thanks" text takes the thanks button's place.
            show(!done, false, done ? "Thanks" : nullptr, false, true, false);
            break;
        case SnsCommentType::stole:
            show(false, !done, done ? "Revenge" : nullptr, true, false, false);
            if (engine::ui::Text* amount = txttookGold.Get()) {
                // StealNum is text: a numeric value goes through the unit format, anything else is
                // shown unchanged.
                amount->SetText(NumberUtil::IsNumeric(info->StealNum)
                                    ? NumberUtil::UnitFormat(info->StealNum)
                                    : info->StealNum);
            }
            break;
        default:
            break;
    }
}

void FriendActivitiesItem::OnClickThanks() {
    SnsMsgData* info = MyInfo();
    if (info == nullptr) {
        return;
    }
    QelSdk::logEvent("social_friend_activity_thanks_click");
    info->ThanksStatus = CommentStatus::Done;
    // The manager's comment too, so the panel opened again shows it done.
    for (SnsMsgData& held : SocialContactManager::Instance().Data().Comments) {
        // Both fields must match, so a fake comment and a real one with the same MsgId are not
        // taken for each other.
        if (held.MsgId == info->MsgId && held.Fake == info->Fake) {
            held.ThanksStatus = CommentStatus::Done;
        }
    }
    ServerUtil::SocialInteract_Thank(info->InteractUid, info->MsgId);
    UpdateMarks();
}

void FriendActivitiesItem::OnClickRevenge() {
    const SnsMsgData* info = MyInfo();
    if (info == nullptr) {
        return;
    }
    const FriendSnsData* actor =
        SocialContactManager::Instance().GetFriendSnsDataById(info->InteractUid);
    if (actor == nullptr) {
        GameLog::Error(NAME,
                       Format("OnClickRevenge():好友数据不存在!!(user id:{0})", info->InteractUid));
        return;
    }
    // A copy, because actor points into the manager's data and the uid is still needed after the
    // calls below.
    const std::string uid = actor->PlatformUid;
    QelSdk::logEvent("social_friend_activity_revenge_click");
    ServerUtil::SocialInteract_Revenge(info->InteractUid, info->MsgId);
    UpdateMarks();
    UIHelp::LoadFriendHouse(uid, nullptr);
}

}  // namespace hx
