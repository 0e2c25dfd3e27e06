// One row of the worker shop: a kind of normal worker with its icon, name, speed and gold per
// second once reached, and the one way to buy it now (gold, gems or a video) or its lock.
#pragma once

#include <memory>
#include <string>

#include "core/ListViewItem.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class ShopItem : public ListViewItem {
  public:
    enum class EBtnState : int { ELock = 0, EGold = 1, EAd = 2, EGem = 3 };

    static constexpr glm::vec4 colorG{0.6941177f, 0.6941177f, 0.6941177f, 1.0f};
    static constexpr glm::vec4 colorY{0.87058824f, 0.6f, 0.11764706f, 1.0f};
    static constexpr glm::vec4 coloB{0.2509804f, 0.4941176f, 0.7882353f, 1.0f};

    template <class V>
    void Reflect(V& v) {
        ListViewItem::Reflect(v);
    }

    void updateItem(int iDisplayIndex, int iEntityKey) override;
    // Refreshes the row for its worker id.
    void UpdateUI();

    // Press the buy buttons as a click would.
    void PressGoldBuy();
    void PressGemBuy();
    void PressAdBuy();

    int Id() const { return id; }
    EBtnState State() const { return _state; }
    std::string Text(const char* iChild) const;
    bool GoldEnabled() const;
    float GoldAlpha() const;
    // The "No." number of a locked row: the row's level + 4 in the gold shop, + 2 otherwise.
    static int UnlockNumber(int iLevel, bool iGoldShop) { return iLevel + (iGoldShop ? 4 : 2); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Bind();
    void Bought(const char* iEvent);
    void ShowButton(EBtnState iState);

    int id = 0;
    EBtnState _state = EBtnState::ELock;
    bool _bound = false;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Text> txt_gem;
    engine::Handle<engine::ui::Text> txt_unLockLevel;
    engine::Handle<engine::ui::Text> txt_speed;
    engine::Handle<engine::ui::Text> txt_earnings;
    engine::Handle<engine::ui::Button> btn_goldBuy;
    engine::Handle<engine::ui::Image> img_gold;
    engine::Handle<engine::ui::Button> btn_adBuy;
    engine::Handle<engine::ui::Button> btn_gemBuy;
    engine::Handle<engine::ui::Button> btn_lock;
    engine::Handle<engine::ui::Image> img_speed;
    engine::Handle<engine::ui::Image> img_earning;
};

}  // namespace hx
