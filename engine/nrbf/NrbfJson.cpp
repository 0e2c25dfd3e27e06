/*
 * Prints a document as one line of JSON by recursive descent. Value chooses the form of each value
 * and follows object references through the document; classes and arrays go to Object, which comes
 * back to Value for every member or item. All text is appended to one string, and a set of object
 * ids records which classes and arrays were already printed. That state is not reset, so a printer
 * serves for a single Write.
 */
#include "engine/nrbf/NrbfJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace engine {

namespace {

class JsonPrinter {
  public:
    explicit JsonPrinter(const NrbfDocument& document) : document_(document) {}

    void Value(const NrbfValue& value);
    void Method(const NrbfMethodMessage& message);
    std::string out;

  private:
    void String(std::string_view text);
    template <typename T>
    void Number(T value);
    template <typename T>
    void Float(T value);
    void Object(const NrbfObject& object);
    // Items [begin, begin + product of lengths[dim..]) as nested arrays from dimension dim on.
    void Dimension(const NrbfObject& array, std::size_t dim, std::size_t& next);

    // Held by reference, so the document must outlive the printer.
    const NrbfDocument& document_;
    // Ids of the classes and arrays printed so far or being printed now. Strings are not entered,
    // since they are repeated in full.
    std::unordered_set<std::int32_t> visited_;
};

void JsonPrinter::String(std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof(escaped), "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

template <typename T>
void JsonPrinter::Number(T value) {
    // Large enough for the longest results, 20 characters for a 64-bit integer and 24 for a
    // double. to_chars ignores the locale, gives the shortest text that reads back to the same
    // floating-point value and writes no terminator, hence the append up to result.ptr. A Double
    // of 1.0 comes out as "1".
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

template <typename T>
void JsonPrinter::Float(T value) {
    // JSON has no NaN or infinities; they are written as the strings .NET prints for them.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        Number(value);
    }
}

void JsonPrinter::Value(const NrbfValue& value) {
    switch (value.Kind()) {
        case NrbfValueKind::Null:
            out += "null";
            break;
        case NrbfValueKind::Boolean:
            out += value.AsBoolean() ? "true" : "false";
            break;
        case NrbfValueKind::Byte:
        case NrbfValueKind::UInt16:
        case NrbfValueKind::UInt32:
        case NrbfValueKind::UInt64:
        case NrbfValueKind::Char:
            Number(value.AsUInt64());
            break;
        case NrbfValueKind::SByte:
        case NrbfValueKind::Int16:
        case NrbfValueKind::Int32:
        case NrbfValueKind::Int64:
        case NrbfValueKind::DateTime:
        case NrbfValueKind::TimeSpan:
            Number(value.AsInt64());
            break;
        case NrbfValueKind::Single:
            Float(value.AsSingle());
            break;
        case NrbfValueKind::Double:
            Float(value.AsDouble());
            break;
        case NrbfValueKind::Decimal:
        case NrbfValueKind::String:
            String(value.Text());
            break;
        case NrbfValueKind::Object: {
            // The order of the tests below matters. Strings are handled before visited_ is
            // touched, so a string used twice is written as text twice. The id of a class or array
            // is inserted before its content is printed, so meeting it again, even from inside
            // itself, ends in a "$ref" and not in another descent.
            const NrbfObject* object = document_.Resolve(value);
            if (object == nullptr) {
                out += "null";
            } else if (object->kind == NrbfObjectKind::String) {
                String(object->text);
            } else if (!visited_.insert(object->id).second) {
                out += "{\"$ref\":";
                Number(object->id);
                out += '}';
            } else {
                Object(*object);
            }
            break;
        }
    }
}

void JsonPrinter::Object(const NrbfObject& object) {
    if (object.kind == NrbfObjectKind::Class) {
        out += '{';
        // "$class" is written unconditionally, so each member can put its comma in front without
        // testing whether it is the first.
        out += "\"$class\":";
        String(object.ClassName());
        const auto& names = object.classInfo->memberNames;
        for (std::size_t i = 0; i < names.size() && i < object.values.size(); ++i) {
            out += ',';
            String(names[i]);
            out += ':';
            Value(object.values[i]);
        }
        out += '}';
        return;
    }
    // One running index is shared by all levels of Dimension, as the items lie in one flat
    // row-major list.
    std::size_t next = 0;
    Dimension(object, 0, next);
}

void JsonPrinter::Dimension(const NrbfObject& array, std::size_t dim, std::size_t& next) {
    // For lengths [2, 3] the call for dimension 0 makes two calls for dimension 1, which take
    // items 0 to 2 and 3 to 5, giving [[a,b,c],[d,e,f]]. An array without lengths counts as one
    // dimension holding all its values.
    bool last = dim + 1 >= array.lengths.size();
    std::size_t length =
        array.lengths.empty() ? array.values.size() : static_cast<std::size_t>(array.lengths[dim]);
    // An empty dimension ends the descent: [2, 0] prints [[],[]], while [0, 2] prints just [].
    if (length == 0) {
        out += "[]";
        return;
    }
    out += '[';
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) {
            out += ',';
        }
        if (last) {
            if (next < array.values.size()) {
                Value(array.values[next]);
            } else {
                out += "null";
            }
            // Advanced even when the item was missing and null was written, so the output keeps
            // the shape that the lengths give.
            ++next;
        } else {
            Dimension(array, dim + 1, next);
        }
    }
    out += ']';
}

void JsonPrinter::Method(const NrbfMethodMessage& message) {
    bool call = message.record == NrbfRecordType::MethodCall;
    out += "{";
    out += "\"$class\":";
    String(call ? "BinaryMethodCall" : "BinaryMethodReturn");
    out += ",";
    out += "\"flags\":";
    Number(message.flags);
    if (call) {
        out += ",";
        out += "\"methodName\":";
        String(message.methodName);
        out += ",";
        out += "\"typeName\":";
        String(message.typeName);
    }
    // The optional parts appear only when the message has them, in the order in which the reader
    // takes them from the stream.
    if (message.returnValue) {
        out += ",";
        out += "\"returnValue\":";
        Value(*message.returnValue);
    }
    if (message.callContext) {
        out += ",";
        out += "\"callContext\":";
        String(*message.callContext);
    }
    if (message.args) {
        out += ",";
        out += "\"args\":[";
        for (std::size_t i = 0; i < message.args->size(); ++i) {
            out += i > 0 ? "," : "";
            Value((*message.args)[i]);
        }
        out += "]";
    }
    out += "}";
}

}  // namespace

std::string NrbfJson::Write(const NrbfDocument& document) {
    JsonPrinter printer(document);
    // A method message is printed only when there is no root object; with a nonzero root id the
    // object is printed, and the message is left out even if there is one.
    if (document.RootId() == 0 && document.Method()) {
        printer.Method(*document.Method());
    } else if (document.RootId() != 0) {
        // The root goes through Value and not straight to Object, so a string root is handled too
        // and the root's id is recorded in visited_.
        printer.Value(NrbfValue::Object(document.RootId()));
    } else {
        printer.out = "null";
    }
    // out is a member and not a local variable, so without the move the whole text would be
    // copied.
    return std::move(printer.out);
}

}  // namespace engine
