#pragma once
// The UI packages in use, shared by name: the first form that asks for a
// package adds it to the toolkit, each later one takes one more use, and the
// last release removes it from the toolkit. Reached as ClientApp.UIPackage.
#include <map>
#include <memory>
#include <string>

#include "framework/core/GameFrameworkComponent.h"
#include "reflect/Bytes.h"
#include "uikit/UIPackage.h"

namespace Reflect {
class Callable;
}

namespace Game::Runtime {

class UIPackageManager : public Framework::GameFrameworkComponent {
  REFLECT_CLASS(UIPackageManager, Framework::GameFrameworkComponent)

 public:
  struct RefPackage {
    UIKit::UIPackage* package = nullptr;
    int refcount = 1;
  };

  ~UIPackageManager() override;

  // A package already in the pool is shared: `dese` and `loadResource` are
  // then not looked at. Throws UIKit::PackageFormatError for a description
  // the toolkit cannot use, and nothing is pooled then.
  UIKit::UIPackage* AddPackage(const Reflect::Bytes& dese, const std::string& PackageName,
                               UIKit::UIPackage::ResourceLoader loadResource);
  // An unknown name is ignored.
  void RemovePackage(const std::string& PackageName);
  // A URL that names no sound item leaves buttons without a default sound.
  void SetButtonSound(const std::string& url);

  const std::map<std::string, RefPackage>& PackagePool() const { return packagePool_; }
  // The uses of the package; 0 when it is not pooled.
  int RefCount(const std::string& PackageName) const;

  static void Bind(Reflect::ClassBuilder<UIPackageManager>& b);

 protected:
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  UIKit::UIPackage* AddPackageFromScript(const Reflect::Bytes& dese, const std::string& PackageName,
                                         std::shared_ptr<Reflect::Callable> loadResource);

  std::map<std::string, RefPackage> packagePool_;
};

}  // namespace Game::Runtime
