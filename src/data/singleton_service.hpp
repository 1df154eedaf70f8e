#pragma once
// Base of the services that exist once: the one object of type T is found through
// Instance(); a second copy removes itself; the first survives scene changes.
#include <string>
#include <typeinfo>

#include "engine/component.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace Yorrel {

template <class T>
class SingletonService : public engine::Component {
public:
    /// The service, searched for in the loaded scenes the first time; null (logged) if none.
    static T* Instance() {
        if (T* t = _instance.Get()) return t;
        // Only live copies count: one already asked to go is not the service.
        for (T* t : engine::World::Get().FindObjectsOfType<T>(true)) {
            if (!t->GetObject().IsDestroying()) {
                _instance = engine::Ref<T>(t);
                return t;
            }
        }
        engine::Log::Error(std::string("singleton service missing: ") + typeid(T).name());
        return nullptr;
    }
    /// True while the stored reference is set (no search).
    static bool IsInstance() { return static_cast<bool>(_instance); }

protected:
    void Awake() override { OnCreateService(); }
    /// The base creation hook: remove a second copy, keep the first across scene loads.
    virtual void OnCreateService() {
        if (RemoveIfDuplicate()) return;
        engine::Object* root = &GetObject();
        while (root->Parent()) root = root->Parent();
        root->DontDestroyOnLoad();
    }
    /// Removes this copy when another one is the service; true when it did.
    bool RemoveIfDuplicate() {
        T* self = static_cast<T*>(this);
        if (!_instance) _instance = engine::Ref<T>(self);
        if (_instance.Get() != self) {
            GetObject().Destroy();
            return true;
        }
        return false;
    }
    void OnDestroy() override {
        if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace Yorrel
