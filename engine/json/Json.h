// Records to and from JSON text, over the member listing of engine/reflect.
//
// Writing (ToJson, ToJsonIndented, ToDocument): one JSON object per record whose members are
// the record's fields and then its properties, in the order Reflect lists them, under their
// listed names. Property values are read through their getters (so getters run on every write).
//   bool -> true/false; integers and enums -> JSON integers (64-bit exact); float and double ->
//   shortest text that reads back to the same value of that type, at least "1.0"; NaN and the
//   infinities -> the strings "NaN", "Infinity", "-Infinity"; std::string -> string;
//   std::optional -> its value or null; std::pair -> {"Item1":..,"Item2":..}; sequences
//   (std::vector, std::list, std::deque) -> arrays; maps (std::map, std::unordered_map, ...) with
//   integer, enum or string keys -> objects keyed by the key's text (integers in decimal);
//   nested records -> objects; Document -> itself.
//
// Reading (FromJson, FromDocument) changes an existing record, normally a freshly constructed
// one, so every member starts from its default. The text's members are applied in the text's
// order:
//   - a member naming a field sets it; a member naming a property calls its setter;
//   - a JSON array or object meeting a list, map, pair or nested record fills it in place: list
//     elements are appended after what is there, map entries are set key by key (each entry read
//     into a fresh value), record and pair members are applied one by one by the same rules.
//     For a property whose getter returns a non-const reference the filling goes through that
//     reference and the setter is not called; otherwise the getter's value is filled and handed
//     to the setter. A property listed with `nullptr` as its setter is written but only ever
//     filled in place, never set;
//   - null leaves the member as it is (an optional becomes empty);
//   - members the record does not list are ignored (a caller that passes ReadNotes learns their
//     paths); members missing from the text keep their current values.
// Text that is not JSON, a top level that is not an object, or a member of the wrong kind (a
// string for an int, 1.5 for an int, 300 for an int8_t, an array for a record...) gives a failed
// Result naming the member, e.g. `member "houseInfoList[2].HouseId": expected an integer, got
// string`. Members before the faulty one have been applied by then, so a caller discards the
// record on failure (and typically builds a default one). FromJsonSkippingFaults reads instead
// everything that can be read: a faulty member, map entry or list element is left out and noted
// (ReadNotes::faultyMembers), and only a text that is not a JSON object fails.
#pragma once

#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "engine/json/Result.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

// What a successful read passed over: members of the text that the record does not list, by
// their paths ("houseInfoList[2].HouseIdd"; the first kMaxListed of them, and their count).
struct ReadNotes {
    static constexpr std::size_t kMaxListed = 16;
    std::size_t unknownCount = 0;
    std::vector<std::string> unknownMembers;
    // A read that skips faulty members (FromJsonSkippingFaults): the members, map entries and
    // list elements left out, each as its error ("member \"Gem\": expected an integer, got a
    // string"; the first kMaxListed of them, and their count).
    std::size_t faultyCount = 0;
    std::vector<std::string> faultyMembers;
};

namespace detail {

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept MapLike = requires(T& m, const typename T::key_type& k) {
    typename T::key_type;
    typename T::mapped_type;
    m[k];
    m.begin();
    m.end();
};

template <class T>
concept SequenceLike = !MapLike<T> && !std::same_as<T, std::string> && !std::same_as<T, Document> &&
                       requires(T & s, typename T::value_type v) {
    s.push_back(std::move(v));
    s.begin();
    s.end();
};

template <class T>
concept MapKey = std::integral<T> || std::is_enum_v<T> || std::same_as<T, std::string>;

// Types read by filling what is there rather than by replacing it.
template <class T>
constexpr bool IsComposite() {
    if constexpr (IsOptional<T>::value) {
        return IsComposite<typename T::value_type>();
    } else {
        return !std::same_as<T, Document> &&
               (reflect::Reflectable<T> || IsPair<T>::value || MapLike<T> || SequenceLike<T>);
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

template <class T>
Document ToValue(T& value);

class RecordWriter {
  public:
    explicit RecordWriter(Document& object) : object_(object) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        Put(name, ToValue(value));
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&&) {
        using Got = std::invoke_result_t<G&>;
        if constexpr (std::is_lvalue_reference_v<Got> &&
                      !std::is_const_v<std::remove_reference_t<Got>>) {
            Put(name, ToValue(get()));
        } else {
            reflect::PropertyType<G> value = get();
            Put(name, ToValue(value));
        }
    }

  private:
    void Put(std::string_view name, Document value) {
        object_[std::string(name)] = std::move(value);
    }
    Document& object_;
};

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class T>
Document ToValue(T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::same_as<V, Document>) {
        return value;
    } else if constexpr (std::same_as<V, bool>) {
        return Document(static_cast<bool>(value));
    } else if constexpr (std::is_enum_v<V>) {
        return Document(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (std::integral<V>) {
        return Document(value);
    } else if constexpr (std::same_as<V, float>) {
        if (!std::isfinite(value)) {
            return Document(JsonText::FormatFloat(value));
        }
        return Document(JsonText::FloatToDouble(value));
    } else if constexpr (std::floating_point<V>) {
        const double d = static_cast<double>(value);
        if (!std::isfinite(d)) {
            return Document(JsonText::FormatDouble(d));
        }
        return Document(d);
    } else if constexpr (std::same_as<V, std::string>) {
        return Document(value);
    } else if constexpr (IsOptional<V>::value) {
        if (!value.has_value()) {
            return Document(nullptr);
        }
        return ToValue(*value);
    } else if constexpr (IsPair<V>::value) {
        Document object = Document::object();
        object["Item1"] = ToValue(value.first);
        object["Item2"] = ToValue(value.second);
        return object;
    } else if constexpr (reflect::Reflectable<V>) {
        Document object = Document::object();
        RecordWriter writer(object);
        reflect::Visit(value, writer);
        return object;
    } else if constexpr (MapLike<V>) {
        static_assert(MapKey<typename V::key_type>, "map keys must be integers, enums or strings");
        Document object = Document::object();
        for (auto& entry : value) {
            object[KeyText(entry.first)] = ToValue(entry.second);
        }
        return object;
    } else if constexpr (SequenceLike<V>) {
        Document array = Document::array();
        for (auto&& element : value) {
            if constexpr (std::same_as<typename V::value_type, bool>) {
                array.push_back(static_cast<bool>(element));
            } else {
                array.push_back(ToValue(element));
            }
        }
        return array;
    } else {
        static_assert(sizeof(V) == 0, "this member type has no JSON mapping");
    }
}

// ---------------------------------------------------------------------------------------------
// Writing text directly: the same text as JsonText::Write(ToValue(value)), appended to one
// string as the members are listed, with no document, no member copies and no per-value text.

template <class T>
void AppendValue(std::string& out, T& value);

// Lists the member names of a record, to check once per type that no name is listed twice (a
// repeated name in a document keeps its first place and its last value; such a record is
// written through a document).
struct NameLister {
    std::vector<std::string_view> names;
    template <class T>
    void Field(std::string_view name, T&) {
        names.push_back(name);
    }
    template <class G, class S>
    void Property(std::string_view name, G&&, S&&) {
        names.push_back(name);
    }
};

template <class R>
bool NamesAreUnique(R& record) {
    static const bool unique = [&record] {
        NameLister lister;
        reflect::Visit(record, lister);
        std::vector<std::string_view>& n = lister.names;
        std::sort(n.begin(), n.end());
        return std::adjacent_find(n.begin(), n.end()) == n.end();
    }();
    return unique;
}

class TextRecordWriter {
  public:
    explicit TextRecordWriter(std::string& out) : out_(out) {}

    template <class T>
    void Field(std::string_view name, T& value) {
        Key(name);
        AppendValue(out_, value);
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&&) {
        Key(name);
        using Got = std::invoke_result_t<G&>;
        if constexpr (std::is_lvalue_reference_v<Got> &&
                      !std::is_const_v<std::remove_reference_t<Got>>) {
            AppendValue(out_, get());
        } else {
            reflect::PropertyType<G> value = get();
            AppendValue(out_, value);
        }
    }

  private:
    void Key(std::string_view name) {
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        JsonText::AppendString(out_, name);
        out_ += ':';
    }
    std::string& out_;
    bool first_ = true;
};

template <class K>
void AppendKey(std::string& out, const K& key) {
    if constexpr (std::same_as<K, std::string>) {
        JsonText::AppendString(out, key);
    } else {
        out += '"';
        if constexpr (std::is_enum_v<K>) {
            using U = std::underlying_type_t<K>;
            if constexpr (std::is_signed_v<U>) {
                JsonText::AppendInteger(out, static_cast<std::int64_t>(key));
            } else {
                JsonText::AppendUnsigned(out, static_cast<std::uint64_t>(key));
            }
        } else if constexpr (std::is_signed_v<K>) {
            JsonText::AppendInteger(out, static_cast<std::int64_t>(key));
        } else {
            JsonText::AppendUnsigned(out, static_cast<std::uint64_t>(key));
        }
        out += '"';
    }
}

template <class T>
void AppendValue(std::string& out, T& value) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::same_as<V, Document>) {
        JsonText::Append(out, value);
    } else if constexpr (std::same_as<V, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<V> || std::integral<V>) {
        using I = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>,
                                              std::type_identity<V>>::type;
        if constexpr (std::is_signed_v<I>) {
            JsonText::AppendInteger(out, static_cast<std::int64_t>(value));
        } else {
            JsonText::AppendUnsigned(out, static_cast<std::uint64_t>(value));
        }
    } else if constexpr (std::same_as<V, float>) {
        if (!std::isfinite(value)) {
            JsonText::AppendString(out, JsonText::FormatFloat(value));
        } else {
            JsonText::AppendDouble(out, JsonText::FloatToDouble(value));
        }
    } else if constexpr (std::floating_point<V>) {
        const double d = static_cast<double>(value);
        if (!std::isfinite(d)) {
            JsonText::AppendString(out, JsonText::FormatDouble(d));
        } else {
            JsonText::AppendDouble(out, d);
        }
    } else if constexpr (std::same_as<V, std::string>) {
        JsonText::AppendString(out, value);
    } else if constexpr (IsOptional<V>::value) {
        if (!value.has_value()) {
            out += "null";
        } else {
            AppendValue(out, *value);
        }
    } else if constexpr (IsPair<V>::value) {
        out += "{\"Item1\":";
        AppendValue(out, value.first);
        out += ",\"Item2\":";
        AppendValue(out, value.second);
        out += '}';
    } else if constexpr (reflect::Reflectable<V>) {
        if (!NamesAreUnique(value)) {
            JsonText::Append(out, ToValue(value));
            return;
        }
        out += '{';
        TextRecordWriter writer(out);
        reflect::Visit(value, writer);
        out += '}';
    } else if constexpr (MapLike<V>) {
        static_assert(MapKey<typename V::key_type>, "map keys must be integers, enums or strings");
        out += '{';
        bool first = true;
        for (auto& entry : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendKey(out, entry.first);
            out += ':';
            AppendValue(out, entry.second);
        }
        out += '}';
    } else if constexpr (SequenceLike<V>) {
        out += '[';
        bool first = true;
        for (auto&& element : value) {
            if (!first) {
                out += ',';
            }
            first = false;
            if constexpr (std::same_as<typename V::value_type, bool>) {
                out += static_cast<bool>(element) ? "true" : "false";
            } else {
                AppendValue(out, element);
            }
        }
        out += ']';
    } else {
        static_assert(sizeof(V) == 0, "this member type has no JSON mapping");
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the reader is, for error messages: "houseInfoList[2].HouseId".
class ReadPath {
  public:
    ReadPath() = default;
    explicit ReadPath(ReadNotes* notes, bool skipFaulty = false)
        : notes_(notes), skipFaulty_(skipFaulty) {}

    // Runs one member's (or entry's, or element's) read. Reading strictly, a fault ends the
    // whole read; skipping faults, it ends only this part, which is noted and left as it was
    // (false), and the read goes on with the next.
    template <class F>
    bool Part(F&& read) {
        if (!skipFaulty_) {
            read();
            return true;
        }
        const std::size_t marks = marks_.size();
        const std::size_t length = text_.size();
        try {
            read();
            return true;
        } catch (const ReadError& e) {
            // The parts entered below this one are left with it.
            marks_.resize(marks);
            text_.resize(length);
            if (notes_ != nullptr && notes_->faultyCount++ < ReadNotes::kMaxListed) {
                notes_->faultyMembers.emplace_back(e.what());
            }
            return false;
        }
    }

    // A member of the text that the record does not list, at the current place.
    void NoteUnknown(std::string_view name) {
        if (notes_ == nullptr) {
            return;
        }
        if (notes_->unknownCount++ < ReadNotes::kMaxListed) {
            notes_->unknownMembers.push_back(text_.empty() ? std::string(name)
                                                           : text_ + "." + std::string(name));
        }
    }
    void PushMember(std::string_view name) {
        marks_.push_back(text_.size());
        if (!text_.empty()) {
            text_ += '.';
        }
        text_ += name;
    }
    void PushIndex(std::string_view index) {
        marks_.push_back(text_.size());
        text_ += '[';
        text_ += index;
        text_ += ']';
    }
    void Pop() {
        text_.resize(marks_.back());
        marks_.pop_back();
    }
    [[noreturn]] void Fail(std::string_view what) const {
        if (text_.empty()) {
            throw ReadError(std::string(what));
        }
        throw ReadError("member \"" + text_ + "\": " + std::string(what));
    }

  private:
    std::string text_;
    std::vector<std::size_t> marks_;
    ReadNotes* notes_ = nullptr;
    bool skipFaulty_ = false;
};

inline std::string KindName(const Document& value) {
    switch (value.type()) {
        case Document::value_t::null:
            return "null";
        case Document::value_t::boolean:
            return "a boolean";
        case Document::value_t::number_integer:
        case Document::value_t::number_unsigned:
            return "an integer";
        case Document::value_t::number_float:
            return "a number with a fraction";
        case Document::value_t::string:
            return "a string";
        case Document::value_t::array:
            return "an array";
        case Document::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

[[noreturn]] inline void WrongKind(const Document& value, std::string_view expected,
                                   const ReadPath& path) {
    path.Fail("expected " + std::string(expected) + ", got " + KindName(value));
}

template <std::integral I>
I ReadInteger(const Document& value, const ReadPath& path) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (std::in_range<I>(v)) {
            return static_cast<I>(v);
        }
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (std::in_range<I>(v)) {
            return static_cast<I>(v);
        }
    } else if (value.is_number_float()) {
        // Accepts 3.0 from writers that do not tell integers apart, never 3.5.
        const double d = value.get<double>();
        if (std::trunc(d) != d) {
            WrongKind(value, "an integer", path);
        }
        if (d >= -9.2233720368547758e18 && d < 9.2233720368547758e18 &&
            std::in_range<I>(static_cast<std::int64_t>(d))) {
            return static_cast<I>(static_cast<std::int64_t>(d));
        }
    } else {
        WrongKind(value, "an integer", path);
    }
    path.Fail("integer " + value.dump() + " is out of range");
}

template <std::floating_point F>
F ReadFloating(const Document& value, const ReadPath& path) {
    double d = 0.0;
    if (value.is_number()) {
        d = value.get<double>();
    } else if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        if (s == "NaN") {
            return std::numeric_limits<F>::quiet_NaN();
        } else if (s == "Infinity") {
            return std::numeric_limits<F>::infinity();
        } else if (s == "-Infinity") {
            return -std::numeric_limits<F>::infinity();
        }
        WrongKind(value, "a number", path);
    } else {
        WrongKind(value, "a number", path);
    }
    if constexpr (std::same_as<F, float>) {
        float f = 0.0f;
        if (!JsonText::DoubleToFloat(d, f)) {
            path.Fail("number " + JsonText::FormatDouble(d) + " is out of range for a float");
        }
        return f;
    } else {
        return static_cast<F>(d);
    }
}

template <class K>
K ParseKey(const std::string& text, const ReadPath& path) {
    if constexpr (std::same_as<K, std::string>) {
        return text;
    } else {
        using I = typename std::conditional_t<std::is_enum_v<K>, std::underlying_type<K>,
                                              std::type_identity<K>>::type;
        I parsed{};
        const char* first = text.data();
        const char* last = text.data() + text.size();
        auto [end, ec] = std::from_chars(first, last, parsed);
        if (text.empty() || ec != std::errc{} || end != last) {
            path.Fail("key \"" + text + "\" is not an integer in range");
        }
        return static_cast<K>(parsed);
    }
}

template <class T>
void ReadInto(const Document& value, T& target, ReadPath& path);

template <class R>
void FillRecord(const Document& object, R& record, ReadPath& path);

// One listed member, able to apply a JSON value to itself.
class MemberApplier {
  public:
    virtual ~MemberApplier() = default;
    virtual void Apply(const Document& value, ReadPath& path) = 0;
};

template <class T>
class FieldApplier final : public MemberApplier {
  public:
    explicit FieldApplier(T& field) : field_(field) {}
    void Apply(const Document& value, ReadPath& path) override { ReadInto(value, field_, path); }

  private:
    T& field_;
};

template <class G, class S>
class PropertyApplier final : public MemberApplier {
  public:
    PropertyApplier(G get, S set) : get_(std::move(get)), set_(std::move(set)) {}

    void Apply(const Document& value, ReadPath& path) override {
        using V = reflect::PropertyType<G>;
        using Got = std::invoke_result_t<G&>;
        constexpr bool kByReference =
            std::is_lvalue_reference_v<Got> && !std::is_const_v<std::remove_reference_t<Got>>;
        constexpr bool kHasSetter = !std::same_as<S, std::nullptr_t>;

        if (value.is_null()) {
            if constexpr (IsOptional<V>::value && kHasSetter) {
                set_(V{});
            }
            return;
        }
        if constexpr (IsComposite<V>()) {
            if (value.is_array() || value.is_object()) {
                if constexpr (kByReference) {
                    ReadInto(value, get_(), path);
                } else if constexpr (kHasSetter) {
                    V current = get_();
                    ReadInto(value, current, path);
                    set_(std::move(current));
                }
                return;
            }
            V wrong{};
            ReadInto(value, wrong, path);  // reports the wrong kind
        } else if constexpr (kHasSetter) {
            // Plain values are replaced, so the getter (which may have effects) is not called.
            V fresh{};
            ReadInto(value, fresh, path);
            set_(std::move(fresh));
        }
    }

  private:
    G get_;
    S set_;
};

class RecordReader {
  public:
    template <class T>
    void Field(std::string_view name, T& field) {
        Add(name, std::make_unique<FieldApplier<T>>(field));
    }

    template <class G, class S>
    void Property(std::string_view name, G&& get, S&& set) {
        using Applier = PropertyApplier<std::decay_t<G>, std::decay_t<S>>;
        Add(name, std::make_unique<Applier>(std::forward<G>(get), std::forward<S>(set)));
    }

    MemberApplier* Find(std::string_view name) const {
        for (const auto& [n, applier] : members_) {
            if (n == name) {
                return applier.get();
            }
        }
        return nullptr;
    }

  private:
    void Add(std::string_view name, std::unique_ptr<MemberApplier> applier) {
        if (Find(name) == nullptr) {
            members_.emplace_back(std::string(name), std::move(applier));
        }
    }
    std::vector<std::pair<std::string, std::unique_ptr<MemberApplier>>> members_;
};

template <class R>
void FillRecord(const Document& object, R& record, ReadPath& path) {
    RecordReader reader;
    reflect::Visit(record, reader);
    // Named references, not a structured binding: lambdas below use them, which older
    // compilers (clang before 16, the fuzz build's) refuse for bindings.
    for (const auto& item : object.items()) {
        const auto& name = item.key();
        const auto& value = item.value();
        MemberApplier* member = reader.Find(name);
        if (member == nullptr) {
            path.NoteUnknown(name);
            continue;
        }
        path.Part([&] {
            path.PushMember(name);
            try {
                member->Apply(value, path);
            } catch (const ReadError&) {
                throw;
            } catch (const std::exception& e) {
                // A setter that throws is reported like any other faulty member.
                path.Fail(e.what());
            }
            path.Pop();
        });
    }
}

template <class T>
void ReadInto(const Document& value, T& target, ReadPath& path) {
    using V = std::remove_cv_t<T>;
    if constexpr (std::same_as<V, Document>) {
        target = value;
        return;
    } else if constexpr (IsOptional<V>::value) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        if (!target.has_value()) {
            target.emplace();
        }
        ReadInto(value, *target, path);
        return;
    } else {
        if (value.is_null()) {
            return;  // null keeps the current value
        }
        if constexpr (std::same_as<V, bool>) {
            if (!value.is_boolean()) {
                WrongKind(value, "true or false", path);
            }
            target = value.get<bool>();
        } else if constexpr (std::is_enum_v<V>) {
            target = static_cast<V>(ReadInteger<std::underlying_type_t<V>>(value, path));
        } else if constexpr (std::integral<V>) {
            target = ReadInteger<V>(value, path);
        } else if constexpr (std::floating_point<V>) {
            target = ReadFloating<V>(value, path);
        } else if constexpr (std::same_as<V, std::string>) {
            if (!value.is_string()) {
                WrongKind(value, "a string", path);
            }
            target = value.get_ref<const std::string&>();
        } else if constexpr (IsPair<V>::value) {
            if (!value.is_object()) {
                WrongKind(value, "an object with Item1 and Item2", path);
            }
            if (auto it = value.find("Item1"); it != value.end()) {
                path.Part([&] {
                    path.PushMember("Item1");
                    ReadInto(*it, target.first, path);
                    path.Pop();
                });
            }
            if (auto it = value.find("Item2"); it != value.end()) {
                path.Part([&] {
                    path.PushMember("Item2");
                    ReadInto(*it, target.second, path);
                    path.Pop();
                });
            }
            for (const auto& [name, member] : value.items()) {
                if (name != "Item1" && name != "Item2") {
                    path.NoteUnknown(name);
                }
            }
        } else if constexpr (reflect::Reflectable<V>) {
            if (!value.is_object()) {
                WrongKind(value, "an object", path);
            }
            FillRecord(value, target, path);
        } else if constexpr (MapLike<V>) {
            static_assert(MapKey<typename V::key_type>,
                          "map keys must be integers, enums or strings");
            if (!value.is_object()) {
                WrongKind(value, "an object", path);
            }
            for (const auto& item : value.items()) {
                const auto& keyText = item.key();
                const auto& entry = item.value();
                path.Part([&] {
                    path.PushIndex(keyText);
                    auto key = ParseKey<typename V::key_type>(keyText, path);
                    typename V::mapped_type fresh{};
                    ReadInto(entry, fresh, path);
                    target[key] = std::move(fresh);
                    path.Pop();
                });
            }
        } else if constexpr (SequenceLike<V>) {
            if (!value.is_array()) {
                WrongKind(value, "an array", path);
            }
            std::size_t index = 0;
            for (const Document& element : value) {
                path.Part([&] {
                    path.PushIndex(std::to_string(index));
                    typename V::value_type fresh{};
                    ReadInto(element, fresh, path);
                    target.push_back(std::move(fresh));
                    path.Pop();
                });
                ++index;
            }
        } else {
            static_assert(sizeof(V) == 0, "this member type has no JSON mapping");
        }
    }
}

}  // namespace detail

// The record as a document (an ordered JSON object).
template <reflect::Reflectable R>
Document ToDocument(R& record) {
    return detail::ToValue(record);
}

// Compact record text: {"level":3,"speed":1.0,...}. Written straight from the record, the same
// text as JsonText::Write(ToDocument(record)).
template <reflect::Reflectable R>
std::string ToJson(R& record) {
    std::string out;
    detail::AppendValue(out, record);
    return out;
}

// The same members, one per line, indent spaces per level.
template <reflect::Reflectable R>
std::string ToJsonIndented(R& record, int indent = 2) {
    return JsonText::Write(ToDocument(record), indent);
}

namespace detail {
template <reflect::Reflectable R>
Result ReadDocument(const Document& doc, R& record, ReadNotes* notes, bool skipFaulty) {
    if (!doc.is_object()) {
        return Result::Failure("expected a JSON object, got " + KindName(doc));
    }
    ReadPath path(notes, skipFaulty);
    try {
        FillRecord(doc, record, path);
    } catch (const ReadError& e) {
        return Result::Failure(e.what());
    }
    return Result::Success();
}
}  // namespace detail

// Applies a parsed document's members to the record (see the top of this file). With notes,
// the members passed over are noted there.
template <reflect::Reflectable R>
Result FromDocument(const Document& doc, R& record, ReadNotes* notes = nullptr) {
    return detail::ReadDocument(doc, record, notes, false);
}

// Parses text and applies its members to the record.
template <reflect::Reflectable R>
Result FromJson(std::string_view text, R& record, ReadNotes* notes = nullptr) {
    Document doc;
    if (Result parsed = JsonText::Parse(text, doc); !parsed) {
        return parsed;
    }
    return FromDocument(doc, record, notes);
}

// As FromDocument and FromJson, but a member that cannot be read costs only itself: a member
// of the wrong kind, a map entry with a bad key or value, a list element that does not read
// are each left out (the member keeps the value it had, normally its default) and noted in
// notes->faultyMembers, and every other member is read. Fails only when the text is not JSON
// or its top level is not an object.
template <reflect::Reflectable R>
Result FromDocumentSkippingFaults(const Document& doc, R& record, ReadNotes* notes) {
    return detail::ReadDocument(doc, record, notes, true);
}

template <reflect::Reflectable R>
Result FromJsonSkippingFaults(std::string_view text, R& record, ReadNotes* notes) {
    Document doc;
    if (Result parsed = JsonText::Parse(text, doc); !parsed) {
        return parsed;
    }
    return FromDocumentSkippingFaults(doc, record, notes);
}

}  // namespace engine::json
