/*
 * Checks the conversion of hexadecimal text to a colour and the tinting of a whole object tree
 * with such a colour. Conversion drops # and 0x markers, reads three pairs of digits and divides
 * each by 255. Tinting converts its text first, so bad text throws before any particle system has
 * changed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/effects/ColorUtility.h"

namespace {

using Engine::Color;
using Game::Runtime::ColorUtility;

TEST(ColorUtilityTest, HexToColorReadsPairsAndAnAlphaOnlyFromEightDigits) {
  struct Case {
    const char* hex;
    Color colour;
  };
  // Markers do not count as digits: 0x00FF00 leaves 00FF00, which is pure green. Alpha is taken
  // only from exactly eight digits, as in FF000080, where 0x80 = 128 gives 128/255; otherwise it
  // is 1.
  const Case cases[] = {
      {"#0E0E7B", {14 / 255.0f, 14 / 255.0f, 123 / 255.0f, 1}},
      {"0E0E7B", {14 / 255.0f, 14 / 255.0f, 123 / 255.0f, 1}},
      {"0x00FF00", {0, 1, 0, 1}},
      {"FF000080", {1, 0, 0, 128 / 255.0f}},
      {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 120 / 255.0f}},
      {"#ff8000", {1, 128 / 255.0f, 0, 1}},
      {"#1234567", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},   // seven digits: no alpha
      {"#123456789A", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1}},  // ten: no alpha either
      {"0x#0000FF", {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const Color got = ColorUtility::HexToColor(c.hex);
    EXPECT_FLOAT_EQ(got.r, c.colour.r) << c.hex;
    EXPECT_FLOAT_EQ(got.g, c.colour.g) << c.hex;
    EXPECT_FLOAT_EQ(got.b, c.colour.b) << c.hex;
    EXPECT_FLOAT_EQ(got.a, c.colour.a) << c.hex;
  }
}

TEST(ColorUtilityTest, HexToColorRejectsShortTextAndStrayCharacters) {
  struct Case {
    const char* hex;
    const char* message;
  };
  // 0x0x0x is six characters long, but fewer than six remain once the marker is gone. #0E0G7B
  // still has six, so it passes the length check and fails on the G. A trailing space is refused,
  // not trimmed.
  const Case cases[] = {
      {"", "HexToColor: '' has fewer than six hexadecimal digits"},
      {"#0E0E7", "HexToColor: '#0E0E7' has fewer than six hexadecimal digits"},
      {"0x0x0x", "HexToColor: '0x0x0x' has fewer than six hexadecimal digits"},
      {"#0E0G7B", "HexToColor: '#0E0G7B' holds a character that is not a hexadecimal digit"},
      {"#0E0E7B ", "HexToColor: '#0E0E7B ' holds a character that is not a hexadecimal digit"},
      {"FF0000zz", "HexToColor: 'FF0000zz' holds a character that is not a hexadecimal digit"},
  };
  for (const Case& c : cases) {
    try {
      ColorUtility::HexToColor(c.hex);
      ADD_FAILURE() << c.hex << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ColorUtilityTest, ParticleColorTintsActiveSystemsAndChangesNothingOnBadText) {
  Engine::SceneManager::CreateScene("tint test");
  auto* root = new Engine::GameObject("fx");
  auto* top = root->AddComponent<Engine::ParticleSystem>();
  auto* child = new Engine::GameObject("spark");
  child->transform()->SetParent(root->transform());
  auto* inner = child->AddComponent<Engine::ParticleSystem>();
  auto* hidden = new Engine::GameObject("off");
  hidden->transform()->SetParent(root->transform());
  auto* off = hidden->AddComponent<Engine::ParticleSystem>();
  // Switched off before tinting, so this system must keep its white start colour although its
  // parent is tinted.
  hidden->SetActive(false);

  // Runs while the systems are still white, so a colour applied before the throw would show in the
  // next check.
  EXPECT_THROW(ColorUtility::ParticleColor(root, "#12"), std::invalid_argument);
  EXPECT_EQ(top->main()->startColor, Color::white());

  ColorUtility::ParticleColor(root, "#FF0000");
  EXPECT_EQ(top->main()->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(inner->main()->startColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(off->main()->startColor, Color::white());
  // There is no fixture here, so the test has to unload the scene itself.
  Engine::SceneManager::UnloadAll();
}

}  // namespace
