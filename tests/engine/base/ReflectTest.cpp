/*
 * Walks a record with a visitor and checks the names it meets, their order and the write through a
 * property. Visit leads to the record's Reflect, which passes its members to the visitor one by
 * one, so the order of calls there is the order seen.
 */
#include "engine/reflect/Reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Record {
    int level = 1;
    std::string name = "a";
    int setterCalls = 0;

    int Doubled() const { return level * 2; }
    void SetDoubled(int v) {
        level = v / 2;
        ++setterCalls;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(level);
        v.Field("_name", name);
        // Both lambdas capture this, so a visitor must not keep them longer than the record lives.
        v.Property("Doubled", [this] { return Doubled(); }, [this](int x) { SetDoubled(x); });
    }
};

// Records member names in visiting order and writes every property back through its setter.
struct Lister {
    std::vector<std::string> names;
    template <class T>
    void Field(std::string_view n, T&) {
        names.emplace_back(n);
    }
    template <class G, class S>
    void Property(std::string_view n, G&& get, S&& set) {
        names.emplace_back(n);
        engine::reflect::PropertyType<G> value = get();
        set(value + 2);
    }
};

}  // namespace

static_assert(engine::reflect::Reflectable<Record>);
static_assert(!engine::reflect::Reflectable<int>);

TEST(Reflect, VisitsFieldsThenPropertiesInDeclarationOrder) {
    Record r;
    r.level = 5;
    Lister lister;
    engine::reflect::Visit(r, lister);
    EXPECT_EQ(lister.names, (std::vector<std::string>{"level", "_name", "Doubled"}));
    // One call shows that the write went through SetDoubled and not straight into level.
    EXPECT_EQ(r.setterCalls, 1);
    EXPECT_EQ(r.level, 6);  // (10 + 2) / 2
}
