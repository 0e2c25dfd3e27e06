// Component types by name, for templates: each entry makes a component and sets its fields
// from JSON through its Reflect(V&). Register a type once, in the .cpp that defines it:
//
//     HX_REGISTER_COMPONENT(Spinner);                  // registered as "Spinner"
//     HX_REGISTER_COMPONENT_AS(hx::Spinner, "Spinner"); // under another name
//
// The static registration runs when the object file is linked in. A static library drops
// object files nothing refers to, so a module whose components are only named by templates
// registers them from a function its users call (ComponentRegistry::Instance().Register<T>()).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/template/CloneFields.h"
#include "engine/template/FieldReader.h"

namespace engine {

class ComponentRegistry {
  public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        std::function<void(Component&, const TemplateJson&, FieldContext&)> apply;
        // Copies the listed members of one instance onto another (copies of live objects).
        std::function<void(Component&, Component&, const CloneMap&)> copy;
        std::type_index type = typeid(void);
    };

    static ComponentRegistry& Instance();

    // Registers T under `name`. A name taken already is refused with an error line.
    template <class T>
    bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        Entry e;
        e.name = name;
        e.create = [] {
            auto made = std::make_unique<T>();
            made->template NoteFrameHooksOf<T>();
            return std::unique_ptr<Component>(std::move(made));
        };
        e.apply = [](Component& c, const TemplateJson& fields, FieldContext& ctx) {
            if constexpr (reflect::Reflectable<T>) {
                FieldReader reader(fields, ctx);
                static_cast<T&>(c).Reflect(reader);
                reader.WarnUnused();
            } else {
                if (!fields.empty()) {
                    ctx.Warn("the component type lists no fields; \"fields\" ignored");
                }
            }
        };
        e.copy = [](Component& from, Component& to, const CloneMap& map) {
            if constexpr (reflect::Reflectable<T>) {
                CopyReflectedMembers(static_cast<T&>(from), static_cast<T&>(to), map);
            }
        };
        e.type = typeid(T);
        return Add(std::move(e));
    }

    const Entry* Find(std::string_view name) const;
    // The entry of the component's own (most derived) type; nullptr when it is not registered.
    const Entry* FindFor(const Component& component) const;
    bool Unregister(std::string_view name);

  private:
    bool Add(Entry entry);
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace engine

#define HX_TEMPLATE_CONCAT_INNER(a, b) a##b
#define HX_TEMPLATE_CONCAT(a, b) HX_TEMPLATE_CONCAT_INNER(a, b)
#define HX_REGISTER_COMPONENT_AS(Type, Name)                                                  \
    [[maybe_unused]] static const bool HX_TEMPLATE_CONCAT(hxRegisteredComponent_, __LINE__) = \
        ::engine::ComponentRegistry::Instance().Register<Type>(Name)
#define HX_REGISTER_COMPONENT(Type) HX_REGISTER_COMPONENT_AS(Type, #Type)
