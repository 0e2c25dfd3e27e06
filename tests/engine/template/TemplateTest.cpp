/*
 * Tests turning JSON text into live object trees, and copying such trees. Template::Parse checks
 * the document's shape and returns a reason on refusal, while Instantiate builds the objects,
 * looks up component types by registered name, fills fields and resolves references, logging what
 * it has to skip. Gadget is the probe: its Awake writes what it sees into the shared g_journal, so
 * a test can tell both the order of the hooks and whether fields and references were ready by
 * then. The fixture clears the journal before each test, and most checks trace back to the one
 * document in kTower.
 */
#include "engine/template/Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// The gap between the values matters: a template stores the number, so "mood": 3 must arrive as
// Busy, which a reader counting enumerators by position would miss.
enum class Mood { Calm = 0, Busy = 3 };

// Shared by every Gadget in the process, so entries from one test or from an earlier Instantiate
// stay until cleared. The tests compare the whole list, and one stray entry fails them.
std::vector<std::string> g_journal;

// Carries one field of every supported kind; its creation hook records what it saw.
class Gadget : public Component {
  public:
    // The initial values double as expected results: a field whose JSON value is refused must
    // still hold what stands here, for example count stays 1 and not 0.
    int count = 1;
    std::int64_t big = 0;
    float speed = 0;
    double precise = 0;
    bool flag = false;
    std::string label = "none";
    glm::vec2 v2{0};
    glm::vec3 v3{0};
    glm::vec4 v4{0};
    // glm's constructor takes w first, so this is the identity rotation. The JSON array puts w
    // last: [0, 0.70710678, 0, 0.70710678] gives y and w of about 0.707.
    glm::quat q{1, 0, 0, 0};
    std::vector<int> numbers;
    std::vector<glm::vec3> points;
    Mood mood = Mood::Calm;
    // The handle types all use the same {"ref": path} form in JSON. The path finds an object, and
    // the field's type decides what is taken from it: the object itself, its transform, or its
    // Gadget.
    Handle<GameObject> target;
    Handle<Transform> anchor;
    Handle<Gadget> peer;
    std::vector<Handle<GameObject>> group;
    // Not listed as a field; templates and copies reach it only through the Half property.
    int doubled = 0;

    // A name absent from this walk does not exist for templates: "unknown" in the bad-values test
    // is reported as no such field. Half shows a value behind a getter and setter: the JSON's 21
    // is stored as 42, and a copy reads 42 / 2 = 21 and writes 42 again. Integer division means an
    // odd value would come back one smaller.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(count);
        HX_FIELD(big);
        HX_FIELD(speed);
        HX_FIELD(precise);
        HX_FIELD(flag);
        HX_FIELD(label);
        HX_FIELD(v2);
        HX_FIELD(v3);
        HX_FIELD(v4);
        HX_FIELD(q);
        HX_FIELD(numbers);
        HX_FIELD(points);
        HX_FIELD(mood);
        HX_FIELD(target);
        HX_FIELD(anchor);
        HX_FIELD(peer);
        HX_FIELD(group);
        v.Property(
            "Half", [this] { return doubled / 2; }, [this](int h) { doubled = h * 2; });
    }

  protected:
    // Reads count and target here on purpose: the entry shows the final values only if both were
    // set before the hook ran. An empty handle is written as "-".
    void Awake() override {
        g_journal.push_back("awake " + Name() + " count=" + std::to_string(count) +
                            " target=" + (target ? target->Name() : std::string("-")));
    }
    // Recorded so that an exact journal comparison after Instantiate also proves that no Start ran
    // inside the call.
    void Start() override { g_journal.push_back("start " + Name()); }
};

// Has no Reflect, so it can be created by name but takes no fields; giving it some costs a
// warning, not the component.
class Plain : public Component {};

// The registered string is what "type" must say in a template: "Gadget" here, but "test.Plain"
// rather than the class name below.
HX_REGISTER_COMPONENT(Gadget);
HX_REGISTER_COMPONENT_AS(Plain, "test.Plain");

class TemplateTest : public ::testing::Test {
  protected:
    // Each member is built from the one before it, so the declaration order must stay; destruction
    // runs in reverse, with the scene going first.
    SimulatedClock clock{0, 0};
    Time time{clock};
    Scene scene{time};

    void SetUp() override { g_journal.clear(); }

    Template MustParse(const std::string& text) {
        std::string error;
        auto t = Template::Parse(text, &error);
        EXPECT_TRUE(t.has_value()) << error;
        return *t;
    }
};

// Root and Lamp both carry a Gadget so that references run in both directions. "Floor/Room/Lamp"
// walks down by child names, and "." on Lamp yields Tower, the root of the template, not Lamp or
// its parent. The null in group is an empty entry that keeps its place.
const char* kTower = R"({
  "name": "Tower",
  "tag": "Building",
  "layer": 5,
  "position": [1, 2, 3],
  "components": [
    {"type": "Gadget", "fields": {
      "count": 7, "big": 9000000000, "speed": 2.5, "precise": 0.125, "flag": true,
      "label": "top", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
      "q": [0, 0.70710678, 0, 0.70710678], "numbers": [3, 1, 2],
      "points": [[0, 0, 0], [1, 1, 1]], "mood": 3,
      "target": {"ref": "Floor/Room/Lamp"}, "anchor": {"ref": "Floor"},
      "peer": {"ref": "Floor/Room/Lamp"}, "group": [{"ref": ""}, {"ref": "Floor/Room"}, null],
      "Half": 21
    }}
  ],
  "children": [
    {"name": "Floor", "rotation": [0, 0, 0, 1], "scale": [2, 2, 2], "children": [
      {"name": "Room", "children": [
        {"name": "Lamp", "position": [0, 1, 0], "components": [
          {"type": "Gadget", "fields": {"count": 3, "target": {"ref": "."}}},
          {"type": "test.Plain", "enabled": false}
        ]}
      ]},
      {"name": "Closed", "active": false, "components": [{"type": "Gadget"}]}
    ]}
  ]
})";

TEST_F(TemplateTest, InstantiatesATreeWithFieldsReferencesAndCreationHooks) {
    Template tpl = MustParse(kTower);
    GameObject* tower = Instantiate(tpl, scene);
    ASSERT_NE(tower, nullptr);
    // The creation hooks ran inside the call, after every field and reference was set, parents
    // first; the inactive object's hook waits until it becomes active.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"awake Tower count=7 target=Lamp",
                                                   "awake Lamp count=3 target=Tower"}));
    EXPECT_EQ(tower->Tag(), "Building");
    EXPECT_EQ(tower->Layer(), 5);
    EXPECT_EQ(tower->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));

    Transform* lampT = tower->GetTransform().Find("Floor/Room/Lamp");
    ASSERT_NE(lampT, nullptr);
    GameObject& lamp = lampT->GetGameObject();
    // Floor doubles its children's offsets: Tower's (1, 2, 3) plus 2 * (0, 1, 0) gives (1, 4, 3).
    EXPECT_EQ(lampT->Position(), glm::vec3(1, 4, 3));  // scaled by the floor
    EXPECT_FALSE(lamp.GetComponent<Plain>()->IsEnabled());

    auto* g = tower->GetComponent<Gadget>();
    EXPECT_EQ(g->count, 7);
    EXPECT_EQ(g->big, 9000000000LL);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_DOUBLE_EQ(g->precise, 0.125);
    EXPECT_TRUE(g->flag);
    EXPECT_EQ(g->label, "top");
    EXPECT_EQ(g->v2, glm::vec2(1, 2));
    EXPECT_EQ(g->v3, glm::vec3(1, 2, 3));
    EXPECT_EQ(g->v4, glm::vec4(1, 2, 3, 4));
    EXPECT_NEAR(g->q.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(g->q.w, 0.70710678f, 1e-6f);
    EXPECT_EQ(g->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(g->points.size(), 2u);
    EXPECT_EQ(g->points[1], glm::vec3(1, 1, 1));
    EXPECT_EQ(g->mood, Mood::Busy);
    EXPECT_EQ(g->target.Get(), &lamp);
    EXPECT_EQ(g->anchor.Get(), tower->GetTransform().GetChild(0));
    EXPECT_EQ(g->peer.Get(), lamp.GetComponent<Gadget>());
    ASSERT_EQ(g->group.size(), 3u);
    EXPECT_EQ(g->group[0].Get(), tower);
    EXPECT_EQ(g->group[1].Get(), &lampT->Parent()->GetGameObject());
    EXPECT_FALSE(g->group[2]);
    EXPECT_EQ(g->doubled, 42);

    GameObject* closed = &tower->GetTransform().Find("Floor/Closed")->GetGameObject();
    EXPECT_FALSE(closed->ActiveSelf());
    // Activation runs the postponed hook at once. This Gadget has no fields in the template, hence
    // the defaults count=1 and "-".
    closed->SetActive(true);
    EXPECT_EQ(g_journal.back(), "awake Closed count=1 target=-");
}

TEST_F(TemplateTest, TwoInstancesHaveTheirOwnReferences) {
    Template tpl = MustParse(kTower);
    GameObject* a = Instantiate(tpl, scene);
    // Nesting the second instance under the first gives two Lamps in one scene, so a reference
    // resolved by a scene-wide search or kept from the first instance would show up here.
    GameObject* b = Instantiate(tpl, &a->GetTransform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_EQ(b->GetComponent<Gadget>()->target.Get(),
              &b->GetTransform().Find("Floor/Room/Lamp")->GetGameObject());
    EXPECT_EQ(scene.Find("Tower/Tower/Floor/Room/Lamp"), b->GetComponent<Gadget>()->target.Get());
}

TEST_F(TemplateTest, BadValuesAreReportedAndDefaultsKept) {
    // Declared before parsing, so messages from both parsing and instantiating are counted.
    LogCapture log;
    Template tpl = MustParse(R"({"name": "X", "components": [
        {"type": "Gadget", "fields": {"count": "seven", "big": 1.5, "flag": 1,
                                      "numbers": [1, "x"], "v3": [1, 2], "mood": 99999999999,
                                      "target": {"ref": "Nowhere"}, "peer": {"ref": ""},
                                      "group": [{"ref": "."}, {"bad": 1}], "unknown": 3}},
        {"type": "NoSuchType"},
        {"type": "test.Plain", "fields": {"a": 1}}]})");
    GameObject* x = Instantiate(tpl, scene);
    ASSERT_NE(x, nullptr);
    auto* g = x->GetComponent<Gadget>();
    EXPECT_EQ(g->count, 1);
    EXPECT_EQ(g->big, 0);
    EXPECT_FALSE(g->flag);
    // One bad element drops the whole list: the valid 1 before "x" is not kept, and neither is the
    // valid "." in group.
    EXPECT_TRUE(g->numbers.empty());
    EXPECT_EQ(g->v3, glm::vec3(0));
    EXPECT_EQ(g->mood, Mood::Calm);
    EXPECT_FALSE(g->target);
    EXPECT_EQ(g->peer.Get(), g);
    EXPECT_TRUE(g->group.empty());
    // The seven are count, big, flag, numbers, v3, mood (too large for the enum's int) and group.
    // The missing target and the unknown field have messages of their own, counted below.
    EXPECT_EQ(log.Count(LogLevel::Warning, "wrong type"), 7);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Nowhere\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no field named \"unknown\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchType"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "lists no fields"), 1);
    // Gadget and Plain; the unregistered type is left out without stopping the components after
    // it, and the transform is not counted.
    EXPECT_EQ(x->ComponentCount(), 2u);
}

TEST_F(TemplateTest, MalformedDocumentsAreRefusedWithAReason) {
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"tag": "a"})", "\"name\""},
        {R"({"name": "a", "colour": 1})", "unknown key \"colour\""},
        {R"({"name": "a", "position": [1, 2]})", "a: \"position\""},
        {R"({"name": "a", "layer": 40})", "\"layer\""},
        {R"({"name": "a", "children": [{"name": "b", "active": "yes"}]})", "a/b: \"active\""},
        {R"({"name": "a", "components": [{"fields": {}}]})", "component 0"},
        {R"({"name": "a", "components": [{"type": "T", "extra": 1}]})", "component 0"},
    };
    // Each reason is only a part of the message. Where it starts with a path such as "a/b:", it
    // also checks that the message names the object at fault.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Template::Parse(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
    std::string deep = R"({"name": "n")";
    // Adds kMaxDepth + 1 levels below the root, which is past the limit whether or not the root
    // counts as a level.
    for (int i = 0; i < Template::kMaxDepth + 1; ++i) {
        deep += R"(, "children": [{"name": "n")";
    }
    for (int i = 0; i < Template::kMaxDepth + 1; ++i) {
        deep += "}]";
    }
    deep += "}";
    std::string error;
    EXPECT_FALSE(Template::Parse(deep, &error).has_value());
    EXPECT_NE(error.find("deeper"), std::string::npos);
    // Nesting inside a field's value is bounded by the JSON reader.
    error.clear();
    // The brackets balance, so depth is the only thing wrong. The unregistered type "T" is no
    // reason for Parse to refuse, since type names are looked up later.
    const std::string deepField = R"({"name": "n", "components": [{"type": "T", "fields": {"v": )" +
                                  std::string(100000, '[') + std::string(100000, ']') + "}}]}";
    EXPECT_FALSE(Template::Parse(deepField, &error).has_value());
    EXPECT_NE(error.find("nesting deeper than 512 levels"), std::string::npos) << error;
}

TEST_F(TemplateTest, RegistryRefusesATakenName) {
    LogCapture log;
    EXPECT_FALSE(ComponentRegistry::Instance().Register<Plain>("Gadget"));
    EXPECT_EQ(log.Count(LogLevel::Error, "taken"), 1);
    // Plain is already registered as "test.Plain", so one type may have several names; only a name
    // has to be unique.
    EXPECT_TRUE(ComponentRegistry::Instance().Register<Plain>("test.Temp"));
    EXPECT_NE(ComponentRegistry::Instance().Find("test.Temp"), nullptr);
    // The registry is a single instance that outlives the test, so a name left behind would be
    // taken if the test ran again in the same process.
    EXPECT_TRUE(ComponentRegistry::Instance().Unregister("test.Temp"));
    EXPECT_EQ(ComponentRegistry::Instance().Find("test.Temp"), nullptr);
}

TEST_F(TemplateTest, LoadsFromAFile) {
    std::string error;
    EXPECT_FALSE(Template::LoadFile("/nonexistent/x.json", &error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace

namespace {

// A copy of a live tree: every member of every component is copied, references into the tree
// point into the copy (references outside stay), inactive objects stay inactive, and the copy's
// creation hooks run inside the call over the finished copy; the original is left alone.
TEST_F(TemplateTest, InstantiatingALiveObjectCopiesItsTreeAndMovesInnerReferences) {
    GameObject* tower = Instantiate(MustParse(kTower), scene);
    ASSERT_NE(tower, nullptr);
    GameObject* outside = scene.CreateObject("Outside");
    auto* top = tower->GetComponent<Gadget>();
    top->count = 11;  // changed after instantiation: the copy takes the live value
    top->group.emplace_back(outside);
    top->numbers.push_back(9);
    GameObject* holder = scene.CreateObject("Holder");
    // Drops the hooks of the first instantiation, so the comparison below covers the copy alone.
    g_journal.clear();

    GameObject* copy = Instantiate(*tower, &holder->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(copy->Name(), "Tower");
    EXPECT_EQ(copy->Tag(), "Building");
    EXPECT_EQ(copy->Layer(), 5);
    EXPECT_EQ(copy->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy->GetTransform().Find("Floor")->LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(g_journal, (std::vector<std::string>{"awake Tower count=11 target=Lamp",
                                                   "awake Lamp count=3 target=Tower"}));

    auto* c = copy->GetComponent<Gadget>();
    ASSERT_NE(c, nullptr);
    // Both trees use the same names, so the journal cannot tell their objects apart; the pointer
    // comparisons from here on do.
    EXPECT_NE(c, top);
    EXPECT_EQ(c->label, "top");
    EXPECT_EQ(c->numbers, (std::vector<int>{3, 1, 2, 9}));
    EXPECT_EQ(c->mood, Mood::Busy);
    EXPECT_EQ(c->doubled, 42);  // through the property
    Transform* lamp = copy->GetTransform().Find("Floor/Room/Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(c->target.Get(), &lamp->GetGameObject());
    EXPECT_EQ(c->anchor.Get(), copy->GetTransform().Find("Floor"));
    EXPECT_EQ(c->peer.Get(), lamp->GetGameObject().GetComponent<Gadget>());
    // Three entries from the template plus the one added above. The empty third entry is copied as
    // empty, which keeps outside at index 3.
    ASSERT_EQ(c->group.size(), 4u);
    EXPECT_EQ(c->group[0].Get(), copy);
    EXPECT_EQ(c->group[1].Get(), &copy->GetTransform().Find("Floor/Room")->GetGameObject());
    EXPECT_EQ(c->group[2].Get(), nullptr);
    EXPECT_EQ(c->group[3].Get(), outside);
    // The disabled component stays disabled; the inactive object stays inactive.
    ASSERT_NE(lamp->GetGameObject().GetComponent<Plain>(), nullptr);
    EXPECT_FALSE(lamp->GetGameObject().GetComponent<Plain>()->IsEnabled());
    EXPECT_FALSE(copy->GetTransform().Find("Floor/Closed")->GetGameObject().ActiveSelf());
    // The original still points at its own objects.
    EXPECT_EQ(top->target.Get(), &tower->GetTransform().Find("Floor/Room/Lamp")->GetGameObject());
}

}  // namespace
