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
    // re-applies the achievements of the island's houses from its first house up to the lower
    // of its last house and the player's MaxHouseId: every card of a house below that limit,
    // and a card of the limit house when the house's BuildIndex is at least 1 and beyond the
    // card's Condition (its step was started). Owed boxes and the last claimed card stay.
    static void ReArchiveAll();
    // Multiplies the player's routed achievement multiplier by (1 + the row's GoldBuff).
    static void AddGoldBuff(int iAchieveId);
    // The first achievement of the house (table order) whose condition is met and that is not
    // claimed; else the house's final achievement; -1 for a house beyond the current house or
    // without achievements.
    static int GetFirstCanArchiveID(int iHouseId);
    // Whether an achievement of the house can be claimed: false for a house beyond the
    // current house; otherwise whether one of its achievements meets its condition and is not
    // claimed. In the event scene the event's house record counts.
    static bool CanGetArchivement(int iHouseId);
    // The house's last achievement (table order); -1 for a negative id, a house beyond the
    // current house, or a house without achievements.
    static int GetLastArchiveID(int iHouseId);
    // The final build cost of GetFirstCanArchiveID of the current house; none without a row.
    static std::optional<std::string> GetCurNeedGold();
    // Records a claim: marks the card claimed (1), remembers it as the last claimed card, raises
    // "OnArchiveAward" and owes the row's boxes (an RwdID without its RwdNum, or the reverse, is
    // logged and left out). An id without a row is still marked, owing nothing.
    static void AchieveById(int achieveId);
    // The card claimed last in this run; without one, derived from the current house: its last
    // claimed card (table order), else its first card. 0 for a house without cards.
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
    // house's record exists and its build index has reached the card's Condition (the build
    // index at which the card's step starts). False for an id without a row.
    static bool IsConditionMatch(int id);
    // Hands the owed reward boxes of the claimed cards to the merge board, each as a normal box
    // of its item (a box without a free slot waits in the board's queue), then owes nothing.
    // Without a merge board record the boxes stay owed.
    static void SendArchiveReward();
    // Claims GetFirstCanArchiveID of the current house for free, with its gold multiplier (the
    // super builder builds its step); nothing when that card is claimed already (its boxes are
    // never owed twice) or its condition is not met.
    static void AchieveNewest();
};

}  // namespace hx
