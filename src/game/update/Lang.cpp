/*
 * Holds a fixed table of start-up messages and fills their numbered slots with arguments. GetLang
 * looks an id up in LangDic and hands the text to Fill, which copies it piece by piece into a new
 * string. The table itself is not changed, so the same text can be filled again with other
 * arguments.
 */
#include "game/update/Lang.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace Game::Runtime {

namespace {

// Appends `text` with its slots filled; a brace that opens no "{digits}" slot is kept as it is.
void Fill(int id, std::string_view text, const std::vector<std::string>& args, std::string& out) {
  // `from` marks the first character not yet copied to `out`.
  std::size_t from = 0;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', from)) {
    const std::size_t close = text.find('}', open);
    std::size_t index = 0;
    const char* first = text.data() + open + 1;
    // Without a closing brace the digit range is made empty, which the test below treats as no
    // slot.
    const char* last = close == std::string_view::npos ? first : text.data() + close;
    auto [end, error] = std::from_chars(first, last, index);
    if (first == last || error != std::errc() || end != last) {
      // Copies up to and including this brace and resumes right behind it, so a slot that follows
      // directly is still found: in "{{0}" the first brace is kept and "{0}" is then filled.
      out.append(text.substr(from, open + 1 - from));
      from = open + 1;
      continue;
    }
    // A missing argument is an error, not a blank, so GetLang(1010) without arguments throws.
    if (index >= args.size())
      throw std::invalid_argument("Lang.GetLang(" + std::to_string(id) + "): the text has {" + std::to_string(index) +
                                  "} but " + std::to_string(args.size()) + " argument(s) were given");
    // Arguments go straight to `out` and are not scanned, so braces inside them stay as they are.
    // For "Update required: {0}" the slot opens at 17 and closes at 19; the 17 characters before
    // it are copied, then the argument.
    out.append(text.substr(from, open - from)).append(args[index]);
    from = close + 1;
  }
  // When a slot ends the text, `from` equals its length and this appends nothing.
  out.append(text.substr(from));
}

}  // namespace

const std::map<int, std::string>& Lang::LangDic() {
  // Built on the first call and kept for the rest of the run, which is why a reference can be
  // returned.
  static const std::map<int, std::string> texts = {
      {1000, "No connection, please check your network!"},
      {1001, "Update available, download it now?"},
      {1002, "Update available, download now"},
      {1003, "Failed to send download request, please check your network and tap OK to try again!"},
      {1004, "Request for patch version"},
      {1005, "Failed to update, please check your network and tap OK to try again!"},
      {1006, "Failed to retrieve update list, please check your network and tap OK to try again!"},
      {1007, "Updating"},
      {1008, "Insufficient storage. The download requires [color=#3b9f2e]{0}[/color] or more storage\nContinue to "
             "download?"},
      {1009, "Do you need to update? \n[color=#3b9f2e](No wifi connection)[/color]\nUpdate required: {0}"},
      {1010, "Update required: {0}"},
      {1011, "Initialization error, try again?"},
      {2000, "Yes"},
      {2001, "No"},
      {2002, "OK"},
      {2003, "Update Notice"},
      {2004, "Initializing"},
      {2005, "Enter the game as an invited player?"},
      {2006, "Preloading"},
      {2007, "Preloaded"},
  };
  return texts;
}

std::string Lang::GetLang(int id, const std::vector<std::string>& args) {
  auto found = LangDic().find(id);
  if (found == LangDic().end()) return "";
  std::string out;
  Fill(id, found->second, args, out);
  return out;
}

void Lang::Bind(Reflect::ClassBuilder<Lang>& b) {
  // The empty default lets scripts leave out `args` for texts that have no slots.
  b.StaticMethod("GetLang", &Lang::GetLang, {"id", Reflect::Arg("args", std::vector<std::string>{})});
}

}  // namespace Game::Runtime
