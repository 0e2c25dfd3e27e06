// The tour spots of a house made in code with three spot markers: the assign markers on the
// island and in the event scene, the first free spot for a new tourist (none: -1, nothing
// changed), a recall that clears only its own guest's tour, registering a spot again, and a tap
// that an icon board in front keeps from the spot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ListenerType.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_TouristSpotCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/json/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Ray.h"
#include "spots/SpotMark.h"
#include "spots/TourSpot.h"
#include "spots/TourSpotController.h"
#include "tests/world/build/BuildFixture.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

// One guest more than there are spots. The first three can fill spots 0 to 2, which leaves the
// fourth, 7004, to ask when nothing is free.
constexpr int kTourists[] = {7001, 7002, 7003, 7004};

// Fixture with one built house and its three spot transforms. SetUp registers none of them itself:
// a test first writes its saved tours with Touring, then calls RegisterAll, then looks at the
// controller.
class TourSpotTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        EntityData_HouseCfg house = HouseRow(kHouse);
        // Three tour ids for three spots. Touring relies on the same numbering, where the id is
        // the spot index plus one.
        house.TourIDs = "1;2;3";
        std::vector<EntityData_SpecialGuestInfoCfg> guests;
        for (int id : kTourists) {
            EntityData_SpecialGuestInfoCfg r = Guest(id);
            r.Type = 3;
            r.RelevantID = 1;
            guests.push_back(r);
        }
        Tables()
            .Set<EntityData_HouseCfgMgr>({house})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_PlayerCfgMgr>({BuilderLevel(1), BuilderLevel(2)})
            .Set<EntityData_ManCfgMgr>({Worker(1001, "100")})
            .Set<EntityData_SpecialGuestInfoCfgMgr>(guests)
            .Load();
        Data().otherInfo.IslandId = 1001;
        // Indexing the map is done for its side effect: it creates the entry for island 1001, the
        // id set as current just above.
        Data().islandInfo.DicIslandData[1001];
        DogHouseController* built = MakeHouse({BuildBlock("wall", 0)}, 1, 0, false);
        engine::Transform* spots = built->GetTransform()->Find("wayPoints/TourSpot");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null spots_.
        ASSERT_NE(spots, nullptr);
        // RegisterAll reads children 0 to 2 of this node, so the extra child has to be there
        // before any test registers.
        Scene().CreateObject("spot2", spots)->GetTransform().SetLocalPosition(glm::vec3(6, 0, -5));
        spots_ = spots;
        SetUpHouse(built);
    }
    void TearDown() override {
        // The flag lives on a singleton and the marker test switches it on, so it is put back even
        // when that test stops early.
        BuildingManager::Instance().isEventScene = false;
        BuildFixture::TearDown();
    }

    // The guest tours spot iIndex as its saved records say.
    void Touring(int iGuest, int iIndex) {
        // Only saved records are written here, not the controller's spots, so the tests call this
        // before RegisterAll.
        GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuest);
        guest->Lock(false);
        guest->WorkType(WorkerType::Passenger);
        guest->WorkHouseId(kHouse);
        guest->WorkIndex(iIndex);
        // The second argument is the tour id and the third the spot index: spot 2 is saved with
        // tour 3.
        Info().GetHarvestPointsInfo().SaveTourInfo(iGuest, iIndex + 1, iIndex);
    }
    void RegisterAll() {
        for (int i = 0; i < 3; ++i) {
            TourSpotController::Instance().InitTourSpotByIndex(
                kHouse, i, spots_->GetChild(static_cast<std::size_t>(i)));
        }
    }
    // Entry i tells whether spot i shows its assign marker. A spot that is not registered reads as
    // false, the same as a hidden marker.
    std::vector<bool> Markers() const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) {
            TourSpot* spot = TourSpotController::Instance().GetTourSpot(i);
            out.push_back(spot != nullptr && spot->AssignedVisible());
        }
        return out;
    }
    // The whole record as text, so that a comparison before and after catches a change in any
    // serialized field.
    std::string TourRecords() { return engine::json::ToJson(Info().GetHarvestPointsInfo()); }

    // Parent of the spot transforms, borrowed from the built house.
    engine::Transform* spots_ = nullptr;
};

// One row of the marker table: the spot indices already taken, the scene kind, and the expected
// marker of each spot by index.
struct MarkerCase {
    std::vector<int> taken;
    bool eventScene;
    std::vector<bool> markers;
};

TEST_F(TourSpotTest, TheIslandInvitesToTheFirstFreeSpotAndTheEventSceneToEveryFreeOne) {
    // With spot 1 taken, spots 0 and 2 are free: the island marks only 0, the event scene marks
    // both. With 0 and 1 taken, the island's marker moves on to 2.
    const MarkerCase cases[] = {
        {{}, false, {true, false, false}},         {{1}, false, {true, false, false}},
        {{0, 1}, false, {false, false, true}},     {{1}, true, {true, false, true}},
        {{0, 1, 2}, false, {false, false, false}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.taken.size()) + " taken" + (c.eventScene ? ", event" : ""));
        // (A guest's work house is kept per island or per event: the scene comes first.)
        BuildingManager::Instance().isEventScene = c.eventScene;
        // The rows share one fixture, so spots, tour records and each guest's work house are
        // emptied first. Otherwise a guest of the previous row would still hold a spot.
        TourSpotController::Instance().Clear();
        Info().GetHarvestPointsInfo().TourPoints.clear();
        for (int id : kTourists) {
            SpecialGuestInfo::GetDataById(id)->WorkHouseId(0);
        }
        for (int index : c.taken) {
            Touring(kTourists[index], index);
        }
        RegisterAll();
        EXPECT_EQ(Markers(), c.markers);
        for (std::size_t i = 0; i < 3; ++i) {
            // Guest i of kTourists is the one sent to spot i, so a taken spot must name that guest
            // and a free one -1.
            const bool taken = std::count(c.taken.begin(), c.taken.end(), static_cast<int>(i)) > 0;
            EXPECT_EQ(TourSpotController::Instance().GetTourSpot(static_cast<int>(i))->WorkerId,
                      taken ? kTourists[i] : -1);
        }
        // The finished house hides every marker.
        EventListenerManager::Instance().Trigger(ListenerType::OnBuildingFinished);
        EXPECT_EQ(Markers(), (std::vector<bool>{false, false, false}));
    }
}

TEST_F(TourSpotTest, ANewTouristTakesTheFirstFreeSpotAndWithoutOneNothingChanges) {
    Touring(kTourists[0], 0);
    RegisterAll();
    TourSpotController& tours = TourSpotController::Instance();
    EXPECT_EQ(tours.StartAssignment(kTourists[1]), 1);
    EXPECT_EQ(Markers(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(tours.StartAssignment(kTourists[2]), 2);
    // Taken once all three spots are filled, so the refused fourth request is measured against a
    // full house.
    const std::string before = TourRecords();
    EXPECT_EQ(tours.GetEmptyIndex(), -1);
    EXPECT_EQ(tours.StartAssignment(kTourists[3]), -1);
    EXPECT_EQ(TourRecords(), before);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tours.GetSpotWorker(i), kTourists[i]) << i;
    }
}

TEST_F(TourSpotTest, ARecallClearsOnlyItsOwnGuestsTourAndFreesThatSpot) {
    Touring(kTourists[0], 0);
    Touring(kTourists[1], 1);
    RegisterAll();
    TourSpotController& tours = TourSpotController::Instance();
    // Another guest's spot is left alone.
    tours.StartRecall(kTourists[1], 0, nullptr);
    EXPECT_EQ(Info().GetHarvestPointsInfo().FindPoint(HarvestType::Tour, 0)->WorkerId,
              kTourists[0]);
    EXPECT_EQ(tours.GetSpotWorker(0), kTourists[0]);
    tours.StartRecall(kTourists[1], 1, nullptr);
    // The point can still be found after the recall, with its type set to None.
    EXPECT_EQ(Info().GetHarvestPointsInfo().FindPoint(HarvestType::Tour, 1)->Type,
              HarvestType::None);
    // An empty spot reads differently in the two places: GetSpotWorker gives 0, while the spot
    // object's WorkerId is -1.
    EXPECT_EQ(tours.GetSpotWorker(1), 0);
    EXPECT_EQ(tours.GetTourSpot(1)->WorkerId, -1);
    EXPECT_EQ(Info().GetHarvestPointsInfo().FindPoint(HarvestType::Tour, 0)->WorkerId,
              kTourists[0]);
    // Spot 1 is now the first free one, so it gets the marker and spot 2, free as well, stays
    // unmarked.
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false}));
}

TEST_F(TourSpotTest, RegisteringAnIndexAgainReplacesIt) {
    RegisterAll();
    TourSpotController& tours = TourSpotController::Instance();
    ASSERT_EQ(tours.GetTourSpotCount(), 3);
    // Index 0 is given the third transform, so a position or object still taken from the first
    // child would show up below.
    tours.InitTourSpotByIndex(kHouse, 0, spots_->GetChild(2));
    EXPECT_EQ(tours.GetTourSpotCount(), 3);
    EXPECT_EQ(tours.GetTourSpotByIndex(kHouse, 0), spots_->GetChild(2)->Position());
    EXPECT_EQ(tours.GetTourSpot(0)->GetGameObject(), &spots_->GetChild(2)->GetGameObject());
    EXPECT_EQ(tours.GetFirstSpotPosition(), spots_->GetChild(2)->Position());
}

TEST_F(TourSpotTest, ATapThroughAnIconBoardIsNotTheSpots) {
    RegisterAll();
    engine::GameObject& spot = spots_->GetChild(0)->GetGameObject();
    const glm::vec3 at = spot.GetTransform().Position() + glm::vec3(0.0f, 0.5f, 0.0f);
    // The ray starts 10 units before the aimed point and runs along +z. The board placed at -4 is
    // therefore met after about 6 units, ahead of the spot.
    const engine::Ray ray(at + glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    // Checked without the board first, so the later refusal can be put down to the board.
    EXPECT_TRUE(SpotMark::CountsTap(Scene(), ray, spot));
    // A tourist's coin board between the camera and the spot takes the tap.
    engine::GameObject* board = TouchBoard3D::Load(
        nullptr, [] {}, at + glm::vec3(0.0f, 0.0f, -4.0f), "Gold");
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(SpotMark::CountsTap(Scene(), ray, spot));
    // A ray that misses the spot is not its tap either.
    engine::DestroyImmediate(board);
    // Same direction, but shifted 30 units along x, so it passes beside the spot.
    const engine::Ray away(at + glm::vec3(30.0f, 0.0f, -10.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(SpotMark::CountsTap(Scene(), away, spot));
}

}  // namespace
}  // namespace hx::test
