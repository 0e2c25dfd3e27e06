// The red points and locks the HUD and the world panels show. Least form: the exploration and
// ornament queries the world views and the ornament screens ask; the other red points come with
// the tutorial's work.
#pragma once

namespace hx {

class RedPointController {
  public:
    // The most exploration tickets a player holds.
    static constexpr int kMaxExploreTicket = 10;

    // Exploration is unlocked: the player's level has reached its unlock level.
    static bool UpdateLockExploreTicket();
    // The exploration button's red point: tickets at their maximum and exploration unlocked.
    static bool UpdateRedPointExploreTicket();

    // Some owned ornament of the house (of the slot type; the one ornament) still has its "new"
    // flag.
    static bool UpdateRedPointOrnament(int iHouseId);
    static bool UpdateRedPointOrnament(int iHouseId, int iType);
    static bool UpdateRedPointOrnament(int iHouseId, int iType, int iOrnamentId);
    // Clears an owned ornament's "new" flag.
    static void ClearRedPointOrnament(int iHouseId, int iType, int iOrnamentId);
};

}  // namespace hx
