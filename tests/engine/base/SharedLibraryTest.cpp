#include "engine/base/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Tables of the C math library, present on every system, and of one that is nowhere.
struct MathLibrary {
    double (*cos)(double) = nullptr;
    static constexpr const char* kName = "libm";
    static constexpr const char* kFile = "libm.so.6";
    void Bind(engine::SharedLibrary& library) { library.Find("cos", cos); }
};

struct MathWithoutAFunction {
    double (*cos)(double) = nullptr;
    double (*missing)(double) = nullptr;
    static constexpr const char* kName = "libm";
    static constexpr const char* kFile = "libm.so.6";
    void Bind(engine::SharedLibrary& library) {
        library.Find("hx_no_such_function", missing);
        library.Find("cos", cos);
    }
};

struct MissingLibrary {
    void (*init)() = nullptr;
    static constexpr const char* kName = "SDL2";
    static constexpr const char* kFile = "libhx-no-such-library.so.0";
    void Bind(engine::SharedLibrary& library) { library.Find("SDL_Init", init); }
};

}  // namespace

TEST(SharedLibrary, APresentLibraryGivesItsFunctions) {
    std::string why = "untouched";
    const MathLibrary* m = engine::LoadOnce<MathLibrary>(&why);
    ASSERT_NE(m, nullptr) << why;
    EXPECT_EQ(why, "untouched");
    EXPECT_DOUBLE_EQ(m->cos(0.0), 1.0);
    // Loaded once: the same table answers again.
    EXPECT_EQ(engine::LoadOnce<MathLibrary>(nullptr), m);
}

// A library that cannot be loaded, or lacks a function the engine calls, is refused with its
// reason, every time it is asked for; nothing is called through a missing function.
TEST(SharedLibrary, AMissingLibraryOrFunctionIsRefusedWithItsReason) {
    for (int ask = 0; ask < 2; ++ask) {
        SCOPED_TRACE(ask);
        std::string why;
        EXPECT_EQ(engine::LoadOnce<MissingLibrary>(&why), nullptr);
        EXPECT_EQ(why.rfind("cannot load SDL2: ", 0), 0u) << why;
        EXPECT_NE(why.find("libhx-no-such-library.so.0"), std::string::npos) << why;

        why.clear();
        EXPECT_EQ(engine::LoadOnce<MathWithoutAFunction>(&why), nullptr);
        EXPECT_EQ(why, "libm has no hx_no_such_function");
        // Without a place for the reason.
        EXPECT_EQ(engine::LoadOnce<MissingLibrary>(nullptr), nullptr);
    }
    engine::SharedLibrary direct("SDL2", MissingLibrary::kFile);
    EXPECT_FALSE(direct.Ok());
    void (*init)() = reinterpret_cast<void (*)()>(1);
    direct.Find("SDL_Init", init);
    EXPECT_EQ(init, nullptr);
    EXPECT_EQ(direct.Error().rfind("cannot load SDL2: ", 0), 0u) << direct.Error();
}
