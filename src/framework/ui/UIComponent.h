#pragma once
// UI forms in groups. OpenUIForm returns a new serial id at once and opens the
// form in a later frame, never inside the call: the form's asset is loaded
// through the resource component and instantiated by the UI form helper, or a
// closed instance of the same asset is taken from the pool (the same object,
// whose logic is not initialised again). Then the form is put on top of its
// group, opened, the group refreshed (see UIGroup) and OpenUIFormSuccess
// fired; an asset that does not load, or an instance that makes no form or
// whose init or open fails, fires OpenUIFormFailure instead. CloseUIForm
// closes the form, refreshes its group, fires CloseUIFormComplete and keeps
// the instance in the pool (up to m_InstanceCapacity closed instances per
// asset; the oldest beyond that is released); closing a form still loading
// cancels its open. Events go through the event component's queued Fire.
// Open forms get their update from the component's Update, paused ones not.
//
// Scene fields: "m_InstanceCapacity" (16), "m_UIFormHelperTypeName"
// ("Framework.DefaultUIFormHelper").
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/core/GameFrameworkComponent.h"
#include "framework/ui/IUIFormHelper.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIGroup.h"
#include "reflect/Handle.h"

namespace Framework {

class ResourceComponent;

class UIComponent : public GameFrameworkComponent {
  REFLECT_CLASS(UIComponent, GameFrameworkComponent)

 public:
  UIComponent();
  ~UIComponent() override;

  int InstanceCapacity() const { return m_InstanceCapacity; }
  void SetInstanceCapacity(int capacity);
  IUIFormHelper* UIFormHelper() const { return helper_.get(); }
  void SetUIFormHelper(std::unique_ptr<IUIFormHelper> helper);

  // False when the group exists already.
  bool AddUIGroup(const std::string& uiGroupName, int depth);
  bool HasUIGroup(const std::string& uiGroupName) const { return GetUIGroup(uiGroupName) != nullptr; }
  UIGroup* GetUIGroup(const std::string& uiGroupName) const;
  std::vector<UIGroup*> GetAllUIGroups() const;
  int UIGroupCount() const { return static_cast<int>(groups_.size()); }

  // An unknown group or an empty asset name is refused (std::invalid_argument).
  // `priority` is taken for the callers' sake: loads run in the order asked.
  int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority,
                 bool pauseCoveredUIForm, const std::any& userData);
  // An id neither open nor loading, or a form not open here, is refused
  // (std::invalid_argument).
  void CloseUIForm(int serialId, const std::any& userData);
  void CloseUIForm(UIForm* uiForm, const std::any& userData);
  void CloseAllLoadedUIForms(const std::any& userData);
  void CloseAllLoadingUIForms();
  // Puts an open form on top of its group.
  void RefocusUIForm(UIForm* uiForm, const std::any& userData);

  bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
  bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
  UIForm* GetUIForm(int serialId) const;
  UIForm* GetUIForm(const std::string& uiFormAssetName) const;
  std::vector<UIForm*> GetAllLoadedUIForms() const;
  bool IsLoadingUIForm(int serialId) const;
  bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
  std::vector<int> GetAllLoadingUIFormSerialIds() const;
  bool IsValidUIForm(UIForm* uiForm) const;
  // Closed instances kept for reuse.
  int PooledInstanceCount() const;

  static void Bind(Reflect::ClassBuilder<UIComponent>& b);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // One instance made from a loaded asset: open, opening, or in the pool.
  struct Instance {
    Reflect::Handle<Engine::GameObject> object;
    Reflect::Handle<UIForm> form;
    Reflect::Handle<Engine::Object> asset;
    std::string assetName;
    bool inUse = true;
  };
  struct Opening {
    int serialId;
    std::string assetName;  // empty for a pooled open (see AssetNameOf)
    Reflect::Handle<UIGroup> group;
    bool pauseCoveredUIForm;
    std::any userData;
    double requestTime;
    long requestFrame;
    int pooled;  // index into instances_, or -1 while the asset loads
  };

  UIGroup* RequireGroup(const std::string& uiGroupName) const;
  ResourceComponent* Resources() const;
  int Spawn(const std::string& assetName);
  void Loaded(int serialId, Engine::Object* asset);
  void LoadFailed(int serialId, const std::string& errorMessage);
  // Opens the instance for the open that was opening_[at], which it removes.
  void Open(std::size_t at, int instance, bool isNewInstance);
  void Fail(const Opening& opening, const std::string& errorMessage);
  void Release(int instance);
  void Recycle(UIForm* form);
  std::size_t FindOpening(int serialId) const;
  const std::string& AssetNameOf(const Opening& opening) const;

  int m_InstanceCapacity = 16;
  std::string m_UIFormHelperTypeName = "Framework.DefaultUIFormHelper";

  std::unique_ptr<IUIFormHelper> helper_;
  std::vector<std::unique_ptr<UIGroup>> groups_;
  std::deque<Instance> instances_;  // a deque: a reference to an entry survives a new one
  std::vector<Opening> opening_;
  int serial_ = 0;
};

}  // namespace Framework
