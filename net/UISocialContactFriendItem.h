// A row of the friend-visit panel's friend list: the friend's place, name, level, picture and
// steal mark, highlighted while the friend is the visited one. A click loads that friend's
// island (once no other load is on its way) and selects the friend.
#pragma once

#include <memory>

#include "core/ListViewItem.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct FriendSnsData;

class UISocialContactFriendItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "UISocialContactFriendItem";

    UISocialContactFriendItem();
    ~UISocialContactFriendItem() override;

    void updateItem(int iDisplayIndex, int iEntityKey) override;
    // Shows or hides the highlight; a row that becomes selected calls the list's click handler.
    void SetSelected(bool iSelected);
    bool IsSelected() const { return isSelected; }
    int FriendIndex() const { return friendIndex; }
    // The friend shown (looked up by its index), or none.
    FriendSnsData* Friend() const;
    void OnClickItem();

    engine::ui::Button* ClickBtn() const { return clickBtn.Get(); }
    engine::ui::Text* NickNameText() const { return NickName.Get(); }
    engine::ui::Text* RankNoText() const { return RankNo.Get(); }
    engine::ui::Text* LevelText() const { return Level.Get(); }
    engine::GameObject* StoleFlag() const { return stoleFlag.Get(); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Bind();
    void Redraw();

    engine::Handle<engine::ui::Button> clickBtn;
    engine::Handle<engine::ui::Text> NickName;
    engine::Handle<engine::ui::Text> RankNo;
    engine::Handle<engine::ui::Text> Level;
    engine::Handle<engine::GameObject> stoleFlag;
    engine::Handle<engine::ui::Image> iconImg;
    engine::Handle<engine::GameObject> selectImg;
    int friendIndex = -1;
    int displayIndex = 0;
    bool isSelected = false;
    bool _bound = false;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
