// A row of the activities panel: one comment a friend left (stole, watered, thanked) with the
// friend's name and picture, the stolen amount or the watered or thanked mark, and the thanks
// (watering) or revenge (steal) button, greyed once done.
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

struct SnsMsgData;

class FriendActivitiesItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "FriendActivitiesItem";

    FriendActivitiesItem();
    ~FriendActivitiesItem() override;

    void updateItem(int iDisplayIndex, int iEntityKey) override;
    // The comment shown, or none.
    SnsMsgData* MyInfo() const;
    void OnClickThanks();
    void OnClickRevenge();

    engine::ui::Button* ThanksBtn() const { return btnThanks.Get(); }
    engine::ui::Button* RevengeBtn() const { return btnRevenge.Get(); }
    engine::GameObject* GrayBtn() const { return btnGray.Get(); }
    engine::ui::Text* GrayText() const { return grayText.Get(); }
    engine::GameObject* Took() const { return took.Get(); }
    engine::GameObject* Water() const { return water.Get(); }
    engine::GameObject* Thanked() const { return thanked.Get(); }
    engine::ui::Text* TookGold() const { return txttookGold.Get(); }
    engine::ui::Text* Name() const { return txtName.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();
    void UpdateFriendInfo();
    void UpdateMarks();

    engine::Handle<engine::ui::Image> headimg;
    engine::Handle<engine::ui::Text> txtName;
    engine::Handle<engine::GameObject> took;
    engine::Handle<engine::GameObject> water;
    engine::Handle<engine::GameObject> thanked;
    engine::Handle<engine::ui::Button> btnThanks;
    engine::Handle<engine::ui::Button> btnRevenge;
    engine::Handle<engine::GameObject> btnGray;
    engine::Handle<engine::ui::Text> grayText;
    engine::Handle<engine::ui::Text> txttookGold;
    int key = -1;
    bool _bound = false;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
