/*
 * Turns hexadecimal colour text into an Engine::Color and applies it to particle systems.
 * HexToColor strips the marks, validates what is left and only then converts pairs of digits;
 * ParticleColor builds on it.
 */
#include "game/effects/ColorUtility.h"

#include <stdexcept>
#include <string>

#include "engine/particles/MainModule.h"
#include "engine/particles/ParticleSystem.h"

namespace Game::Runtime {

namespace {

std::string StripMarks(std::string_view hex) {
  std::string digits(hex);
  // One pass, as a plain replace: "00xx" keeps the "0x" that the removal forms.
  for (std::size_t at = digits.find("0x"); at != std::string::npos; at = digits.find("0x", at)) digits.erase(at, 2);
  std::erase(digits, '#');
  return digits;
}

int Nibble(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Engine::Color ColorUtility::HexToColor(std::string_view hex) {
  const std::string digits = StripMarks(hex);
  auto fail = [&](const char* why) {
    throw std::invalid_argument("HexToColor: '" + std::string(hex) + "' " + why);
  };
  if (digits.size() < 6) fail("has fewer than six hexadecimal digits");
  // Every digit is checked before any is converted, because Nibble's -1 would otherwise go into
  // the arithmetic unnoticed.
  for (char c : digits)
    if (Nibble(c) < 0) fail("holds a character that is not a hexadecimal digit");
  auto byte = [&](std::size_t pair) {
    return static_cast<float>(Nibble(digits[pair * 2]) * 16 + Nibble(digits[pair * 2 + 1])) / 255.0f;
  };
  // "0xFF000080" leaves FF000080, which gives 1, 0, 0 and an alpha of 128/255, about 0.5. With
  // seven digits the last is ignored and alpha is 1.
  return {byte(0), byte(1), byte(2), digits.size() == 8 ? byte(3) : 1.0f};
}

void ColorUtility::ParticleColor(Engine::GameObject* go, std::string_view hex) {
  if (go == nullptr) throw std::invalid_argument("ParticleColor: no game object");
  // Converted before the loop, so a bad text throws while all particle systems are still
  // unchanged.
  const Engine::Color colour = HexToColor(hex);
  for (Engine::ParticleSystem* ps : go->GetComponentsInChildren<Engine::ParticleSystem>())
    if (Engine::MainModule* main = ps->main()) main->startColor = colour;
}

void ColorUtility::Bind(Reflect::ClassBuilder<ColorUtility>& b) {
  b.StaticMethod("HexToColor", &ColorUtility::HexToColor, {"hex"})
      .StaticMethod("ParticleColor", &ColorUtility::ParticleColor, {"go", "hex"});
}

}  // namespace Game::Runtime
