/*
 * Offers scripts and C++ a few stateless helpers: byte sizes as text, random strings, and points
 * at a distance in a direction. GetSizeString builds on two float formatters, one for plain bytes
 * and one for the scaled units. GetRandomString collects an alphabet of whole characters and draws
 * from it with a generator seeded anew on each call.
 */
#include "game/core/MathUtillty.h"

#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/core/Transform.h"

namespace Game::Runtime {
namespace {

// The shortest digits that read back as the same float, laid out as the
// scripts' runtime prints a float by default: plain digits unless the decimal
// exponent lies below -4 or beyond the digits shown (at least nine).
std::string shortestText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Taken from the sign bit, so negative zero prints as "-0"; the digits below come from the
  // absolute value.
  std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  char buffer[32];
  std::string_view text(buffer, std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                              std::chars_format::scientific).ptr - buffer);
  std::size_t e = text.find('e');
  std::string digits(text.substr(0, 1));
  // A single digit comes without a point, as in "5e-01", and then there is nothing more to copy.
  if (e > 1) digits += text.substr(2, e - 2);
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars does not accept a leading plus sign.
  if (exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  // The number of digits before the decimal point: 1536 is 1.536e+03, so scale is 4. It is zero or
  // negative below 1: 0.5 gives 0 and 0.0001 gives -3.
  int scale = exponent + 1;
  int shown = std::max(static_cast<int>(digits.size()), 9);
  // 1e9 has scale 10, beyond the nine digits, and prints as "1E+09"; 0.00001 has scale -4 and
  // prints as "1E-05", while 0.0001 stays plain.
  if (scale > shown || scale < -3) {
    std::string mantissa = digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
    char power[16];
    std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + mantissa + power;
  }
  if (scale <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-scale), '0') + digits;
  auto whole = static_cast<std::size_t>(scale);
  // Fills up with zeros when the shortest digits end before the point: the digits 12345679 with
  // scale 9 give "123456790".
  if (whole >= digits.size()) return sign + digits + std::string(whole - digits.size(), '0');
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

// Three decimals, a tie rounded away from zero. The product with 1000 is exact
// in a double, so the rounding sees the float's true value.
std::string threeDecimals(float value) {
  if (std::isinf(value)) return shortestText(value);
  double thousandths = std::round(static_cast<double>(value) * 1000.0);
  // Large enough for any finite float: the biggest one times 1000 has 42 digits.
  char buffer[64];
  std::string_view digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, thousandths,
                                                std::chars_format::fixed, 0).ptr - buffer);
  // Pads to four digits so that one always stands before the point: 5 becomes "0005" and then
  // "0.005". GetSizeString passes only values above 1.
  std::string text(digits.size() < 4 ? 4 - digits.size() : 0, '0');
  text += digits;
  std::string out = text.substr(0, text.size() - 3);
  out += '.';
  out += std::string_view(text).substr(text.size() - 3);
  return out;
}

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kLower = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";

// Each character of `text` on its own, a multi-byte UTF-8 character kept whole.
void appendCharacters(std::vector<std::string_view>& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    // A UTF-8 continuation byte has the top bits 10, so a character ends just before any other
    // byte, or at the end of the text. The pieces are views into the text, which has to outlive
    // them.
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      out.push_back(text.substr(start, i - start));
      start = i;
    }
  }
}

std::uint32_t randomSeed() {
  unsigned char bytes[4];
  if (RAND_bytes(bytes, sizeof bytes) != 1)
    throw std::runtime_error("GetRandomString: the system's random source gave no bytes");
  // Each byte is widened before its shift, and the result does not depend on the machine's byte
  // order.
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
         std::uint32_t{bytes[3]} << 24;
}

}  // namespace

std::string MathUtillty::GetSizeString(float TotalLength) {
  std::string result = shortestText(TotalLength) + "B";
  // The second test sees the value already divided by the first. 1024 stays "1024B", 1536 gives
  // "1.500KB" and 3145728 gives 3072, then "3.000MB". Megabytes are the largest unit, so greater
  // sizes just get a larger number.
  if (TotalLength > 1024) {
    TotalLength /= 1024;
    result = threeDecimals(TotalLength) + "KB";
  }
  if (TotalLength > 1024) {
    TotalLength /= 1024;
    result = threeDecimals(TotalLength) + "MB";
  }
  return result;
}

std::string MathUtillty::GetRandomString(int length, bool useNum, bool useLow, bool useUpp, bool useSpe,
                                         std::string_view custom) {
  // Checked first, so a length of zero or less gives an empty string even when there is nothing to
  // draw from.
  if (length <= 0) return "";
  std::vector<std::string_view> alphabet;
  // A character that occurs twice, within custom or in both custom and an enabled set, has two
  // entries and so twice the chance.
  appendCharacters(alphabet, custom);
  if (useNum) appendCharacters(alphabet, kDigits);
  if (useLow) appendCharacters(alphabet, kLower);
  if (useUpp) appendCharacters(alphabet, kUpper);
  if (useSpe) appendCharacters(alphabet, kPunctuation);
  if (alphabet.empty())
    throw std::invalid_argument("GetRandomString: no characters to draw from (every flag off and no custom characters)");

  std::mt19937 generator(randomSeed());
  // Both bounds are inclusive, hence the minus one; the check above keeps it from wrapping around
  // on an empty alphabet.
  std::uniform_int_distribution<std::size_t> position(0, alphabet.size() - 1);
  std::string result;
  // The length counts characters, so the result can have more bytes when custom holds multi-byte
  // ones.
  for (int i = 0; i < length; ++i) result += alphabet[position(generator)];
  return result;
}

Engine::Vector3 MathUtillty::GetDirectionPoint(Engine::Vector3 startPoint, Engine::Vector3 angle, float dis) {
  // Turns the forward axis by the angles, stretches it by dis and adds it to the start; a negative
  // dis goes the opposite way.
  return startPoint + Engine::QuaternionMath::Euler(angle) * Engine::Vector3Math::forward() * dis;
}

Engine::Vector3 MathUtillty::GetDirectionDistance(const Engine::Transform* transform, Engine::Vector3 direction,
                                                  float distance) {
  if (transform == nullptr) throw std::invalid_argument("GetDirectionDistance: the transform is null");
  Engine::Quaternion turn = Engine::QuaternionMath::Euler(transform->eulerAngles());
  // The direction is relative to the transform's own rotation. It is normalized first, so its
  // length does not matter and distance alone sets how far the point lies.
  return transform->position() + turn * Engine::Vector3Math::Normalize(direction) * distance;
}

void MathUtillty::Bind(Reflect::ClassBuilder<MathUtillty>& b) {
  b.StaticMethod("GetSizeString", &MathUtillty::GetSizeString, {"TotalLength"})
      .StaticMethod("GetRandomString", &MathUtillty::GetRandomString,
                    {"length", "useNum", "useLow", "useUpp", "useSpe", "custom"})
      .StaticMethod("GetDirectionPoint", &MathUtillty::GetDirectionPoint, {"startPoint", "angle", "dis"})
      .StaticMethod("GetDirectionDistance", &MathUtillty::GetDirectionDistance, {"transform", "direction", "distance"});
}

}  // namespace Game::Runtime
