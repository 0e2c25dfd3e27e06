// Build achievements (build cards): which card of a house is next, whether it can be claimed,
// what it costs and what the claimed ones are worth; the paid and the free claim, the boxes the
// claims owe, and the claimed sets rebuilt from build progress. Every saved value goes where the
// player's values route to: the running event's record in the event scene, else the current
// island's record.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace hx {

class ArchivementMgr {
  public:
    // The one service (all of it is static); here for callers that hold it as an object.
    static ArchivementMgr& Instance();
    // For every island record: empties its ArchiveDic, sets its GoldBuffAchieve to 1 and
    // re-applies the achievements of the island's houses up to the lower of the island's last
    // house and the player's MaxHouseId (an achievement counts when its house is below that
    // limit, or is the limit and its Condition is reached by the house's BuildIndex).
    static void ReArchiveAll();
    // Multiplies the player's routed achievement multiplier by (1 + the row's GoldBuff).
    static void AddGoldBuff(int iAchieveId);
    // The first achievement of the house (table order) that its build index has not reached,
    // -1 without one.
    static int GetFirstCanArchiveID(int iHouseId);
    // Whether the house's next step can be claimed: false for a house beyond the current
    // house; otherwise the first achievement its build index has not reached exists and is not
    // yet claimed (a claimed one is being built). In the event scene the event's house record
    // counts.
    static bool CanGetArchivement(int iHouseId);
    // The house's last achievement (table order); -1 for a negative id, a house beyond the
    // player's highest house, or a house without achievements. Least form for the ad coins.
    static int GetLastArchiveID(int iHouseId);
    // The final build cost of the current house's first achievement not yet reached; none
    // without one.
    static std::optional<std::string> GetCurNeedGold();
    // Records a claim: marks the card claimed (1), remembers it as the last claimed card, raises
    // "OnArchiveAward" and owes the row's boxes (an RwdID without its RwdNum, or the reverse, is
    // logged and left out). An id without a row is still marked, owing nothing.
    static void AchieveById(int achieveId);
    // The card claimed last in this run; without one, derived from the current house's build
    // progress: the card before its next card not yet built (the house's first card when that
    // is the first; its last card when all are built), or the claimed next card itself. 0 for
    // a house without cards.
    static int GetPreviousAchiveId();
    // Forgets the card claimed last (a new run).
    static void ResetInstance();
    // Claims a build card: takes coin from the player's gold, reserves the current build step
    // for the builder, applies the card's gold multiplier, keeps its reward boxes and marks it
    // claimed ("OnArchiveAward"), then calls back with true. A claimed card takes and owes nothing
    // and calls back with false. A card whose step cannot be reserved now (not the house's next
    // card, no free builder, no step left) takes nothing, stays claimable and calls back with
    // false; so does a failed payment (the payment shows its own tip).
    static void ArchiveAward(const std::string& coin, int achiveId,
                             const std::function<void(bool)>& callback);
    // Why the card's step cannot be reserved now; none when it can.
    static std::optional<std::string> WhyCannotReserve(int achiveId);
    // The card is claimed: the player's routed achievement table holds a value above 0 for it.
    static bool IsArchived(int id);
    // The gold factor the house's claimed cards give: the product, from 1, of (1 + GoldBuff)
    // over its claimed achievements (1 without any).
    static double CalculateTotalBuffByHouseId(int iHouseId);
    // The card's condition is met: its house comes before the current house, or the current
    // house's record exists and its build index reached the index the card unlocks at. A card's
    // Condition is the build index its step builds up to, so a card unlocks where the house's
    // previous card (table order) ends, the first card at 0. False for an id without a row.
    static bool IsConditionMatch(int id);
    // Hands the owed reward boxes of the claimed cards to the merge board, each as a normal box
    // of its item (a box without a free slot waits in the board's queue), then owes nothing.
    // Without a merge board record the boxes stay owed.
    static void SendArchiveReward();
    // Claims the current house's first achievement not yet reached for free, with its gold
    // multiplier (the super builder builds its step); nothing without one or when it is claimed
    // already (its boxes are never owed twice).
    static void AchieveNewest();
};

}  // namespace hx
