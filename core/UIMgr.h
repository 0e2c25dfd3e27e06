// The static facade through which game code opens, closes, finds, hides and shows panels; each
// operation forwards to UIManager::Instance(). T is a panel class with its constant NAME.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "core/UIManager.h"

namespace hx {

class UIMgr {
  public:
    template <class T>
    static void OpenPanel(PanelLevel iLevel, UIDataPtr iData = nullptr,
                          const std::string& iBundle = "", const std::string& iTemplate = "") {
        if (auto* m = UIManager::Instance()) {
            m->OpenUI(iTemplate.empty() ? std::string(T::NAME) : iTemplate, iLevel,
                      std::move(iData), iBundle);
        }
    }
    template <class T>
    static void OpenPanel(UIDataPtr iData = nullptr, const std::string& iBundle = "",
                          const std::string& iTemplate = "") {
        OpenPanel<T>(PanelLevel::Common, std::move(iData), iBundle, iTemplate);
    }
    static void OpenPanel(const std::string& iName);
    static void OpenPanel(const std::string& iName, PanelLevel iLevel,
                          const std::string& iBundle = "");
    static void OpenPanel(const std::string& iTemplate, UIDataPtr iData, PanelLevel iLevel,
                          const std::string& iBundle = "");

    template <class T>
    static void ClosePanel() {
        ClosePanel(T::NAME);
    }
    static void ClosePanel(const std::string& iName);
    template <class T>
    static void ShowPanel() {
        ShowPanel(T::NAME);
    }
    static void ShowPanel(const std::string& iName);
    template <class T>
    static void HidePanel() {
        HidePanel(T::NAME);
    }
    static void HidePanel(const std::string& iName);
    // The registered panel as T, or nullptr (also when it is of another class).
    template <class T>
    static T* GetPanel() {
        return dynamic_cast<T*>(GetPanel(T::NAME));
    }
    static Panel* GetPanel(const std::string& iName);

    static void CloseAllPanel();
    // Closes every panel that is not a T (T = IGuideLock, ISocialContactLayer, IBaseUI, ...).
    template <class T>
    static void CloseAllBut() {
        if (auto* m = UIManager::Instance()) {
            m->CloseAllBut([](Panel& p) { return dynamic_cast<T*>(&p) != nullptr; });
        }
    }
    template <class T>
    static void HideAllBut() {
        if (auto* m = UIManager::Instance()) {
            m->HideAllBtn([](Panel& p) { return dynamic_cast<T*>(&p) != nullptr; });
        }
    }
    template <class T>
    static void ShowAllBut() {
        if (auto* m = UIManager::Instance()) {
            m->ShowAllBtn([](Panel& p) { return dynamic_cast<T*>(&p) != nullptr; });
        }
    }
    static void HideAllPanel();
    static void ShowAllPanel();
    static void Push(Panel* iPanel);
    static void SetResolution(float iWidth, float iHeight, float iMatch);
    static glm::vec2 GetResolution();
    static float GetMatchOrWidthOrHeight();
    static engine::GameObject* Camera();
};

}  // namespace hx
