/*
 * Builds a scrolling grid of avatar icons and carries a choice through to the save, the friend
 * record and the server. Refresh destroys the old rows and makes one per displayable icon, handing
 * each a callback into the panel. A click first saves the new current icon and then calls back;
 * the panel has all rows redraw their frames from the saved state, updates the player's own friend
 * data and closes. The saved collection is thus the shared truth, and saving must come before
 * redrawing.
 */
#include "net/UIAvatarIconsLayer.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/UtilsJson.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "net/RankItem.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"

namespace hx {

namespace {

// The grid of the picker's rows.
constexpr int kColumns = 4;
// Distance between neighbouring icons both across and down. Four columns centred on zero put the
// icons at x = -198, -66, 66 and 198.
constexpr float kCell = 132.0f;

// Null while there is no game data, so each caller checks the result.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

engine::GameObject* ChildOf(engine::GameObject& iRow, const char* iName) {
    engine::Transform* t = iRow.GetTransform().Find(iName);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

}  // namespace

// --- One icon ------------------------------------------------------------------------------

UIAvatarIcon::UIAvatarIcon() = default;

UIAvatarIcon::~UIAvatarIcon() = default;

// The loader goes back to AssetLoader when the row dies; a row on which init never ran has none to
// return.
void UIAvatarIcon::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::ui::Button* UIAvatarIcon::BtnIcon() const {
    return GetGameObject()->GetComponent<engine::ui::Button>();
}

// Reads the real state of the frame object, not the Selected flag, so it reports what is on
// screen.
bool UIAvatarIcon::FrameShown() const {
    engine::GameObject* frame = ChildOf(*GetGameObject(), "SelectFrame");
    return frame != nullptr && frame->ActiveSelf();
}

void UIAvatarIcon::init(const AvatarIconData& iData, RefreshAllIcons iOnSelected) {
    _iconData = iData;
    _onIconSelected = std::move(iOnSelected);
    UIHelp::OnBtnClick(
        BtnIcon(), [this] { OnAvatarIconClick(); }, false);
    // Allocated once and kept, so a second init on the same row reuses the loader.
    if (_loader == nullptr) {
        _loader = engine::AssetLoader::Allocate();
    }
    engine::GameObject* icon = ChildOf(*GetGameObject(), "Icon");
    auto* image = icon != nullptr ? icon->GetComponent<engine::ui::Image>() : nullptr;
    const std::string path = _iconData.Path.value_or("");
    // An icon without a path is accepted silently and keeps the template's picture; the error is
    // for a path that fails to load.
    if (!path.empty() && !RankItem::LoadAvatarPicture(_loader.get(), image, path)) {
        GameLog::Error(NAME, Format("SetIcon():TextureUtil.LoadImage Failed!!(Icon:{0})",
                                    UtilsJson<AvatarIconData>::ConvertToJsonString(_iconData)));
    }
    RefreshSelected();
}

// The frame follows the collection's current icon (the first one marked; older saves may mark
// more than one).
void UIAvatarIcon::RefreshSelected() {
    PlayerDataInfo* player = Player();
    AvatarIconData* current =
        player != nullptr ? player->AvatarIcons().GetCurAvatarIconData() : nullptr;
    // Compared by Id because _iconData is the row's own copy, not the collection's object. With no
    // player or no current icon the row counts as unselected.
    _iconData.Selected = current != nullptr && current->Id == _iconData.Id;
    SetShown(ChildOf(*GetGameObject(), "SelectFrame"), _iconData.Selected);
}

void UIAvatarIcon::OnAvatarIconClick() {
    PlayerDataInfo* player = Player();
    if (player == nullptr) {
        GameLog::Error(NAME, "OnAvatarIconClick():PlayerDataInfo is null!!!");
        return;
    }
    // Must precede the callback: the callback redraws the frames from the collection's current
    // icon and would otherwise mark the old one.
    player->AvatarIcons().SaveCurrentIconById(_iconData.Id);
    if (_onIconSelected) {
        // The callback closes the picker, which may destroy this row and its _onIconSelected
        // member; the local copy keeps the running function alive.
        auto callback = _onIconSelected;
        callback(_iconData.IconName.value_or(""));
    }
}

// --- The picker ----------------------------------------------------------------------------

void UIAvatarIconsLayer::InitUI(const UIDataPtr& iData) {
    _data = std::dynamic_pointer_cast<UIAvatarIconsLayerData>(iData);
    // Missing data, or data of another panel's type, becomes an empty record with no callback.
    if (_data == nullptr) {
        _data = std::make_shared<UIAvatarIconsLayerData>();
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(*GetGameObject(), "img_box/btn_close"),
                       [this] { Close(); });
}

void UIAvatarIconsLayer::OnShow() {
    Refresh();
}

// Skips handles whose row no longer exists, so the result may be shorter than _icons.
std::vector<UIAvatarIcon*> UIAvatarIconsLayer::Icons() const {
    std::vector<UIAvatarIcon*> icons;
    for (const auto& icon : _icons) {
        if (UIAvatarIcon* row = icon.Get()) {
            icons.push_back(row);
        }
    }
    return icons;
}

// Rebuilds everything from scratch. Without a player it logs and goes on with the icon list of the
// previous call, which is empty the first time.
void UIAvatarIconsLayer::Refresh() {
    PlayerDataInfo* player = Player();
    if (player == nullptr) {
        GameLog::Error(NAME, "initData():PlayerDataInfo is null!!!");
    } else {
        _iconsData = player->AvatarIcons().GetDisplayIcons();
    }
    for (auto& icon : _icons) {
        if (UIAvatarIcon* row = icon.Get()) {
            // Removed at once, so the old rows are gone from the content before new ones are
            // placed there.
            row->GetGameObject()->GetScene().DestroyImmediate(row->GetGameObject());
        }
    }
    _icons.clear();
    engine::Transform* content = GetGameObject()->GetTransform().Find("img_box/View/Content");
    if (content == nullptr || Iconitem.Empty()) {
        GameLog::Error(NAME, "initData():the icon list has no content or row template");
        return;
    }
    // Counts the rows actually placed, not the entries read, so an icon whose row could not be
    // made leaves no gap in the grid.
    int k = 0;
    for (const AvatarIconData& data : _iconsData) {
        engine::GameObject* row = Iconitem.Instantiate(*content);
        auto* icon = row != nullptr ? row->GetComponent<UIAvatarIcon>() : nullptr;
        if (icon == nullptr) {
            GameLog::Error(
                NAME, Format("initData():no row for the icon {0}", data.IconName.value_or("")));
            continue;
        }
        if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) {
            const int column = k % kColumns;
            const int line = k / kColumns;
            rect->SetAnchoredPosition(
                glm::vec2((static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCell,
                          -(static_cast<float>(line) + 0.5f) * kCell));
        }
        icon->init(data, [this](const std::string& iName) { OnIconSelected(iName); });
        row->SetActive(true);
        _icons.emplace_back(icon);
        ++k;
    }
    if (auto* rect = content->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
        // Rounds up so that a partly filled line gets its full height: 9 icons give (9 + 3) / 4 =
        // 3 lines, or 396; no icons give 0. The width is left as it was.
        const int lines = (k + kColumns - 1) / kColumns;
        rect->SetSizeDelta(glm::vec2(rect->SizeDelta().x, static_cast<float>(lines) * kCell));
    }
}

void UIAvatarIconsLayer::OnIconSelected(const std::string& iIconName) {
    // All rows are redrawn, since the one chosen before must lose its frame as well.
    for (auto& icon : _icons) {
        if (UIAvatarIcon* row = icon.Get()) {
            row->RefreshSelected();
        }
    }
    if (FriendSnsData* self = SocialContactManager::Instance().SelfData()) {
        self->Avatar = iIconName;
    }
    Close();
}

void UIAvatarIconsLayer::Close() {
    if (_closing) {
        return;  // a second tap while the picker goes
    }
    _closing = true;
    // Copied first: closing may destroy the panel.
    std::function<void()> callback = _data != nullptr ? _data->EndCallBack : nullptr;
    CloseSelf();
    if (callback) {
        callback();
    }
    // Runs after the panel may be gone, which works because it is a static call that touches no
    // member.
    ServerUtil::SetPlayerPhoto("");
}

}  // namespace hx
