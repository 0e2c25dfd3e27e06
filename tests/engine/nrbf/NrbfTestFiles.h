// Shared helpers of the nrbf tests: the real streams written by .NET and JSON of a document.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/nrbf/NrbfJson.h"
#include "engine/nrbf/NrbfReader.h"

namespace nrbftest {

inline std::string TestDataDir() {
    return std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/nrbf";
}

inline const std::vector<std::string>& TestFileNames() {
    static const std::vector<std::string> names = {
        "string_array.dat",     "empty_string.dat",  "primitives.dat",
        "primitive_arrays.dat", "binary_arrays.dat", "game_data.dat",
    };
    return names;
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> TestFile(const std::string& name) {
    return ReadBytes(TestDataDir() + "/" + name);
}

// The document's JSON parsed back, keeping member order; null JSON when the stream is refused.
inline nlohmann::ordered_json ToJson(const std::vector<std::uint8_t>& bytes) {
    engine::NrbfReadResult result = engine::NrbfReader::Read(bytes);
    EXPECT_TRUE(result.Ok()) << result.error.What();
    if (!result.Ok()) {
        return nullptr;
    }
    return nlohmann::ordered_json::parse(engine::NrbfJson::Write(*result.document));
}

}  // namespace nrbftest
