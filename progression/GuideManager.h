// The tutorial manager as far as the saved state needs it: the guide record in use, and its
// rebuild from the older separate store entries.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "core/IGuideChecker.h"
#include "data/save/GuideInfo.h"

namespace engine {
class KeyValueStore;
}

namespace hx {

class GuideManager : public ClassExtension {
  public:
    static GuideManager& Instance();
    static void ResetInstance();

    hx::GuideInfo GuideInfo;

    // The names of the guide start events (one tutorial module each), from the guide table in
    // table order, without repeats.
    static std::vector<std::string> GuideStartEventNames();
    // Fills the guide record from "GuideCurrentModule" and, per module name,
    // "CompleteModule{0}" (1 = complete), "Guide_DoingStep_{0}" and "Guide_CompleteStep_{0}",
    // each only when present in the store.
    void ResaveGuideInfo(const engine::KeyValueStore& iStore);

    // A module has been started when it is the current one or has been completed.
    bool IsModuleStart(const std::string& iModule) const;
    bool IsModuleComplete(const std::string& iModule) const;
    // Marks the module completed in the guide record.
    void CompleteModule(const std::string& iModule);
    // The module is the current one and not yet complete.
    bool IsPlayingModule(const std::string& iModule) const;
    // The step of the current module that comes next: one past its last completed step.
    int GetNextStep() const;
    // Records the step as the module's last completed step; always true.
    bool CompleteStep(const std::string& iModule, int iStep);

    // Whether a tutorial step sequence is playing: none runs yet (the tutorial's own sequences
    // come with its subsystem).
    bool ISAnyGuidePlaying() const { return false; }
    // Whether the group being shown has nothing left to wait for but the overlays.
    bool HasCurStepClear() const { return true; }

    // A step of kind "timeLine": opens the cut-scene player on level Toast with the step's
    // parameter (its cut scenes separated by ';'); an open player is left as it is. Returns the
    // player as the step's checker, null when it is not open.
    IGuideChecker* DisplayTimeLineStep(const std::string& iParam);
    // A step's checker panel is done when the panel no longer exists or its check answers true.
    static bool IsCheckerDone(const std::string& iPanelName);

  private:
    static std::unique_ptr<GuideManager> instance_;
};

}  // namespace hx
