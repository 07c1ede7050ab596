/*
 * Splits the text at line feeds and collects the non-empty lines in their original order,
 * duplicates included.
 */
#include "game/launch/PreLoadList.h"

namespace Game::Runtime {

std::vector<std::string> PreLoadList::Parse(std::string_view text) {
  std::vector<std::string> paths;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    while (!line.empty() && line.front() == '\r') line.remove_prefix(1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) paths.emplace_back(line);
    // Steps past the line feed. For "a\n" begin becomes 2, the text's size, which gives one empty
    // line that is dropped; then 3 ends the loop.
    begin = end + 1;
  }
  return paths;
}

}  // namespace Game::Runtime
