// The tutorial engine. The tutorial step table is cut into modules, one per start condition;
// a module runs when the bus event OnGuidConditionEvent names it and it is not complete yet.
// A running module shows its units one group (equal stepSeqId) at a time and waits until every
// panel the group opened reports its step over; progress is kept in the saved GuideInfo so an
// interrupted module resumes at its next group. The step sequences run as routines of the
// GuideRunner component on the scene object "GuideManager", which survives scene reloads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "core/EventArg.h"
#include "core/IGuideChecker.h"
#include "core/PanelData.h"
#include "core/PanelLevel.h"
#include "data/config/EntityData_GuideCfg.h"
#include "data/save/GuideInfo.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"

namespace engine {
class KeyValueStore;
}

namespace hx {

class Panel;

// One tutorial module: its name (start condition) and its rows sorted by stepSeqId. A unit's
// index is its position in unitList; progress is saved by index.
struct GuideData {
    std::string condition;
    std::vector<EntityData_GuideCfg> unitList;
};

// The component the tutorial's step sequences run on.
class GuideRunner : public engine::Component {};

class GuideManager : public ClassExtension {
  public:
    // The name of the scene object that carries the GuideRunner.
    static constexpr const char* kRunnerObject = "GuideManager";

    // The single manager, created on first use together with its scene object and runner
    // (the object is made once a scene exists).
    static GuideManager& Instance();
    // Stops the sequences, drops the bus registration and the runner object, forgets the
    // manager (tests, restart of the whole game).
    static void ResetInstance();

    GuideManager();
    ~GuideManager() override;
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    // The progress record in use (set by the game-data loader).
    hx::GuideInfo GuideInfo;

    // Builds the modules from the step table in table order and listens to
    // OnGuidConditionEvent. Rows of a module name seen before, after other modules' rows, are
    // appended to that module with an error line naming the row. Safe to repeat.
    void Init();
    // Fills the record from the older separate store entries: "GuideCurrentModule" and, per
    // GuideStartEvent name, "CompleteModule{0}" (1 = complete), "Guide_DoingStep_{0}" and
    // "Guide_CompleteStep_{0}", each only when present and an integer.
    void ResaveGuideInfo(const engine::KeyValueStore& iStore);

    // Progress queries, all over the record.
    bool IsCompleteModule(const std::string& iKey) const;
    // One past the module's last completed unit; 0 when none is recorded.
    int GetNextStep(const std::string& iKey) const;
    bool IsCompleteStep(const std::string& iKey, int iStep) const;
    // The module has shown a unit at some time.
    bool IsModuleStart(const std::string& iKey) const;
    // A step sequence of the module is running now.
    bool IsPlayingModule(const std::string& iKey) const;
    bool ISAnyGuidePlaying() const;
    // The module started last and not completed ("" when none).
    std::string GetCurrentModule() const;
    void SetCurrentModule(const std::string& iKey);
    void DoingStep(const std::string& iKey, int iStep);
    // Records the unit as the module's last completed one; always true.
    bool CompleteStep(const std::string& iKey, int iStep);
    // Ends the module: out of the running map, recorded complete, OnGuideComplete raised, and
    // for "gamestart" the merge board's box drops resumed.
    void CompleteModule(const std::string& iKey);
    // Stops every running sequence (OnForceStopGuide for each) and every routine of the
    // runner; progress is kept.
    void StopGuideRoutines();

    // The group being shown has nothing to wait for but the overlays: every collected checker
    // is an overlay, gone, or reports its step over.
    bool HasCurStepClear() const;
    // Applies a unit's board gate: empty or "false" clears it, "true" refuses every move,
    // otherwise each entry ("mergeDrag-0-1") allows one move.
    void TrigPlatitemOperation(const std::vector<std::string>& iOperate);

    // The bus handler that starts a module by name.
    void OnGuidConditionEvent(const EventArgs& iParam);
    // Runs a module from a unit index to its end.
    engine::Routine StartGuidStep(GuideData iData, int iStartIndex);
    // Shows one unit; sets outChecker to the panel the unit waits on, if any.
    engine::Routine DisplayStepUnit(EntityData_GuideCfg iData);

    // The modules by name, built by Init.
    const std::map<std::string, GuideData>& Modules() const { return event2GuideData; }
    // The runner component (nullptr while no scene exists).
    GuideRunner* Runner();
    // The checkers collected for the group being shown.
    std::vector<IGuideChecker*> CurrentCheckers() const;
    // The checker the unit shown last brought (null when none, or when its panel is gone).
    IGuideChecker* OutChecker() const;

    // The group wait's rule for the panel of that name: done when it is no live checker panel
    // or its check answers true.
    static bool IsCheckerDone(const std::string& iPanelName);

  private:
    // A collected checker: the interface, and the panel it is (when it is one) so that a
    // closed and destroyed panel is seen as gone.
    struct CheckerRef {
        IGuideChecker* checker = nullptr;
        engine::Handle<Panel> panel;
        bool Done() const;
        bool Live() const { return panel.Get() != nullptr; }
    };
    static CheckerRef MakeChecker(IGuideChecker* iChecker);
    static CheckerRef PanelChecker(const std::string& iName);
    // Opens a panel by name (with data, on a level) and waits until it exists or its opening
    // failed; the result is the live panel or null.
    engine::Routine OpenAndWait(std::string iName, UIDataPtr iData, PanelLevel iLevel);
    bool FriendSocialAllowed() const;

    std::map<std::string, engine::RoutineId> running_;
    std::map<std::string, GuideData> event2GuideData;
    std::vector<CheckerRef> checkerList;
    CheckerRef outChecker;
    engine::Handle<GuideRunner> runner_;
    bool listening_ = false;

    static std::unique_ptr<GuideManager> instance_;
};

}  // namespace hx
