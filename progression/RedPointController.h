// The red points (badges) and function locks of the HUD buttons and panels: each predicate reads
// the saved state and the tables at the moment of the call; nothing is cached.
#pragma once

namespace hx {

class RedPointController {
  public:
    // The management badge: a build achievement of the house can be claimed.
    static bool UpdateRedPointManagement(int iHouseId);
    // The social badge: the social manager exists, some friend can be stolen from or watered
    // now, and the friends ranking is open.
    static bool UpdateRedPointSocial();
    // The friends ranking is open: the player's level has reached its unlock level.
    static bool UpdateLockFriendRank();

    // Exploration is open: the player's level has reached its unlock level.
    static bool UpdateLockExploreTicket();
    // The exploration badge: tickets at ConstValue::EXPLORE_TICKET_MAX or more and exploration
    // open.
    static bool UpdateRedPointExploreTicket();

    // Some owned ornament of the house (of the ornaments panel tab; the one ornament) still has
    // its "new" flag. Owned ids without an ornament row are skipped; the last form ignores the
    // house and tab and answers false for an id not owned.
    static bool UpdateRedPointOrnament(int iHouseId);
    static bool UpdateRedPointOrnament(int iHouseId, int iType);
    static bool UpdateRedPointOrnament(int iHouseId, int iType, int iOrnamentId);
    // Clears an owned ornament's "new" flag; house and tab are not used.
    static void ClearRedPointOrnament(int iHouseId, int iType, int iOrnamentId);

    // Some special guest, in the saved map's order, has the shards for its next level (never
    // one at its maximum level).
    static bool UpdateSpecialGuestRedPoint();
};

}  // namespace hx
