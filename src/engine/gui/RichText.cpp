/*
 * Splits text into lines of runs. Parse finds bracketed pieces and offers each to a Parser, which
 * either changes its current look or refuses, and then the piece is added as text. Plain sends the
 * whole text through the same Parser without looking for tags. The Parser gathers characters and
 * turns them into a run when the look changes or a line ends; Finish moves the lines out, so a
 * Parser serves one text.
 */
#include "engine/gui/RichText.h"

#include <charconv>
#include <optional>

namespace Engine {
namespace {

enum class Tag { Color, Bold, Italic, Size };

struct Open {
  Tag tag;
  RichText::Run look;  // the look before the tag
};

std::optional<int> hexByte(std::string_view two) {
  int value = 0;
  auto [end, error] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // The whole pair must be consumed: "1g" reads as 1 but stops early and gives nothing.
  if (error != std::errc() || end != two.data() + two.size()) return std::nullopt;
  return value;
}

std::optional<Color> hexColor(std::string_view value) {
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // For #rrggbb the pairs start at 1, 3 and 5 and alpha keeps its 1; #rrggbbaa adds the pair at 7.
  for (std::size_t i = 0; 1 + 2 * i < value.size(); ++i) {
    std::optional<int> byte = hexByte(value.substr(1 + 2 * i, 2));
    if (!byte) return std::nullopt;
    channels[i] = static_cast<float>(*byte) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<int> pixelSize(std::string_view value) {
  int size = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  if (error != std::errc() || end != value.data() + value.size() || size <= 0 || size > 512) return std::nullopt;
  return size;
}

class Parser {
 public:
  Parser(const Color& color, int size) {
    look_.color = color;
    look_.size = size;
    lines_.emplace_back();
  }

  void Text(std::string_view text) {
    for (char c : text) {
      if (c == '\n') {
        Flush();
        lines_.emplace_back();
        continue;
      }
      pending_ += c;
    }
  }

  // Applies `body` (what is between < and >); false when it is no tag of ours.
  bool Apply(std::string_view body) {
    if (!body.empty() && body[0] == '/') return Close(body.substr(1));
    RichText::Run next = look_;
    Tag tag;
    if (body == "b") {
      tag = Tag::Bold, next.bold = true;
    } else if (body == "i") {
      tag = Tag::Italic, next.italic = true;
    } else if (body.starts_with("color=")) {
      std::optional<Color> c = hexColor(body.substr(6));
      if (!c) return false;
      tag = Tag::Color, next.color = *c;
    } else if (body.starts_with("size=")) {
      std::optional<int> s = pixelSize(body.substr(5));
      if (!s) return false;
      tag = Tag::Size, next.size = *s;
    } else {
      return false;
    }
    // The gathered text belongs to the old look, so it becomes a run before look_ changes. Refused
    // tags have returned by now and changed nothing.
    Flush();
    open_.push_back({tag, look_});
    look_ = next;
    return true;
  }

  std::vector<RichText::Line> Finish() {
    Flush();
    for (RichText::Line& line : lines_)
      if (line.empty()) line.push_back(empty());
    return std::move(lines_);
  }

 private:
  bool Close(std::string_view name) {
    std::optional<Tag> tag;
    if (name == "b") tag = Tag::Bold;
    if (name == "i") tag = Tag::Italic;
    if (name == "color") tag = Tag::Color;
    if (name == "size") tag = Tag::Size;
    // In "<b><i>x</b>" the closing tag meets an open italic, so it is refused and stays text.
    if (!tag || open_.empty() || open_.back().tag != *tag) return false;
    Flush();
    look_ = open_.back().look;
    open_.pop_back();
    return true;
  }

  RichText::Run empty() const {
    RichText::Run run = look_;
    run.text.clear();
    return run;
  }

  void Flush() {
    // Without this, "<b></b>" would leave empty runs behind.
    if (pending_.empty()) return;
    RichText::Run run = look_;
    run.text = std::move(pending_);
    // A moved-from string has no promised content, so it is cleared before reuse.
    pending_.clear();
    lines_.back().push_back(std::move(run));
  }

  RichText::Run look_;
  std::string pending_;
  std::vector<Open> open_;
  std::vector<RichText::Line> lines_;
};

}  // namespace

std::vector<RichText::Line> RichText::Parse(std::string_view text, const Color& color, int size) {
  Parser parser(color, size);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t open = text.find('<', at);
    if (open == std::string_view::npos) break;
    std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) break;
    // A '<' inside the brackets starts the tag afresh: the first one is text.
    std::size_t inner = text.find('<', open + 1);
    // Without a further '<', inner is npos, the largest value, and the test fails. In "a < b <b>c"
    // the part "a < b " is added as text and the search resumes at the second '<'.
    if (inner < close) {
      parser.Text(text.substr(at, inner - at));
      at = inner;
      continue;
    }
    parser.Text(text.substr(at, open - at));
    if (!parser.Apply(text.substr(open + 1, close - open - 1))) parser.Text(text.substr(open, close - open + 1));
    at = close + 1;
  }
  // The rest has no complete tag; at may equal the size, which gives an empty piece.
  parser.Text(text.substr(at));
  return parser.Finish();
}

std::vector<RichText::Line> RichText::Plain(std::string_view text, const Color& color, int size) {
  Parser parser(color, size);
  parser.Text(text);
  return parser.Finish();
}

}  // namespace Engine
