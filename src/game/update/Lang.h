#pragma once
// The English texts of the start-up phase, shown before the localization
// dictionary (which comes with the downloaded resources) can be read.
#include <map>
#include <string>
#include <vector>

#include "reflect/ClassBuilder.h"

namespace Game::Runtime {

class Lang {
 public:
  static const std::map<int, std::string>& LangDic();

  // The text of `id` with "{0}", "{1}", ... replaced by the arguments; "" for
  // an unknown id. Throws std::invalid_argument for a slot without argument.
  static std::string GetLang(int id, const std::vector<std::string>& args = {});

  static void Bind(Reflect::ClassBuilder<Lang>& b);
};

}  // namespace Game::Runtime
