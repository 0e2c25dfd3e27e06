// A row of a ranking list: the name, gold, place and picture of one entry. The list view hands
// it the entry's key (its position in the list); UpdateUI looks the entry up. This base shows the
// global gold ranking; the event ranking rows derive from it and read their own lists.
#pragma once

#include <memory>
#include <string>

#include "core/ListViewItem.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct GlobalRankData;

class RankItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "RankItem";
    // The default head picture shown while a player picture is missing or on its way.
    static constexpr const char* kHeadSprite = "Texture/Rank/head";

    RankItem();
    ~RankItem() override;

    // The entry's key: its position in the list.
    int id = 0;

    // Stores the key in id and redraws.
    void updateItem(int iDisplayIndex, int iEntityKey) override;
    // The entry at position id of the received global list, or of the built-in substitute list
    // while none was received.
    virtual void UpdateUI();
    // Name, place (pos + 1, or id + 1 without pos), gold as received and picture; nothing for
    // none. The player's own row shows the place the server answered, "-" while it ranked the
    // player nowhere.
    void UpdateItemByData(const GlobalRankData* iEntry, bool iOwnRow = false);

    // Gold text of a ranking: a number in the unit format, anything else as it is.
    static std::string GoldText(const std::string& iGold);
    // Shows the player picture of an avatar text on the image (an "http" address is downloaded,
    // anything else is a picture path) and hides the default head; an empty or unloadable
    // avatar hides the image and shows the head. Until a download arrives the image shows the
    // default head picture.
    static void ShowAvatar(engine::AssetLoader* iLoader, engine::ui::Image* iIcon,
                           engine::GameObject* iHead, const std::string& iAvatar);
    // Puts the picture of an avatar text on the image: a sprite of the icon set by that name,
    // else a picture path or "http" address; the default head while a download runs and when
    // the picture cannot be loaded. False for an empty or unloadable avatar.
    static bool LoadAvatarPicture(engine::AssetLoader* iLoader, engine::ui::Image* iIcon,
                                  const std::string& iAvatar);

    engine::ui::Text* NameText() const { return txt_name.Get(); }
    engine::ui::Text* GoldLabel() const { return txt_gold.Get(); }
    engine::ui::Text* RankText() const { return txt_rank.Get(); }
    engine::ui::Image* Icon() const { return img_icon.Get(); }
    engine::GameObject* HeadIcon() const { return headIcon.Get(); }

  protected:
    void Awake() override;
    void OnDestroy() override;
    // Finds the row's parts by name (once).
    virtual void Bind();
    engine::AssetLoader* Loader() const { return _loader.get(); }

    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Text> txt_rank;
    engine::Handle<engine::GameObject> headIcon;
    bool _bound = false;

  private:
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
