// Base of the game's plain (non-scene) classes: logging tagged with the object's own most
// derived class name, "[GameData] message".
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/TypeName.h"

namespace hx {

class ClassExtension {
  public:
    virtual ~ClassExtension() = default;

    // Short name of the object's dynamic class.
    std::string ClassName() const { return ShortTypeName(typeid(*this)); }

    template <class... Args>
    void I(std::string_view fmt, const Args&... args) const {
        if (GameLog::Enabled(GameLogLevel::Normal)) {
            GameLog::Info(ClassName(), Format(fmt, args...));
        }
    }
    template <class... Args>
    void W(std::string_view fmt, const Args&... args) const {
        if (GameLog::Enabled(GameLogLevel::Warning)) {
            GameLog::Warning(ClassName(), Format(fmt, args...));
        }
    }
    template <class... Args>
    void E(std::string_view fmt, const Args&... args) const {
        if (GameLog::Enabled(GameLogLevel::Error)) {
            GameLog::Error(ClassName(), Format(fmt, args...));
        }
    }
    // "[Class] exception-class : message\n " + stack trace (C++ exceptions carry none).
    void E(const std::exception& e) const {
        if (GameLog::Enabled(GameLogLevel::Error)) {
            GameLog::Error(ClassName(), ExceptionText(e));
        }
    }

    static std::string ExceptionText(const std::exception& e) {
        return ShortTypeName(typeid(e)) + " : " + e.what() + "\n ";
    }

  protected:
    ClassExtension() = default;
    ClassExtension(const ClassExtension&) = default;
    ClassExtension& operator=(const ClassExtension&) = default;
};

}  // namespace hx
