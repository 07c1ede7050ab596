/*
 * Gives a declared type its display name and tells whether a variant's kind fits it. Registered
 * types are looked up through their slot at each call, so a TypeRef may exist before its type is
 * registered.
 */
#include "reflect/TypeRef.h"

#include "reflect/TypeInfo.h"
#include "reflect/Variant.h"

namespace Reflect {

std::string TypeRef::Name() const {
  switch (kind) {
    case TypeKind::Void: return "void";
    case TypeKind::Bool: return "boolean";
    case TypeKind::Int32: return "int";
    case TypeKind::Int64: return "long";
    case TypeKind::Float: return "float";
    case TypeKind::Double: return "double";
    case TypeKind::String: return "string";
    case TypeKind::Bytes: return "bytes";
    case TypeKind::Any: return "any";
    case TypeKind::Variant: return "any";
    case TypeKind::Map: return "table";
    // The element names itself, so a list of lists of int reads "int[][]".
    case TypeKind::List: return element->Name() + "[]";
    case TypeKind::Function: {
      std::string s = "fun(";
      // A function taking an int and a string and returning a boolean reads "fun(int, string):
      // boolean"; a void result is left out.
      for (std::size_t i = 0; i < params.size(); ++i) s += (i ? ", " : "") + params[i]->Name();
      s += ")";
      if (result && result->kind != TypeKind::Void) s += ": " + result->Name();
      return s;
    }
    case TypeKind::Object:
    case TypeKind::Value:
    case TypeKind::Enum: return Type() ? Type()->FullName() : "unregistered";
  }
  return "?";
}

bool TypeRef::Accepts(const Variant& v) const {
  VariantKind k = v.Kind();
  switch (kind) {
    case TypeKind::Void: return false;
    case TypeKind::Bool: return k == VariantKind::Bool;
    case TypeKind::Int32:
    case TypeKind::Int64:
    // The kind alone decides: 2.5 is accepted for an int, and no range is checked here.
    case TypeKind::Enum: return k == VariantKind::Int || k == VariantKind::Float;
    case TypeKind::Float:
    case TypeKind::Double: return k == VariantKind::Int || k == VariantKind::Float;
    case TypeKind::String:
    case TypeKind::Bytes: return k == VariantKind::String;
    case TypeKind::Any:
    case TypeKind::Variant: return true;
    case TypeKind::Function: return k == VariantKind::Function || k == VariantKind::Nil;
    // Elements are not looked at, so a list of strings is accepted for "int[]". Functions, lists,
    // tables and objects may be nil; scalars, strings and values may not.
    case TypeKind::List: return k == VariantKind::List || k == VariantKind::Nil;
    case TypeKind::Map: return k == VariantKind::Map || k == VariantKind::Nil;
    // Values need the exact type, as they are registered without a base.
    case TypeKind::Value: return k == VariantKind::Value && v.AsValue().Type() == Type();
    case TypeKind::Object: {
      if (k == VariantKind::Nil) return true;
      if (k != VariantKind::Object) return false;
      const TypeInfo* t = v.AsObjectRef().Type();
      // A missing type on either side, such as a target not registered yet, refuses the object
      // instead of being dereferenced.
      return t != nullptr && Type() != nullptr && t->IsA(*Type());
    }
  }
  return false;
}

}  // namespace Reflect
