// Class-tagged logging for scene components: the component that logs is the first argument
// and its most derived class name tags the line.
#pragma once

#include <exception>
#include <string_view>
#include <typeinfo>

#include "core/ClassExtension.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/TypeName.h"

namespace hx {

// Static helpers that check the log level before building any text, so a disabled level costs
// neither the formatting nor the type name. The arguments themselves are still evaluated by the
// caller.
class LoggingBehaviour {
  public:
    template <class C, class... Args>
    static void I(const C* component, std::string_view fmt, const Args&... args) {
        if (GameLog::Enabled(GameLogLevel::Normal)) {
            GameLog::Info(NameOf(component), Format(fmt, args...));
        }
    }
    template <class C, class... Args>
    static void W(const C* component, std::string_view fmt, const Args&... args) {
        if (GameLog::Enabled(GameLogLevel::Warning)) {
            GameLog::Warning(NameOf(component), Format(fmt, args...));
        }
    }
    template <class C, class... Args>
    static void E(const C* component, std::string_view fmt, const Args&... args) {
        if (GameLog::Enabled(GameLogLevel::Error)) {
            GameLog::Error(NameOf(component), Format(fmt, args...));
        }
    }
    // The exception's text does not pass through Format here, so braces in it are not taken as
    // placeholders.
    template <class C>
    static void E(const C* component, const std::exception& e) {
        if (GameLog::Enabled(GameLogLevel::Error)) {
            GameLog::Error(NameOf(component), ClassExtension::ExceptionText(e));
        }
    }

  private:
    template <class C>
    static std::string NameOf(const C* component) {
        // Applying typeid to a dereferenced null pointer of a polymorphic type throws, so a null
        // component is tagged with its static type instead.
        if (component == nullptr) {
            return ShortTypeName(typeid(C));
        }
        // Yields the derived class only when C has virtual functions; otherwise the tag is C
        // itself.
        return ShortTypeName(typeid(*component));
    }
};

}  // namespace hx
