/*
 * Checks the loaded config tables against each other and against the layouts, the English texts
 * and the path clips, and returns the problems found as lines of text. Check passes one Problems
 * collector through the checks in turn; a bad row adds a line and the run goes on, so one run
 * shows many faults. Table rows come from the managers' singletons, which must be filled
 * beforehand, while the SheetIndex supplies the key cells and line numbers as written in the
 * sheets. CheckSteps has to run before CheckWorld and CheckRewards, because it fills the map of
 * covered blocks that both read. An empty path for layouts, texts or clips switches off the checks
 * that need it.
 */
#include "tools/configpack/ConfigChecker.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/config/ConfigTables.h"
#include "data/config/SheetGenCommonFunc.h"
#include "data/const/ConstValue.h"
#include "data/save/ProductList.h"

namespace hx {

namespace {

// Collects the lines in the order the checks find them. Take moves them out, so it belongs at the
// very end, after the last Add.
class Problems {
  public:
    explicit Problems(const SheetIndex& index) : index_(index) {}

    // A problem of no sheet (a layout, the language file) is its own line.
    void Add(std::string_view table, const std::string& key, const std::string& what) {
        if (table.empty()) {
            lines_.push_back(what);
            return;
        }
        // The line reads "place: table key: what", with the place looked up in the index. An empty
        // key stands for the sheet as a whole and drops out together with its leading space.
        lines_.push_back(index_.Where(std::string(table), key) + ": " + std::string(table) +
                         (key.empty() ? "" : " " + key) + ": " + what);
    }
    std::vector<std::string> Take() { return std::move(lines_); }

  private:
    // Held by reference: the index must outlive this object.
    const SheetIndex& index_;
    std::vector<std::string> lines_;
};

// Tells whether a manager's dictionary holds the key. K has to suit that table's key type: an
// int32_t id for the numbered tables, a std::string for EntityData_SystemCfg.
template <class Mgr, class K>
bool Has(const K& key) {
    return Mgr::Instance().Dict().Contains(key);
}

// Ids in a text cell separated by ';' (empty: none). Bad pieces are reported.
std::vector<int32_t> IdList(const std::string& text, Problems& p, std::string_view table,
                            const std::string& key, std::string_view field) {
    // A bad piece is reported and left out, so the ids after it move up one place in the result.
    // getline gives no piece after a final ';', so "3;5;" yields 3 and 5 with no complaint about
    // the end.
    std::vector<int32_t> ids;
    if (text.empty()) {
        return ids;
    }
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ';')) {
        try {
            ids.push_back(SheetGenCommonFunc::ParseInt(piece));
        } catch (const std::exception&) {
            p.Add(table, key, std::string(field) + " holds '" + piece + "', not an id");
        }
    }
    return ids;
}

// Entries "id:value" separated by ';' (empty: none). Bad entries are reported.
std::vector<std::pair<int32_t, int32_t>> PairList(const std::string& text, Problems& p,
                                                  std::string_view table, const std::string& key,
                                                  std::string_view field) {
    std::vector<std::pair<int32_t, int32_t>> entries;
    if (text.empty()) {
        return entries;
    }
    std::stringstream pieces(text);
    std::string piece;
    while (std::getline(pieces, piece, ';')) {
        const std::size_t colon = piece.find(':');
        try {
            // The throw sends an entry without a colon down the same path as an unreadable number,
            // so both give one message. Both halves are parsed before the pair is built; if either
            // fails, nothing is added.
            if (colon == std::string::npos) {
                throw std::invalid_argument("no ':'");
            }
            entries.emplace_back(SheetGenCommonFunc::ParseInt(piece.substr(0, colon)),
                                 SheetGenCommonFunc::ParseInt(piece.substr(colon + 1)));
        } catch (const std::exception&) {
            p.Add(table, key, std::string(field) + " holds '" + piece + "', not id:value");
        }
    }
    return entries;
}

// Takes 64 bits so that the block counters of CheckSteps, which can pass the int32 range, print
// without being cut.
std::string Id(int64_t id) {
    return std::to_string(id);
}

// Works on the index and not on the managers, because a dictionary holds one row per key and could
// not show a repeat.
void CheckUniqueKeys(const SheetIndex& index, Problems& p) {
    for (const auto& [table, rows] : index.rows) {
        std::map<std::string, int> first;
        for (const auto& row : rows) {
            auto [at, inserted] = first.emplace(row.key, row.line);
            if (!inserted) {
                p.Add(table, row.key,
                      "key repeats the row at line " + std::to_string(at->second) + " (line " +
                          std::to_string(row.line) + ")");
            }
        }
    }
}

// Picks, at compile time, the rule CheckKeyCells applies to a table: a manager whose KeyType is
// int32_t gets the number rule, one with another KeyType gets the text rule.
template <class Mgr>
constexpr bool IntKeyed() {
    if constexpr (requires { typename Mgr::KeyType; }) {
        return std::is_same_v<typename Mgr::KeyType, int32_t>;
    } else {
        return true;  // the crops, keyed by ID and ProduceType
    }
}

// The parameter is unsigned because std::isspace is undefined for negative values, which the bytes
// of UTF-8 text can be where char is signed.
bool SpaceAt(unsigned char c) {
    return std::isspace(c) != 0;
}

// Every sheet has rows, and each key cell is written the one way the game and the other
// sheets name it: ids plain and not negative, text keys without spaces at their ends.
void CheckKeyCells(const SheetIndex& index, Problems& p) {
    // The lambda runs once per config table, so a return in it ends the work on that table and not
    // the whole check. A table the index does not know is passed over without a message.
    ForEachConfigTable([&]<class Mgr>() {
        const std::string table(Mgr::TableName);
        const auto rows = index.rows.find(table);
        if (rows == index.rows.end()) {
            return;
        }
        if (rows->second.empty()) {
            p.Add(table, "", "the sheet has a header and no rows");
            return;
        }
        for (const auto& row : rows->second) {
            // A row can have more than one key cell, as the crops do with ID and ProduceType; each
            // cell is held to the rule by itself.
            for (const std::string& cell : row.cells) {
                // In the text branch the test for an empty cell stands first, since front() and
                // back() need at least one character.
                if constexpr (IntKeyed<Mgr>()) {
                    const int32_t id = SheetGenCommonFunc::ParseInt(cell);  // the packer read it
                    if (id < 0) {
                        // The plain form is tested by a round trip: the id is printed again and
                        // must equal the cell. A cell "007" read as 7 prints as "7" and is
                        // reported. A negative id gets its own message and skips this test.
                        p.Add(table, row.key, "id " + std::to_string(id) + " is negative");
                    } else if (cell != std::to_string(id)) {
                        p.Add(table, row.key,
                              "id cell '" + cell +
                                  "' is not written plainly (no sign, spaces or leading zeros)");
                    }
                } else if (cell.empty() || SpaceAt(static_cast<unsigned char>(cell.front())) ||
                           SpaceAt(static_cast<unsigned char>(cell.back()))) {
                    p.Add(table, row.key,
                          "key cell '" + cell + "' is empty or has spaces at its ends");
                }
            }
        }
    });
}

// Checks that each house's step rows cover its blocks from 0 up without gap or overlap.
// blockCounts gives the blocks a house has; covered is the result for later checks and receives,
// per house, the index after the highest block its rows reach.
void CheckSteps(Problems& p, const std::map<int32_t, int32_t>& blockCounts,
                std::map<int32_t, int32_t>& covered) {
    constexpr std::string_view T = "EntityData_BuildingResStepReqCfg";
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> ranges;  // house -> (first, id)
    std::map<int32_t, std::pair<int32_t, int32_t>> rangeOf;              // id -> (first, last)
    for (const auto& [id, row] : EntityData_BuildingResStepReqCfgMgr::Instance().Dict()) {
        if (!Has<EntityData_HouseCfgMgr>(row->HouseID)) {
            p.Add(T, Id(id), "HouseID " + Id(row->HouseID) + " is not in EntityData_HouseCfg");
        }
        // The size is tested before the elements are read. A row with a bad range goes into
        // neither map, so the blocks it was meant for can also show up below as a gap. Both ends
        // count as covered: 3;3 is one block.
        if (row->StepRange.size() != 2 || row->StepRange[0] < 0 ||
            row->StepRange[0] > row->StepRange[1]) {
            p.Add(T, Id(id), "StepRange must be two block indices first;last with first <= last");
        } else {
            // Pairs start with the first block so that a plain sort puts a house's rows in block
            // order; equal starts fall back to the lower id. The end of the range is looked up
            // again through the id.
            ranges[row->HouseID].push_back({row->StepRange[0], id});
            rangeOf[id] = {row->StepRange[0], row->StepRange[1]};
        }
        // 0 or less stands for no ornament and is not looked up.
        if (row->OrnamentID > 0 && !Has<EntityData_OrnamentCfgMgr>(row->OrnamentID)) {
            p.Add(T, Id(id),
                  "OrnamentID " + Id(row->OrnamentID) + " is not in EntityData_OrnamentCfg");
        }
        for (const auto& [pile, value] : row->ResDistributionList) {
            if (value <= 0) {
                p.Add(T, Id(id),
                      "ResDistributionList weight of pile " + Id(pile) + " must be above 0");
            }
            if (!Has<EntityData_BuildingResBundleCfgMgr>(pile)) {
                p.Add(T, Id(id),
                      "ResDistributionList names pile " + Id(pile) +
                          " that is not in EntityData_BuildingResBundleCfg");
            }
        }
    }
    for (auto& [house, list] : ranges) {
        std::sort(list.begin(), list.end());
        // The lowest block index not yet reached. With ranges 0..4, 7..9 and 9..12 it goes 0, 5,
        // 10, 13: the second row reports blocks 5 to 6 as missing, the third reports an overlap
        // with a row that ends at 9.
        int64_t next = 0;  // 64 bits: a range may end at the largest int32
        for (const auto& [first, id] : list) {
            const int64_t last = rangeOf[id].second;
            if (first > next) {
                p.Add(T, Id(id),
                      "house " + Id(house) + ": blocks " + Id(next) + " to " + Id(first - 1) +
                          " have no step row");
            } else if (first < next) {
                p.Add(T, Id(id),
                      "house " + Id(house) + ": StepRange starts at " + Id(first) +
                          ", overlapping the row before (which ends at " + Id(next - 1) + ")");
            }
            // The maximum matters for a range that lies inside an earlier one: after 0..9 a row
            // 3..4 must leave this at 10, or the next row starting at 10 would be called a gap.
            next = std::max(next, last + 1);
        }
        // A range ending at 2147483647 makes next one more than int32 can hold, so the value is
        // capped before it is narrowed.
        covered[house] = static_cast<int32_t>(std::min<int64_t>(next, INT32_MAX));
        auto count = blockCounts.find(house);
        // Compared in both directions, so too many step rows are reported like too few. A house
        // without a known block count is not compared. The house's last row in block order carries
        // the message.
        if (count != blockCounts.end() && next != count->second) {
            p.Add(T, Id(list.back().second),
                  "house " + Id(house) + ": step rows cover blocks 0 to " + Id(next - 1) +
                      ", the house has " + Id(count->second) + " blocks");
        }
    }
}

// Checks houses, islands, ornaments, piles, farm land, water and crops. A house that CheckSteps
// found no usable range for is absent from covered and is reported here.
void CheckWorld(Problems& p, const std::map<int32_t, int32_t>& covered) {
    constexpr std::string_view H = "EntityData_HouseCfg";
    int normalHouses = 0;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        // Houses with Tag 0 are counted for the comparison with the islands' sum below; a house
        // with a wrong Tag is not part of that count.
        if (row->Tag == 0) {
            ++normalHouses;
        } else if (row->Tag != 1) {
            p.Add(H, Id(id), "Tag must be 0 (island chain) or 1 (timed event)");
        }
        for (int32_t f : IdList(row->FisheryIDs, p, H, Id(id), "FisheryIDs")) {
            if (!Has<EntityData_FishingSpotCfgMgr>(f)) {
                p.Add(H, Id(id),
                      "FisheryIDs names " + Id(f) + ", not in EntityData_FishingSpotCfg");
            }
        }
        for (int32_t f : IdList(row->FarmLandIDs, p, H, Id(id), "FarmLandIDs")) {
            if (!Has<EntityData_FarmLandCfgMgr>(f)) {
                p.Add(H, Id(id), "FarmLandIDs names " + Id(f) + ", not in EntityData_FarmLandCfg");
            }
        }
        for (int32_t f : IdList(row->TourIDs, p, H, Id(id), "TourIDs")) {
            if (!Has<EntityData_TouristSpotCfgMgr>(f)) {
                p.Add(H, Id(id), "TourIDs names " + Id(f) + ", not in EntityData_TouristSpotCfg");
            }
        }
        // The two lists are paired by position, so a difference in length leaves an entry without
        // its partner.
        if (row->OrnamentTrigger.size() != row->OrnamentID.size()) {
            p.Add(H, Id(id), "OrnamentTrigger and OrnamentID must have the same length");
        }
        // Equal ends are accepted here, a fixed amount, while FreshRange below needs two different
        // bounds.
        if (row->ResRange.size() != 2 || row->ResRange[0] > row->ResRange[1]) {
            p.Add(H, Id(id), "ResRange must be minimum;maximum");
        }
        if (row->FreshRange.size() != 2 || row->FreshRange[0] >= row->FreshRange[1]) {
            p.Add(H, Id(id), "FreshRange must be two bounds first;second with first < second");
        }
        // The camera's pan limits: x;z;y each, and no axis whose minimum passes its maximum.
        if (row->CameraBorderMin.size() != 3 || row->CameraBorderMax.size() != 3) {
            p.Add(H, Id(id), "CameraBorderMin and CameraBorderMax must be three numbers x;z;y");
        } else {
            const char* axes[] = {"x", "z", "y"};
            for (std::size_t i = 0; i < 3; ++i) {
                // Equal limits pass: the camera is then fixed on that axis. The third number is y,
                // not z, which the axis names above follow.
                if (row->CameraBorderMin[i] > row->CameraBorderMax[i]) {
                    p.Add(H, Id(id),
                          std::string("CameraBorderMin is above CameraBorderMax on ") + axes[i]);
                }
            }
        }
        if (row->Total <= 0) {
            p.Add(H, Id(id), "Total (divisor of the brick weight) must be above 0");
        }
        if (!covered.contains(id)) {
            p.Add(H, Id(id), "house has no rows in EntityData_BuildingResStepReqCfg");
        }
    }
    // The islands together must account for every house with Tag 0. A wrong sum belongs to no
    // single row, so the message goes to the last island visited; with no islands at all the key
    // stays empty and the sheet is named alone.
    int64_t islandHouses = 0;  // a sum of int32 cells
    std::string lastIsland;
    for (const auto& [id, row] : EntityData_IslandCfgMgr::Instance().Dict()) {
        if (row->HouseNum < 0) {
            p.Add("EntityData_IslandCfg", Id(id), "HouseNum is negative");
        }
        islandHouses += row->HouseNum;
        lastIsland = Id(id);
    }
    if (islandHouses != normalHouses) {
        p.Add("EntityData_IslandCfg", lastIsland,
              "the islands' HouseNum add up to " + std::to_string(islandHouses) + ", there are " +
                  std::to_string(normalHouses) + " houses with Tag 0");
    }
    for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
        // A row with Skin 1 may have any HouseID; the other ornaments must name a house that
        // exists.
        if (row->Skin != 1 && !Has<EntityData_HouseCfgMgr>(row->HouseID)) {
            p.Add("EntityData_OrnamentCfg", Id(id),
                  "HouseID " + Id(row->HouseID) + " is not in EntityData_HouseCfg");
        }
    }
    for (const auto& [id, row] : EntityData_BuildingResBundleCfgMgr::Instance().Dict()) {
        // Works on a copy, as the cell may carry quote marks around its number: "120" in quotes
        // becomes 120 and passes. A cell of nothing but quotes ends up empty and is refused below.
        std::string hp = row->Hp;
        while (!hp.empty() && hp.front() == '"') {
            hp.erase(hp.begin());
        }
        while (!hp.empty() && hp.back() == '"') {
            hp.pop_back();
        }
        // The empty test is needed by itself, since all_of is true for an empty text. A sign, a
        // decimal point or a space also makes the text fail.
        if (hp.empty() ||
            !std::all_of(hp.begin(), hp.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            p.Add("EntityData_BuildingResBundleCfg", Id(id), "Hp must be a whole number");
        }
        if (row->FixDrop.Empty()) {
            p.Add("EntityData_BuildingResBundleCfg", Id(id),
                  "FixDrop must name the pile: resource;amount");
        }
        // Both drop maps are held to the same rule. RandomDrop may be empty, in which case the
        // loop has nothing to do; FixDrop was required above.
        for (const auto* map : {&row->FixDrop, &row->RandomDrop}) {
            for (const auto& [res, amount] : *map) {
                if (!Has<EntityData_BuildingResCfgMgr>(res)) {
                    p.Add("EntityData_BuildingResBundleCfg", Id(id),
                          "drop names resource " + Id(res) + ", not in EntityData_BuildingResCfg");
                }
            }
        }
    }
    for (const auto& [id, row] : EntityData_FarmLandCfgMgr::Instance().Dict()) {
        if (row->Size.size() != 2) {
            p.Add("EntityData_FarmLandCfg", Id(id), "Size must be width;length");
        }
    }
    for (const auto& [id, row] : EntityData_SceneWaterInfoCfgMgr::Instance().Dict()) {
        if (row->WaterInfo.size() != 2 || row->BrickNum <= 0) {
            p.Add("EntityData_SceneWaterInfoCfg", Id(id),
                  "WaterInfo must be start;end and BrickNum above 0");
        }
    }
    for (const auto& row : EntityData_CropsCfgMgr::Instance().List()) {
        // Equal times are allowed, so a stage may take no time. The rows come from List and are
        // named "ID/ProduceType", because the ID by itself does not mark one crop row.
        if (!(row->GrowthTime <= row->MaturityTime && row->MaturityTime <= row->RipeningTime)) {
            p.Add("EntityData_CropsCfg", Id(row->ID) + "/" + Id(row->ProduceType),
                  "GrowthTime <= MaturityTime <= RipeningTime does not hold");
        }
    }
}

// Declared ahead of its definition, which stands further down with the tutorial checks, because
// CheckCharacters needs it.
bool Decimal(std::string_view s);

// A scan of the list, because crops are keyed by ID together with ProduceType and an ID cannot be
// looked up by itself. One row of any ProduceType is enough.
bool CropExists(int32_t id) {
    const auto& list = EntityData_CropsCfgMgr::Instance().List();
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r->ID == id; });
}

// Checks the workers, the special guests with their levels and cards, the player levels with their
// settings, and the avatars.
void CheckCharacters(Problems& p) {
    for (const auto& [id, row] : EntityData_ManCfgMgr::Instance().Dict()) {
        if (row->AvatarIcon > 0 && !Has<EntityData_AvatarCfgMgr>(row->AvatarIcon)) {
            p.Add("EntityData_ManCfg", Id(id),
                  "AvatarIcon " + Id(row->AvatarIcon) + " is not in EntityData_AvatarCfg");
        }
        // An empty BoxReward means no reward and passes both tests. The token test reads element 0
        // of any list that is not empty, so a list of the wrong length can get two messages.
        if (!row->BoxReward.empty() && row->BoxReward.size() != 2) {
            p.Add("EntityData_ManCfg", Id(id), "BoxReward must be token;count");
        }
        if (!row->BoxReward.empty() && !Has<EntityData_ManCfgMgr>(row->BoxReward[0])) {
            p.Add("EntityData_ManCfg", Id(id),
                  "BoxReward token " + Id(row->BoxReward[0]) + " is not in EntityData_ManCfg");
        }
        if (row->PortraitLoc.size() != 2) {
            p.Add("EntityData_ManCfg", Id(id), "PortraitLoc must be x;y");
        }
        // Every worker earns: the boards' first workers are all a player has at a start.
        if (!Decimal(row->Gold) || row->Gold.find_first_not_of('0') == std::string::npos) {
            // Gold is judged as text, so a figure too long for an integer type still passes: it
            // needs digits only and at least one that is not 0. "010" is accepted; "0", "000",
            // "1.5" and an empty cell are not.
            p.Add("EntityData_ManCfg", Id(id),
                  "Gold \"" + row->Gold + "\" is not a gold per second above 0");
        }
    }
    // The merge board lays out at most 10 slots.
    for (const auto& [id, row] : EntityData_PlayerCfgMgr::Instance().Dict()) {
        if (row->GridNum > 10) {
            p.Add("EntityData_PlayerCfg", Id(id),
                  "GridNum " + std::to_string(row->GridNum) +
                      " is above 10 (the board lays out 10 slots)");
        }
    }
    // Gathered before the guests are visited, so that finding a guest's ProduceType among the coin
    // level rows is one set lookup instead of a scan per guest.
    std::set<int32_t> coinTypes;
    for (const auto& [id, row] : EntityData_SpecialGuestLvlUpbyCoinCfgMgr::Instance().Dict()) {
        coinTypes.insert(row->ProduceType);
    }
    std::set<int32_t> guestProduceTypes;
    for (const auto& [id, row] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_SpecialGuestInfoCfg";
        guestProduceTypes.insert(row->ProduceType);
        if (!Has<EntityData_AvatarCfgMgr>(row->AvatarIcon)) {
            p.Add(T, Id(id),
                  "AvatarIcon " + Id(row->AvatarIcon) + " is not in EntityData_AvatarCfg");
        }
        if (row->Type < 1 || row->Type > 3) {
            p.Add(T, Id(id), "Type must be 1 (fisher), 2 (farmer) or 3 (tourist)");
        }
        if (row->Quality < 1 || row->Quality > 3) {
            p.Add(T, Id(id), "Quality must be 1, 2 or 3");
        }
        // 0 or less means that the guest is tied to no crop.
        if (row->RelevantID > 0 && !CropExists(row->RelevantID)) {
            p.Add(T, Id(id),
                  "RelevantID " + Id(row->RelevantID) + " is not in EntityData_CropsCfg");
        }
        if (!coinTypes.contains(row->ProduceType)) {
            p.Add(T, Id(id),
                  "no EntityData_SpecialGuestLvlUpbyCoinCfg rows for ProduceType " +
                      Id(row->ProduceType));
        }
    }
    for (const auto& [id, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_SpecialGuestLvlUpCfg";
        if (!Has<EntityData_SpecialGuestInfoCfgMgr>(row->AvatarID)) {
            p.Add(T, Id(id), "AvatarID " + Id(row->AvatarID) + " is not a special guest");
        }
        // The id is built from guest and level: guest 12 at level 3 must be 1203. The sum uses 64
        // bits because AvatarID x 100 can pass the int32 range, and overflow of a signed int is
        // undefined.
        if (int64_t{id} != int64_t{row->Level} + int64_t{row->AvatarID} * 100) {
            p.Add(T, Id(id), "ID must be Level + AvatarID x 100");
        }
    }
    for (const auto& [id, row] : EntityData_CardCfgMgr::Instance().Dict()) {
        // Cards have no guest column: the card's own id is the guest's id.
        if (!Has<EntityData_SpecialGuestInfoCfgMgr>(id)) {
            p.Add("EntityData_CardCfg", Id(id), "card id is not a special guest");
        }
    }
    for (const auto& [id, row] : EntityData_PlayerCfgMgr::Instance().Dict()) {
        if (row->GridNum < 1 || row->GridNum > 10) {
            p.Add("EntityData_PlayerCfg", Id(id), "GridNum must be 1 to 10 (the board's slots)");
        }
        // A player level and its settings row share one id, so each level needs a settings row of
        // the same number.
        if (!Has<EntityData_SettingsCfgMgr>(id)) {
            p.Add("EntityData_PlayerCfg", Id(id), "level has no EntityData_SettingsCfg row");
        }
    }
    for (const auto& [level, row] : EntityData_SettingsCfgMgr::Instance().Dict()) {
        if (row->SlotNum < 1 || row->SlotNum > 10) {
            p.Add("EntityData_SettingsCfg", Id(level),
                  "SlotNum must be 1 to 10 (the board's slots)");
        }
    }
    for (const auto& [id, row] : EntityData_AvatarCfgMgr::Instance().Dict()) {
        const int32_t t = row->avatarType;
        // The accepted values have a hole: 1 is refused although 0, 2, 3 and 4 pass.
        if (t != 0 && t != 2 && t != 3 && t != 4) {
            p.Add("EntityData_AvatarCfg", Id(id), "avatarType must be 0, 2, 3 or 4");
        }
    }
}

// ChestType is not the key of the chest table and several rows may share one, so the rows are
// scanned until the first match.
bool ChestTypeExists(int32_t chestType) {
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        if (row->ChestType == chestType) {
            return true;
        }
    }
    return false;
}

// Missions the game can finish: a newbie mission (id below 2000) blocks the ones after it until
// it is claimed, so it must be of a kind that progresses, and a state kind (build step, worker
// level) reaches 1 at most. The daily offer draws three a day and needs enough rows to refill.
void CheckMissions(Problems& p) {
    constexpr std::string_view T = "EntityData_MissionCfg";
    constexpr int32_t kFirstDaily = 2000;
    constexpr std::size_t kLeastDaily = 6;
    std::size_t daily = 0;
    for (const auto& [id, row] : EntityData_MissionCfgMgr::Instance().Dict()) {
        // This range applies to daily and newbie missions alike, which is why it stands before the
        // split by id.
        if (row->Type < 0 || row->Type > 12) {
            p.Add(T, Id(id), "Type " + Id(row->Type) + " is not a mission kind (0 to 12)");
        }
        // Daily missions are only counted; the continue keeps them out of the two newbie rules
        // below, so a daily of Type 6 passes.
        if (id >= kFirstDaily) {
            ++daily;
            continue;
        }
        if (row->Type == 6) {
            p.Add(T, Id(id), "a newbie mission of Type 6 never progresses");
        } else if ((row->Type == 0 || row->Type == 1) && row->Progress != 1) {
            p.Add(T, Id(id), "a newbie mission of Type " + Id(row->Type) + " needs Progress 1");
        }
    }
    if (daily < kLeastDaily) {
        p.Add(T, "",
              "needs at least 6 daily missions (ID 2000 and above), has " + std::to_string(daily));
    }
}

// Checks what the game hands out: items, chests, missions, achievements, collections and explorer
// events. covered comes from CheckSteps and bounds the block number an achievement may wait for.
void CheckRewards(Problems& p, const std::map<int32_t, int32_t>& covered) {
    for (const auto& [id, row] : EntityData_ItemCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_ItemCfg";
        const int32_t s = row->subType;
        // Stays true for reward types whose subType names no table. Types such as 0 or 7 reach the
        // default branch, pass its range test and have their subType left unchecked.
        bool ok = true;
        std::string table;
        switch (row->Type) {
            case 4:  // ornament
            case 9:  // skin
                ok = Has<EntityData_OrnamentCfgMgr>(s);
                table = "EntityData_OrnamentCfg";
                break;
            case 5:  // worker
                ok = Has<EntityData_ManCfgMgr>(s);
                table = "EntityData_ManCfg";
                break;
            case 6:   // special guest
            case 10:  // guest shards
                ok = Has<EntityData_SpecialGuestInfoCfgMgr>(s);
                table = "EntityData_SpecialGuestInfoCfg";
                break;
            case 11:
                ok = Has<EntityData_AvatarCfgMgr>(s);
                table = "EntityData_AvatarCfg";
                break;
            case 12:
                ok = Has<EntityData_CollectionCfgMgr>(s);
                table = "EntityData_CollectionCfg";
                break;
            default:
                if (row->Type < 0 || row->Type > 12) {
                    p.Add(T, Id(id), "Type " + Id(row->Type) + " is not a reward type (0 to 12)");
                }
        }
        if (!ok) {
            p.Add(T, Id(id), "subType " + Id(s) + " is not in " + table);
        }
    }
    for (const auto& [id, row] : EntityData_ChestCfgMgr::Instance().Dict()) {
        // 0 or less stands for a chest row without an item.
        if (row->RwdID > 0 && !Has<EntityData_ItemCfgMgr>(row->RwdID)) {
            p.Add("EntityData_ChestCfg", Id(id),
                  "RwdID " + Id(row->RwdID) + " is not in EntityData_ItemCfg");
        }
        if (row->Weights < 0) {
            p.Add("EntityData_ChestCfg", Id(id), "Weights is negative");
        }
    }
    CheckMissions(p);
    for (const auto& [id, row] : EntityData_MissionCfgMgr::Instance().Dict()) {
        // RwdType decides what RwdID means: with 1 it is a ChestType, with any other value an item
        // id. The same choice is made again for the message, so the two must be changed together.
        if (row->RwdType == 1 ? !ChestTypeExists(row->RwdID)
                              : !Has<EntityData_ItemCfgMgr>(row->RwdID)) {
            p.Add("EntityData_MissionCfg", Id(id),
                  row->RwdType == 1
                      ? "RwdID " + Id(row->RwdID) + " is not a chest type in EntityData_ChestCfg"
                      : "RwdID " + Id(row->RwdID) + " is not in EntityData_ItemCfg");
        }
    }
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_achievementCfg";
        if (!Has<EntityData_HouseCfgMgr>(row->HouseID)) {
            p.Add(T, Id(id), "HouseID " + Id(row->HouseID) + " is not in EntityData_HouseCfg");
        }
        // Reward ids and amounts are paired by position.
        if (row->RwdID.size() != row->RwdNum.size()) {
            p.Add(T, Id(id), "RwdID and RwdNum must have the same length");
        }
        // The cost is paid as a whole number of gold; any other text can never be paid.
        if (row->Need.empty() ||
            !std::all_of(row->Need.begin(), row->Need.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            // An empty Need has to be tested by itself, as all_of is true for it. "0" is accepted
            // here, unlike a worker's Gold, so an achievement may cost nothing.
            p.Add(T, Id(id), "Need \"" + row->Need + "\" is not a whole number of gold");
        }
        // The owed boxes open on the merge board of the house's scene: each id must be a
        // worker token of that board (the island chain's workers, or the timed event's).
        const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(row->HouseID);
        // False as well when the house does not exist. The board comparison below is then skipped,
        // since the missing house has its own message.
        const bool eventBoard = house != nullptr && house->Tag == 1;
        for (int32_t token : row->RwdID) {
            // Ids from ConstValue::EventWorkManId upward count as the timed event's workers, lower
            // ones as the islands'. Token and house must lie on the same side: an event token on a
            // house with Tag 0 is reported, and so is an island token on a house with Tag 1.
            const bool eventToken = token >= ConstValue::EventWorkManId;
            if (!Has<EntityData_ManCfgMgr>(token)) {
                p.Add(T, Id(id),
                      "RwdID names " + Id(token) +
                          ", not a worker token of the merge board (EntityData_ManCfg)");
            } else if (house != nullptr && eventToken != eventBoard) {
                p.Add(T, Id(id),
                      "RwdID names " + Id(token) + ", a worker of the " +
                          (eventToken ? "timed event's" : "islands'") + " board, not of house " +
                          Id(row->HouseID) + "'s");
            }
        }
        auto steps = covered.find(row->HouseID);
        // The upper end is included because Condition counts blocks built: a house whose step rows
        // run from 0 to 12 has 13 in covered, and 13 means all of them. A house without an entry
        // is not tested here.
        if (steps != covered.end() && (row->Condition < 0 || row->Condition > steps->second)) {
            p.Add(T, Id(id),
                  "Condition " + Id(row->Condition) + " lies outside the house's blocks 0 to " +
                      Id(steps->second));
        }
    }
    for (const auto& [id, row] : EntityData_CollectionCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_CollectionCfg";
        if (row->BuffType < 1 || row->BuffType > 16) {
            p.Add(T, Id(id), "BuffType must be 1 to 16");
        }
        if (row->Rarity < 1 || row->Rarity > 3) {
            p.Add(T, Id(id), "Rarity must be 1, 2 or 3");
        }
        // The buff is taken at the item's level, 0 up to the highest level.
        if (row->BuffValue.size() != row->LevelList.size() + 1) {
            p.Add(T, Id(id), "BuffValue needs one value per level from 0 (LevelList length + 1)");
        }
    }
    for (const auto& [id, row] : EntityData_ExplorerEventsCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_ExplorerEventsCfg";
        for (const std::string* reward : {&row->Reward1, &row->Reward2, &row->Reward3}) {
            for (const auto& [bundle, weight] : PairList(*reward, p, T, Id(id), "Reward")) {
                // -1 is accepted as an entry that names no bundle; any other id must exist,
                // including other negative ones.
                if (bundle != -1 && !Has<EntityData_ItemBundleCfgMgr>(bundle)) {
                    p.Add(
                        T, Id(id),
                        "reward names bundle " + Id(bundle) + ", not in EntityData_ItemBundleCfg");
                }
            }
        }
    }
    for (const auto& [id, row] : EntityData_ItemBundleCfgMgr::Instance().Dict()) {
        constexpr std::string_view T = "EntityData_ItemBundleCfg";
        // Below 0: the worker shown in the event; 12: the collection shown in the event.
        for (const auto& [item, value] : PairList(row->HP, p, T, Id(id), "HP")) {
            if (item >= 0 && item != 12 && !Has<EntityData_ItemCfgMgr>(item)) {
                p.Add(T, Id(id), "HP names item " + Id(item) + ", not in EntityData_ItemCfg");
            }
        }
    }
    for (const char* name :
         {"TaskSwitch_brick", "TaskSwitch_soil", "TaskSwitch_water", "InitBricks"}) {
        // This table is keyed by text, hence the std::string. The wanted name also serves as the
        // key in the message, although no row carries it.
        if (!Has<EntityData_SystemCfgMgr>(std::string(name))) {
            p.Add("EntityData_SystemCfg", name, "the game needs this row");
        }
    }
}

// The tutorial's rows as its engine reads them: a kind it knows, board gates it can apply,
// tokens the board has, panels the game can open, and each module's rows in one run (the
// engine cannot add a second run of rows to a module it has seen).
constexpr std::string_view kGuideTable = "EntityData_GuideCfg";

bool Decimal(std::string_view s) {
    // Signs, spaces and an empty text fail, but the length has no limit. A caller that goes on to
    // parse the text as a number must bound the length itself, as CheckGuide does.
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal takes its length from a alone and would read
    // past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One gate entry "name-index[-index]": the indexes a move of that kind is matched on.
std::optional<std::string> BadGateEntry(const std::string& entry) {
    // Returns nullopt for a good entry and otherwise the reason, ready to be used as the problem's
    // text.
    std::vector<std::string> pieces;
    std::stringstream in(entry);
    for (std::string piece; std::getline(in, piece, '-');) {
        pieces.push_back(piece);
    }
    // getline drops an empty piece at the end, so "useDrag-1-" would split like "useDrag-1" and
    // pass. Adding the piece back makes it three pieces, one too many for useDrag.
    if (!entry.empty() && entry.back() == '-') {
        pieces.emplace_back();
    }
    // Each move with the number of slot indexes that must follow its name. The message for an
    // unknown move spells out the same names and has to be kept in step with this table.
    static const std::pair<std::string_view, std::size_t> kMoves[] = {
        {"callBack", 1}, {"useDrag", 1}, {"mergeDrag", 2}, {"swapDrag", 2}, {"recycle", 1}};
    // The name must match exactly, including case. An empty entry splits into no pieces, so the
    // test before pieces[0] is what lets it end as an unknown move.
    const auto* move = std::find_if(std::begin(kMoves), std::end(kMoves), [&](const auto& m) {
        return !pieces.empty() && pieces[0] == m.first;
    });
    if (move == std::end(kMoves)) {
        return "operate entry '" + entry +
               "' names no board move (callBack, useDrag, mergeDrag, swapDrag, recycle)";
    }
    // The name itself is one piece, hence the + 1: "mergeDrag-0-3" has three pieces for two
    // indexes, while "mergeDrag-0" and "mergeDrag-0-x" are refused.
    if (pieces.size() != move->second + 1 ||
        !std::all_of(pieces.begin() + 1, pieces.end(),
                     [](const std::string& s) { return Decimal(s); })) {
        return "operate entry '" + entry + "' needs " + std::to_string(move->second) +
               " decimal slot index" + (move->second == 1 ? "" : "es") + " after " +
               std::string(move->first);
    }
    return std::nullopt;
}

// Walks the rows as the index lists them, because the rule about a module's rows standing together
// depends on their order. Each key is then looked up in the manager for the parsed row.
void CheckGuide(const SheetIndex& index, Problems& p, const std::filesystem::path& layouts) {
    static const std::set<std::string, std::less<>> kKinds = {
        "dialog",      "click",      "drag",    "block",   "onlyLook", "openPanel",
        "waitChecker", "closePanel", "sendMsg", "dropBox", "dropItem", "timeLine"};
    const auto rows = index.rows.find(std::string(kGuideTable));
    if (rows == index.rows.end()) {
        return;
    }
    // seen holds the modules met so far, previous the module of the last row, reported those
    // already complained about. With modules A, A, B, A the fourth row is reported: A was seen,
    // yet the row before it is B.
    std::set<std::string> seen;
    std::set<std::string> reported;
    std::string previous;
    bool first = true;
    for (const SheetIndex::Entry& entry : rows->second) {
        std::shared_ptr<EntityData_GuideCfg> row;
        try {
            // A key that cannot be parsed leaves row null, the same as one the table lacks, so
            // both are handled by the one test below.
            row = EntityData_GuideCfgMgr::Instance().GetDataByID(
                SheetGenCommonFunc::ParseInt(entry.key));
        } catch (const std::exception&) {
        }
        if (row == nullptr) {
            continue;  // the key cell checks report it
        }
        const std::string key = Id(row->ID);
        const std::string& module = row->StepCondition;
        // The insert comes last in the condition, so a module is marked as reported only when
        // there is something to report. Its second is false from then on, which keeps a scattered
        // module to one message.
        if (!first && module != previous && seen.count(module) > 0 &&
            reported.insert(module).second) {
            p.Add(kGuideTable, key,
                  "module \"" + module +
                      "\" has rows before this one that are not next to it; its rows must "
                      "stand together");
        }
        seen.insert(module);
        previous = module;
        first = false;

        const std::string& kind = row->stepOpType;
        if (kKinds.count(kind) == 0) {
            p.Add(kGuideTable, key, "stepOpType \"" + kind + "\" is not a step kind");
        }
        // An empty cell reads as one empty entry: no gate, as an absent list.
        const bool noGate =
            row->operate.empty() || (row->operate.size() == 1 && row->operate.front().empty());
        // noGate must be tested first, as front() needs an entry. "true" or "false", in any case,
        // as the first entry makes the whole list a plain switch, and entries after it are not
        // read as gates.
        if (!noGate && !EqualsNoCase(row->operate.front(), "true") &&
            !EqualsNoCase(row->operate.front(), "false")) {
            for (const std::string& gate : row->operate) {
                if (const std::optional<std::string> why = BadGateEntry(gate)) {
                    p.Add(kGuideTable, key, *why);
                }
            }
        }
        if (kind == "dropBox" || kind == "dropItem") {
            // The order matters: digits first, then at most 9 of them, then the parse. 999999999
            // fits an int32_t while ten digits may not, so ParseInt gets nothing that could
            // overflow. Leading zeros count towards the 9.
            if (!Decimal(row->param)) {
                p.Add(kGuideTable, key, kind + " param \"" + row->param + "\" is not a token id");
            } else if (row->param.size() > 9 ||
                       !Has<EntityData_ManCfgMgr>(SheetGenCommonFunc::ParseInt(row->param))) {
                p.Add(kGuideTable, key,
                      kind + " param " + row->param + " is not a token in EntityData_ManCfg");
            }
        }
        if ((kind == "openPanel" || kind == "waitChecker" || kind == "closePanel") &&
            !layouts.empty()) {
            // The parameter becomes part of a file name. Without slashes, backslashes and dots it
            // can only name a file directly inside the layouts folder.
            const bool plain =
                !row->param.empty() && row->param.find_first_of("/\\.") == std::string::npos;
            // With an error code is_regular_file does not throw; a path that cannot be examined
            // counts as no layout and is reported like a missing one.
            std::error_code ignored;
            if (!plain ||
                !std::filesystem::is_regular_file(layouts / (row->param + ".json"), ignored)) {
                p.Add(kGuideTable, key,
                      kind + " names panel \"" + row->param + "\", which has no layout in " +
                          layouts.filename().string() + "/");
            }
        }
    }
}

// The store products: the guests and skins a pack grants exist with everything the guest
// screens show of them, and a gem pack grants a whole number of gems.
void CheckProducts(Problems& p) {
    constexpr std::string_view T = "EntityData_SpecialGuestInfoCfg";
    // The guests that have a row for level 1, gathered once so that each product's guests need
    // only a lookup.
    std::set<int32_t> levelled;
    for (const auto& [id, row] : EntityData_SpecialGuestLvlUpCfgMgr::Instance().Dict()) {
        if (row->Level == 1) {
            levelled.insert(row->AvatarID);
        }
    }
    for (const ProductInfo& product : ShippedProducts()) {
        const std::string what =
            "product " + product.product_id + " (" + product.product_name + ")";
        for (const auto& [guest, count] : product.product_reward.guests) {
            const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(guest);
            if (row == nullptr) {
                // There is no row to point to, so the key stays empty and the problem names the
                // sheet. The level test is skipped for such a guest, as it would only repeat the
                // fault.
                p.Add(T, "", what + " grants guest " + Id(guest) + ", not in " + std::string(T));
                continue;
            }
            if (!levelled.contains(guest)) {
                p.Add(T, Id(guest),
                      what + " grants guest " + Id(guest) +
                          ", which has no level 1 row in EntityData_SpecialGuestLvlUpCfg");
            }
        }
        for (int32_t skin : product.product_reward.skins) {
            const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(skin);
            // Skins share the ornament table, so existing is not enough: the row must also be
            // marked with Skin 1.
            if (row == nullptr || row->Skin != 1) {
                p.Add("EntityData_OrnamentCfg", "",
                      what + " grants skin " + Id(skin) + ", not a skin in EntityData_OrnamentCfg");
            }
        }
        const std::string& gems = product.product_reward.gems;
        // The same text rule as for a worker's Gold: digits only and not all of them 0. Other
        // kinds of product may leave gems empty.
        if (product.product_type == ProductType::Gems_Store &&
            (!Decimal(gems) || gems.find_first_not_of('0') == std::string::npos)) {
            p.Add("EntityData_ItemCfg", "", what + " is a gem pack without a gem count");
        }
    }
}

// Every text key a sheet names has a text in the English language file.
void CheckTexts(Problems& p, const std::filesystem::path& english) {
    // A file that cannot be opened needs no test of its own: reading JSON from it throws at the
    // first character and is reported by the catch below.
    std::ifstream in(english);
    nlohmann::json texts;
    try {
        in >> texts;
    } catch (const std::exception& e) {
        p.Add("", "", english.string() + ": not a language file (" + e.what() + ")");
        return;
    }
    auto need = [&](std::string_view table, const std::string& key, std::string_view field,
                    const std::string& text) {
        // These four spellings count as "no text here", so a row may leave the field out in any of
        // these ways.
        if (text.empty() || text == "null" || text == "NULL" || text == "0") {
            return;
        }
        // Tests that the key is present, not that its text says anything: a key with an empty text
        // passes.
        if (!texts.contains(text)) {
            p.Add(table, key,
                  std::string(field) + " \"" + text + "\" has no text in " +
                      english.filename().string());
        }
    };
// Expands to a loop over one table that hands each listed field to need. The arguments are pairs
// of a field name and a pointer to the cell, and they must use the name row, which is the variable
// of the loop inside the macro. Pointers avoid copying each cell's text into the list.
#define HX_NEED_TEXTS(Table, ...)                                                              \
    for (const auto& [id, row] : Table##Mgr::Instance().Dict()) {                              \
        for (const auto& [field, text] :                                                       \
             std::initializer_list<std::pair<const char*, const std::string*>>{__VA_ARGS__}) { \
            need(#Table, Id(id), field, *text);                                                \
        }                                                                                      \
    }
    HX_NEED_TEXTS(EntityData_AvatarCfg, {"avatarName", &row->avatarName})
    HX_NEED_TEXTS(EntityData_CollectionCfg, {"Name", &row->Name}, {"Desc", &row->Desc},
                  {"Question", &row->Question}, {"RightAnswer", &row->RightAnswer},
                  {"WrongAnswer", &row->WrongAnswer})
    HX_NEED_TEXTS(EntityData_EventRewardCfg, {"Discrip", &row->Discrip})
    HX_NEED_TEXTS(EntityData_ExplorerEventsCfg, {"Events_Text", &row->Events_Text},
                  {"Choice1", &row->Choice1}, {"Choice2", &row->Choice2},
                  {"Choice3", &row->Choice3}, {"Prompt1", &row->Prompt1},
                  {"Prompt2", &row->Prompt2}, {"Prompt3", &row->Prompt3})
    HX_NEED_TEXTS(EntityData_HouseCfg, {"Name", &row->Name}, {"Discrip", &row->Discrip},
                  {"FinishDiscrip", &row->FinishDiscrip})
    HX_NEED_TEXTS(EntityData_IslandCfg, {"Name", &row->Name}, {"Descrip", &row->Descrip})
    HX_NEED_TEXTS(EntityData_ItemBundleCfg, {"Prompt", &row->Prompt})
    HX_NEED_TEXTS(EntityData_ManCfg, {"NickName", &row->NickName})
    HX_NEED_TEXTS(EntityData_MissionCfg, {"Discrip", &row->Discrip})
    HX_NEED_TEXTS(EntityData_OrnamentCfg, {"Name", &row->Name})
    HX_NEED_TEXTS(EntityData_PopTipsCfg, {"TipText", &row->TipText})
    HX_NEED_TEXTS(EntityData_SpecialGuestInfoCfg, {"Name", &row->Name},
                  {"DetailInfo", &row->DetailInfo})
    HX_NEED_TEXTS(EntityData_TipsCfg, {"TipText", &row->TipText})
    HX_NEED_TEXTS(EntityData_achievementCfg, {"Discrip", &row->Discrip}, {"Desc", &row->Desc})
#undef HX_NEED_TEXTS
}

// The fixed texts under a layout node (its own and its children's).
void CollectTexts(const nlohmann::json& node, std::vector<std::string>& out) {
    // Adds a node's own texts before those of its children, going down the whole tree. out is only
    // appended to, so the caller must start with an empty list if it wants this node alone.
    if (const auto components = node.find("components"); components != node.end()) {
        for (const auto& component : *components) {
            const auto fields = component.find("fields");
            // contains has to come before the [] access: on a const JSON object, [] with a missing
            // key is undefined. A text that is not a string is passed over.
            if (fields != component.end() && fields->contains("text") &&
                (*fields)["text"].is_string()) {
                out.push_back((*fields)["text"].get<std::string>());
            }
        }
    }
    if (const auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children) {
            CollectTexts(child, out);
        }
    }
}

const nlohmann::json* FindNode(const nlohmann::json& node, std::string_view name) {
    // Searches depth first and returns the first match, the node itself included. The pointer
    // leads into the caller's tree, so it is valid only while that layout lives unchanged. Nodes
    // must be JSON objects, since value() throws for other types.
    if (node.value("name", std::string()) == name) {
        return &node;
    }
    if (const auto children = node.find("children"); children != node.end()) {
        for (const auto& child : *children) {
            if (const nlohmann::json* found = FindNode(child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The shop's gem packs show the gems and price the panel writes from the product list: a
// figure written into the layout would be a second, unchecked copy of the product's row.
void CheckShopLabels(Problems& p, const std::filesystem::path& layouts) {
    // Each gem pack must have its button in this layout, and no fixed text under that button may
    // hold a figure.
    const std::filesystem::path file = layouts / "UIInvestLayer.json";
    std::ifstream in(file);
    if (!in) {
        return;  // the tutorial's panel checks report a missing layout where one is named
    }
    nlohmann::json layout;
    try {
        in >> layout;
    } catch (const std::exception& e) {
        p.Add("", "", file.string() + ": not a layout (" + e.what() + ")");
        return;
    }
    for (const ProductInfo& product : ShippedProducts()) {
        if (product.product_type != ProductType::Gems_Store) {
            continue;
        }
        // The button's name is built from the product id: a pack with the id 3 needs a node
        // btn_gem_3.
        const std::string button = "btn_gem_" + product.product_id;
        const nlohmann::json* node = FindNode(layout, button);
        if (node == nullptr) {
            p.Add("", "",
                  file.filename().string() + ": no button " + button + " for product " +
                      product.product_id);
            continue;
        }
        std::vector<std::string> texts;
        CollectTexts(*node, texts);
        for (const std::string& text : texts) {
            // One digit anywhere is enough, so a label like "x2" is reported too, even if it
            // agrees with the product today. Texts without digits are free.
            if (text.find_first_of("0123456789") != std::string::npos) {
                p.Add("", "",
                      file.filename().string() + ": " + button + " states \"" + text +
                          "\"; product " + product.product_id + " grants " +
                          product.product_reward.gems + " gems for $" + product.product_price +
                          " and the panel writes both from the product list");
            }
        }
    }
}

// The path clip `name` of the folder: its file "<name>.json", naming itself `name` (the game
// plays a loaded clip only under the name it asked for). Empty when it is there, else why not.
std::string PathClipProblem(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream in(folder / (name + ".json"), std::ios::binary);
    if (!in) {
        return "no file";
    }
    // The false turns off exceptions: broken JSON comes back as a discarded value, which the next
    // line tests for. The result is a reason in words and not a stop, so the other clips are still
    // checked.
    const nlohmann::json clip = nlohmann::json::parse(in, nullptr, false);
    if (clip.is_discarded() || !clip.is_object()) {
        return "not a JSON object";
    }
    const auto named = clip.find("name");
    if (named == clip.end() || !named->is_string() || named->get<std::string>() != name) {
        return "it names itself otherwise";
    }
    return {};
}

// Each house's drifting box plays "{IconName}_DriftingPath"; each tour spot n (from 1) of an
// island house plays "{IconName}_Path{n}" (a timed event's tourists walk to their spots).
void CheckPathClips(Problems& p, const std::filesystem::path& folder) {
    // Missing clips are reported on the house's row, as IconName and TourIDs there decide which
    // names are wanted.
    constexpr std::string_view H = "EntityData_HouseCfg";
    const std::string bundle = folder.filename().string();
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        const std::string drifting = row->IconName + "_DriftingPath";
        if (const std::string why = PathClipProblem(folder, drifting); !why.empty()) {
            p.Add(H, Id(id),
                  "IconName \"" + row->IconName + "\" has no drifting-box path " + drifting +
                      " in " + bundle + " (" + why + ")");
        }
        // The drifting box above is wanted for every house, the tour paths below only for those
        // with Tag 0.
        if (row->Tag != 0) {
            continue;
        }
        const std::vector<int32_t> spots = IdList(row->TourIDs, p, H, Id(id), "TourIDs");
        for (std::size_t i = 0; i < spots.size(); ++i) {
            // The number is the spot's place in the list, not its id: with IconName Hut and
            // TourIDs 11;12 the clips are Hut_Path1 and Hut_Path2. Reordering TourIDs therefore
            // changes which spot uses which path.
            const std::string tour = row->IconName + "_Path" + std::to_string(i + 1);
            if (const std::string why = PathClipProblem(folder, tour); !why.empty()) {
                p.Add(H, Id(id),
                      "tour spot " + std::to_string(i + 1) + " (TourIDs " + Id(spots[i]) +
                          ") has no path " + tour + " in " + bundle + " (" + why + ")");
            }
        }
    }
}

}  // namespace

// The one entry point. The result is empty when no check found anything; the lines follow the
// order of the calls below.
std::vector<std::string> ConfigChecker::Check(const SheetIndex& index,
                                              const std::map<int32_t, int32_t>& blockCounts,
                                              const std::filesystem::path& layouts,
                                              const std::filesystem::path& english,
                                              const std::filesystem::path& pathClips) {
    Problems problems(index);
    std::map<int32_t, int32_t> covered;  // house -> first block index not covered
    // A timed event's house is the tower its scene builds: every floor of BuildStepCount blocks.
    std::map<int32_t, int32_t> counts = blockCounts;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (row->Tag == 1) {
            // emplace keeps a count that blockCounts already holds for the house, so the computed
            // tower size only fills a gap. The caller's map is left as it was, since this works on
            // a copy.
            counts.emplace(id, ConstValue::EventFloorCount * ConstValue::BuildStepCount);
        }
    }
    CheckUniqueKeys(index, problems);
    CheckKeyCells(index, problems);
    // Must come before CheckWorld and CheckRewards: with covered still empty, CheckWorld would
    // report each house as having no step rows, and CheckRewards would skip its test of Condition.
    CheckSteps(problems, counts, covered);
    CheckWorld(problems, covered);
    CheckCharacters(problems);
    CheckRewards(problems, covered);
    // Called even without a layouts folder, because most of its rules need only the tables; it
    // leaves out the panel test itself when the path is empty.
    CheckGuide(index, problems, layouts);
    CheckProducts(problems);
    if (!layouts.empty()) {
        CheckShopLabels(problems, layouts);
    }
    if (!english.empty()) {
        CheckTexts(problems, english);
    }
    if (!pathClips.empty()) {
        CheckPathClips(problems, pathClips);
    }
    return problems.Take();
}

}  // namespace hx
