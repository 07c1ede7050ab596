#pragma once
// The framework's JSON conversion, through the installed JSON helper; main
// thread only. Without a
// helper, or when the helper fails, it throws GameFrameworkException; a
// helper's own GameFrameworkException passes unchanged, any other failure is
// wrapped with its message.
#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "framework/json/IJsonHelper.h"
#include "reflect/Convert.h"
#include "reflect/Ref.h"

namespace Framework {

class JsonUtility {
 public:
  static void SetJsonHelper(std::shared_ptr<IJsonHelper> helper);
  static std::shared_ptr<IJsonHelper> GetJsonHelper();

  static std::string ToJson(const Reflect::Variant& obj);
  // A new record of registered type T.
  template <class T>
    requires std::derived_from<T, Reflect::RefCounted>
  static Reflect::Ref<T> ToObject(std::string_view json) {
    return Typed<T>(ToObject(Reflect::TypeOf<T>(), json));
  }
  static Reflect::Variant ToObject(const Reflect::TypeInfo& recordType, std::string_view json);
  static std::any ToObject(const std::type_info& objectType, std::string_view json);

 private:
  template <class T>
  static Reflect::Ref<T> Typed(const Reflect::Variant& record) {
    try {
      return Reflect::Convert<Reflect::Ref<T>>::From(record);
    } catch (const Reflect::ConversionError& e) {
      ThrowWrongResult(e.what());
    }
  }
  [[noreturn]] static void ThrowWrongResult(const std::string& reason);
};

}  // namespace Framework
