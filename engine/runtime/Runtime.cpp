/*
 * Connects the asset manager, HTTP client and tweens to the app's frame phases through hooks, and
 * tracks the current runtime. Each runtime remembers the one before it, so they can nest; audio is
 * built on first request.
 */
#include "engine/runtime/Runtime.h"

#include <cstdlib>

#include "engine/assets/AssetManager.h"
#include "engine/runtime/SceneFiles.h"
#include "engine/scene/SceneLoading.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(App& app) : app_(app), previous_(g_current) {
    AssetManager::Instance().SetRoot(app.AssetsDir());
    hooks_.push_back(app.AddHook(FramePhase::Services, [] { AssetManager::Instance().Pump(); }));
    hooks_.push_back(app.AddHook(FramePhase::Services, [this] { http_.Pump(); }));
    hooks_.push_back(app.AddHook(FramePhase::Tween, [this] {
        TweenManager::Instance().Step(static_cast<float>(app_.GetTime().DeltaTime()));
    }));
    SceneLoading::SetSource(&SceneFiles::Load);
    g_current = this;
}

Runtime::~Runtime() {
    // Two of the hooks capture this and use members, so they are removed before the members are
    // destroyed.
    for (App::HookId id : hooks_) {
        app_.RemoveHook(id);
    }
    // A nested runtime leaves the source in place for the outer one.
    if (previous_ == nullptr) {
        SceneLoading::SetSource({});
    }
    // If A and then B were created, ending B makes A current again.
    if (g_current == this) {
        g_current = previous_;
    }
}

Runtime* Runtime::Current() {
    return g_current;
}

AudioSystem& Runtime::Audio() {
    if (!audio_) {
        // Headless, nothing can be heard: no device is opened (and no clip decoded) unless an
        // audio driver is named.
        AudioSystem::Options options;
        options.openDevice = !app_.Headless() || std::getenv("SDL_AUDIODRIVER") != nullptr;
        audio_ = std::make_unique<AudioSystem>(app_.AssetsDir() / "resources", options);
    }
    return *audio_;
}

}  // namespace engine
