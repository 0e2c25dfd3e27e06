// audiogen INPUT.json OUTPUT.wav: renders a sound description (see ClipSynth.h) to a WAV file.
// The file is written beside the output and renamed, so a failed run leaves no partial clip.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/audiogen/ClipSynth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: audiogen INPUT.json OUTPUT.wav\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    try {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            throw std::runtime_error("cannot read the file");
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const audiogen::ClipDescription desc = audiogen::ClipSynth::Parse(text);
        const std::string wav =
            audiogen::ClipSynth::EncodeWav(audiogen::ClipSynth::Render(desc), desc.sampleRate);
        const std::filesystem::path temp = output.string() + ".tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
            if (!out) {
                throw std::runtime_error("cannot write " + temp.string());
            }
        }
        std::filesystem::rename(temp, output);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "audiogen: %s: %s\n", input.string().c_str(), e.what());
        return 1;
    }
    return 0;
}
