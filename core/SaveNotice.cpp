/*
 * Turns save results and load findings into notices for the player. Each notice passes through
 * Tell, which records it in told_ and then either prints it at once or puts it in the held_ queue.
 * ShowHeld empties that queue into a single message box once SetReady(true) was called and a
 * UIManager exists, so a notice raised during loading waits rather than being lost. The static
 * flags carry over between calls until Reset.
 */
#include "core/SaveNotice.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/UIMgr.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "ui/UIMessageBoxData.h"

namespace hx {

namespace {

bool Headless() {
    const engine::App* app = engine::App::Current();
    // No app counts as headless too, so the notice goes to stderr instead of waiting in held_.
    return app == nullptr || app->Headless();
}

}  // namespace

void SaveNotice::OnSaveOutcome(bool iSaved, const std::string& iReason) {
    if (!iSaved) {
        failedInSession_ = true;
        // Only the change from working to failing is told: three failures in a row give one
        // notice, and the next success gives the other.
        if (!failing_) {
            failing_ = true;
            Tell(kCannotSave + iReason, MsgBoxType::Error);
        }
        return;
    }
    if (failing_) {
        failing_ = false;
        Tell(kSavedAgain, MsgBoxType::Info);
    }
}

void SaveNotice::TellRepairs(const std::vector<std::string>& iLines) {
    if (iLines.empty()) {
        return;
    }
    std::string text = kRepaired;
    for (std::size_t i = 0; i < iLines.size() && i < kRepairsNamed; ++i) {
        text += (i == 0 ? "" : "; ") + iLines[i];
    }
    // Six findings name four and end with "; and 2 more"; exactly four get no such tail.
    if (iLines.size() > kRepairsNamed) {
        text += "; and " + std::to_string(iLines.size() - kRepairsNamed) + " more";
    }
    Tell(text + ".", MsgBoxType::Warning);
}

void SaveNotice::TellGameFileMissing(const std::string& iFile, const std::string& iWhy) {
    if (!missingFiles_.insert(iFile).second) {
        return;
    }
    Tell("The game file " + iFile + " is missing or damaged (" + iWhy +
             "), so what it shows is left out; reinstalling the game restores it.",
         MsgBoxType::Error);
}

void SaveNotice::Tell(const std::string& iText, MsgBoxType iType) {
    told_.push_back(iText);
    if (Headless()) {
        std::fprintf(stderr, "halvornix: %s\n", iText.c_str());
        return;
    }
    engine::Log::Error("[SaveNotice] " + iText);
    held_.emplace_back(iText, iType);
    ShowHeld();
}

void SaveNotice::SetReady(bool iReady) {
    ready_ = iReady;
    ShowHeld();
}

void SaveNotice::ShowHeld() {
    if (!ready_ || held_.empty() || UIManager::Instance() == nullptr) {
        return;
    }
    auto data = std::make_shared<UIMessageBoxData>();
    data->Style = MsgBoxStyle::Ok;
    data->Type = MsgBoxType::Info;
    for (const auto& [text, type] : held_) {
        data->Text += (data->Text.empty() ? "" : "\n\n") + text;
        // Several notices at once: the box takes the gravest of them.
        data->Type = std::max(data->Type, type);
    }
    // The texts are in data by now; emptying the queue keeps the next call from showing them
    // again.
    held_.clear();
    if (UIManager::Instance()->IsOpen(UIMessageBoxData::kPanelName)) {
        // A box still open shows the newest word.
        if (Panel* box = UIMgr::GetPanel(UIMessageBoxData::kPanelName)) {
            box->Open(data);
            return;
        }
    }
    UIMgr::OpenPanel(UIMessageBoxData::kPanelName, data, PanelLevel::Forward);
}

void SaveNotice::Reset() {
    failing_ = false;
    failedInSession_ = false;
    ready_ = false;
    held_.clear();
    told_.clear();
    missingFiles_.clear();
}

}  // namespace hx
