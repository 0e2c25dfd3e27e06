// Records from and to JSON text with error reporting. Records list their members through
// Reflect (engine/reflect); reading fills a fresh record by member name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ErrorEventReporter.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "engine/json/Json.h"

namespace hx {

namespace detail {
// Reports a failed read: the server report with the text, then the error line.
void ReportJsonFailure(std::string_view reportHead, std::string_view logFormat,
                       std::string_view jsonText, std::string_view errTag,
                       std::string_view message);
}  // namespace detail

template <class T>
class UtilsJson {
  public:
    // None for an empty text or a text that does not read as a T (reported and logged).
    static std::optional<T> ConvertFromJsonString(std::string_view iJsonStr,
                                                  std::string_view iErrTag = {}) {
        if (iJsonStr.empty()) {
            return std::nullopt;
        }
        T record{};
        engine::json::Result res = engine::json::FromJson(iJsonStr, record);
        if (!res) {
            detail::ReportJsonFailure("ConvertFromJsonString:JsonString(",
                                      "UtilsJson::ConvertFromJsonString():Exp:{0} Msg:{1}\n:{2}",
                                      iJsonStr, iErrTag, res.error);
            return std::nullopt;
        }
        return record;
    }

    // The record's compact JSON text; none for no record.
    static std::optional<std::string> ConvertToJsonString(const T* obj) {
        if (obj == nullptr) {
            return std::nullopt;
        }
        return ConvertToJsonString(*obj);
    }
    static std::string ConvertToJsonString(const T& obj) {
        // Writing only reads the members; Reflect is not const-qualified, hence the cast.
        return engine::json::ToJson(const_cast<T&>(obj));
    }
};

template <class T>
class UtilsJsonList {
  public:
    // None for an empty text or a text that is not an array of T (reported and logged).
    static std::optional<std::vector<T>> ConvertListFromJsonString(std::string_view iJsonStr,
                                                                   std::string_view iErrTag = {}) {
        if (iJsonStr.empty()) {
            return std::nullopt;
        }
        engine::json::Document doc;
        engine::json::Result res = engine::json::JsonText::Parse(iJsonStr, doc);
        if (res && !doc.is_array()) {
            res = engine::json::Result::Failure("expected a JSON array");
        }
        Holder holder;
        if (res) {
            engine::json::Document wrapped = engine::json::Document::object();
            wrapped["items"] = std::move(doc);
            res = engine::json::FromDocument(wrapped, holder);
        }
        if (!res) {
            detail::ReportJsonFailure(
                "ConvertListFromJsonString:JsonString(",
                "UtilsJson::ConvertListFromJsonString():Exp:{0} Msg:{1}\n:{2}", iJsonStr, iErrTag,
                res.error);
            return std::nullopt;
        }
        return std::move(holder.items);
    }

  private:
    struct Holder {
        std::vector<T> items;
        template <class V>
        void Reflect(V& v) {
            v.Field("items", items);
        }
    };
};

}  // namespace hx
