// The ornaments shown in a house's slots: the placed ones after a house load, previews, single
// loads and clearing, loads that arrive after they were superseded, and bad saved entries.
#include <gtest/gtest.h>

#include <fstream>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/world/WorldFixture.h"
#include "world/OrnamentController.h"
#include "world/OrnamentManager.h"

namespace hx::test {

// Tests which ornament models stand in a house's slots, using bundle files written to a temporary
// directory and tables set in code. Slots are filled along two paths: whole-house loads and
// previews arrive some frames later, so tests step before looking, while LoadOneOrnaments fills
// its slot at once. A house's OrnamentIds record what is placed, and the shared OrnamentsDic
// records what is owned. The controller tests raise the grant event, which changes both records,
// and then the load event, which shows the model. The manager, the controllers and the events
// share the current house id and singletons, which the fixtures set up and clear.
inline EntityData_OrnamentCfg OrnamentRow(int id, int type, int house, std::string model) {
    EntityData_OrnamentCfg r;
    r.ID = id;
    r.Type = type;
    r.HouseID = house;
    r.ModelName = std::move(model);
    return r;
}

// House 1001 has slots of types 1, 2, 3; house 1002 one slot of type 1. Every ornament row
// has a model in the fixture bundle except 101203, whose model file is missing; 101901 is of a
// type no slot takes.
class OrnamentFixture : public AppFixture {
  protected:
    void SetUp() override {
        assets_ = std::filesystem::temp_directory_path() /
                  ("hx_ornament_assets_" + std::to_string(::getpid()));
        // Removes what an earlier run with the same process id may have left behind.
        std::filesystem::remove_all(assets_);
        const std::filesystem::path bundle = assets_ / "bundles" / "ornament_prefab";
        std::filesystem::create_directories(bundle);
        // The x value ends up in the model's position, so a test can tell that a model kept its
        // own placement: 101201 has to stand at x = 3.
        const struct {
            const char* name;
            int x;
        } models[] = {{"Ornament_101101", 1}, {"Ornament_101102", 2}, {"Ornament_101103", 2},
                      {"Ornament_101201", 3}, {"Ornament_101202", 5}, {"Ornament_101901", 6},
                      {"Ornament_102101", 4}};
        for (const auto& m : models) {
            // Each stream is a temporary and closes at the end of the statement, so every file is
            // complete before the app starts on the directory.
            std::ofstream(bundle / (std::string(m.name) + ".json"))
                << R"({"name": ")" << m.name << R"(", "position": [)" << m.x
                << R"(, 0.5, -2], "children": [{"name": "mesh"}]})";
        }
        // A small raccoon: its animator walks, drops and runs on the triggers; the box sits in
        // front of it until the hand takes it.
        std::ofstream(bundle / "Raccoon.json") << R"({"name": "Raccoon", "scale": [2, 2, 2],
          "children": [
            {"name": "model", "components": [{"type": "Animator", "fields": {"controller": {
               "parameters": [{"name": "Walk", "type": "trigger"}, {"name": "Drop", "type": "trigger"},
                              {"name": "Run", "type": "trigger"}],
               "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Drop"}, {"name": "Run"}],
               "defaultState": "Idle",
               "transitions": [{"from": "*", "to": "Walk", "trigger": "Walk"},
                               {"from": "*", "to": "Drop", "trigger": "Drop"},
                               {"from": "*", "to": "Run", "trigger": "Run"}]}}}],
             "children": [{"name": "Body", "children": [{"name": "RightUpperArm",
               "position": [0.3, 0.5, 0], "children": [{"name": "RightLowerArm",
                 "position": [0, -0.2, 0.1]}]}]}]},
            {"name": "Cube", "active": false, "position": [0, 0.3, 0.4]}]})";
        Start(assets_);
        EntityData_HouseCfg h1 = HouseRow(1001);
        h1.OrnamentID = {1, 2, 3};
        // As long as the type list, so all three slots count; the shorter of the two lists decides
        // how many slots a house has.
        h1.OrnamentTrigger = {4, 8, 12};
        // A free ornament becomes owned without a grant of its own, so it turns up in the owned
        // list beside the first ornament granted.
        h1.FreeID = {101102};
        EntityData_HouseCfg h2 = HouseRow(1002);
        h2.OrnamentID = {1};
        h2.OrnamentTrigger = {4};
        tables_.Set<EntityData_HouseCfgMgr>({h1, h2})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 2)})
            .Set<EntityData_OrnamentCfgMgr>({OrnamentRow(101101, 1, 1001, "Ornament_101101"),
                                             OrnamentRow(101102, 1, 1001, "Ornament_101102"),
                                             OrnamentRow(101201, 2, 1001, "Ornament_101201"),
                                             OrnamentRow(101103, 1, 1001, "Ornament_101103"),
                                             OrnamentRow(101202, 2, 1001, "Ornament_101202"),
                                             OrnamentRow(101203, 2, 1001, "Ornament_101203"),
                                             OrnamentRow(101901, 9, 1001, "Ornament_101901"),
                                             OrnamentRow(102101, 1, 1002, "Ornament_102101")});
        tables_.Load();
        AddHouseRecord(1001);
        AddHouseRecord(1002);
        // Static and shared by all tests, so it is set anew each time. The controller takes the
        // house from here, not from the event.
        HouseController::currentHouseId = 1001;
    }
    void TearDown() override {
        // The manager goes before the app, and the files go last, after the app that loads from
        // them.
        OrnamentManager::ResetInstance();
        AppFixture::TearDown();
        std::filesystem::remove_all(assets_);
    }

    // Dereferences the record unchecked, so it may be used only for houses added with
    // AddHouseRecord, here 1001 and 1002.
    HouseInfo& House(int id) { return *Data().islandInfo.GetHouse(id); }
    OrnamentManager& Manager() { return OrnamentManager::Instance(); }
    // The names of the models under the ornament root that are not on their way out.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        engine::GameObject* root = Manager().Root();
        // The root may not exist yet, which counts as nothing shown.
        if (root == nullptr) {
            return names;
        }
        for (std::size_t i = 0; i < root->GetTransform().ChildCount(); ++i) {
            engine::GameObject& go = root->GetTransform().GetChild(i)->GetGameObject();
            // A replaced model can remain a child until a frame has cleared it away; without this
            // test both models would be listed.
            if (!go.IsDestroyRequested()) {
                names.push_back(go.Name());
            }
        }
        return names;
    }
    std::string SlotName(int slot) {
        engine::GameObject* go = Manager().GetOneOrnament(slot);
        // An empty slot gives an empty name, which lets tests compare without checking for null.
        return go != nullptr ? go->Name() : "";
    }

    std::filesystem::path assets_;
    Tables tables_;
};

namespace {

using Names = std::vector<std::string>;

TEST_F(OrnamentFixture, PlacedOrnamentsArriveInTheirSlotsUnderALastingRoot) {
    // Maps slot to ornament id. Slot 2 has no entry and must stay empty.
    House(1001).OrnamentIds() = {{0, 101101}, {1, 101201}};
    Manager().InitOrnamentByHouseId(1001);
    engine::GameObject* root = Manager().Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "OrnamentManager");
    EXPECT_TRUE(root->SurvivesReload());
    EXPECT_EQ(Manager().GetOneOrnament(0), nullptr);  // asynchronous: nothing in the first frame
    Step(2);
    EXPECT_EQ(SlotName(0), "Ornament_101101");
    EXPECT_EQ(SlotName(1), "Ornament_101201");
    EXPECT_EQ(SlotName(2), "");
    // The model keeps its own world placement.
    EXPECT_EQ(Manager().GetOneOrnament(1)->GetTransform().Position(), glm::vec3(3, 0.5f, -2));
    EXPECT_EQ(Manager().GetOneOrnament(0)->GetTransform().Parent(), &root->GetTransform());

    // A scene reload keeps the root and its models; the teardown's clear empties it.
    Scene().Reload();
    // Compares the pointer, so a new root with the same name would fail.
    ASSERT_EQ(Manager().Root(), root);
    EXPECT_EQ(SlotName(0), "Ornament_101101");
    Manager().ClearOrnaments();
    // The cleared models leave the root during the next frame, so the child count is read after
    // it.
    Step();
    EXPECT_EQ(Manager().Root(), root);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(Manager().GetOneOrnament(0), nullptr);
}

TEST_F(OrnamentFixture, AHouseWithoutPlacedOrnamentsShowsNone) {
    Manager().InitOrnamentByHouseId(1002);
    Step(2);
    EXPECT_EQ(Shown(), Names{});
    // House 1002 has a record but nothing placed in it.
    EXPECT_EQ(Manager().GetOneOrnament(0), nullptr);
    // And a house with no record at all.
    Manager().InitOrnamentByHouseId(4242);
    Step(2);
    EXPECT_EQ(Shown(), Names{});
}

TEST_F(OrnamentFixture, BadSavedEntriesAreSkippedWithAnErrorAndKept) {
    const std::map<int, int> saved = {{0, 999999},  // no row
                                      {1, 101203},  // its model is missing
                                      {2, 102101},  // of house 1002
                                      {7, 101101},  // beyond the three slots
                                      {-1, 101102}};
    // The keys cover slots inside and outside the range 0 to 2, and the values cover ids with no
    // row, no model file and the wrong house.
    House(1001).OrnamentIds() = saved;
    engine::LogCapture log;
    Manager().InitOrnamentByHouseId(1001);
    Step(2);
    EXPECT_EQ(Shown(), Names{});
    for (int slot : {0, 1, 2, 7, -1}) {
        EXPECT_EQ(Manager().GetOneOrnament(slot), nullptr) << slot;
    }
    // Bad entries are passed over for display only; the saved record must come through unchanged.
    EXPECT_EQ(House(1001).OrnamentIds(), saved);
    // One error per entry, each naming the house. The checks below divide them up: slots 7 and -1
    // share the word "beyond", which makes two.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "house 1001"), 5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "999999"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "slot 1 stays empty"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "of house 1002"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "beyond"), 2);
}

TEST_F(OrnamentFixture, PreviewShowsOnArrivalAndAReloadRestoresThePlacedOnes) {
    House(1001).OrnamentIds() = {{0, 101101}};
    Manager().InitOrnamentByHouseId(1001);
    Step(2);
    // An empty slot shows the previewed model; nothing is saved.
    Manager().PreviewOrnaments(1, 101201);
    // Previews load like the placed ones, so they too need frames before they appear.
    Step(2);
    EXPECT_EQ(SlotName(1), "Ornament_101201");
    // A filled slot shows the new model once it arrives, and only that one.
    Manager().PreviewOrnaments(0, 101102);
    Step(2);
    EXPECT_EQ(SlotName(0), "Ornament_101102");
    Step();
    // Children are listed in the order they were attached: 101201 came with the first preview,
    // 101102 with the second, and 101101 is gone.
    EXPECT_EQ(Shown(), (Names{"Ornament_101201", "Ornament_101102"}));
    // The preview replaced 101101 on screen only; the record still names it.
    EXPECT_EQ(House(1001).OrnamentIds(), (std::map<int, int>{{0, 101101}}));

    // Loads again from the record, so slot 0 returns to 101101 and slot 1, which held nothing but
    // a preview, becomes empty.
    Manager().LoadAllOrnaments(false);
    Step(2);
    EXPECT_EQ(Shown(), Names{"Ornament_101101"});
    EXPECT_EQ(SlotName(0), "Ornament_101101");
    EXPECT_EQ(Manager().GetOneOrnament(1), nullptr);
}

// Requests that were superseded before their model arrived leave no model behind.
TEST_F(OrnamentFixture, ALateLoadNeverPutsASecondModelInASlot) {
    struct Case {
        const char* what;
        std::function<void(OrnamentManager&)> after;  // run after a preview of 101101 in slot 0
        Names shown;
    };
    const Case cases[] = {
        {"a newer preview",
         [](OrnamentManager& m) { m.PreviewOrnaments(0, 101102); },
         {"Ornament_101102"}},
        {"a single load",
         [](OrnamentManager& m) { m.LoadOneOrnaments(0, 101201); },
         {"Ornament_101201"}},
        {"the teardown", [](OrnamentManager& m) { m.ClearOrnaments(); }, {}},
        {"another house",
         [](OrnamentManager& m) { m.InitOrnamentByHouseId(1002); },
         {"Ornament_102101"}},
        {"a reload", [](OrnamentManager& m) { m.LoadAllOrnaments(false); }, {}},
    };
    // Gives the house change something to show. House 1001 has nothing placed, so the teardown and
    // the reload have to end with no model.
    House(1002).OrnamentIds() = {{0, 102101}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting house 1001 again, with nothing placed, also removes the model that the case
        // before left in slot 0.
        Manager().InitOrnamentByHouseId(1001);
        Step(2);
        Manager().PreviewOrnaments(0, 101101);
        // Runs with no frame after the preview, so the model of 101101 is still loading when it is
        // superseded.
        c.after(Manager());
        // Runs longer than one load takes, so a late 101101 would have arrived by now and would
        // show up in the list.
        Step(3);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(SlotName(0), c.shown.empty() ? "" : c.shown.front());
    }
}

TEST_F(OrnamentFixture, SingleLoadIsImmediateAndKeepsAModelAlreadyShown) {
    Manager().InitOrnamentByHouseId(1001);
    Manager().LoadOneOrnaments(0, 101101);
    // Read without a frame in between, which is what separates this call from a preview.
    engine::GameObject* first = Manager().GetOneOrnament(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Ornament_101101");

    engine::LogCapture log;
    Manager().LoadOneOrnaments(0, 101101);
    // The same pointer shows that the model was kept, not destroyed and loaded again. The repeated
    // request is reported as one error.
    EXPECT_EQ(Manager().GetOneOrnament(0), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "无需重复加载"), 1);

    Manager().LoadOneOrnaments(0, 101102);
    Step();
    EXPECT_EQ(Shown(), Names{"Ornament_101102"});
    // An id without a row or a model that does not load leaves the slot as it was.
    Manager().LoadOneOrnaments(0, 424242);
    Manager().LoadOneOrnaments(1, 101203);
    Step();
    // The failed load for slot 0 did not remove the model already there: the old one is given up
    // only when a new one can take its place.
    EXPECT_EQ(Shown(), Names{"Ornament_101102"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "424242"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "LoadOneOrnaments():load ornament_prefab/Ornament_101203"),
              1);
}

TEST(OrnamentSlots, TheShorterOfTheSlotAndStepListsCounts) {
    struct Case {
        std::vector<int32_t> types, steps, slots;
        int errors;
    };
    // Three types with two steps give two slots and one error. Lists of equal length log nothing,
    // even when both are empty.
    const Case cases[] = {{{1, 2, 3}, {4, 8, 12}, {1, 2, 3}, 0},
                          {{1, 2, 3}, {4, 8}, {1, 2}, 1},
                          {{1}, {4, 8, 12}, {1}, 1},
                          {{}, {4}, {}, 1},
                          {{}, {}, {}, 0}};
    for (const Case& c : cases) {
        EntityData_HouseCfg house;
        house.ID = 1007;
        house.OrnamentID = c.types;
        house.OrnamentTrigger = c.steps;
        engine::LogCapture log;
        // The table columns hold int32_t, so the expected slots are copied into the vector type
        // that GetSlotTypes returns.
        std::vector<int> expected(c.slots.begin(), c.slots.end());
        EXPECT_EQ(OrnamentManager::GetSlotTypes(house), expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "house 1007"), c.errors);
    }
}

// The controller on the house: the build loop's grant and show events.
class OrnamentControllerTest : public OrnamentFixture {
  protected:
    void SetUp() override {
        OrnamentFixture::SetUp();
        engine::GameObject* house = Scene().CreateObject("House");
        controller = house->AddComponent<OrnamentController>();
        // Registered with the fixture as owner. The callback captures this, so TearDown removes it
        // before the fixture goes away.
        EventListenerManager::Instance().AddEventListener(ListenerType::OnGetNewOrnament, this,
                                                          [this] { ++newOrnaments; });
        Step();  // the controller's start step registers it
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        OrnamentFixture::TearDown();
    }
    static void Raise(const char* event, EventArgs args) {
        EventListenerManager::Instance().Trigger(event, args);
    }
    // Maps an owned ornament to its flag, which is true while it still counts as new.
    std::map<int, bool>& Owned() { return Data().otherInfo.OrnamentsDic; }

    OrnamentController* controller = nullptr;
    int newOrnaments = 0;
};

TEST_F(OrnamentControllerTest, TheSlotOfAnOrnamentIsTheFirstOfItsTypeElseTheFirst) {
    const struct {
        int house, ornament, slot;
    } cases[] = {{1001, 101101, 0}, {1001, 101201, 1}, {1001, 101901, 0},
                 {1001, 424242, 0}, {1002, 102101, 0}, {1002, 101201, 0}};
    for (const auto& c : cases) {
        // The method takes no house argument and reads the current one, so it is set before each
        // call.
        HouseController::currentHouseId = c.house;
        EXPECT_EQ(OrnamentController::GetIndexByOrnament(c.ornament), c.slot) << c.ornament;
    }
}

TEST_F(OrnamentControllerTest, AStepGrantsItsOrnamentOnceAndShowsItWhenLaid) {
    Manager().InitOrnamentByHouseId(1001);
    Raise("OnGiveOrnamentById", {EventArg(101201)});
    EXPECT_EQ(House(1001).OrnamentIds(), (std::map<int, int>{{1, 101201}}));
    // The grant also brings in 101102, the free ornament of house 1001, although the event did not
    // name it.
    EXPECT_EQ(Owned(), (std::map<int, bool>{{101102, true}, {101201, true}}));
    EXPECT_EQ(newOrnaments, 1);
    EXPECT_EQ(Manager().GetOneOrnament(1), nullptr);  // shown only once the bricks are laid

    Raise("OnLoadOrnamentById", {EventArg(101201)});
    // Filled without a frame in between, because the load event uses the immediate path.
    EXPECT_EQ(SlotName(1), "Ornament_101201");

    // Owned already: nothing is granted or placed again.
    House(1001).OrnamentIds().clear();
    Raise("OnGiveOrnamentById", {EventArg(101201)});
    // The placement was cleared first, so an empty map here shows that ownership alone stops a
    // second grant, not a slot that is already taken.
    EXPECT_EQ(House(1001).OrnamentIds(), (std::map<int, int>{}));
    EXPECT_EQ(newOrnaments, 1);

    // An ornament of a type no slot takes goes to the first slot.
    Raise("OnGiveOrnamentById", {EventArg(101901)});
    // Type 9 matches none of 1, 2, 3, so the slot search falls back to 0.
    EXPECT_EQ(House(1001).OrnamentIds(), (std::map<int, int>{{0, 101901}}));

    // No argument, or an id without a row: nothing at all.
    engine::LogCapture log;
    Raise("OnGiveOrnamentById", {});
    Raise("OnLoadOrnamentById", {});
    Raise("OnGiveOrnamentById", {EventArg(424242)});
    // Uses contains because operator[] would insert the very entry the test wants to be absent.
    EXPECT_FALSE(Owned().contains(424242));
    // Counts the grants of 101201 and 101901; the empty events and the unknown id add nothing.
    EXPECT_EQ(newOrnaments, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "424242"), 1);
}

TEST_F(OrnamentControllerTest, AGrantForAFilledSlotKeepsThePlacedOneShown) {
    // Both are owned and no longer new, so the only new flag in the test comes from the grant of
    // 101103.
    Owned() = {{101101, false}, {101102, false}};
    House(1001).OrnamentIds() = {{0, 101101}};
    Manager().InitOrnamentByHouseId(1001);
    Step(2);
    ASSERT_EQ(SlotName(0), "Ornament_101101");

    Raise("OnGiveOrnamentById", {EventArg(101103)});
    EXPECT_EQ(Owned().at(101103), true);  // granted, flagged new for the editor
    EXPECT_EQ(newOrnaments, 1);
    // Slot 0 is filled, so the grant adds to what is owned and leaves the placement alone.
    EXPECT_EQ(House(1001).OrnamentIds(), (std::map<int, int>{{0, 101101}}));
    Raise("OnLoadOrnamentById", {EventArg(101103)});
    Step();
    // The load event named 101103, but the slot goes on showing what is placed there.
    EXPECT_EQ(Shown(), Names{"Ornament_101101"});
}

TEST_F(OrnamentControllerTest, ADisabledControllerNeverListens) {
    engine::GameObject* friendHouse = Scene().CreateObject("FriendHouse");
    auto* other = friendHouse->AddComponent<OrnamentController>();
    // Disabled before its first frame, so its start step, which would register the listeners, does
    // not run.
    other->SetEnabled(false);
    // Must take effect at once: if the fixture's controller were still listening, it would answer
    // the event and hide what is tested.
    engine::DestroyImmediate(controller);  // the fixture's started one stops listening
    Step();
    Raise("OnGiveOrnamentById", {EventArg(101201)});
    EXPECT_TRUE(Owned().empty());
    EXPECT_TRUE(House(1001).OrnamentIds().empty());
}

// The raccoon carries the box along the second path, drops it at the target, the ornament
// appears in its slot and the raccoon runs back and is gone.
TEST_F(OrnamentControllerTest, TheRaccoonShowDeliversTheOrnament) {
    StepTweens();
    Manager().InitOrnamentByHouseId(1001);
    engine::GameObject* ways = Scene().CreateObject("wayPoints");
    std::vector<engine::Handle<engine::Transform>> paths;
    // Two paths with different starts show which one is walked: the raccoon has to begin at the
    // origin, not at (9, 0, 9).
    const std::vector<std::vector<glm::vec3>> points = {
        {{9, 0, 9}, {8, 0, 9}},
        {{0, 0, 0}, {3, 0, 0}, {6, 0, 0}, {6, 0, 3}}};  // walks 6 units, drops towards (6, 0, 3)
    for (std::size_t p = 0; p < points.size(); ++p) {
        engine::GameObject* show =
            Scene().CreateObject("show" + std::to_string(p), &ways->GetTransform());
        for (const glm::vec3& at : points[p]) {
            Scene().CreateObject("point", &show->GetTransform())->GetTransform().SetPosition(at);
        }
        paths.emplace_back(&show->GetTransform());
    }
    controller->raccon = "Raccoon";
    controller->wayPoints = paths;
    controller->StartShow();
    // StartShow creates the raccoon in the same call, so it can be inspected before any frame
    // runs.
    ASSERT_EQ(controller->raccons.size(), 1u);
    engine::GameObject* raccoon = controller->raccons[0].Get();
    ASSERT_NE(raccoon, nullptr);
    EXPECT_EQ(raccoon->GetTransform().Parent(), &controller->GetGameObject()->GetTransform());
    // The template has a scale of 2, so a value of 1 shows that the show sets the scale itself.
    EXPECT_EQ(raccoon->GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(raccoon->GetTransform().Position(), glm::vec3(0.0f));
    engine::Transform* box =
        raccoon->GetTransform().Find("model/Body/RightUpperArm/RightLowerArm/Cube");
    // In the template the box is an inactive child of the raccoon's root. Finding it below the arm
    // shows that it was moved there.
    ASSERT_NE(box, nullptr);  // carried in the hand
    auto* animator =
        raccoon->GetTransform().Find("model")->GetGameObject().GetComponent<engine::Animator>();
    auto state = [animator] { return animator->GetCurrentAnimatorStateInfo(0).name; };

    Step(3);
    EXPECT_EQ(state(), "Walk");
    EXPECT_TRUE(box->GetGameObject().ActiveInHierarchy());
    // Half way (6 units at 3 per second: 2 s) it is still walking along the x axis.
    Step(30);
    EXPECT_NEAR(raccoon->GetTransform().Position().z, 0.0f, 0.05f);
    // The bounds on x are wide on purpose: they show that it is under way between the two ends
    // without fixing the exact frame.
    EXPECT_GT(raccoon->GetTransform().Position().x, 1.0f);
    EXPECT_LT(raccoon->GetTransform().Position().x, 5.0f);
    int frames = 0;
    // The frame limit ends the loop if the state never comes, and the assertion after it then
    // reports the failure.
    while (state() != "Drop" && frames++ < 120) {
        Step();
    }
    ASSERT_EQ(state(), "Drop");
    // It stops at the third point. The fourth gives only the direction to face, which is +z from
    // there.
    EXPECT_NEAR(glm::distance(raccoon->GetTransform().Position(), glm::vec3(6, 0, 0)), 0.0f, 1e-3f);
    // It faces the target.
    EXPECT_GT(glm::dot(raccoon->GetTransform().Forward(), glm::vec3(0, 0, 1)), 0.99f);
    // The ornament must not appear while the raccoon is still dropping the box.
    EXPECT_EQ(Manager().GetOneOrnament(OrnamentController::kShowSlot), nullptr);

    frames = 0;
    while (state() != "Run" && frames++ < 120) {
        Step();
    }
    ASSERT_EQ(state(), "Run");
    // The box goes back to the raccoon's root and is hidden, so the raccoon runs off with empty
    // hands.
    EXPECT_EQ(box->Parent(), &raccoon->GetTransform());
    EXPECT_FALSE(box->GetGameObject().ActiveSelf());
    EXPECT_EQ(SlotName(OrnamentController::kShowSlot), "Ornament_101202");

    // The handle turns false once the object is destroyed, which a raw pointer could not tell.
    engine::Handle<engine::GameObject> gone(raccoon);
    frames = 0;
    while (gone && frames++ < 120) {
        Step();
    }
    EXPECT_FALSE(gone);
    // Rules out a raccoon that vanishes as soon as the ornament stands.
    EXPECT_GE(frames, 50);  // it walked the whole way back first
}

TEST_F(OrnamentControllerTest, AShowWithoutItsRaccoonOrPathDoesNothing) {
    engine::LogCapture log;
    controller->raccon = "NoSuchRaccoon";
    controller->StartShow();
    EXPECT_TRUE(controller->raccons.empty());
    controller->raccon = "Raccoon";
    // The raccoon now loads, so the missing path is the only reason left for the show to stop. No
    // raccoon may stay behind under the controller.
    controller->StartShow();  // no way points
    Step();
    EXPECT_EQ(controller->GetGameObject()->GetTransform().ChildCount(), 0u);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "CreateRaccons():load ornament_prefab/NoSuchRaccoon"),
        1);
    // The first attempt reports through CreateRaccons() and the second through StartShow(), so
    // each failure gives one error of its own.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "StartShow()"), 1);
}

}  // namespace
}  // namespace hx::test
