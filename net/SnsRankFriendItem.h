// A row of the friends ranking: place (a medal for places 1 to 3, the number below), picture,
// name, gold, the steal mark and the visit button. Its key is the friend record's Index; the
// row looks the record up in the friend list. Each row has its own picture loader.
#pragma once

#include <memory>
#include <string>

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

class SnsRankFriendItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "SnsRankFriendItem";

    SnsRankFriendItem();

    void updateItem(int iDisplayIndex, int iEntityKey) override;
    // Finds the parts and hides the steal and water marks.
    void InitUI();
    // Binds the visit button.
    void RegisterEvents();
    // Draws the record of the row's key.
    void UpdateUI();
    // Visits the friend: closes the rank panel and opens the friend's island behind the
    // loading panel.
    void Visit();

    FriendSnsData* Data() const;
    engine::GameObject* StealIcon() const { return _stealIcon.Get(); }
    engine::ui::Button* GotoButton() const { return _gotoButton.Get(); }
    engine::ui::Text* RankText() const { return _txtRank.Get(); }
    engine::ui::Text* NameText() const { return _txtName.Get(); }
    engine::ui::Text* GoldText() const { return _txtGold.Get(); }
    // The medal shown (1 to 3), 0 for none.
    int ShownMedal() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool _bound = false;
    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::ui::Image> _imgIcon;
    engine::Handle<engine::ui::Text> _txtName;
    engine::Handle<engine::ui::Text> _txtGold;
    engine::Handle<engine::ui::Text> _txtRank;
    engine::Handle<engine::GameObject> _stealIcon;
    engine::Handle<engine::GameObject> _waterIcon;
    engine::Handle<engine::GameObject> _headIcon;
    engine::Handle<engine::GameObject> _rankIcons;
    engine::Handle<engine::ui::Button> _gotoButton;
};

}  // namespace hx
