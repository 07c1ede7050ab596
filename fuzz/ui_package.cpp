// A UI package description ("…_fui" bytes) as the toolkit adds it: it is read
// and checked in full, or fails with PackageFormatError; a package that is
// added makes every one of its items into objects (nested components and
// all) or fails the same way, and its texts' markup is parsed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Texture2D.h"
#include "uikit/PackageFormatError.h"
#include "uikit/PackageItem.h"
#include "uikit/PackageReader.h"
#include "uikit/Stage.h"
#include "uikit/UBBParser.h"
#include "uikit/UIPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Never destroyed: it would outlive the object table at exit.
  static Engine::Texture2D* atlas = new Engine::Texture2D(64, 64);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    UIKit::PackageDescription d = UIKit::PackageReader::Read(text, "Fuzz");
    if (d.name.empty() || d.id.empty()) std::abort();
    for (const UIKit::ItemDesc& item : d.items)
      for (const UIKit::ChildDesc& child : item.children)
        if (child.text) UIKit::UBBParser::Parse(*child.text);
    Reflect::Bytes bytes(data, data + size);
    UIKit::UIPackage* package = UIKit::UIPackage::AddPackage(
        bytes, "Fuzz", [](const std::string&, const std::string&) -> Engine::Object* { return atlas; });
    for (const auto& item : package->items()) {
      try {
        package->CreateObject(item->name());
      } catch (const UIKit::PackageFormatError&) {
      }
    }
  } catch (const UIKit::PackageFormatError&) {
  }
  UIKit::Stage::Shutdown();
  UIKit::UIPackage::RemoveAllPackages();
  return 0;
}
