/*
 * Wraps the text of a single animation clip in a minimal state machine and plays it on an object.
 * Parse builds the machine, and Play needs the same name that was given to Parse.
 */
#include "world/PathClip.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/json/JsonText.h"
#include "engine/scene/GameObject.h"

namespace hx {

std::shared_ptr<const engine::AnimatorController> PathClip::Parse(std::string_view iText,
                                                                  const std::string& iName,
                                                                  std::string* oError) {
    engine::json::Document clip;
    if (!engine::json::JsonText::Parse(iText, clip) || !clip.is_object()) {
        if (oError != nullptr) {
            *oError = "not a clip";
        }
        return nullptr;
    }
    // Overwrites any name or loop setting in the file. Clip and state share this name, which links
    // them and lets Play find the state.
    clip["name"] = iName;
    clip["loop"] = true;
    engine::json::Document machine = engine::json::Document::object();
    machine["clips"] = engine::json::Document::array({clip});
    engine::json::Document state = engine::json::Document::object();
    state["name"] = iName;
    state["clip"] = iName;
    machine["states"] = engine::json::Document::array({state});
    return engine::AnimatorController::FromDocument(machine, oError);
}

void PathClip::Play(engine::GameObject& iObject,
                    const std::shared_ptr<const engine::AnimatorController>& iClip,
                    const std::string& iName) {
    engine::Animator* player = iObject.GetComponent<engine::Animator>();
    if (player == nullptr) {
        player = iObject.AddComponent<engine::Animator>();
    }
    player->SetController(iClip);
    player->Play(iName, 0, 0.0f);
    // Poses the object now, so it is not seen at its old position until the animator's next
    // update.
    player->ApplyCurves();
}

}  // namespace hx
