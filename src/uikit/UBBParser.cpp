/*
 * Turns bracket markup into plain text plus one optional colour per character. Parse scans left to
 * right, dropping the tags it recognises and copying the rest one UTF-8 sequence at a time. Colour
 * tags push and pop a stack whose top colours the next character.
 */
#include "uikit/UBBParser.h"

#include "engine/files/Utf8.h"

namespace UIKit {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isNumber(std::string_view s) {
  // Four digits at most, so "[size=12345]" stays as text.
  if (s.empty() || s.size() > 4) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::optional<Engine::Color> UBBParser::ParseColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  float v[4] = {1, 1, 1, 1};
  // Each pair of digits fills one channel: "#ff8000" gives 1, 128/255 and 0. With no fourth pair,
  // alpha keeps its initial 1.
  for (std::size_t k = 0; k + 1 < s.size(); k += 2) {
    int hi = hexDigit(s[k + 1]), lo = hexDigit(s[k + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[k / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Engine::Color{v[0], v[1], v[2], v[3]};
}

UBBParser::Result UBBParser::Parse(std::string_view markup) {
  Result out;
  Parse(markup, out);
  return out;
}

void UBBParser::Parse(std::string_view markup, Result& out) {
  out.text.clear();
  out.colors.clear();
  std::vector<Engine::Color>& stack = out.open;
  stack.clear();
  for (std::size_t i = 0; i < markup.size();) {
    if (markup[i] == '[') {
      std::size_t close = markup.find(']', i);
      if (close != std::string_view::npos) {
        std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool taken = true;
        if (tag.rfind("color=", 0) == 0) {
          if (auto c = ParseColor(tag.substr(6))) stack.push_back(*c);
          else taken = false;
        } else if (tag == "/color") {
          // A closing tag with no open colour is still removed from the text.
          if (!stack.empty()) stack.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "u" || tag == "/u" ||
                   tag == "/size") {
        } else if (tag.rfind("size=", 0) == 0 && isNumber(tag.substr(5))) {
        } else {
          // Just the '[' is then copied and scanning resumes after it, so "[[b]" yields "[" and
          // still drops the inner tag.
          taken = false;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    Engine::Utf8::Sequence s = Engine::Utf8::At(markup, i);
    // A length of 0 is taken as one byte, so the loop still advances.
    std::size_t length = s.length > 0 ? s.length : 1;
    out.text.append(markup.substr(i, length));
    out.colors.push_back(stack.empty() ? std::nullopt : std::optional<Engine::Color>(stack.back()));
    i += length;
  }
}

}  // namespace UIKit
