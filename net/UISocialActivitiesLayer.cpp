/*
 * Takes a copy of the newest comments when the panel opens and gives the list one key per comment,
 * 0 to n - 1. CommentAt turns such a key back into its comment; with no comments the empty text is
 * shown.
 */
#include "net/UISocialActivitiesLayer.h"

#include "core/ListViewCtrl.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "net/SocialContactManager.h"

namespace hx {

void UISocialActivitiesLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    UIHelp::OnBtnClick(btn_close.Get(), [this] { CloseSelf(); });
    friendScrollView = BindChild<ListViewCtrl>(root, "img_box/friendScrollView");
    comments = SocialContactManager::Instance().GetNewestComments();
    std::vector<int> keys;
    for (int i = 0; i < static_cast<int>(comments.size()); ++i) {
        keys.push_back(i);
    }
    if (ListViewCtrl* list = friendScrollView.Get()) {
        list->Initialize(keys, nullptr, true, true, nullptr);
    }
    SetShown(BindChildObject(root, "img_box/txt_empty"), comments.empty());
}

// The pointer leads into the panel's own vector, so it must not be kept once InitUI fills that
// again. Keys out of range give null.
SnsMsgData* UISocialActivitiesLayer::CommentAt(int iKey) {
    if (iKey < 0 || iKey >= static_cast<int>(comments.size())) {
        return nullptr;
    }
    return &comments[static_cast<std::size_t>(iKey)];
}

}  // namespace hx
