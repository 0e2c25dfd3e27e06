// The engine's standard services bound to one App: the asset loaders, the HTTP client, the
// tweens and audio, each advanced in its frame phase. The game creates one Runtime right after
// its App and keeps it for the whole run.
#pragma once

#include <memory>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/http/HttpClient.h"

namespace engine {

class Runtime {
  public:
    // Points the asset manager at the app's assets folder, installs the scene-file source of
    // additive scene loads (SceneFiles) and adds the frame hooks: Services: asset loading, then
    // HTTP; Tween: the tween step on scaled time.
    explicit Runtime(App& app);
    // Removes the hooks; requests in flight are dropped.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently created live runtime, or nullptr.
    static Runtime* Current();

    App& GetApp() { return app_; }
    HttpClient& Http() { return http_; }
    // Made on first use: headless runs open no device unless SDL_AUDIODRIVER is set.
    AudioSystem& Audio();

  private:
    App& app_;
    HttpClient http_;
    std::unique_ptr<AudioSystem> audio_;
    std::vector<App::HookId> hooks_;
    Runtime* previous_;
};

}  // namespace engine
