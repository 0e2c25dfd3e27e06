// Mole gifts. Now and then a chopped tree or stone brings out a mole carrying 10 chest items
// next to the newest house (the first chop ever always does); tapping it opens the mole-gift
// panel, where the player keeps one item and shares the chest. The pending gift is saved; it is
// dropped once more than 600 s of run time passed since it was first seen in this run (tested at
// the house set-up). Friends' shared chests come back as moles on the friend's island, one per
// chest; a tap opens the first remaining chest. A friend's chest comes from another player: the
// panel is offered only mole chest ids at free positions in range.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/save/FriendMoleGift.h"
#include "net/SocialServerData.h"

namespace hx {

class UIMoleGiftLayerData;

class MoleGiftController {
  public:
    static constexpr float kExpirySeconds = 600.0f;
    static constexpr int kMoleChestType = 2;

    static MoleGiftController& Instance();
    static void ResetInstance();

    // Run time (seconds since the game started) when the pending gift was made or first seen
    // in this run; 0 before.
    float moleGiftTime = 0.0f;

    // A station was chopped down: a gift may be made.
    void TriggerMoleGift();
    // Makes the player's gift (10 mole chest items) and its mole; none with an empty or
    // weightless mole chest table.
    void CreateOneMoleGift();
    // The player's moles at the newest house's share-box positions.
    void CreateMoleGift(int iCount);
    // The end of a house set-up: the pending gift's mole at the highest house, or the gift
    // dropped when it is too old or its saved items are not a mole chest of 10.
    void RefreshMoleGift();
    void OnBoxTouched(int iIndex, const std::string& iFriendUid);
    void OpenMoleGift();
    // The gift is gone (shared, or expired): the items are dropped and the moles sink.
    void ClearMoleItem();

    // The friend's island is visited to lay out one mole per chest.
    void CreateMoleWithFriendId(const std::string& iPlatformUid, int iCount);
    // The visited friend's island is there: its moles at its share-box positions.
    void CreateFriendMoles(const std::string& iPlatformUid, int iCount);
    void OnShareBoxTouched(int iIndex, const std::string& iFriendUid);
    void OpenFriendMoleGift(const std::string& iPlatformUid, int iIdx);
    // What the mole-gift panel is opened with for the friend's first chest; none when the friend
    // has no chest or it cannot be read.
    std::shared_ptr<UIMoleGiftLayerData> FriendGiftData(const std::string& iPlatformUid, int iIdx);
    // A friend's chest was claimed: it leaves the friend's gift (the gift too once empty) and
    // the tapped mole sinks.
    void ClearMoleWithFriendId(const std::string& iPlatformUid, int iChestId, int iIdx);
    bool IsFriendHasMole(const std::string& iPlatformUid);
    static FriendMoleGift* GetFriendInfo(std::vector<FriendMoleGift>& iList,
                                         const std::string& iPlatformUid);
    // Redraws the friends' mole button panel when it is open.
    void CheckAllFriends();

    // Whether the id is a row of the mole chest table.
    static bool IsMoleChestId(int iId);
    // The chest as the panel may offer it: positions whose item is no mole chest row, or that
    // lie outside the list, count as taken; taken positions are listed once, in order.
    static std::vector<int> TakenPositions(const FriendChestData& iChest);

    // Tests set their own draw (uniform in [0, 1)) and run clock (seconds).
    std::function<float()> RandomFloat;
    std::function<float()> RunTime;

  private:
    float Now() const;
    // False (with an error line) when the saved pending gift is not 10 mole chest ids.
    bool PendingGiftIsValid() const;

    static std::unique_ptr<MoleGiftController> instance_;
};

}  // namespace hx
