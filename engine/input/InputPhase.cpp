/*
 * Hooks an Input's per-frame update into the app, capturing it by reference.
 */
#include "engine/input/InputPhase.h"

#include "engine/input/Input.h"

namespace engine {

App::HookId InputPhase::Attach(App& app, Input& input) {
    return app.AddHook(FramePhase::Input, [&input] { input.BeginFrame(); });
}

}  // namespace engine
