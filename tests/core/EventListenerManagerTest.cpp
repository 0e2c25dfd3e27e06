/*
 * Checks the event bus, through which owners register a callback under an event name and Trigger
 * calls them in turn with one shared argument array. The tests pin what happens when listeners
 * add, remove, throw or trigger again in the middle of a round, since game code may do so from
 * inside a callback. Others cover how arguments keep their kinds, how owners are told apart and
 * which log lines appear. The bus is a singleton, so the fixture replaces it around every test,
 * and callbacks leave their traces in a shared list of calls whose order is then compared.
 */
#include "core/EventListenerManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SceneFrames.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "engine/base/Log.h"

namespace hx {

// The bus writes the type name of an owner into its log lines, and the tests expect that name
// bare. These owner types therefore stand in hx and not in the unnamed namespace below. The
// virtual destructor makes them polymorphic, so the real type can be found through a base pointer.
struct FakePanelBase {
    virtual ~FakePanelBase() = default;
};
struct FakeTopLayer : FakePanelBase {};
// The name matters: the bus logs an extra line for callers of this type, which a test below
// expects.
struct WorkMan {
    virtual ~WorkMan() = default;
};
struct BrokenListener {
    virtual ~BrokenListener() = default;
};

namespace {

using engine::LogLevel;

class EventListenerManagerTest : public ::testing::Test {
  protected:
    // The callbacks still registered here refer to locals of the test that are already gone, so
    // the bus is dropped without another trigger. The log reset undoes the level that one test
    // sets.
    void TearDown() override {
        EventListenerManager::ResetInstance();
        GameLog::Reset();
    }
    // A fresh bus for every test.
    EventListenerManager& bus =
        (EventListenerManager::ResetInstance(), EventListenerManager::Instance());
    engine::LogCapture capture;
    std::vector<std::string> calls;
};

TEST_F(EventListenerManagerTest, OwnersAreCalledInOrderWithTheSameArray) {
    FakePanelBase a, b;
    const EventArgs* seenByA = nullptr;
    const EventArgs* seenByB = nullptr;
    bus.AddEventListener(ListenerType::OnGoldChange, &a, [&](const EventArgs& args) {
        seenByA = &args;
        calls.push_back("a");
    });
    bus.AddEventListener(ListenerType::OnGoldChange, &b, [&](const EventArgs& args) {
        seenByB = &args;
        calls.push_back("b");
    });
    const EventArgs args{3, "1200", true, glm::vec2(1.0f, 2.0f)};
    bus.Trigger(ListenerType::OnGoldChange, args);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // Addresses are compared, not contents: both owners get the caller's own array and no copy of
    // it.
    EXPECT_EQ(seenByA, &args);
    EXPECT_EQ(seenByB, &args);
}

TEST_F(EventListenerManagerTest, ArgumentsKeepTheirKinds) {
    enum class WorkStage { Idle = 0, Busy = 2 };
    FakePanelBase a;
    EventArgs got;
    // The array passed to Trigger below is a temporary, so the callback copies it for the checks
    // that follow.
    bus.AddEventListener("e", &a, [&](const EventArgs& args) { got = args; });
    bus.Trigger("e", {7, 1.5, false, "99999999999999999999", WorkStage::Busy, glm::vec2(3, 4),
                      engine::Handle<engine::GameObject>()});
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0].Get<int>(), 7);
    EXPECT_FLOAT_EQ(got[1].Get<float>(), 1.5f);
    EXPECT_FALSE(got[2].Get<bool>());
    // Twenty digits are more than a 64-bit integer can hold, so such amounts travel as text and
    // must come out unchanged.
    EXPECT_EQ(got[3].Get<std::string>(), "99999999999999999999");
    // An enum value is carried as its number: Busy is read back as 2.
    EXPECT_EQ(got[4].Get<int>(), 2);
    EXPECT_EQ(got[5].Get<glm::vec2>(), glm::vec2(3, 4));
    EXPECT_FALSE(got[6].Get<engine::Handle<engine::GameObject>>());
    // Reading an argument as another kind throws; an int is not turned into text.
    EXPECT_THROW(got[0].Get<std::string>(), std::bad_variant_access);
}

TEST_F(EventListenerManagerTest, RemovingDuringATrigger) {
    FakePanelBase self, next, last;
    bus.AddEventListener("e", &self, [&] {
        calls.push_back("self");
        bus.RemoveEventListener(&self);
    });
    bus.AddEventListener("e", &next, [&] {
        calls.push_back("next");
        bus.RemoveEventListener(&last);
    });
    bus.AddEventListener("e", &last, [&] { calls.push_back("last"); });
    // In the first round self runs and leaves, then next runs and removes last before its turn. In
    // the second round only next remains.
    bus.Trigger("e");
    bus.Trigger("e");
    // self ran once; next removed last before last's turn.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "next", "next"}));
}

TEST_F(EventListenerManagerTest, OwnerAddedDuringATriggerWaitsForTheNextOne) {
    FakePanelBase a, late;
    bus.AddEventListener("e", &a, [&] {
        calls.push_back("a");
        // This also runs in the second round, when late is already registered; the repeated
        // registration is dropped, so late appears only once.
        bus.AddEventListener("e", &late, [&] { calls.push_back("late"); });
    });
    bus.Trigger("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    bus.Trigger("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

TEST_F(EventListenerManagerTest, OwnerRemovedAndAddedAgainGetsItsNewCallback) {
    FakePanelBase first, second;
    bus.AddEventListener("e", &first, [&] {
        calls.push_back("first");
        bus.RemoveEventListener(&second);
        // The owner already had its place in the running round, unlike a new owner, which waits
        // for the next one. When its turn comes, the callback registered last is the one that
        // runs.
        bus.AddEventListener("e", &second, [&] { calls.push_back("second-new"); });
    });
    bus.AddEventListener("e", &second, [&] { calls.push_back("second-old"); });
    bus.Trigger("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second-new"}));
}

TEST_F(EventListenerManagerTest, NestedTriggerRunsCompletelyFirst) {
    FakePanelBase a, b;
    bus.AddEventListener("outer", &a, [&] {
        calls.push_back("outer-a");
        // Trigger works at once and does not queue: inner-b is recorded before the outer round
        // reaches b.
        bus.Trigger("inner");
    });
    bus.AddEventListener("outer", &b, [&] { calls.push_back("outer-b"); });
    bus.AddEventListener("inner", &b, [&] { calls.push_back("inner-b"); });
    bus.Trigger("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-a", "inner-b", "outer-b"}));
}

TEST_F(EventListenerManagerTest, ThrowingListenerIsLoggedAndTheOthersStillRun) {
    FakePanelBase before, after;
    BrokenListener broken;
    bus.AddEventListener(ListenerType::OnMergeItem, &before, [&] { calls.push_back("before"); });
    bus.AddEventListener(ListenerType::OnMergeItem, &broken,
                         [&]() { throw std::runtime_error("slot out of range"); });
    bus.AddEventListener(ListenerType::OnMergeItem, &after, [&] { calls.push_back("after"); });
    EXPECT_NO_THROW(bus.Trigger(ListenerType::OnMergeItem, {1, 2}));
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    ASSERT_EQ(capture.Count(LogLevel::Error), 1);
    // The text is compared to the letter, with its spelling and spaces. It names the owner's type,
    // the event and the exception's message.
    EXPECT_EQ(capture.Lines().back().text,
              "[EventListenerManager] Trigger():Caller:BrokenListener EvenetName:OnMergeItem \n "
              "Exception:slot out of range\n StackTrace:\n ");
    // The bus stays usable.
    calls.clear();
    bus.Trigger(ListenerType::OnMergeItem);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(EventListenerManagerTest, NonStandardExceptionIsContainedToo) {
    BrokenListener broken;
    // An int is not a std::exception, so a handler for that type alone would let it through.
    bus.AddEventListener("e", &broken, [] { throw 42; });
    EXPECT_NO_THROW(bus.Trigger("e"));
    EXPECT_EQ(capture.Count(LogLevel::Error, "Trigger():Caller:BrokenListener EvenetName:e"), 1);
}

TEST_F(EventListenerManagerTest, ObjectHandleArgumentReadsEmptyOnceDestroyed) {
    testing::SceneFrames frames;
    engine::GameObject* worker = frames.scene.CreateObject("Worker");
    FakePanelBase a;
    EventArgs got;
    bus.AddEventListener(ListenerType::OnWorkBenchAnimation, &a,
                         [&](const EventArgs& args) { got = args; });
    // The raw pointer is stored as a handle, so an argument kept after the trigger can tell that
    // its object is gone.
    bus.Trigger(ListenerType::OnWorkBenchAnimation, {worker});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Get<engine::Handle<engine::GameObject>>().Get(), worker);
    engine::DestroyImmediate(worker);
    EXPECT_FALSE(got[0].Get<engine::Handle<engine::GameObject>>());
}

TEST_F(EventListenerManagerTest, SecondRegistrationOfAnOwnerIsDropped) {
    FakePanelBase a;
    bus.AddEventListener("e", &a, [&] { calls.push_back("first"); });
    bus.AddEventListener("e", &a, [&] { calls.push_back("second"); });
    bus.Trigger("e");
    // The first callback stays. To replace one, its owner must be removed and then added again.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(capture.Count(LogLevel::Info, "重复注册: e"), 1);
}

TEST_F(EventListenerManagerTest, OwnerIdentityIgnoresThePointerType) {
    FakeTopLayer layer;
    const FakePanelBase* asBase = &layer;
    bus.AddEventListener("e", &layer, [&] { calls.push_back("x"); });
    // Both pointers lead to the same object, so this is the same owner again, and one removal
    // through the base pointer leaves nothing to call.
    bus.AddEventListener("e", asBase, [&] { calls.push_back("y"); });
    bus.RemoveEventListener(asBase);
    bus.Trigger("e");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventListenerManagerTest, UnknownNameWarnsButEmptiedNameIsSilent) {
    bus.Trigger("NeverRegistered");
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "[EventListenerManager] Trigger():err : 未注册 NeverRegistered"),
              1);
    FakePanelBase a;
    bus.AddEventListener("e", &a, [&] { calls.push_back("a"); });
    bus.RemoveEventListener(&a);
    // Cleared so that only lines of the next trigger count. The name stays known after its last
    // owner left, so no warning is due.
    capture.Clear();
    bus.Trigger("e");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(EventListenerManagerTest, WarningIsHiddenAtErrorLevel) {
    // At this level warnings are filtered out, so the line that the test above expects does not
    // appear.
    GameLog::SetLevel(GameLogLevel::Error);
    bus.Trigger("NeverRegistered");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(EventListenerManagerTest, PlainCallbackIgnoresTheArray) {
    FakePanelBase a;
    int n = 0;
    bus.AddEventListener("e", &a, [&] { ++n; });
    bus.Trigger("e", {1, 2, 3});
    bus.Trigger("e");
    EXPECT_EQ(n, 2);
}

TEST_F(EventListenerManagerTest, WorkManCallersAreNamedInAnInfoLine) {
    WorkMan man;
    // The callback is empty because only the line the bus writes about its caller is of interest.
    bus.AddEventListener("e", &man, [] {});
    bus.Trigger("e");
    EXPECT_EQ(capture.Count(LogLevel::Info, "[EventListenerManager] Trigger():CallerWorkMan"), 1);
}

TEST_F(EventListenerManagerTest, RemovingAnUnknownOwnerChangesNothing) {
    FakePanelBase a, stranger;
    bus.AddEventListener("e", &a, [&] { calls.push_back("a"); });
    bus.RemoveEventListener(&stranger);
    bus.Trigger("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

// These texts are the keys of the bus, and code may trigger an event by its plain text, so they
// must not change. Two of them differ from their constants: OnGuideOpenNewGuestLayer has no
// leading "On" in its text, and OnShowWorkBenchUI has a small "w".
TEST(ListenerTypeTest, TextsOfTheTable) {
    EXPECT_EQ(ListenerType::OnGoldChange, "OnGoldChange");
    EXPECT_EQ(ListenerType::OnGuideOpenNewGuestLayer, "GuideOpenNewGuestLayer");
    EXPECT_EQ(ListenerType::OnShowWorkBenchUI, "OnShowworkBenchUI");
    EXPECT_EQ(ListenerType::OnworkBenchUI, "OnworkBenchUI");
    EXPECT_EQ(ListenerType::OnEventBegin, "OnEventBegin");
    EXPECT_EQ(ListenerType::OnDailyGiftFinished, "OnDailyGiftFinished");
}

}  // namespace
}  // namespace hx
