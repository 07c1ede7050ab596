/*
 * Keeps track of which of a component's pages is selected. Both setters end in SetSelectedIndex,
 * which stores the new page, has the owner pass the change to its children and only then calls the
 * listeners, so a listener runs after the children were told.
 */
#include "uikit/Controller.h"

#include <stdexcept>

#include "uikit/GComponent.h"

namespace UIKit {

Controller::Controller(GComponent* owner, std::string name, std::vector<std::string> pages)
    : owner_(owner), name_(std::move(name)), pages_(std::move(pages)) {
  // The default of 0 would point past an empty list; with -1, selectedPage gives an empty string
  // instead.
  if (pages_.empty()) selected_ = -1;
}

void Controller::SetSelectedIndex(int index) {
  if (index < 0 || index >= pageCount())
    throw std::out_of_range("Controller '" + name_ + "': no page " + std::to_string(index));
  // Choosing the current page again calls nobody and leaves previous_ as it was.
  if (index == selected_) return;
  // Both indices are stored before anything is called: going from page 0 to 2, a listener reads
  // previous 0 and selected 2.
  previous_ = selected_;
  selected_ = index;
  if (owner_ != nullptr) owner_->ApplyController(this);
  EventContext context{owner_, owner_};
  onChanged_.Call(context);
}

std::string Controller::selectedPage() const {
  return selected_ >= 0 ? pages_[static_cast<std::size_t>(selected_)] : std::string();
}

void Controller::SetSelectedPage(const std::string& page) {
  for (std::size_t i = 0; i < pages_.size(); ++i)
    if (pages_[i] == page) return SetSelectedIndex(static_cast<int>(i));
  throw std::invalid_argument("Controller '" + name_ + "': no page \"" + page + "\"");
}

bool Controller::HasPage(const std::string& page) const {
  for (const std::string& p : pages_)
    if (p == page) return true;
  return false;
}

void Controller::Bind(Reflect::ClassBuilder<Controller>& b) {
  b.Property("name", &Controller::name)
      .Property("parent", &Controller::parent)
      .Property("pageCount", &Controller::pageCount)
      .Property("selectedIndex", &Controller::selectedIndex, &Controller::SetSelectedIndex)
      .Property("selectedPage", &Controller::selectedPage, &Controller::SetSelectedPage)
      .Property("previousIndex", &Controller::previousIndex)
      .Method("HasPage", &Controller::HasPage, {"page"});
}

}  // namespace UIKit
