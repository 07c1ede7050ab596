/*
 * Keeps a stack of forms with index 0 on top. Adding, removing and refocusing change just the
 * list; Refresh then walks it from the top, works out from each form's place whether it is covered
 * or paused, and calls the handlers for whatever differs from the flags stored in its entry.
 * Update steps the unpaused forms. Handlers may change the list during both walks, so entries are
 * looked up by index again after a call.
 */
#include "framework/ui/UIGroup.h"

#include <algorithm>

#include "framework/ui/UIForm.h"

namespace Framework {

UIGroup::UIGroup(std::string name, int depth, Engine::GameObject* root)
    : name_(std::move(name)), depth_(depth), root_(root) {}

UIGroup::~UIGroup() = default;

void UIGroup::SetDepth(int depth) {
  if (depth == depth_) return;
  depth_ = depth;
  // No form has changed its place here, so comparing places would notify none; true makes Refresh
  // pass on the new group depth regardless.
  Refresh(true);
}

void UIGroup::SetPause(bool pause) {
  if (pause == pause_) return;
  pause_ = pause;
  Refresh(false);
}

UIForm* UIGroup::CurrentUIForm() const { return forms_.empty() ? nullptr : forms_.front().form.Get(); }

UIForm* UIGroup::GetUIForm(int serialId) const {
  for (const Info& info : forms_)
    if (UIForm* form = info.form.Get(); form != nullptr && form->SerialId() == serialId) return form;
  return nullptr;
}

UIForm* UIGroup::GetUIForm(const std::string& assetName) const {
  for (const Info& info : forms_)
    if (UIForm* form = info.form.Get(); form != nullptr && form->UIFormAssetName() == assetName) return form;
  return nullptr;
}

std::vector<UIForm*> UIGroup::GetAllUIForms() const {
  std::vector<UIForm*> all;
  for (const Info& info : forms_)
    if (UIForm* form = info.form.Get()) all.push_back(form);
  return all;
}

void UIGroup::AddUIForm(UIForm* form) { forms_.insert(forms_.begin(), Info{form}); }

void UIGroup::RemoveUIForm(UIForm* form) {
  const std::size_t at = IndexOf(form);
  if (at < forms_.size()) forms_.erase(forms_.begin() + static_cast<std::ptrdiff_t>(at));
}

void UIGroup::RefocusUIForm(UIForm* form) {
  const std::size_t at = IndexOf(form);
  if (at >= forms_.size() || at == 0) return;
  // Brings one entry to the front and keeps the order of the rest: A, B, C, D with `at` 2 becomes
  // C, A, B, D.
  std::rotate(forms_.begin(), forms_.begin() + static_cast<std::ptrdiff_t>(at),
              forms_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

void UIGroup::Refresh() { Refresh(false); }

// By index, reading the list afresh at each step: a form's handler may open or
// close forms of this group, and those run a Refresh of their own.
void UIGroup::Refresh(bool depthChanged) {
  // Both hold what the forms above impose on the current one. With A on top pausing nothing, B
  // below it pausing what it covers, and C last, A gets depth 3 and neither state, B depth 2 and
  // covered, C depth 1, covered and paused.
  bool pause = pause_;
  bool cover = false;
  for (std::size_t i = 0; i < forms_.size(); ++i) {
    UIForm* form = forms_[i].form.Get();
    if (form == nullptr) continue;
    const int depth = static_cast<int>(forms_.size() - i);
    if (depthChanged || form->DepthInUIGroup() != depth) {
      form->OnDepthChanged(depth_, depth);
      // The handler may have removed or moved this form; the entry at `i` and its flags would then
      // belong to another one.
      if (i >= forms_.size() || forms_[i].form.Get() != form) continue;
    }
    Info& info = forms_[i];
    if (pause) {
      if (!info.covered) {
        // The flag is set before the handler runs, so a nested Refresh finds the new state and
        // does not repeat the call.
        info.covered = true;
        form->OnCover();
      }
      // Indexes again instead of using `info`: OnCover may have added a form, and a vector that
      // grows leaves old references dangling.
      if (i < forms_.size() && forms_[i].form.Get() == form && !forms_[i].paused) {
        forms_[i].paused = true;
        form->OnPause();
      }
      continue;
    }
    if (info.paused) {
      info.paused = false;
      form->OnResume();
    }
    if (form->PauseCoveredUIForm()) pause = true;
    if (i >= forms_.size() || forms_[i].form.Get() != form) continue;
    if (cover) {
      if (!forms_[i].covered) {
        forms_[i].covered = true;
        form->OnCover();
      }
    } else {
      if (forms_[i].covered) {
        forms_[i].covered = false;
        form->OnReveal();
      }
      cover = true;
    }
  }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
  // A form that closed itself, or one above it, leaves the next form at this
  // place; at most one step per form there was, whatever the updates reorder.
  std::size_t steps = forms_.size();
  for (std::size_t i = 0; i < forms_.size() && steps > 0; --steps) {
    UIForm* form = forms_[i].form.Get();
    if (form != nullptr && !forms_[i].paused) form->OnUpdate(elapseSeconds, realElapseSeconds);
    // With forms A and B, when A closes itself B slides to index 0; `i` stays there and B gets its
    // update in the second step.
    if (i < forms_.size() && forms_[i].form.Get() == form) ++i;
  }
}

std::size_t UIGroup::IndexOf(const UIForm* form) const {
  for (std::size_t i = 0; i < forms_.size(); ++i)
    if (forms_[i].form.Get() == form) return i;
  return forms_.size();
}

void UIGroup::Bind(Reflect::ClassBuilder<UIGroup>& b) {
  using Self = UIGroup;
  b.Property("Name", &Self::Name)
      .Property("Depth", &Self::Depth, &Self::SetDepth)
      .Property("Pause", &Self::Pause, &Self::SetPause)
      .Property("UIFormCount", &Self::UIFormCount)
      .Property("CurrentUIForm", &Self::CurrentUIForm)
      .Method("HasUIForm", static_cast<bool (Self::*)(int) const>(&Self::HasUIForm), {"serialId"})
      .Method("HasUIForm", static_cast<bool (Self::*)(const std::string&) const>(&Self::HasUIForm), {"uiFormAssetName"})
      .Method("GetUIForm", static_cast<UIForm* (Self::*)(int) const>(&Self::GetUIForm), {"serialId"})
      .Method("GetUIForm", static_cast<UIForm* (Self::*)(const std::string&) const>(&Self::GetUIForm),
              {"uiFormAssetName"})
      .Method("GetAllUIForms", &Self::GetAllUIForms);
}

}  // namespace Framework
