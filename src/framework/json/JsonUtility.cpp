/*
 * Routes each conversion to one process-wide helper. Every public conversion first fetches the
 * helper through requireHelper, then runs it inside guarded, which turns foreign exceptions into
 * GameFrameworkException. The helper slot has no lock, so installing and converting must stay on
 * one thread.
 */
#include "framework/json/JsonUtility.h"

#include <exception>

#include "framework/error/GameFrameworkException.h"

namespace Framework {
namespace {

std::shared_ptr<IJsonHelper>& installed() {
  static std::shared_ptr<IJsonHelper> helper;
  return helper;
}

// Returns a shared copy, so the helper outlives the running call even if that call installs
// another one.
std::shared_ptr<IJsonHelper> requireHelper() {
  std::shared_ptr<IJsonHelper> helper = JsonUtility::GetJsonHelper();
  if (!helper) throw GameFrameworkException("JSON helper is invalid.");
  return helper;
}

// The specific catch must stand first, or a helper's own error could be wrapped a second time.
// With what = "JSON" and a failure "bad key", the message reads "Can not convert to JSON with
// exception 'bad key'."
template <class Fn>
auto guarded(const char* what, Fn&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const GameFrameworkException&) {
    throw;
  } catch (const std::exception& e) {
    throw GameFrameworkException(std::string("Can not convert to ") + what + " with exception '" + e.what() + "'.");
  }
}

}  // namespace

void JsonUtility::SetJsonHelper(std::shared_ptr<IJsonHelper> helper) { installed() = std::move(helper); }

std::shared_ptr<IJsonHelper> JsonUtility::GetJsonHelper() { return installed(); }

std::string JsonUtility::ToJson(const Reflect::Variant& obj) {
  auto helper = requireHelper();
  return guarded("JSON", [&] { return helper->ToJson(obj); });
}

Reflect::Variant JsonUtility::ToObject(const Reflect::TypeInfo& recordType, std::string_view json) {
  auto helper = requireHelper();
  return guarded("object", [&] { return helper->ToObject(recordType, json); });
}

std::any JsonUtility::ToObject(const std::type_info& objectType, std::string_view json) {
  auto helper = requireHelper();
  return guarded("object", [&] { return helper->ToObject(objectType, json); });
}

void JsonUtility::ThrowWrongResult(const std::string& reason) {
  throw GameFrameworkException("JSON helper returned the wrong object: " + reason + ".");
}

}  // namespace Framework
