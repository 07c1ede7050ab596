#pragma once
// Keys and inputs for the cipher tests, made from a fixed seed so a failure
// repeats. Test keys only: the build's keys stay in its configuration.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "reflect/Bytes.h"

namespace GameTest {

inline std::string TestKey(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> printable(0x21, 0x7E);
  std::string key;
  for (std::size_t i = 0; i < size; ++i) key.push_back(static_cast<char>(printable(random)));
  return key;
}

// Every byte value, NUL and 0xFF included.
inline Reflect::Bytes TestBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  Reflect::Bytes bytes(size);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
  return bytes;
}

inline Reflect::Bytes BytesOf(std::string_view text) { return Reflect::Bytes(text.begin(), text.end()); }

}  // namespace GameTest
