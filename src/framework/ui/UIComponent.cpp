/*
 * Keeps two shared tables: opening_ holds the opens still pending, and instances_ holds each form
 * instance, whether open, opening or pooled. OpenUIForm adds a pending entry, with a pooled slot
 * claimed by Spawn or with none while the asset loads. Update carries out the pooled opens and
 * Loaded the others, through Open, which announces success or hands a failure to Fail. Closing
 * takes the form out of its group, then Recycle frees its slot and may Release one instance.
 * Pending entries name instances by index, so slots are emptied and reused but not erased before
 * OnDestroy.
 */
#include "framework/ui/UIComponent.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/frame/Time.h"
#include "engine/log/Debug.h"
#include "framework/core/GameEntry.h"
#include "framework/event/EventComponent.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceComponent.h"
#include "framework/ui/CloseUIFormCompleteEventArgs.h"
#include "framework/ui/DefaultUIFormHelper.h"
#include "framework/ui/OpenUIFormFailureEventArgs.h"
#include "framework/ui/OpenUIFormSuccessEventArgs.h"

namespace Framework {

namespace {

template <class T>
void FireEvent(Reflect::Object* sender, Reflect::Ref<T> e) {
  if (EventComponent* events = GameEntry::GetComponent<EventComponent>()) events->Fire(sender, std::move(e));
}

}  // namespace

UIComponent::UIComponent() = default;

UIComponent::~UIComponent() = default;

void UIComponent::SetInstanceCapacity(int capacity) {
  if (capacity < 0) throw std::invalid_argument("UI form instance capacity must not be negative");
  m_InstanceCapacity = capacity;
}

// Instances made by the earlier helper stay in the table and are later released through the new
// one, so the two must agree on how an instance is unmade.
void UIComponent::SetUIFormHelper(std::unique_ptr<IUIFormHelper> helper) {
  if (helper == nullptr) throw std::invalid_argument("UI form helper is null");
  helper_ = std::move(helper);
}

void UIComponent::Awake() {
  GameFrameworkComponent::Awake();
  // A helper set before Awake is kept. Otherwise the type name from the scene decides, and when
  // that yields none the default helper is used, so later calls through helper_ find one.
  if (helper_ == nullptr) helper_ = CreateHelper<IUIFormHelper>(m_UIFormHelperTypeName, "UI form helper");
  if (helper_ == nullptr) helper_ = std::make_unique<DefaultUIFormHelper>();
}

bool UIComponent::AddUIGroup(const std::string& uiGroupName, int depth) {
  if (uiGroupName.empty()) throw std::invalid_argument("UI group name is empty.");
  if (HasUIGroup(uiGroupName)) return false;
  auto* root = new Engine::GameObject("UI Group - " + uiGroupName);
  root->transform()->SetParent(gameObject()->transform(), false);
  groups_.push_back(std::make_unique<UIGroup>(uiGroupName, depth, root));
  return true;
}

UIGroup* UIComponent::GetUIGroup(const std::string& uiGroupName) const {
  for (const auto& group : groups_)
    if (group->Name() == uiGroupName) return group.get();
  return nullptr;
}

std::vector<UIGroup*> UIComponent::GetAllUIGroups() const {
  std::vector<UIGroup*> all;
  for (const auto& group : groups_) all.push_back(group.get());
  return all;
}

UIGroup* UIComponent::RequireGroup(const std::string& uiGroupName) const {
  UIGroup* group = GetUIGroup(uiGroupName);
  if (group == nullptr) throw std::invalid_argument("UI group '" + uiGroupName + "' does not exist.");
  return group;
}

ResourceComponent* UIComponent::Resources() const { return GameEntry::GetComponent<ResourceComponent>(); }

int UIComponent::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int,
                            bool pauseCoveredUIForm, const std::any& userData) {
  // The checks come before Spawn, which marks an instance as in use: a refused call must not leave
  // one claimed with no entry to free it.
  if (uiFormAssetName.empty()) throw std::invalid_argument("UI form asset name is empty.");
  UIGroup* group = RequireGroup(uiGroupName);
  const int pooled = Spawn(uiFormAssetName);
  ResourceComponent* resources = pooled < 0 ? Resources() : nullptr;
  if (pooled < 0 && resources == nullptr)
    throw std::logic_error("UI form '" + uiFormAssetName + "' cannot load: there is no resource component.");
  const int serialId = ++serial_;
  // A pooled open names its asset through its instance: no copy of the name.
  opening_.push_back(Opening{serialId, pooled < 0 ? uiFormAssetName : std::string(), group, pauseCoveredUIForm,
                             userData, Engine::Time::unscaledTimeAsDouble(), Engine::Time::frameCount(), pooled});
  // Update opens the pooled instance in a later frame. For a load, the entry is stored before it
  // starts, so a callback finds it however soon it comes.
  if (pooled >= 0) return serialId;
  // The load may outlast this component, so the callbacks hold handles and the serial id rather
  // than pointers or an index. When the component is gone, the loaded asset is handed straight
  // back to the resource component, if that still exists.
  Reflect::Handle<UIComponent> self(this);
  Reflect::Handle<ResourceComponent> loader(resources);
  resources->LoadAsset(
      uiFormAssetName,
      [self, loader, serialId](const std::string&, Engine::Object* asset, const std::any&) {
        if (UIComponent* ui = self.Get())
          ui->Loaded(serialId, asset);
        else if (ResourceComponent* r = loader.Get())
          r->UnloadAsset(asset);
      },
      [self, serialId](const std::string&, const std::string& errorMessage, const std::any&) {
        if (UIComponent* ui = self.Get()) ui->LoadFailed(serialId, errorMessage);
      });
  return serialId;
}

// Claims an idle instance of the asset and returns its slot, or -1 when a load is needed. Marking
// it in use here, not when it opens, keeps two opens asked for in the same frame from getting the
// same instance.
int UIComponent::Spawn(const std::string& assetName) {
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    Instance& instance = instances_[i];
    if (instance.inUse || instance.assetName != assetName) continue;
    if (instance.object.IsNull() || instance.form.IsNull()) continue;
    instance.inUse = true;
    return static_cast<int>(i);
  }
  return -1;
}

void UIComponent::Update() {
  const long frame = Engine::Time::frameCount();
  // By index: an open may ask for more, which wait for a later frame.
  for (std::size_t i = 0; i < opening_.size();) {
    // An open asked for in frame 10 is skipped while the count is 10 and goes ahead at 11. Entries
    // with no slot wait for Loaded instead.
    if (opening_[i].pooled < 0 || opening_[i].requestFrame >= frame) {
      ++i;
      continue;
    }
    // Open erases entry i, so the next one moves into its place and i stays as it is.
    Open(i, opening_[i].pooled, false);
  }
  const float elapse = Engine::Time::deltaTime();
  const float realElapse = Engine::Time::unscaledDeltaTime();
  for (std::size_t i = 0; i < groups_.size(); ++i) groups_[i]->Update(elapse, realElapse);
}

void UIComponent::Loaded(int serialId, Engine::Object* asset) {
  const std::size_t at = FindOpening(serialId);
  if (at == opening_.size()) {
    // Closed while it loaded.
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
    return;
  }
  Engine::GameObject* object = nullptr;
  std::string error;
  try {
    object = helper_->InstantiateUIForm(asset);
    if (object == nullptr) error = "UI form helper made no instance of '" + opening_[at].assetName + "'.";
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (object == nullptr) {
    // No instance took over the asset, so it is unloaded here. The entry is moved out and erased
    // before Fail, so the form no longer counts as loading when the failure is reported.
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
    const Opening failed = std::move(opening_[at]);
    opening_.erase(opening_.begin() + static_cast<std::ptrdiff_t>(at));
    Fail(failed, error);
    return;
  }
  int slot = -1;
  // Reuses a slot emptied by Release. One still marked in use is left alone even when its object
  // is gone, as a pending open may refer to it by index.
  for (std::size_t i = 0; i < instances_.size() && slot < 0; ++i)
    if (instances_[i].object.IsNull() && !instances_[i].inUse) slot = static_cast<int>(i);
  if (slot < 0) {
    instances_.emplace_back();
    slot = static_cast<int>(instances_.size() - 1);
  }
  instances_[slot] = Instance{object, nullptr, asset, opening_[at].assetName, true};
  Open(at, slot, true);
}

void UIComponent::LoadFailed(int serialId, const std::string& errorMessage) {
  const std::size_t at = FindOpening(serialId);
  if (at == opening_.size()) return;
  const Opening failed = std::move(opening_[at]);
  opening_.erase(opening_.begin() + static_cast<std::ptrdiff_t>(at));
  Fail(failed, errorMessage);
}

const std::string& UIComponent::AssetNameOf(const Opening& opening) const {
  return opening.pooled < 0 ? opening.assetName : instances_[opening.pooled].assetName;
}

void UIComponent::Open(std::size_t at, int slot, bool isNewInstance) {
  // Works on a moved-out entry, erased from the list first, because the form's own callbacks may
  // open or close other forms and so change opening_.
  Opening opening = std::move(opening_[at]);
  opening_.erase(opening_.begin() + static_cast<std::ptrdiff_t>(at));
  opening.pooled = slot;
  const std::string& assetName = AssetNameOf(opening);
  UIGroup* group = opening.group.Get();
  UIForm* form = nullptr;
  try {
    if (group == nullptr) throw std::runtime_error("UI group of '" + assetName + "' is gone.");
    if (isNewInstance) {
      form = helper_->CreateUIForm(instances_[slot].object.Get(), group, opening.userData);
      if (form == nullptr) throw std::runtime_error("UI form helper made no UI form of '" + assetName + "'.");
      instances_[slot].form = form;
    } else {
      form = instances_[slot].form.Get();
      if (form == nullptr) throw std::runtime_error("pooled UI form of '" + assetName + "' was destroyed.");
    }
    // OnInit comes before AddUIForm because it gives the form the serial id by which the group is
    // later asked for it.
    form->OnInit(opening.serialId, assetName, group, opening.pauseCoveredUIForm, isNewInstance,
                 opening.userData);
    group->AddUIForm(form);
    form->OnOpen(opening.userData);
    group->Refresh();
  } catch (const std::exception& e) {
    // A throw from OnInit comes before the form has joined the group, so it is removed only if the
    // group has it under this serial id.
    if (group != nullptr && form != nullptr && group->HasUIForm(opening.serialId)) {
      group->RemoveUIForm(form);
      group->Refresh();
    }
    Engine::Debug::LogError("Open UI form '" + assetName + "' failure: " + e.what());
    // The instance goes, and its name with it: the failure keeps a copy.
    opening.assetName = assetName;
    opening.pooled = -1;
    Release(slot);
    Fail(opening, e.what());
    return;
  }
  // Measured on the unscaled clock, so the time scale does not distort it, and the wait before
  // opening is included.
  const auto duration = static_cast<float>(Engine::Time::unscaledTimeAsDouble() - opening.requestTime);
  auto e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
  e->Fill(form, duration, opening.userData);
  FireEvent(this, std::move(e));
}

void UIComponent::Fail(const Opening& opening, const std::string& errorMessage) {
  UIGroup* group = opening.group.Get();
  const std::string& assetName = AssetNameOf(opening);
  Engine::Debug::LogWarning("Open UI form failure, asset name '" + assetName + "', error message '" +
                            errorMessage + "'.");
  auto e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
  e->Fill(opening.serialId, assetName, group != nullptr ? group->Name() : std::string(),
          opening.pauseCoveredUIForm, errorMessage, opening.userData);
  FireEvent(this, std::move(e));
}

void UIComponent::CloseUIForm(int serialId, const std::any& userData) {
  const std::size_t at = FindOpening(serialId);
  // Still pending: the open is dropped without a close or failure event.
  if (at < opening_.size()) {
    // A pooled instance goes back; an asset still loading is unloaded when it arrives.
    if (opening_[at].pooled >= 0) instances_[opening_[at].pooled].inUse = false;
    opening_.erase(opening_.begin() + static_cast<std::ptrdiff_t>(at));
    return;
  }
  UIForm* form = GetUIForm(serialId);
  if (form == nullptr) throw std::invalid_argument("There is no UI form '" + std::to_string(serialId) + "'.");
  CloseUIForm(form, userData);
}

void UIComponent::CloseUIForm(UIForm* uiForm, const std::any& userData) {
  if (uiForm == nullptr) throw std::invalid_argument("UI form is null or not open.");
  UIGroup* group = uiForm->GetUIGroup();
  // A pooled form keeps its old group and serial id, so having a group is not enough: the group
  // must still list this very form under that id.
  if (group == nullptr || group->GetUIForm(uiForm->SerialId()) != uiForm)
    throw std::invalid_argument("UI form '" + uiForm->UIFormAssetName() + "' is not open.");
  // Removed before OnClose, so a close of the same form from inside its logic is refused as not
  // open rather than run twice.
  group->RemoveUIForm(uiForm);
  // The form leaves its group and goes to the pool whatever its logic does on close.
  try {
    uiForm->OnClose(userData);
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
  group->Refresh();
  auto e = ReferencePool::Acquire<CloseUIFormCompleteEventArgs>();
  e->Fill(uiForm->SerialId(), uiForm->UIFormAssetName(), group, userData);
  FireEvent(this, std::move(e));
  // Comes last because it may release this very form, and the event above reads its id and asset
  // name.
  Recycle(uiForm);
}

// Frees the form's slot, then counts the idle instances of the same asset and releases the one in
// the lowest slot if there are too many. With a capacity of 16, the close that leaves 17 idle
// releases one; with 0 and an empty pool, the form just closed goes at once.
void UIComponent::Recycle(UIForm* form) {
  int pooledOfAsset = 0;
  int oldest = -1;
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    Instance& instance = instances_[i];
    if (instance.form.Get() == form) instance.inUse = false;
  }
  for (std::size_t i = 0; i < instances_.size(); ++i) {
    const Instance& instance = instances_[i];
    if (instance.inUse || instance.object.IsNull() || instance.assetName != form->UIFormAssetName()) continue;
    if (oldest < 0) oldest = static_cast<int>(i);
    ++pooledOfAsset;
  }
  if (pooledOfAsset > m_InstanceCapacity && oldest >= 0) Release(oldest);
}

// The object goes before its asset is unloaded. Each instance comes from one load of its own, so
// its release is matched by one unload; handles already null are skipped.
void UIComponent::Release(int slot) {
  Instance& instance = instances_[slot];
  if (Engine::GameObject* object = instance.object.Get()) helper_->ReleaseUIForm(object);
  if (Engine::Object* asset = instance.asset.Get())
    if (ResourceComponent* resources = Resources()) resources->UnloadAsset(asset);
  instance = Instance{};
  // A default Instance counts as in use, and Loaded takes only slots that are empty and not in
  // use, so without this the slot would never be filled again.
  instance.inUse = false;
}

void UIComponent::CloseAllLoadedUIForms(const std::any& userData) {
  // Walks a copied list, since each close changes a group, and skips a form that an earlier close
  // has already taken out.
  for (UIForm* form : GetAllLoadedUIForms())
    if (IsValidUIForm(form)) CloseUIForm(form, userData);
}

void UIComponent::CloseAllLoadingUIForms() {
  for (int serialId : GetAllLoadingUIFormSerialIds()) CloseUIForm(serialId, {});
}

void UIComponent::RefocusUIForm(UIForm* uiForm, const std::any& userData) {
  if (!IsValidUIForm(uiForm)) throw std::invalid_argument("UI form is null or not open.");
  UIGroup* group = uiForm->GetUIGroup();
  group->RefocusUIForm(uiForm);
  group->Refresh();
  uiForm->OnRefocus(userData);
}

UIForm* UIComponent::GetUIForm(int serialId) const {
  for (const auto& group : groups_)
    if (UIForm* form = group->GetUIForm(serialId)) return form;
  return nullptr;
}

UIForm* UIComponent::GetUIForm(const std::string& uiFormAssetName) const {
  for (const auto& group : groups_)
    if (UIForm* form = group->GetUIForm(uiFormAssetName)) return form;
  return nullptr;
}

std::vector<UIForm*> UIComponent::GetAllLoadedUIForms() const {
  std::vector<UIForm*> all;
  for (const auto& group : groups_)
    for (UIForm* form : group->GetAllUIForms()) all.push_back(form);
  return all;
}

// Loading covers every open not yet carried out, a pooled one waiting for its frame included.
bool UIComponent::IsLoadingUIForm(int serialId) const { return FindOpening(serialId) < opening_.size(); }

bool UIComponent::IsLoadingUIForm(const std::string& uiFormAssetName) const {
  for (const Opening& opening : opening_)
    if (AssetNameOf(opening) == uiFormAssetName) return true;
  return false;
}

std::vector<int> UIComponent::GetAllLoadingUIFormSerialIds() const {
  std::vector<int> ids;
  for (const Opening& opening : opening_) ids.push_back(opening.serialId);
  return ids;
}

// Reads through the pointer, so it must be null or point to a form that still exists. Closed forms
// in the pool give false.
bool UIComponent::IsValidUIForm(UIForm* uiForm) const {
  if (uiForm == nullptr) return false;
  UIGroup* group = uiForm->GetUIGroup();
  return group != nullptr && group->GetUIForm(uiForm->SerialId()) == uiForm;
}

int UIComponent::PooledInstanceCount() const {
  int count = 0;
  for (const Instance& instance : instances_)
    if (!instance.inUse && !instance.object.IsNull()) ++count;
  return count;
}

// The size of opening_ stands for not found. An index holds only until the vector next changes,
// which is why loads carry the serial id.
std::size_t UIComponent::FindOpening(int serialId) const {
  for (std::size_t i = 0; i < opening_.size(); ++i)
    if (opening_[i].serialId == serialId) return i;
  return opening_.size();
}

void UIComponent::OnDestroy() {
  // Cleared first, so an asset that arrives after this matches no entry and is unloaded. Forms
  // still open are released below without OnClose or a close event.
  opening_.clear();
  for (std::size_t i = 0; i < instances_.size(); ++i) Release(static_cast<int>(i));
  instances_.clear();
  GameFrameworkComponent::OnDestroy();
}

void UIComponent::Bind(Reflect::ClassBuilder<UIComponent>& b) {
  using Self = UIComponent;
  b.Field("m_InstanceCapacity", &Self::m_InstanceCapacity)
      .Field("m_UIFormHelperTypeName", &Self::m_UIFormHelperTypeName)
      .Property("UIGroupCount", &Self::UIGroupCount)
      .Method("AddUIGroup", &Self::AddUIGroup, {"uiGroupName", {"depth", 0}})
      .Method("HasUIGroup", &Self::HasUIGroup, {"uiGroupName"})
      .Method("GetUIGroup", &Self::GetUIGroup, {"uiGroupName"})
      .Method("GetAllUIGroups", &Self::GetAllUIGroups)
      .Method("OpenUIForm", &Self::OpenUIForm,
              {"uiFormAssetName", "uiGroupName", {"priority", 0}, {"pauseCoveredUIForm", false}, {"userData", nullptr}})
      .Method("CloseUIForm", static_cast<void (Self::*)(int, const std::any&)>(&Self::CloseUIForm),
              {"serialId", {"userData", nullptr}})
      .Method("CloseUIForm", static_cast<void (Self::*)(UIForm*, const std::any&)>(&Self::CloseUIForm),
              {"uiForm", {"userData", nullptr}})
      .Method("CloseAllLoadedUIForms", &Self::CloseAllLoadedUIForms, {{"userData", nullptr}})
      .Method("CloseAllLoadingUIForms", &Self::CloseAllLoadingUIForms)
      .Method("RefocusUIForm", &Self::RefocusUIForm, {"uiForm", {"userData", nullptr}})
      .Method("HasUIForm", static_cast<bool (Self::*)(int) const>(&Self::HasUIForm), {"serialId"})
      .Method("HasUIForm", static_cast<bool (Self::*)(const std::string&) const>(&Self::HasUIForm),
              {"uiFormAssetName"})
      .Method("GetUIForm", static_cast<UIForm* (Self::*)(int) const>(&Self::GetUIForm), {"serialId"})
      .Method("GetUIForm", static_cast<UIForm* (Self::*)(const std::string&) const>(&Self::GetUIForm),
              {"uiFormAssetName"})
      .Method("GetAllLoadedUIForms", &Self::GetAllLoadedUIForms)
      .Method("IsLoadingUIForm", static_cast<bool (Self::*)(int) const>(&Self::IsLoadingUIForm), {"serialId"})
      .Method("IsLoadingUIForm", static_cast<bool (Self::*)(const std::string&) const>(&Self::IsLoadingUIForm),
              {"uiFormAssetName"})
      .Method("GetAllLoadingUIFormSerialIds", &Self::GetAllLoadingUIFormSerialIds)
      .Method("IsValidUIForm", &Self::IsValidUIForm, {"uiForm"});
}

}  // namespace Framework
