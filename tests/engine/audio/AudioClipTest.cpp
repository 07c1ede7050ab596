/*
 * Tests turning sound bytes into an AudioClip, both directly through Parse and by way of
 * Resources, and filling a clip from script samples. WAV input is built in memory by the Wav
 * helper, and some cases then damage it at known offsets; Ogg input is encoded by ffmpeg into a
 * temporary folder, so those tests need that tool. Refused input must raise AudioClipError with a
 * message that begins with the file's name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipError.h"
#include "engine/audio/SoundFiles.h"
#include "engine/resources/Resources.h"
#include "reflect/Handle.h"
#include "support/TempFolder.h"

namespace {

using Engine::AudioClip;
using Engine::AudioClipError;
using MediaFixtures::Wav;

TEST(AudioClip, WavSampleFormatsAllReadAsTheSameSixteenBitSine) {
  struct Case {
    const char* what;
    int tag, bits, channels;
  };
  const int frames = 480;
  // One sine goes through each sample width, with stereo in two of the cases, so the interleaving
  // of channels is covered as well.
  for (Case c : {Case{"8-bit", 1, 8, 1}, Case{"16-bit", 1, 16, 1}, Case{"24-bit", 1, 24, 2}, Case{"32-bit", 1, 32, 1},
                 Case{"float", 3, 32, 2}}) {
    SCOPED_TRACE(c.what);
    auto clip = AudioClip::Parse(Wav(c.tag, c.bits, c.channels, 48000, frames), "tone.wav");
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), frames);
    EXPECT_FLOAT_EQ(clip->length(), 0.01f);
    // A quarter period of 440 Hz in: the peak, 0.9 of full scale.
    int peak = clip->sound().samples[static_cast<std::size_t>(48000 / 440 / 4 * c.channels)];
    // Integer division gives 48000 / 440 / 4 = 27, and multiplying by the channel count picks the
    // first channel of frame 27. The expected value is about 29487. One 8-bit step is worth about
    // 256 in 16 bits, hence the wider tolerance there.
    EXPECT_NEAR(peak, 0.9 * 32767 * std::sin(2 * 3.14159265 * 440 * (48000 / 440 / 4) / 48000), c.bits == 8 ? 400 : 2);
  }
}

TEST(AudioClip, BrokenWavFilesAreRefusedWithTheFileAndTheFault) {
  std::string good = Wav(1, 16, 1, 48000, 16);
  auto withByte = [&](std::size_t at, char value) {
    std::string bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // Bytes 0-11 are the RIFF header, 12-35 the 'fmt ' chunk and 36 onwards the 'data' chunk, so
  // this swaps the two chunks.
  std::string dataFirst = good.substr(0, 12) + good.substr(36) + good.substr(12, 24);
  struct Case {
    std::string bytes, fault;
  };
  // The patched offsets are little-endian header fields: 16 the 'fmt ' size, 22 channels, 24
  // sample rate, 32 block align, 34 bits. For instance 48000 is 0xBB80, so clearing byte 25 leaves
  // 0x80, the 128 Hz in the message.
  for (const Case& c : {Case{"RIFX", "neither a WAV nor an Ogg Vorbis file"},
                        Case{good.substr(0, 10), "not a RIFF WAVE file"},
                        Case{withByte(22, 3), "3 channels; 1 or 2 are supported"},
                        Case{withByte(34, 12), "sample format 1 of 12 bits"},
                        Case{withByte(32, 4), "block align 4 does not match 1 channels of 16 bits"},
                        Case{withByte(25, 0), "sample rate of 128 Hz"},
                        Case{withByte(16, 100), "the 'fmt ' chunk claims 100 bytes"},
                        Case{dataFirst, "the 'data' chunk comes before the 'fmt ' chunk"},
                        Case{good.substr(0, 36), "no 'data' chunk"}}) {
    SCOPED_TRACE(c.fault);
    try {
      AudioClip::Parse(c.bytes, "Sound/broken.wav");
      // This records a failure without throwing, so the handler below sees just what Parse throws.
      ADD_FAILURE() << "accepted";
    } catch (const AudioClipError& e) {
      EXPECT_NE(std::string(e.what()).find("Sound/broken.wav: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(AudioClip, AWavWhoseDataRunsShortKeepsTheWholeFramesThatAreThere) {
  // Streaming writers leave the placeholder size in the header.
  std::string wav = Wav(1, 16, 2, 48000, 100);
  // A stereo 16-bit frame takes 4 bytes, so 400 - 6 = 394 bytes hold 98 whole frames and half of
  // another, which is dropped.
  wav.resize(wav.size() - 6);
  auto clip = AudioClip::Parse(wav, "cut.wav");
  EXPECT_EQ(clip->samples(), 98);
}

TEST(AudioClip, OggVorbisClipsLoadThroughResourcesWithTheirLength) {
  TestSupport::TempFolder folder;
  std::string ogg = (folder.Path() / "Sound" / "beep.ogg").string();
  std::filesystem::create_directories(folder.Path() / "Sound");
  ASSERT_TRUE(MediaFixtures::Ffmpeg("-f lavfi -i sine=frequency=660:sample_rate=44100:duration=1.5 -ac 2 -c:a libvorbis '" +
                                    ogg + "'"));
  // 2205 frames at 22050 Hz make the 0.1 seconds expected below.
  folder.Write("Sound/click.wav", Wav(1, 16, 1, 22050, 2205));
  Engine::Resources::SetRoot(folder.Path().string());

  auto* beep = Engine::Resources::Load<AudioClip>("Sound/beep.ogg");
  ASSERT_NE(beep, nullptr);
  EXPECT_NEAR(beep->length(), 1.5, 0.01);
  EXPECT_EQ(beep->channels(), 2);
  EXPECT_EQ(beep->frequency(), 44100);
  auto* click = Engine::Resources::Load<AudioClip>("Sound/click");
  ASSERT_NE(click, nullptr) << "found without its extension";
  EXPECT_FLOAT_EQ(click->length(), 0.1f);
  Engine::Resources::SetRoot("");
}

TEST(AudioClip, ABrokenOggIsRefusedWithTheFile) {
  TestSupport::TempFolder folder;
  std::string ogg = (folder.Path() / "beep.ogg").string();
  ASSERT_TRUE(MediaFixtures::Ffmpeg("-f lavfi -i sine=duration=0.5 -c:a libvorbis '" + ogg + "'"));
  std::string bytes;
  {
    std::ifstream in(ogg, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first input has the Ogg signature followed by junk, the second is a real file cut after 60
  // bytes.
  for (std::string broken : {std::string("OggS") + std::string(60, 'x'), bytes.substr(0, 60)}) {
    try {
      AudioClip::Parse(broken, "Sound/beep.ogg");
      ADD_FAILURE() << "accepted";
    } catch (const AudioClipError& e) {
      // rfind with position 0 can match at the start alone, so this is a starts-with test.
      EXPECT_EQ(std::string(e.what()).rfind("Sound/beep.ogg: ", 0), 0u) << e.what();
    }
  }
}

}  // namespace

namespace {

TEST(AudioClip, AClipMadeByAScriptTakesItsSamplesAndGoesWithDestroy) {
  AudioClip* clip = AudioClip::Create("beep", 4, 2, 8000);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
  // The offset counts frames: 1 skips two samples of this stereo clip, leaving room for six of the
  // ten values.
  EXPECT_TRUE(clip->SetData({0.5f, -0.5f, 2.0f, std::nanf(""), 1, 1, 1, 1, 1, 1}, 1));
  const std::vector<std::int16_t> expected = {0, 0, 16384, -16384, 32767, 0, 32767, 32767};
  EXPECT_EQ(clip->sound().samples, expected) << "clamped, NaN silent, the rest past the end dropped";
  // Frame 5 lies past the end of a four-frame clip.
  EXPECT_FALSE(clip->SetData({0}, 5));
  EXPECT_THROW(AudioClip::Create("wide", 4, 3, 8000), std::invalid_argument);
  // The handle does not keep the clip alive; it reads as null once the clip is destroyed.
  Reflect::Handle<AudioClip> held(clip);
  Engine::Object::DestroyImmediate(clip);
  EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
