// Runs an Input's BeginFrame in an app's Input phase, the first step of every frame.
#pragma once

#include "engine/app/App.h"

namespace engine {

class Input;

class InputPhase {
  public:
    // The input must outlive the hook (remove it with app.RemoveHook when it goes first).
    static App::HookId Attach(App& app, Input& input);
};

}  // namespace engine
