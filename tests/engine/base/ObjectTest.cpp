/*
 * Checks that a handle reads empty once its object is invalidated or deleted, and that handles
 * convert from derived to base.
 */
#include "engine/base/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Thing : public engine::Object {
public:
    // Lets the test empty handles while the unique_ptr still owns the object, apart from the case
    // of deletion.
    void Kill() { Invalidate(); }
};
class Derived : public Thing {};

}  // namespace

TEST(Handle, ReadsEmptyAfterInvalidateAndAfterDelete) {
    auto a = std::make_unique<Thing>();
    auto b = std::make_unique<Thing>();
    engine::Handle<Thing> ha = a.get();
    engine::Handle<Thing> hb = b.get();
    EXPECT_EQ(ha.Get(), a.get());
    EXPECT_NE(a->InstanceId(), b->InstanceId());

    a->Kill();
    EXPECT_FALSE(ha);
    EXPECT_EQ(ha, nullptr);
    // A handle taken from an invalidated object is empty too.
    engine::Handle<Thing> late = a.get();
    EXPECT_FALSE(late);

    // Only the object is destroyed; hb is not touched and must notice by itself.
    b.reset();
    EXPECT_FALSE(hb);
}

TEST(Handle, ConvertsToBaseAndComparesByObject) {
    auto d = std::make_unique<Derived>();
    engine::Handle<Derived> hd = d.get();
    engine::Handle<Thing> ht = hd;
    EXPECT_EQ(ht.Get(), d.get());
    EXPECT_TRUE(ht == engine::Handle<Thing>(d.get()));
    EXPECT_TRUE(engine::Handle<Thing>() == nullptr);
}
