/*
 * Does the part of field reading that doesn't depend on a member's type: looks a key up, remembers
 * it was asked for, and words the warnings.
 */
#include "engine/template/FieldReader.h"

#include "engine/base/Log.h"

namespace engine {

void FieldContext::Warn(const std::string& message) const {
    Log::Warning("[Template] " + where + ": " + message);
}

const TemplateJson* FieldReader::Take(std::string_view name) {
    auto it = fields_.find(name);
    if (it == fields_.end()) {
        return nullptr;
    }
    // Noted before the value is read, so a field of the wrong type isn't reported again as
    // unknown.
    used_.emplace(name);
    return &*it;
}

void FieldReader::WrongType(std::string_view name) const {
    ctx_.Warn("field \"" + std::string(name) + "\" has a value of the wrong type or range; " +
              "the default is kept");
}

void FieldReader::WarnUnused() const {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (used_.find(it.key()) == used_.end()) {
            ctx_.Warn("no field named \"" + it.key() + "\"; ignored");
        }
    }
}

}  // namespace engine
