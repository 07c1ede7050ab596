#pragma once
// Sound and video fixtures for the media tests: WAV bytes written here, and
// files made by the ffmpeg command-line tool into a test's folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace MediaFixtures {

// A RIFF WAVE file of `frames` frames; `tag` 1 is integer PCM, 3 float.
// Each sample is a sine of `hz` at full scale, packed to `bits`.
std::string Wav(int tag, int bits, int channels, int frequency, int frames, double hz = 440);

// Runs ffmpeg with `arguments` (inputs, codecs, the output file), quietly;
// false when it fails.
bool Ffmpeg(const std::string& arguments);

}  // namespace MediaFixtures
