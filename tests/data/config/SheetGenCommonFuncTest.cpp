// The cell parsers, as a table of cases: each case renders the parsed value as text (or
// "error" when the parser refuses the cell).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/config/ConfigError.h"
#include "data/config/SheetGenCommonFunc.h"

namespace hx {
namespace {

// The scalar overloads have to stand above the container templates. int32_t and float belong to no
// namespace, so argument-dependent lookup finds nothing for them, and a template sees only the
// overloads declared before it.
std::string Render(int32_t v) {
    return std::to_string(v);
}
// std::to_string writes six decimals: 0.5 gives "0.500000" and is cut to "0.5". For 1000 the cut
// stops at the point, which keeps the zeros in front of it, and the point is then dropped. A value
// too small for six decimals would show as "0".
std::string Render(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s;
}
// The quotes make empty strings visible: a list holding one empty string is [''], while an empty
// list is [].
std::string Render(const std::string& v) {
    return "'" + v + "'";
}
template <class T>
std::string Render(const std::vector<T>& list) {
    std::string out = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) {
            out += ',';
        }
        out += Render(list[i]);
    }
    return out + "]";
}
// Writes the entries in the dictionary's own iteration order, so the expected text also checks
// order: "5;1|2;1" has to give {5:1,2:1}, the order of the cell and not of the keys.
template <class K, class V>
std::string Render(const OrderedMap<K, V>& dict) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : dict) {
        if (!first) {
            out += ',';
        }
        out += Render(k);
        out += ':';
        out += Render(v);
        first = false;
    }
    return out + "}";
}

using Parser = std::function<std::string(std::string_view)>;
// List cells use ';' between elements.
const Parser kListInt = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetListInt(s, ';'));
};
const Parser kListFloat = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetListFloat(s, ';'));
};
const Parser kListString = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetListString(s, ';'));
};
// Dictionary cells use '|' between entries and ';' between key and value, so "1;2|3;4" is
// {1:2,3:4}.
const Parser kIntInt = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictIntInt(s, '|', ';'));
};
const Parser kIntFloat = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictIntFloat(s, '|', ';'));
};
const Parser kIntString = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictIntString(s, '|', ';'));
};
const Parser kStringInt = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictStringInt(s, '|', ';'));
};
const Parser kStringFloat = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictStringFloat(s, '|', ';'));
};
const Parser kStringString = [](std::string_view s) {
    return Render(SheetGenCommonFunc::GetDictStringString(s, '|', ';'));
};

struct CellCase {
    // Used only in the failure message; the call goes through the pointer below.
    const char* parser;
    const Parser* parse;
    std::string cell;
    std::string expected;  // rendered value, or "error"
};

// Empty parts differ by parser: an int list drops them, a float list refuses them, a string list
// keeps them. An empty cell is an error for both number lists, and NULL means an empty list only
// for ints. In a dictionary an entry without ';' gets 0 or '' as its value ("7" is {7:0}), but a
// number value that is present and empty ("1;") is refused. An empty int key reads as 0, fields
// after the second are ignored, and a repeated key is an error. 2147483648 is one above the
// int32_t maximum.
const CellCase kCases[] = {
    {"GetListInt", &kListInt, "NULL", "[]"},
    {"GetListInt", &kListInt, "5", "[5]"},
    {"GetListInt", &kListInt, "7", "[7]"},
    {"GetListInt", &kListInt, "1;;2;", "[1,2]"},
    {"GetListInt", &kListInt, " -3 ;+4", "[-3,4]"},
    {"GetListInt", &kListInt, ";", "[]"},
    {"GetListInt", &kListInt, "", "error"},
    {"GetListInt", &kListInt, "null", "error"},
    {"GetListInt", &kListInt, "1;x", "error"},
    {"GetListInt", &kListInt, "1.5", "error"},
    {"GetListInt", &kListInt, "2147483648", "error"},
    {"GetListInt", &kListInt, "-2147483648", "[-2147483648]"},
    {"GetListInt", &kListInt, "+-1", "error"},
    {"GetListFloat", &kListFloat, "0.5;1", "[0.5,1]"},
    {"GetListFloat", &kListFloat, "-2.5E-1;1e3", "[-0.25,1000]"},
    {"GetListFloat", &kListFloat, "", "error"},
    {"GetListFloat", &kListFloat, "1;;2", "error"},
    {"GetListFloat", &kListFloat, "NULL", "error"},
    {"GetListFloat", &kListFloat, "inf", "error"},
    {"GetListFloat", &kListFloat, "nan", "error"},
    {"GetListFloat", &kListFloat, "1e99", "error"},
    {"GetListString", &kListString, "a;;b", "['a','','b']"},
    {"GetListString", &kListString, "", "['']"},
    {"GetListString", &kListString, "NULL", "['NULL']"},
    {"GetDictIntInt", &kIntInt, "1;2|3;4", "{1:2,3:4}"},
    {"GetDictIntInt", &kIntInt, "3;10|5;20", "{3:10,5:20}"},
    {"GetDictIntInt", &kIntInt, "7", "{7:0}"},
    {"GetDictIntInt", &kIntInt, "1;2;9", "{1:2}"},
    {"GetDictIntInt", &kIntInt, "", "{0:0}"},
    {"GetDictIntInt", &kIntInt, ";5", "{0:5}"},
    {"GetDictIntInt", &kIntInt, "5;1|2;1", "{5:1,2:1}"},
    {"GetDictIntInt", &kIntInt, "1;2|1;3", "error"},
    {"GetDictIntInt", &kIntInt, "1;", "error"},
    {"GetDictIntInt", &kIntInt, "a;1", "error"},
    {"GetDictIntFloat", &kIntFloat, "1;0.5|2", "{1:0.5,2:0}"},
    {"GetDictIntFloat", &kIntFloat, "1;", "error"},
    {"GetDictIntString", &kIntString, "1;x|2", "{1:'x',2:''}"},
    {"GetDictIntString", &kIntString, "1;|1;y", "error"},
    {"GetDictStringInt", &kStringInt, ";3", "{'':3}"},
    {"GetDictStringInt", &kStringInt, "a", "{'a':0}"},
    {"GetDictStringInt", &kStringInt, "a;1|a;2", "error"},
    {"GetDictStringFloat", &kStringFloat, "k;0.25", "{'k':0.25}"},
    {"GetDictStringFloat", &kStringFloat, "k;", "error"},
    {"GetDictStringString", &kStringString, "a;|b;x", "{'a':'','b':'x'}"},
    {"GetDictStringString", &kStringString, "", "{'':''}"},
};

TEST(SheetGenCommonFuncTest, CellCases) {
    for (const CellCase& c : kCases) {
        std::string got;
        // Only ConfigError becomes "error". An exception of another type leaves the loop and fails
        // the test, so a parser cannot refuse a cell with, say, a standard library exception.
        try {
            got = (*c.parse)(c.cell);
        } catch (const ConfigError&) {
            got = "error";
        }
        EXPECT_EQ(got, c.expected) << c.parser << "(\"" << c.cell << "\")";
    }
}

TEST(SheetGenCommonFuncTest, ErrorNamesTheBadText) {
    try {
        // The two values differ, yet the message has to name the key, 4, since that is what
        // repeats.
        SheetGenCommonFunc::GetDictIntInt("4;1|4;2", '|', ';');
        // FAIL returns from the test, so the second check does not run when this one is reached.
        FAIL() << "duplicate key accepted";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("duplicate key 4"), std::string::npos) << e.what();
    }
    try {
        SheetGenCommonFunc::GetListInt("1;zz", ';');
        FAIL() << "malformed integer accepted";
    } catch (const ConfigError& e) {
        // The search includes the quotes, so the message has to quote the bad element alone;
        // quoting the whole cell as '1;zz' would not match.
        EXPECT_NE(std::string(e.what()).find("'zz'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace hx
