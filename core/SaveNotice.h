// What the player is told about the save: when progress cannot be saved ("Progress cannot be
// saved: <reason>", once, and once more when saving works again), and the other notices of the
// save's file and folder (a damaged save file set aside, a data folder that cannot be locked).
//
// Headless, each notice is one line on stderr at once. In a window it is a message box, shown
// once the house has loaded (a house load closes the panels open before it) and replacing the
// text of a box still open. A session in which a save failed ends headless with
// kSaveFailedExitCode.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ui/MsgBoxType.h"

namespace hx {

class SaveNotice {
  public:
    static constexpr int kSaveFailedExitCode = 3;
    static constexpr const char* kCannotSave = "Progress cannot be saved: ";
    static constexpr const char* kSavedAgain = "Progress is saved again.";

    // A save-all's outcome (the saved state's host forwards every one).
    static void OnSaveOutcome(bool iSaved, const std::string& iReason);
    // Whether a save failed in this run, and whether the last one did.
    static bool SaveFailedInSession() { return failedInSession_; }
    static bool Failing() { return failing_; }

    // What a load found damaged or repaired in the save, told in one notice (the first few
    // findings named).
    static constexpr const char* kRepaired =
        "Part of the saved game was damaged. What could not be read starts again from its "
        "defaults, the rest is kept, and the damaged text is kept in the save file: ";
    static constexpr std::size_t kRepairsNamed = 4;
    static void TellRepairs(const std::vector<std::string>& iLines);

    // A file of the game itself (a house or panel template) that is missing or cannot be read:
    // told once per file, naming it; the game goes on with what it has. A session in which one
    // was missing ends headless with kGameFileMissingExitCode (after kSaveFailedExitCode).
    static constexpr int kGameFileMissingExitCode = 4;
    static void TellGameFileMissing(const std::string& iFile, const std::string& iWhy);
    static bool GameFileMissingInSession() { return !missingFiles_.empty(); }

    // Tells the player iText (in a window, in a box of that severity with one "Ok" button).
    static void Tell(const std::string& iText, MsgBoxType iType = MsgBoxType::Warning);
    // In a window, whether notices can be shown now (the house has loaded); false holds them.
    static void SetReady(bool iReady);
    // Shows what is held, when ready (called every frame).
    static void ShowHeld();
    // The notices told so far in this run (tests, diagnosis).
    static const std::vector<std::string>& Told() { return told_; }

    // Back to the start of a run (tests).
    static void Reset();

  private:
    static inline bool failing_ = false;
    static inline bool failedInSession_ = false;
    static inline bool ready_ = false;
    static inline std::vector<std::pair<std::string, MsgBoxType>> held_;
    static inline std::vector<std::string> told_;
    static inline std::set<std::string> missingFiles_;
};

}  // namespace hx
