// The red points and locks the HUD and the world panels show. Least form: the exploration
// queries the world views ask; the other red points come with the tutorial's work.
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
};

}  // namespace hx
