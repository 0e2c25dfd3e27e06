// Loads a small language table into the game's localization for a test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/Localization.h"

namespace hx::testing {

inline void LoadTexts(const std::string& json) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "hx_core_texts.json";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << json;
    }
    ASSERT_TRUE(Localization::Instance().Table().LoadFile(file, "Test"));
    std::filesystem::remove(file);
}

}  // namespace hx::testing
