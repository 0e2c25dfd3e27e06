/*
 * Checks when UseOffscreenDriverIfHeadless selects SDL's offscreen video driver. Each case sets
 * three environment variables, makes the call, then compares the return value and the variable
 * left behind. DisplayEnvironment restores the process environment between cases.
 */
#include "engine/render/RenderWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets the display variables for one case and puts the old values back afterwards.
class DisplayEnvironment {
  public:
    DisplayEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied, because later setenv calls may invalidate the pointer; nullopt keeps unset
            // apart from empty.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Runs on an early return from a failed assertion too. Entry i of saved_ belongs to kNames[i].
    ~DisplayEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    static void Set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

  private:
    std::vector<std::optional<std::string>> saved_;
};

// Null in an input field means the variable is unset, which differs from the empty string.
struct DriverCase {
    const char* display;
    const char* wayland;
    const char* driver;
    const char* expectedDriver;  // SDL_VIDEODRIVER afterwards (null: unset)
};

TEST(RenderWindowTest, OffscreenDriverOnlyWithoutADisplayOrAChoice) {
    // Empty display variables count as no display, and a driver already chosen is kept.
    const DriverCase cases[] = {
        {nullptr, nullptr, nullptr, "offscreen"}, {"", "", nullptr, "offscreen"},
        {":0", nullptr, nullptr, nullptr},        {nullptr, "wayland-0", nullptr, nullptr},
        {nullptr, nullptr, "x11", "x11"},         {nullptr, nullptr, "offscreen", "offscreen"},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY=") + (c.display ? c.display : "(unset)") +
                     " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "(unset)") +
                     " SDL_VIDEODRIVER=" + (c.driver ? c.driver : "(unset)"));
        DisplayEnvironment environment;
        DisplayEnvironment::Set("DISPLAY", c.display);
        DisplayEnvironment::Set("WAYLAND_DISPLAY", c.wayland);
        DisplayEnvironment::Set("SDL_VIDEODRIVER", c.driver);
        const bool offscreen = RenderWindow::UseOffscreenDriverIfHeadless();
        const char* after = std::getenv("SDL_VIDEODRIVER");
        if (c.expectedDriver == nullptr) {
            EXPECT_EQ(after, nullptr);
        } else {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, c.expectedDriver);
        }
        // True means the offscreen driver is in force, not that this call set it: the last case
        // returns true with the variable unchanged, while x11 gives false.
        EXPECT_EQ(offscreen,
                  c.expectedDriver != nullptr && std::string(c.expectedDriver) == "offscreen");
    }
}

}  // namespace
}  // namespace engine
