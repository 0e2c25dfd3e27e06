// Values shared by the storage tests and their helper process.
#pragma once

#include <limits>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace hxtest {

inline constexpr char kSampleBytes[] = "line one\nzero\0byte \xe4\xb8\xad";
inline const std::string kSampleText(kSampleBytes, sizeof(kSampleBytes) - 1);

inline void WriteSample(engine::KeyValueStore& store) {
    store.SetInt("int.max", std::numeric_limits<int>::max());
    store.SetInt("int.min", std::numeric_limits<int>::min());
    store.SetFloat("float", 0.1f);
    store.SetString("text", kSampleText);
    store.SetString("empty", "");
}

// The text a key of the kill test holds in a generation; long enough that a large batch
// exceeds the page cache and reaches the file before the commit.
inline std::string GenerationValue(int gen, int index) {
    return "gen " + std::to_string(gen) + " key " + std::to_string(index) + " " +
           std::string(100, static_cast<char>('a' + gen % 26));
}

inline void FillGeneration(engine::KeyValueStore& store, int count, int gen) {
    store.SetInt("generation", gen);
    for (int i = 0; i < count; ++i) {
        store.SetString("key." + std::to_string(i), GenerationValue(gen, i));
    }
}

}  // namespace hxtest
