/*
 * Announces a queue of features one after another, as a chain of steps spread over time. Opening
 * stores the list and calls init(), which takes an entry, sets its text and icon and starts the
 * banner animation. When the clip has run, the icon holder is tweened to a menu button, and
 * Arrive() records the unlock and calls init() again. Each step has to hand on to the next even
 * when an object is missing, or the panel would stay open with entries left.
 */
#include "ui/UIUnlockLayer.h"

#include <utility>

#include "core/BtnItem.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace hx {

namespace {

constexpr const char* kMenu = "UIMenu";

// The first descendant of the object named iName, depth first.
engine::Transform* FindByName(engine::Transform& iRoot, std::string_view iName) {
    // A child is compared first, then its whole subtree, then its next sibling. The root's own
    // name is not tested.
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        engine::Transform* child = iRoot.GetChild(i);
        if (child->GetGameObject().Name() == iName) {
            return child;
        }
        if (engine::Transform* found = FindByName(*child, iName)) {
            return found;
        }
    }
    return nullptr;
}

// The object's world position with its UI layout brought up to date first.
glm::vec3 LaidOutPosition(engine::GameObject& iObject) {
    if (auto* rect = iObject.GetComponent<engine::ui::RectTransform>()) {
        rect->Layout();
    }
    return iObject.GetTransform().Position();
}

// Returned by reference, so the flags Arrive() sets land in the manager's game data and not in a
// copy.
OtherDataInfo& Other() {
    return GameDataManager::Instance().GetGameData().otherInfo;
}

}  // namespace

void UIUnlockLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Unlock", "Texture/Unlock/explore");
    engine::GameObject& root = *GetGameObject();
    txt_info = BindChild<engine::ui::Text>(root, "img_banner/txt_info");
    img_iconBG = BindChild<engine::ui::Image>(root, "img_iconBG");
    img_icon = BindChild<engine::ui::Image>(root, "img_iconBG/img_icon");
    anim = root.GetComponentInChildren<engine::Animator>(true);
    // A missing animator is only logged; Announce() then waits a single frame in place of the
    // clip.
    if (anim.Get() == nullptr) {
        GameLog::Error(NAME, "layout has no animator");
    }
}

void UIUnlockLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIUnlockLayerData>(iData);
    // Without data the list is empty, and init() closes the panel straight away.
    _types = data != nullptr ? data->unlockTypes : std::vector<FuncUnLockType>();
    if (engine::ui::Image* holder = img_iconBG.Get()) {
        // Measured before init(), because UpdateUI() puts the holder back to this place and scale
        // for each banner and the flight starts from here.
        startPos = LaidOutPosition(*holder->GetGameObject());
        startScale = holder->GetTransform()->LocalScale();
    }
    index = 0;
    // An Announce() still waiting from an earlier opening would otherwise go on to MoveAnim() with
    // its old kind and use up entries of the new list.
    StopAllRoutines();
    init();
}

void UIUnlockLayer::init() {
    FuncUnLockType type = FuncUnLockType::None;
    if (GetNext(type)) {
        PlayAnim(type);
    } else {
        CloseSelf();
    }
}

bool UIUnlockLayer::GetNext(FuncUnLockType& oType) {
    // With two entries the calls hand out 0 and 1 and leave index at 2; a third call returns false
    // and index stays at 2.
    if (index < 0 || index >= static_cast<int>(_types.size())) {
        oType = FuncUnLockType::None;
        return false;
    }
    oType = _types[static_cast<std::size_t>(index)];
    ++index;
    return true;
}

void UIUnlockLayer::PlayAnim(FuncUnLockType iType) {
    UpdateUI(iType);
    StartRoutine(Announce(iType));
}

engine::Routine UIUnlockLayer::Announce(FuncUnLockType iType) {
    float length = 0.0f;
    if (engine::Animator* animator = anim.Get()) {
        // The start time of 0 makes the state begin anew for the second and later banners, which
        // all play the same state.
        animator->Play(kAnim, -1, 0.0f);
        length = animator->GetClipLength(kAnim);
    }
    // A length of 0, as without an animator, still waits one frame, so the flight begins in a
    // later frame than the banner's setup.
    if (length > 0.0f) {
        co_await engine::Seconds{length};
    } else {
        co_await engine::NextFrame{};
    }
    MoveAnim(iType);
}

void UIUnlockLayer::SetIcon(int iSprite) {
    engine::ui::Image* icon = img_icon.Get();
    if (icon == nullptr) {
        return;
    }
    // With four names in sp, 0 to 3 are accepted; 4 or -1 logs an error and the image keeps its
    // former sprite.
    if (iSprite >= 0 && iSprite < static_cast<int>(sp.size())) {
        icon->SetSprite(sp[static_cast<std::size_t>(iSprite)]);
    } else {
        GameLog::Error(NAME, "UpdateUI(): no icon sprite " + std::to_string(iSprite));
    }
}

void UIUnlockLayer::UpdateUI(FuncUnLockType iType) {
    // The flight before this one left the holder at its target, so it returns to the start before
    // the next banner plays.
    if (engine::ui::Image* holder = img_iconBG.Get()) {
        holder->GetTransform()->SetPosition(startPos);
        holder->GetTransform()->SetLocalScale(startScale);
    }
    Localization& texts = Localization::Instance();
    std::string text;
    // Stays -1 when no case sets a banner. Text and icon are written only from 0 up, so they
    // change together or not at all.
    int sprite = -1;
    // SnsFriendRank shares the value 0 with None; both announce the friends ranking.
    switch (static_cast<int>(iType)) {
        // A further case for None would repeat this label's value and not compile.
        case static_cast<int>(FuncUnLockType::SnsFriendRank):
            text = texts.Get("<color=#FEDF12>FRIENDS</color> UNLOCKED");
            sprite = 1;
            break;
        case static_cast<int>(FuncUnLockType::Event):
            text = texts.GetTranslation("UITexts_B_100");
            sprite = 2;
            break;
        case static_cast<int>(FuncUnLockType::Explore):
            text = texts.Get("<color=#FEDF12>EXPLORE</color> UNLOCKED");
            sprite = 0;
            break;
        case static_cast<int>(FuncUnLockType::Museum):
            text = texts.GetTranslation("UITexts_B_128");
            sprite = 3;
            break;
        default:
            // Another kind keeps the text and icon of the banner before it.
            GameLog::Info(
                NAME, "UpdateUI(): no banner for kind " + std::to_string(static_cast<int>(iType)));
            break;
    }
    if (sprite >= 0) {
        if (engine::ui::Text* info = txt_info.Get()) {
            info->SetText(text);
        }
        SetIcon(sprite);
    }
    // Sizes the image to the sprite it now holds; this also runs for a kind without a banner.
    if (engine::ui::Image* icon = img_icon.Get()) {
        icon->SetNativeSize();
    }
}

engine::GameObject* UIUnlockLayer::TargetOf(FuncUnLockType iType) {
    std::string path;
    switch (static_cast<int>(iType)) {
        case static_cast<int>(FuncUnLockType::SnsFriendRank):
            path = "layer_btn/btn_rank";
            break;
        // Both kinds share one button.
        case static_cast<int>(FuncUnLockType::Event):
        case static_cast<int>(FuncUnLockType::Explore):
            path = "layer_btn/btn_world";
            break;
        case static_cast<int>(FuncUnLockType::Museum):
            path = "layer_btn/btn_museum";
            break;
        // A kind without a button leaves before the menu is looked up.
        default:
            return nullptr;
    }
    Panel* menu = UIMgr::GetPanel(kMenu);
    if (menu == nullptr || menu->GetGameObject() == nullptr) {
        return nullptr;
    }
    engine::Transform& root = menu->GetGameObject()->GetTransform();
    engine::Transform* target = root.Find(path);
    // The fallback search needs the bare name, so the path is cut after its slash:
    // "layer_btn/btn_rank" becomes "btn_rank".
    if (target == nullptr) {
        // A menu whose layout keeps the button elsewhere: the button of that name anywhere in it.
        target = FindByName(root, path.substr(path.find('/') + 1));
    }
    return target != nullptr ? &target->GetGameObject() : nullptr;
}

void UIUnlockLayer::MoveAnim(FuncUnLockType iType) {
    engine::GameObject* target = TargetOf(iType);
    // With no button to fly to, the icon sinks one world unit below its start, so the flight and
    // the steps after it still take place.
    const glm::vec3 end =
        target != nullptr ? LaidOutPosition(*target) : startPos + glm::vec3(0, -1, 0);
    engine::ui::Image* holder = img_iconBG.Get();
    // Nothing can fly without a holder, but the unlock must still be recorded and the next entry
    // taken.
    if (holder == nullptr) {
        Arrive(iType, target);
        return;
    }
    // The button may be destroyed during the flight. The handle then gives null and Arrive() skips
    // the badge, where a plain pointer would dangle.
    engine::Handle<engine::GameObject> button = target;
    Move(holder->GetGameObject(), startPos, end, kMoveTime,
         [this, iType, button] { Arrive(iType, button.Get()); });
}

void UIUnlockLayer::Arrive(FuncUnLockType iType, engine::GameObject* iButton) {
    // Kinds without a flag, Event among them, set nothing here but still get the button's badge
    // and pass on to the next entry. The value 0 counts as the friends ranking, as in UpdateUI().
    switch (static_cast<int>(iType)) {
        case static_cast<int>(FuncUnLockType::SnsFriendRank):
            Other().UnlockFriendClick = 1;
            break;
        case static_cast<int>(FuncUnLockType::Explore):
            Other().UnlockExploreClick = 1;
            break;
        case static_cast<int>(FuncUnLockType::Museum):
            // Set before the two events go out, so a listener that reads the flag finds it already
            // on.
            Other().UnlockMuseumClick = 1;
            EventListenerManager::Instance().Trigger(ListenerType::OnMuseumUnlocked);
            EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent,
                                                     {EventArg(std::string("museum"))});
            break;
        default:
            break;
    }
    if (iButton != nullptr) {
        if (BtnItem* item = iButton->GetComponent<BtnItem>()) {
            item->ShowPoint();
        }
    }
    // Comes last, as it either sets up the next banner or closes the panel.
    init();
}

void UIUnlockLayer::Move(engine::GameObject* iObject, glm::vec3 iStart, glm::vec3 iEnd,
                         float iSeconds, std::function<void()> iDone) {
    // For a null object iDone is not called either, which is why MoveAnim() deals with a missing
    // holder itself before it gets here.
    if (iObject == nullptr) {
        return;
    }
    engine::Transform& t = iObject->GetTransform();
    t.SetPosition(iStart);
    engine::TweenManager::Instance().Move(&t, iEnd, iSeconds).OnComplete(std::move(iDone));
}

void UIUnlockLayer::Scale(engine::GameObject* iObject, float iStart, float iEnd, float iSeconds) {
    if (iObject == nullptr) {
        return;
    }
    engine::Transform* t = &iObject->GetTransform();
    // One number stands for all three axes: the tween reads back only x, which is right because
    // the scale is made uniform here first.
    t->SetLocalScale(glm::vec3(iStart));
    engine::TweenManager::Instance().Float([t] { return t->LocalScale().x; },
                                           [t](float s) { t->SetLocalScale(glm::vec3(s)); }, iEnd,
                                           iSeconds, t);
}

std::string UIUnlockLayer::InfoText() const {
    const engine::ui::Text* t = txt_info.Get();
    return t != nullptr ? t->GetText() : std::string();
}

std::string UIUnlockLayer::IconSprite() const {
    const engine::ui::Image* icon = img_icon.Get();
    return icon != nullptr ? icon->SpriteName() : std::string();
}

engine::GameObject* UIUnlockLayer::IconHolder() const {
    const engine::ui::Image* holder = img_iconBG.Get();
    return holder != nullptr ? holder->GetGameObject() : nullptr;
}

}  // namespace hx
