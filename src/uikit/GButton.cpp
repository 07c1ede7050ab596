/*
 * Presents a component as a button by looking up its parts by name at each call: the children
 * "title" and "icon" and the controller "button". No pointer to a part is kept, so parts may be
 * replaced at any time; where one is missing, getters return an empty string and setters do
 * nothing.
 */
#include "uikit/GButton.h"

#include "uikit/UIObjectFactory.h"

#include "uikit/Controller.h"
#include "uikit/UIConfig.h"

namespace UIKit {

// The two volumes multiply: 0.5 here and 0.8 in the configuration play at 0.4.
void GButton::Clicked() { UIConfig::PlaySound(clickSound(), soundVolumeScale * UIConfig::buttonSoundVolumeScale); }

std::string GButton::clickSound() const { return sound.empty() ? UIConfig::buttonSound : sound; }

std::string GButton::text() const {
  GObject* title = GetChild("title");
  return title != nullptr ? title->text() : std::string();
}

void GButton::SetText(const std::string& value) {
  if (GObject* title = GetChild("title")) title->SetText(value);
}

std::string GButton::icon() const {
  GObject* icon = GetChild("icon");
  return icon != nullptr ? icon->icon() : std::string();
}

void GButton::SetIcon(const std::string& value) {
  if (GObject* icon = GetChild("icon")) icon->SetIcon(value);
}

void GButton::SetPressed(bool pressed) {
  Controller* c = GetController("button");
  const char* page = pressed ? "down" : "up";
  // SetSelectedPage throws for an unknown name, so a controller lacking the page is left where it
  // is.
  if (c != nullptr && c->HasPage(page)) c->SetSelectedPage(page);
}

void GButton::Bind(Reflect::ClassBuilder<GButton>& b) {
  // Made by scripts, it belongs to the stage until added somewhere.
  b.Constructor(+[] { return UIObjectFactory::New<GButton>(); })
      .Property("title", &GButton::title, &GButton::SetText)
      .Field("sound", &GButton::sound)
      .Field("soundVolumeScale", &GButton::soundVolumeScale);
}

}  // namespace UIKit
