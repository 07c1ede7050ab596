#pragma once
// XML text to and from registered records, in the layout of the standard XML
// serialisation: an array is a root "ArrayOf" + element type name, a record is
// an element named by its type with one child element per field, a list field
// holds one child element per item named by the item type.
#include <string>
#include <string_view>

#include "reflect/Convert.h"
#include "reflect/Registry.h"

namespace Game::Runtime {

class XMLUtility {
 public:
  template <class T>
  static std::string Serialize(const T& entity) {
    return Write(Reflect::Convert<T>::Type(), Reflect::Convert<T>::To(entity));
  }

  // Throws std::runtime_error naming the offset or the element that is wrong.
  template <class T>
  static T UnSerialize(std::string_view xmlString) {
    return Reflect::Convert<T>::From(Read(Reflect::Convert<T>::Type(), xmlString));
  }

  // Both throw std::invalid_argument for a type XML cannot carry (bytes,
  // functions, tables, unregistered types).
  static std::string Write(const Reflect::TypeRef& type, const Reflect::Variant& value);
  static Reflect::Variant Read(const Reflect::TypeRef& type, std::string_view xml);

  // Scripts get Serialize of a record or of a dictionary (a list of
  // StringInfos), and UnSerialize by the type the root element names.
  static void Bind(Reflect::ClassBuilder<XMLUtility>& b);
};

}  // namespace Game::Runtime
