/*
 * Fills one row of the mole gift panel from a reward and reports the player's selection.
 * RefreshItem first resets the parts that reward kinds change differently, then sets icon and
 * title by kind, and last applies the selection state. Bind looks up the widgets once, on
 * whichever comes first, Awake or RefreshItem. Toggle changes made by the player run through
 * OnToggleChanged to the callback stored by the latest RefreshItem.
 */
#include "economy/MoleGiftItem.h"

#include <cstddef>
#include <utility>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "workers/GuestWidgets.h"

namespace hx {

using guest_widgets::Child;
using guest_widgets::ChildObject;
using guest_widgets::SetText;
using guest_widgets::Show;

namespace {

// The brick colour of the top bar's resources square.
constexpr glm::vec4 kBrickColour(0.8f, 0.35f, 0.25f, 1.0f);

// A sprite of the registry on the image; a name the registry lacks leaves it as it is.
void SetIcon(const engine::Handle<engine::ui::Image>& iImage, const std::string& iName) {
    engine::ui::Image* image = iImage.Get();
    if (image != nullptr && !iName.empty() &&
        engine::ui::SpriteRegistry::Instance().Find(iName) != nullptr) {
        image->SetSprite(iName);
    }
}

// Scales the image's transform evenly; the rectangle's size is set separately by SetNativeSize.
void SetIconScale(const engine::Handle<engine::ui::Image>& iImage, float iScale) {
    if (engine::ui::Image* image = iImage.Get()) {
        image->GetGameObject()->GetTransform().SetLocalScale(glm::vec3(iScale));
    }
}

}  // namespace

void MoleGiftItem::Awake() {
    Bind();
}

// May be called any number of times: the flag lets only the first call through. A second pass
// would add another toggle listener, and each change would then reach the callback twice.
void MoleGiftItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    // The row's backgrounds and the coin, gem and ticket icons.
    UIHelp::EnsureSprites("Tips", "Texture/Tips/panel");
    UIHelp::EnsureSprites("MoleGift", "Texture/MoleGift/coin");
    UIHelp::EnsureSprites("MergeBoard", "Sprites/WorkMan/man_01");
    engine::GameObject& root = *GetGameObject();
    canSelectBG = ChildObject(root, "canSelectBG");
    selectedBG = ChildObject(root, "selectedBG");
    imgIcon = Child<engine::ui::Image>(root, "imgIcon");
    txtTitle = Child<engine::ui::Text>(root, "txtTitle");
    txtValue = Child<engine::ui::Text>(root, "txtValue");
    txtQuality = Child<engine::ui::Text>(root, "imgQuality/txtQuality");
    imgQuality = Child<engine::ui::Image>(root, "imgQuality");
    toggle = engine::Handle<engine::ui::Toggle>(root.GetComponent<engine::ui::Toggle>());
    canvasGroup =
        engine::Handle<engine::ui::CanvasGroup>(root.GetComponent<engine::ui::CanvasGroup>());
    if (engine::ui::Toggle* t = toggle.Get()) {
        // One listener serves the row for good. It goes through _callback, so a refresh only has
        // to swap that function and never touches the listener.
        t->OnValueChanged().AddListener([this](bool iOn) { OnToggleChanged(iOn); });
    }
}

void MoleGiftItem::RefreshItem(const RewardDropInfo& iData, EMoleSelectType iType,
                               std::function<void(bool)> iCallback) {
    // A row can be filled before its Awake has run, so the widgets are looked up here if that has
    // not happened yet.
    Bind();
    _callback = std::move(iCallback);
    Localization& texts = Localization::Instance();
    SetText(txtValue, Format("x{0}", NumberUtil::UnitFormat(iData.num)));
    // Rows can be refreshed with another reward, so scale, tint, badge and amount go back to their
    // defaults here. Otherwise a coin shown after a guest would keep the 0.3 scale and the quality
    // badge, and one shown after bricks would keep the brick tint.
    SetIconScale(imgIcon, 1.0f);
    if (engine::ui::Image* icon = imgIcon.Get()) {
        icon->SetColour(glm::vec4(1.0f));
    }
    Show(imgQuality, false);
    Show(txtValue, true);

    switch (iData.type) {
        case RewardType::Gold:
        case RewardType::Gem:
        case RewardType::ExploreTicket: {
            // Indexed by the reward kind's number, as sprites is, so gold, gems and tickets must
            // be numbered 1, 2 and 3. The unused entry 0 keeps the titles aligned.
            static constexpr const char* kTitles[] = {"", "Coins", "Gems", "Ticket"};
            const int kind = static_cast<int>(iData.type);
            // The sprites list is filled from outside and may be short; the icon is then left
            // alone, but the title is still set.
            if (kind < static_cast<int>(sprites.size())) {
                SetIcon(imgIcon, sprites[static_cast<std::size_t>(kind)]);
            }
            SetText(txtTitle, texts.Get(kTitles[kind]));
            break;
        }
        case RewardType::Materials:
        case RewardType::Tips: {
            // No picture of their own: bricks show the top bar's brick square, a tip the
            // tutorial's hint panel.
            const bool bricks = iData.type == RewardType::Materials;
            if (engine::ui::Image* icon = imgIcon.Get()) {
                if (bricks) {
                    icon->SetSprite("");
                    // The tint is what marks bricks; the white set at the top of RefreshItem
                    // removes it when the row is used again.
                    icon->SetColour(kBrickColour);
                } else {
                    SetIcon(imgIcon, "Texture/Tips/panel");
                }
            }
            SetIconScale(imgIcon, 0.5f);
            SetText(txtTitle, texts.Get(bricks ? "Materials" : "Tips"));
            break;
        }
        case RewardType::Ornament: {
            const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iData.entity_id);
            if (row == nullptr) {
                GameLog::Error("MoleGiftItem",
                               Format("RefreshItem(): no ornament row {0}", iData.entity_id));
                // Leaves only the switch: icon and title are not set, but the selection state
                // below is still applied. The worker and guest cases do the same when their row is
                // missing.
                break;
            }
            SetIcon(imgIcon, row->IconName);
            SetText(txtTitle, texts.Get("Ornament"));
            break;
        }
        case RewardType::WorkMan: {
            const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iData.entity_id);
            if (row == nullptr) {
                GameLog::Error("MoleGiftItem",
                               Format("RefreshItem(): no worker row {0}", iData.entity_id));
                break;
            }
            SetIcon(imgIcon, row->Icon);
            SetText(txtTitle, texts.Get(row->NickName));
            SetIconScale(imgIcon, 0.6f);
            break;
        }
        case RewardType::SpecialGuest: {
            const auto row =
                EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iData.entity_id);
            if (row == nullptr) {
                GameLog::Error("MoleGiftItem",
                               Format("RefreshItem(): no guest row {0}", iData.entity_id));
                break;
            }
            // Undoes the defaults set above: a guest shows its quality badge where other rewards
            // show an amount.
            Show(imgQuality, true);
            Show(txtValue, false);
            SetIcon(imgIcon, row->Avatar);
            SetIconScale(imgIcon, 0.3f);
            // A quality outside the table shows as the lowest one.
            const std::size_t quality =
                row->Quality >= 0 && row->Quality < static_cast<int>(qualityString.size())
                    ? static_cast<std::size_t>(row->Quality)
                    : 0;
            const glm::vec4 colour = ConstValue::GetQualityColor(row->Quality);
            SetText(txtTitle, texts.Get(row->Name));
            if (engine::ui::Text* title = txtTitle.Get()) {
                title->SetColour(colour);
            }
            SetText(txtQuality, texts.Get(qualityString[quality]));
            if (engine::ui::Image* badge = imgQuality.Get()) {
                badge->SetColour(colour);
                if (auto* rect =
                        badge->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
                    // Only the width follows the word; the height is read back and kept.
                    rect->SetSizeDelta(glm::vec2(qualityWidth[quality], rect->SizeDelta().y));
                }
            }
            break;
        }
        default:
            break;
    }
    // Has to follow the switch, since the size depends on the sprite chosen there. The scale set
    // earlier still applies on top: a guest picture 400 wide at scale 0.3 takes up 120.
    if (engine::ui::Image* icon = imgIcon.Get()) {
        icon->SetNativeSize();
    }

    // The three states come out as follows: none shows the selectable background at full alpha,
    // selected shows both backgrounds, and soldout hides both, halves the alpha and locks the
    // toggle.
    const bool soldOut = iType == EMoleSelectType::soldout;
    if (engine::ui::Toggle* t = toggle.Get()) {
        t->SetInteractable(!soldOut);
        // Sets the state silently, so filling a row does not call back as if the player had tapped
        // it. OnToggleChanged does not run either, which is why selectedBG is set separately at
        // the end.
        t->SetIsOnWithoutNotify(iType == EMoleSelectType::selected);
    }
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(soldOut ? 0.5f : 1.0f);
    }
    Show(canSelectBG.Get(), !soldOut);
    Show(selectedBG.Get(), iType == EMoleSelectType::selected);
}

void MoleGiftItem::OnToggleChanged(bool iOn) {
    Show(selectedBG.Get(), iOn);
    // The callback may be empty, before the first refresh or when none was given, and calling an
    // empty std::function throws.
    if (_callback) {
        _callback(iOn);
    }
}

}  // namespace hx
