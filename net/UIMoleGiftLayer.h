// The share-box panel. Own box: the player picks one reward, gets it at once and shares the box
// with the friends. A friend's box: the player picks one of the rewards still free and gets it
// once the server confirms the pick (else tip 1022). Slots without an item, or whose item is no
// mole chest row, are hidden; positions others took are greyed. The panel closes on the pick,
// before any reply; a second press does nothing.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "net/UIMoleGiftLayerData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class MoleGiftItem;
struct RewardDropInfo;

class UIMoleGiftLayer : public Panel {
  public:
    static constexpr const char* NAME = UIMoleGiftLayerData::kPanelName;

    template <class V>
    void Reflect(V&) {}

    // The reward slots in slot order (hidden ones included).
    const std::vector<MoleGiftItem*>& Slots() const { return _slots; }
    int SelectedIdx() const { return _selectedIdx; }
    // Whether the slot is on offer: shown and not taken.
    bool IsOffered(int iSlot) const;
    void OnClickShare();
    void OnClickClaim();

    // The chest row's reward, drawn as the chest draw makes it (a guest is drawn anew among
    // guests of its type); false without the row.
    static bool RewardOf(int iChestId, RewardDropInfo& oReward);
    // Grants the reward: a guest through the new-guest panel, anything else through the
    // reward popup.
    static void GiveReward(int iChestId);

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void Select(int iSlot, bool iOn);
    void RefreshButton();
    // The chosen slot's item and the panel closed; -1 (nothing done) when none may be taken.
    int TakeChosen();

    std::shared_ptr<UIMoleGiftLayerData> _data;
    std::vector<MoleGiftItem*> _slots;
    std::vector<bool> _offered;
    int _selectedIdx = -1;
    bool _taken = false;
    engine::ui::Button* _action = nullptr;
    engine::ui::Image* _actionBg = nullptr;
};

}  // namespace hx
