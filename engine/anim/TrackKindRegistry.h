// Clip behaviour types by track kind name, for cut-scenes. The game registers its kinds once:
//
//     TrackKindRegistry::Instance().Register<WaitEventBehaviour>("WaitEventTrack");
//
// A type that lists its fields (engine/reflect) gets each clip's "fields" applied through the
// JSON record mapping; fields that do not fit are reported and the behaviour keeps its defaults.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/ClipBehaviour.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/reflect/Reflect.h"

namespace engine {

class TrackKindRegistry {
  public:
    // Makes a behaviour from a clip's fields; the string names what was wrong with them.
    using Factory =
        std::function<std::unique_ptr<ClipBehaviour>(const json::Document&, std::string*)>;

    static TrackKindRegistry& Instance();

    // Registers T for the kind; a kind taken already is refused with an error line.
    template <class T>
    bool Register(std::string kind) {
        static_assert(std::is_base_of_v<ClipBehaviour, T>, "T must derive from ClipBehaviour");
        return Add(std::move(kind), [](const json::Document& fields, std::string* problem) {
            auto made = std::make_unique<T>();
            if constexpr (reflect::Reflectable<T>) {
                if (!fields.empty()) {
                    const json::Result r = json::FromDocument(fields, *made);
                    if (!r) {
                        *problem = r.error;
                        made = std::make_unique<T>();
                    }
                }
            } else if (!fields.empty()) {
                *problem = "the behaviour lists no fields; \"fields\" ignored";
            }
            return std::unique_ptr<ClipBehaviour>(std::move(made));
        });
    }
    bool Add(std::string kind, Factory factory);
    bool Unregister(std::string_view kind);
    const Factory* Find(std::string_view kind) const;

  private:
    std::map<std::string, Factory, std::less<>> kinds_;
};

}  // namespace engine
