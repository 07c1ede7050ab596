/*
 * Opens and closes UI forms for scripts, through static functions that take the UI component as
 * their first argument. Opening turns an asset name into a path, hands the script's data to the
 * component and then announces the new serial id with a pooled event. The closing functions choose
 * forms by id, by group or by name and leave the closing itself to the component. A nil component
 * is refused before anything else happens, and Bind registers each operation twice, as a static
 * method and as an extension of the component.
 */
#include "game/ui/UIExtension.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/ui/UIComponent.h"
#include "game/core/AssetUtility.h"
#include "game/core/ClientApp.h"
#include "game/ui/OpenUIFormStartEventArgs.h"
#include "game/ui/UILuaData.h"
#include "reflect/Variant.h"

namespace Game::Runtime {

namespace {

std::string stemOf(const std::string& assetName) { return std::filesystem::path(assetName).stem().string(); }

// The text of a script value given as a name, or nothing for other values.
const std::string* textOf(const std::any& value) {
  // A name may arrive as a plain string or inside a Variant. The result points at the string that
  // `value` holds, without a copy, so it must not be kept longer than `value`.
  if (const auto* text = std::any_cast<std::string>(&value)) return text;
  if (const auto* variant = std::any_cast<Reflect::Variant>(&value))
    if (variant->Kind() == Reflect::VariantKind::String) return &variant->AsString();
  return nullptr;
}

// Scripts may call the static forms with nil.
Framework::UIComponent& required(Framework::UIComponent* ui, const char* operation) {
  if (ui == nullptr) throw std::invalid_argument(std::string(operation) + ": ui is nil");
  return *ui;
}

}  // namespace

int UIExtension::OpenUI(Framework::UIComponent* ui, const std::string& assetName, const std::string& groupName,
                        Reflect::Ref<UILuaData> luaData) {
  required(ui, "OpenUI");
  // The path is built in the pooled event's own field, whose buffer has grown
  // in earlier opens, and the record goes back to the pool whatever happens.
  auto e = Framework::ReferencePool::Acquire<OpenUIFormStartEventArgs>();
  AssetUtility::GetUIPath(assetName, e->UIAssetName);
  std::any userData = luaData ? luaData->AsUserData() : std::any();
  int serialId = 0;
  try {
    serialId = ui->OpenUIForm(e->UIAssetName, groupName, 0, false, userData);
  } catch (...) {
    Framework::ReferencePool::Release(std::move(e));
    throw;
  }
  Framework::EventComponent* events = ClientApp::Event();
  // The form is already opening at this point, so with no event component the id is still returned
  // and only the announcement is dropped.
  if (events == nullptr) {
    Framework::ReferencePool::Release(std::move(e));
    return serialId;
  }
  e->Fill(serialId, e->UIAssetName, std::move(userData));
  events->Fire(ui, std::move(e));
  return serialId;
}

void UIExtension::SafeCloseUIForm(Framework::UIComponent* ui, int id) {
  required(ui, "SafeCloseUIForm");
  // The loading test matters for a form closed right after OpenUI: it has an id but does not count
  // as loaded yet.
  if (ui->HasUIForm(id) || ui->IsLoadingUIForm(id)) ui->CloseUIForm(id, {});
}

void UIExtension::CloseAllUI(Framework::UIComponent* ui) {
  required(ui, "CloseAllUI");
  // A form outside any group is closed too, and the null test has to come before Name() is asked.
  for (Framework::UIForm* form : ui->GetAllLoadedUIForms())
    if (form->GetUIGroup() == nullptr || form->GetUIGroup()->Name() != "Package") ui->CloseUIForm(form, {});
}

void UIExtension::CloseGroupUI(Framework::UIComponent* ui, const std::string& groupName) {
  Framework::UIGroup* group = required(ui, "CloseGroupUI").GetUIGroup(groupName);
  if (group == nullptr) return;
  for (Framework::UIForm* form : group->GetAllUIForms()) ui->CloseUIForm(form, {});
}

void UIExtension::CloseGroupUIEx(Framework::UIComponent* ui, const std::string& groupName,
                                 const std::vector<std::any>& args) {
  Framework::UIGroup* group = required(ui, "CloseGroupUIEx").GetUIGroup(groupName);
  if (group == nullptr) return;
  for (Framework::UIForm* form : group->GetAllUIForms()) {
    // Only the stem is compared, exactly and with case: "ui/Login.prefab" is spared by "Login",
    // not by "login". Entries that are not text match nothing, so an empty list closes the whole
    // group.
    const std::string name = stemOf(form->UIFormAssetName());
    const bool spared = std::any_of(args.begin(), args.end(), [&](const std::any& arg) {
      const std::string* text = textOf(arg);
      return text != nullptr && *text == name;
    });
    if (!spared) SafeCloseUIForm(ui, form->SerialId());
  }
}

void UIExtension::Bind(Reflect::ClassBuilder<UIExtension>& b) {
  using UI = Framework::UIComponent;
  // The extension forms leave "ui" out of their parameter names, because the component they are
  // called on fills that place.
  b.StaticMethod("OpenUI", &UIExtension::OpenUI, {"ui", "assetName", "groupName", "luaData"})
      .StaticMethod("SafeCloseUIForm", &UIExtension::SafeCloseUIForm, {"ui", "id"})
      .StaticMethod("CloseAllUI", &UIExtension::CloseAllUI, {"ui"})
      .StaticMethod("CloseGroupUI", &UIExtension::CloseGroupUI, {"ui", "groupName"})
      .StaticMethod("CloseGroupUIEx", &UIExtension::CloseGroupUIEx, {"ui", "groupName", "args"})
      .Extension<UI>("OpenUI", &UIExtension::OpenUI, {"assetName", "groupName", "luaData"})
      .Extension<UI>("SafeCloseUIForm", &UIExtension::SafeCloseUIForm, {"id"})
      .Extension<UI>("CloseAllUI", &UIExtension::CloseAllUI)
      .Extension<UI>("CloseGroupUI", &UIExtension::CloseGroupUI, {"groupName"})
      .Extension<UI>("CloseGroupUIEx", &UIExtension::CloseGroupUIEx, {"groupName", "args"});
}

}  // namespace Game::Runtime
