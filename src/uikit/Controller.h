#pragma once
// Named pages of a component; the selected page decides which of its children
// show (those whose gear names this controller) and fires onChanged.
#include <string>
#include <vector>

#include "reflect/ClassBuilder.h"
#include "reflect/Object.h"
#include "uikit/EventListener.h"

namespace UIKit {

class GComponent;

class Controller : public Reflect::Object {
  REFLECT_CLASS(Controller, Reflect::Object)
 public:
  Controller(GComponent* owner, std::string name, std::vector<std::string> pages);

  const std::string& name() const { return name_; }
  GComponent* parent() const { return owner_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  const std::vector<std::string>& pageNames() const { return pages_; }

  int selectedIndex() const { return selected_; }
  // Throws std::out_of_range for an index outside the pages.
  void SetSelectedIndex(int index);
  // The selected page's name; setting an unknown name throws std::invalid_argument.
  std::string selectedPage() const;
  void SetSelectedPage(const std::string& page);
  int previousIndex() const { return previous_; }
  bool HasPage(const std::string& page) const;

  EventListener& onChanged() { return onChanged_; }

  static void Bind(Reflect::ClassBuilder<Controller>& b);

 private:
  GComponent* owner_;
  std::string name_;
  std::vector<std::string> pages_;
  int selected_ = 0;
  int previous_ = -1;
  EventListener onChanged_;
};

}  // namespace UIKit
