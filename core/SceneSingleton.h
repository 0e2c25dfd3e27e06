// Base of scene components that exist once: Instance() finds the one in the scene or creates
// a temporary object carrying it; a second component of the same type destroys itself at
// creation. Init runs exactly once per type, from the first creation or the first Instance()
// call, whichever comes first. A derived class that overrides Awake or OnApplicationQuit calls
// the base's version first.
#pragma once

#include <string>

#include "core/TypeName.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hx {

template <class T>
class SceneSingleton : public engine::Component {
  public:
    // The instance, found or created on first use; nullptr only when no scene exists or the
    // creation failed (with an error line).
    static T* Instance() {
        if (T* existing = m_Instance.Get()) {
            return existing;
        }
        engine::Scene* scene = engine::Scene::Current();
        if (scene != nullptr) {
            if (T* found = scene->FindFirst<T>()) {
                m_Instance = found;
            }
        }
        if (!m_Instance) {
            const std::string typeName = FullTypeName(typeid(T));
            engine::Log::Warning("No instance of " + typeName + ", a temporary one is created.");
            isTemporaryInstance = true;
            T* made = nullptr;
            if (scene != nullptr) {
                engine::GameObject* object = scene->CreateObject("Temp Instance of " + typeName);
                made = object->AddComponent<T>();
            }
            if (made == nullptr) {
                engine::Log::Error("Problem during the creation of " + typeName);
                return nullptr;
            }
            if (!m_Instance) {
                m_Instance = made;
            }
        }
        if (!_isInitialized) {
            _isInitialized = true;
            m_Instance->Init();
        }
        return m_Instance.Get();
    }

    // Clears the per-type state (tests).
    static void ResetForTests() {
        m_Instance.Reset();
        isTemporaryInstance = false;
        _isInitialized = false;
    }

    // The instance once found or made, without looking for one; nullptr before.
    static T* Existing() { return m_Instance.Get(); }

    // True when Instance() made the instance because the scene had none.
    static inline bool isTemporaryInstance = false;

    // Set-up of the derived class; runs once per type.
    virtual void Init() {}

  protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!m_Instance) {
            m_Instance = self;
        } else if (m_Instance.Get() != self) {
            engine::Log::Error("Another instance of " + FullTypeName(typeid(*this)) +
                               " is already exist! Destroying self...");
            engine::DestroyImmediate(this);
            return;
        }
        if (!_isInitialized) {
            GetGameObject()->SetSurvivesReload(true);
            _isInitialized = true;
            Init();
        }
    }

    void OnApplicationQuit() override { m_Instance.Reset(); }

  private:
    static inline engine::Handle<T> m_Instance;
    static inline bool _isInitialized = false;
};

}  // namespace hx
