// The merge board's operations that start-up and the game clock use: opening the boxes and
// unlocking the locked items after a load, and the shop's ad offer.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace hx {

class MergeController {
  public:
    // Once the "gamestart" tutorial is complete, turns every boxed slot into a normal one.
    static void OpenAllBox();
    // Turns every locked slot into a normal one.
    static void UnlockAllItem();
    // May set the shop's ad offer (key 4 or 5); only when the worker row of the player's highest
    // item has a level above 5.
    static void SetShopAD(int low);
    // The gold price of buying that worker: the price the shop record holds for it ("0" when
    // the shop has no such worker). The event, remote, guest and collection ratios are not
    // applied yet.
    static std::string GetGoldCost(int iItemId);
    // The highest item id on the board (1001 when the board is empty).
    static int GetMaxItemId();
    // A worker token goes onto the island (iPlaced, dropped at the screen point) or back to the
    // board: the slot becomes Used or Idle and "OnUseItem" is raised with (slot, placed, point).
    // A slot that does not exist or holds no worker is logged and changes nothing.
    static void UseItem(int iIndex, bool iPlaced, const glm::vec2& iScreenPos);
    // The random source of SetShopAD (0..99); tests inject their own.
    static void SetRandom(std::function<int()> iRandom);
};

}  // namespace hx
