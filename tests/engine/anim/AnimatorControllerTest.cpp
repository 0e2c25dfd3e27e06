/*
 * Feeds JSON text to AnimatorController::Parse and checks either the controller that comes back or
 * the reason given for refusing it. A well-formed machine is read back through the accessors, a
 * table of broken ones must each yield null plus a telling piece of the message, and a path that
 * does not exist goes through Load. No scene or animator takes part, and the tests share no state.
 */
#include "engine/anim/AnimatorController.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(AnimatorControllerTest, ReadsClipsParametersLayersAndTransitions) {
    std::string error;
    // The events stand in the text as 0.75 then 0.25 and the "*" transition stands last, so the
    // order checks below can tell sorting from file order. There is no "layers" key: states and
    // transitions at the top level become one layer.
    auto c = AnimatorController::Parse(R"({
      "clips": [{"name": "Walk", "length": 1.0, "loop": true,
                 "events": [{"time": 0.75, "function": "OnFootStep", "int": 1},
                            {"time": 0.25, "function": "OnFootStep", "int": 0, "string": "left"}]},
                {"name": "Idle", "length": 2.0}],
      "parameters": [{"name": "Speed", "type": "float", "default": 0.5},
                     {"name": "Jump", "type": "trigger"}],
      "defaultState": "Idle",
      "states": [{"name": "Walk", "clip": "Walk", "speed": 1.5}, {"name": "Idle", "clip": "Idle"},
                 {"name": "Empty"}],
      "transitions": [{"from": "Idle", "to": "Walk",
                       "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]},
                      {"from": "*", "to": "Empty", "trigger": "Jump"}]
    })",
                                       &error);
    // The lines below dereference c, so a failed parse has to end the test here.
    ASSERT_NE(c, nullptr) << error;
    ASSERT_EQ(c->Clips().size(), 2u);
    const auto& walk = c->Clips()[0];
    EXPECT_TRUE(walk.loop);
    ASSERT_EQ(walk.events.size(), 2u);
    EXPECT_EQ(walk.events[0].time, 0.25f);  // sorted by time
    EXPECT_EQ(walk.events[0].stringParameter, "left");
    EXPECT_EQ(walk.events[1].intParameter, 1);
    EXPECT_EQ(c->Parameters()[0].defaultValue, 0.5f);
    ASSERT_EQ(c->Layers().size(), 1u);
    const auto& layer = c->Layers()[0];
    EXPECT_EQ(layer.name, "Base Layer");
    // States are numbered as listed: Walk 0, Idle 1, Empty 2. The default is stored as such an
    // index.
    EXPECT_EQ(layer.defaultState, 1);
    ASSERT_EQ(layer.transitions.size(), 2u);
    EXPECT_EQ(layer.transitions[0].from, -1);  // any-state first
    // State 2 has no clip, so its length is 0.
    EXPECT_EQ(c->StateLength(0, 2), 0.0f);
    // State 0 plays at speed 1.5, yet its length stays the clip's own 1.0 and is not divided by
    // the speed.
    EXPECT_EQ(c->StateLength(0, 0), 1.0f);
    EXPECT_EQ(c->FindState(0, "Idle"), 1);
    // The machine has layer 0 only; a layer out of range gives -1, as an unknown name would.
    EXPECT_EQ(c->FindState(1, "Idle"), -1);
}

TEST(AnimatorControllerTest, MalformedMachinesAreRefusedWithTheReason) {
    const struct {
        const char* text;
        // Part of the expected message, so the wording around it may change freely.
        const char* fragment;
    } cases[] = {
        {"[1]", "must be an object"},
        {"{\"states\": [{\"name\": \"A\"}", "parse"},
        {R"({"states": []})", "at least one state"},
        {R"({"clips": [{"name": "A", "length": -1}], "states": [{"name": "S"}]})", "negative"},
        {R"({"clips": [{"name": "A", "length": 1}, {"name": "A", "length": 2}],
             "states": [{"name": "S"}]})",
         "listed twice"},
        {R"({"clips": [{"name": "A", "length": 1,
                        "events": [{"time": 1.5, "function": "F"}]}],
             "states": [{"name": "S"}]})",
         "outside the clip"},
        {R"({"states": [{"name": "S", "clip": "Nope"}]})", "unknown clip"},
        {R"({"states": [{"name": "S"}, {"name": "S"}]})", "listed twice"},
        {R"({"states": [{"name": "S"}], "defaultState": "T"})", "unknown state"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "S", "to": "S"}]})",
         "needs a trigger"},
        {R"({"states": [{"name": "S"}], "transitions": [{"from": "*", "to": "S", "exitTime": 1}]})",
         "from any state"},
        {R"({"parameters": [{"name": "P"}], "states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S", "trigger": "P"}]})",
         "not a trigger"},
        {R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "S"}]})",
         "unknown type"},
        {R"({"parameters": [{"name": "P"}], "states": [{"name": "S"}],
             "transitions": [{"from": "S", "to": "S",
                              "conditions": [{"parameter": "P", "mode": "equals", "threshold": 1}]}]})",
         "unknown mode"},
        {R"({"states": [{"name": 5}]})", "must be a string"},
        {R"({"clips": [{"name": "A", "length": 1e300}], "states": [{"name": "S"}]})",
         "out of range"},
    };
    for (const auto& c : cases) {
        // The cases share the same two checks, so the trace tells which text failed.
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(AnimatorController::Parse(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

TEST(AnimatorControllerTest, LoadReportsAMissingFile) {
    std::string error;
    EXPECT_EQ(AnimatorController::Load("/nonexistent/controller.json", &error), nullptr);
    // The message has to carry the path, or the reader could not tell which file was meant.
    EXPECT_NE(error.find("/nonexistent/controller.json"), std::string::npos);
}

}  // namespace
