/*
 * Passes each call to the live UIManager, fetched anew every time, so no manager pointer is held
 * here. Fetching it can create the UI root, even for a query or a close. Without a manager,
 * commands do nothing and getters return a fallback.
 */
#include "core/UIMgr.h"

namespace hx {

void UIMgr::OpenPanel(const std::string& iName) {
    if (auto* m = UIManager::Instance()) {
        m->OpenUI(iName, PanelLevel::Common, nullptr, "");
    }
}

void UIMgr::OpenPanel(const std::string& iName, PanelLevel iLevel, const std::string& iBundle) {
    if (auto* m = UIManager::Instance()) {
        m->OpenUI(iName, iLevel, nullptr, iBundle);
    }
}

// Data placed before the level selects this overload; the shared pointer is taken by value and
// moved on to the manager.
void UIMgr::OpenPanel(const std::string& iTemplate, UIDataPtr iData, PanelLevel iLevel,
                      const std::string& iBundle) {
    if (auto* m = UIManager::Instance()) {
        m->OpenUI(iTemplate, iLevel, std::move(iData), iBundle);
    }
}

void UIMgr::ClosePanel(const std::string& iName) {
    if (auto* m = UIManager::Instance()) {
        m->CloseUI(iName);
    }
}

void UIMgr::ShowPanel(const std::string& iName) {
    if (auto* m = UIManager::Instance()) {
        m->ShowUI(iName);
    }
}

void UIMgr::HidePanel(const std::string& iName) {
    if (auto* m = UIManager::Instance()) {
        m->HideUI(iName);
    }
}

// A null result also covers a panel still loading, since it isn't registered yet.
Panel* UIMgr::GetPanel(const std::string& iName) {
    auto* m = UIManager::Instance();
    return m != nullptr ? m->GetUI(iName) : nullptr;
}

void UIMgr::CloseAllPanel() {
    if (auto* m = UIManager::Instance()) {
        m->CloseAllUI();
    }
}

// Undone by ShowAllPanel, not by ShowPanel: the panels are moved out of sight rather than
// deactivated.
void UIMgr::HideAllPanel() {
    if (auto* m = UIManager::Instance()) {
        m->HideAllUI();
    }
}

void UIMgr::ShowAllPanel() {
    if (auto* m = UIManager::Instance()) {
        m->ShowAllUI();
    }
}

void UIMgr::Push(Panel* iPanel) {
    if (auto* m = UIManager::Instance()) {
        m->Push(iPanel);
    }
}

void UIMgr::SetResolution(float iWidth, float iHeight, float iMatch) {
    if (auto* m = UIManager::Instance()) {
        m->SetResolution(iWidth, iHeight);
        m->SetMatchOnWidthOrHeight(iMatch);
    }
}

// Without a manager the answer is 750 x 1334, so callers that divide by the size never get zero
// from this fallback.
glm::vec2 UIMgr::GetResolution() {
    auto* m = UIManager::Instance();
    return m != nullptr ? m->GetResolution() : glm::vec2(750.0f, 1334.0f);
}

float UIMgr::GetMatchOrWidthOrHeight() {
    auto* m = UIManager::Instance();
    return m != nullptr ? m->GetMatchOnWithOrHeight() : 0.0f;
}

engine::GameObject* UIMgr::Camera() {
    auto* m = UIManager::Instance();
    return m != nullptr ? m->UICamera() : nullptr;
}

}  // namespace hx
