/*
 * Turns the registered types into text in two forms: Markdown tables and lists for readers, and
 * annotated Lua tables for an editor. Both public functions walk the registry and append to one
 * string through the helpers above them. Markdown spells types with the registry's own names,
 * while the annotations go through luaType, which maps each kind of C++ type to a Lua one.
 * Defaults are worded by the same code in both, so the two outputs agree on them.
 */
#include "lua/ApiDocs.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <vector>

#include "reflect/Registry.h"

namespace Lua {

namespace {

using Reflect::TypeInfo;
using Reflect::TypeKind;
using Reflect::TypeRef;
using Overload = TypeInfo::Overload;

const char* categoryName(Reflect::TypeCategory category) {
  switch (category) {
    case Reflect::TypeCategory::Class: return "class";
    case Reflect::TypeCategory::Record: return "record";
    case Reflect::TypeCategory::Static: return "static class";
    case Reflect::TypeCategory::Value: return "value type";
    case Reflect::TypeCategory::Enum: return "enumeration";
  }
  return "type";
}

// A default as a script would write it.
std::string literal(const Reflect::Variant& value) {
  switch (value.Kind()) {
    case Reflect::VariantKind::Bool: return value.AsBool() ? "true" : "false";
    case Reflect::VariantKind::Int: return std::to_string(value.AsInt());
    // Without a precision, to_chars writes the shortest text that reads back as the same value, so
    // 0.5 stays 0.5. It adds no terminator, which is why the string is built up to the returned
    // end.
    case Reflect::VariantKind::Float: {
      char text[32];
      auto end = std::to_chars(text, text + sizeof text, value.AsFloat()).ptr;
      return std::string(text, end);
    }
    case Reflect::VariantKind::String: {
      std::string text = "\"";
      // A quote or backslash gets a backslash in front; other characters pass unchanged.
      for (char c : value.AsString()) text += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
      return text + "\"";
    }
    case Reflect::VariantKind::Value: {  // its stored fields, not the computed ones
      const TypeInfo* type = value.AsValue().Type();
      std::string fields;
      // Field getters take a plain void pointer, so constness is cast away just to read.
      auto* data = const_cast<void*>(value.AsValue().Data());
      // A field without a setter counts as computed and is left out. Stored fields 1 and 2 of a
      // type N.V give N.V(1, 2); nested values are written by the same function.
      for (const TypeInfo::Field& f : type->Fields())
        if (f.set) fields += (fields.empty() ? "" : ", ") + literal(f.get(data));
      return type->FullName() + "(" + fields + ")";
    }
    default: return "nil";
  }
}

// The default of parameter `index`, if it has one.
const Reflect::Variant* defaultOf(const Overload& o, std::size_t index) {
  // Defaults belong to the last parameters. With Required() 1 and three parameters, index 0 has
  // none, index 1 takes defaults[0] and index 2 takes defaults[1].
  return index >= o.Required() ? &o.defaults[index - o.Required()] : nullptr;
}

// An enumeration's default by its name, as scripts write it.
std::string defaultText(const Overload& o, std::size_t index) {
  // Dereferenced unchecked: call this only for a parameter that has a default, as both callers
  // make sure.
  const Reflect::Variant& value = *defaultOf(o, index);
  const TypeInfo* type = o.params[index]->Type();
  if (o.params[index]->kind == TypeKind::Enum && type != nullptr)
    for (const TypeInfo::EnumValue& v : type->EnumValues())
      if (v.value == value.AsInt()) return type->FullName() + "." + v.name;
  // An enumeration value that matches no listed name also ends here and is written as its number.
  return literal(value);
}

// --- Markdown ---------------------------------------------------------------

std::string signature(std::string_view call, const Overload& o) {
  std::string text(call);
  text += "(";
  for (std::size_t i = 0; i < o.params.size(); ++i) {
    text += (i ? ", " : "") + o.ParamName(i) + ": " + o.params[i]->Name();
    if (defaultOf(o, i)) text += " = " + defaultText(o, i);
  }
  text += ")";
  // An operation with no result, or a void one, stops at the closing bracket.
  if (o.result && o.result->kind != TypeKind::Void) text += " → " + o.result->Name();
  return text;
}

void fieldTable(std::string& out, const TypeInfo& type) {
  if (type.Fields().empty()) return;
  out += "\n| field | type | access |\n|---|---|---|\n";
  for (const TypeInfo::Field& f : type.Fields()) {
    std::string access = f.set ? "read/write" : "read-only";
    if (f.isStatic) access = "static, " + access;
    out += "| `" + f.name + "` | " + f.type->Name() + " | " + access + " |\n";
  }
}

void operationList(std::string& out, const TypeInfo& type) {
  bool any = !type.Methods().empty() || !type.Extensions().empty() || !type.Constructors().empty();
  if (!any) return;
  out += "\n";
  for (const Overload& o : type.Constructors()) out += "- `" + signature(type.FullName(), o) + "` (constructor)\n";
  // Each overload gets its own line, because static and instance overloads can share a name and
  // are called differently, as Class.Op(...) or obj:Op(...).
  for (const TypeInfo::Method& m : type.Methods())
    for (const Overload& o : m.overloads)
      out += "- `" + signature((o.isStatic ? type.FullName() + "." : std::string("obj:")) + m.name, o) + "`\n";
  for (const TypeInfo::Method& m : type.Extensions())
    for (const Overload& o : m.overloads)
      out += "- `" + signature((o.isStatic ? type.FullName() + "." : std::string("obj:")) + m.name, o) +
             "` (extension from " + m.declaredBy->FullName() + ")\n";
}

void enumTable(std::string& out, const TypeInfo& type) {
  if (type.EnumValues().empty()) return;
  out += "\n| name | value |\n|---|---|\n";
  for (const TypeInfo::EnumValue& v : type.EnumValues())
    out += "| `" + v.name + "` | " + std::to_string(v.value) + " |\n";
}

// --- annotations ------------------------------------------------------------

std::string luaType(const TypeRef& type);

// Parameters of a function type get names counted from one: index 0 with type integer gives p1:
// integer.
std::string param(std::size_t index, const std::string& type) {
  std::string text = "p";
  text += std::to_string(index + 1);
  text += ": ";
  text += type;
  return text;
}

// Takes parameters already written as name: type. Two of them and a Bool result give, for example,
// fun(p1: integer, p2: string): boolean; a null or void result adds nothing.
std::string functionType(const std::vector<std::string>& params, const TypeRef* result) {
  std::string text = "fun(";
  for (std::size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + params[i];
  text += ")";
  if (result && result->kind != TypeKind::Void) text += ": " + luaType(*result);
  return text;
}

// Calls itself for list elements and for the parameters and result of function types, so a list of
// lists of Int32 becomes integer[][].
std::string luaType(const TypeRef& type) {
  switch (type.kind) {
    case TypeKind::Void: return "nil";
    case TypeKind::Bool: return "boolean";
    case TypeKind::Int32:
    case TypeKind::Int64: return "integer";
    case TypeKind::Float:
    case TypeKind::Double: return "number";
    case TypeKind::String:
    case TypeKind::Bytes: return "string";
    case TypeKind::Any:
    case TypeKind::Variant: return "any";
    case TypeKind::Map: return "table<string, any>";
    case TypeKind::List: return luaType(*type.element) + "[]";
    case TypeKind::Function: {
      std::vector<std::string> params;
      for (std::size_t i = 0; i < type.params.size(); ++i)
        params.push_back(param(i, luaType(*type.params[i])));
      return functionType(params, type.result);
    }
    case TypeKind::Object:
    case TypeKind::Value:
    // When Type() gives null there is no class name to refer to, so the annotation falls back to
    // any.
    case TypeKind::Enum: return type.Type() ? type.Type()->FullName() : "any";
  }
  return "any";
}

// A null self means a call without an object: a static operation or a constructor. Otherwise the
// object becomes the first parameter, as a colon call passes it. A parameter with a default is
// marked with a question mark, so it may be left out.
std::string overloadType(const Overload& o, const std::string* self) {
  std::vector<std::string> params;
  if (self) params.push_back("self: " + *self);
  for (std::size_t i = 0; i < o.params.size(); ++i)
    params.push_back(o.ParamName(i) + (defaultOf(o, i) ? "?: " : ": ") + luaType(*o.params[i]));
  return functionType(params, o.result);
}

// " # times = 1, greeting = \"hello\"": the defaults, as the field's description.
std::string defaultsNote(std::span<const Overload> overloads) {
  std::string text;
  // All overloads share one note, since it follows the whole field. Starting at Required() skips
  // the parameters without defaults.
  for (const Overload& o : overloads)
    for (std::size_t i = o.Required(); i < o.params.size(); ++i)
      text += (text.empty() ? " # " : ", ") + o.ParamName(i) + " = " + defaultText(o, i);
  return text;
}

std::string methodType(const TypeInfo& type, const TypeInfo::Method& m) {
  std::string text;
  for (const Overload& o : m.overloads) {
    const std::string* self = o.isStatic ? nullptr : &type.FullName();
    if (!text.empty()) text += "|";
    text += "(";
    text += overloadType(o, self);
    text += ")";
  }
  // Brackets keep the overloads of a union apart, as in (fun())|(fun(n: integer)). A lone overload
  // needs none, so the first and last characters are cut off again.
  return m.overloads.size() == 1 ? text.substr(1, text.size() - 2) : text;
}

void classAnnotation(std::string& out, const TypeInfo& type) {
  // An enumeration is written as a table holding its values, and the early return leaves out the
  // class annotations below.
  if (type.Category() == Reflect::TypeCategory::Enum) {
    out += "\n---@enum " + type.FullName() + "\n" + type.FullName() + " = {\n";
    for (const TypeInfo::EnumValue& v : type.EnumValues()) out += "  " + v.name + " = " + std::to_string(v.value) + ",\n";
    out += "}\n";
    return;
  }
  out += "\n---@class " + type.FullName();
  if (type.Base()) out += ": " + type.Base()->FullName();
  out += "\n";
  for (const TypeInfo::Field& f : type.Fields()) out += "---@field " + f.name + " " + luaType(*f.type) + "\n";
  for (const TypeInfo::Method& m : type.Methods())
    out += "---@field " + m.name + " " + methodType(type, m) + defaultsNote(m.overloads) + "\n";
  for (const TypeInfo::Method& m : type.Extensions())
    out += "---@field " + m.name + " " + methodType(type, m) + defaultsNote(m.overloads) + "\n";
  // Constructors become overloads of the class itself, because scripts build an object by calling
  // the class table.
  for (const Overload& o : type.Constructors())
    out += "---@overload " + overloadType(o, nullptr) + defaultsNote(std::span<const Overload>(&o, 1)) + "\n";
  // The table must directly follow the annotations, since the language server attaches them to the
  // next statement.
  out += type.FullName() + " = {}\n";
}

}  // namespace

std::string ApiDocs::Markdown() {
  std::string out =
      "# Lua API\n\nGenerated from the class registry. Classes live in global tables named after their "
      "namespace; static members are reached with a dot, instance operations with a colon "
      "(`obj:Op()`), fields as `obj.Field`; calling a class table constructs.\n";
  // Lists each namespace once, in order of first appearance, so the sections follow the registry's
  // order rather than the alphabet.
  std::vector<std::string> namespaces;
  for (const TypeInfo* type : Reflect::Registry::Types())
    if (std::find(namespaces.begin(), namespaces.end(), type->Namespace()) == namespaces.end())
      namespaces.push_back(type->Namespace());
  for (const std::string& ns : namespaces) {
    out += "\n## " + (ns.empty() ? std::string("(global)") : ns) + "\n";
    for (const TypeInfo* type : Reflect::Registry::Types()) {
      if (type->Namespace() != ns) continue;
      out += "\n### " + type->FullName() + "\n\n" + categoryName(type->Category());
      if (type->Base()) out += ", derived from " + type->Base()->FullName();
      out += "\n";
      fieldTable(out, *type);
      operationList(out, *type);
      enumTable(out, *type);
    }
  }
  return out;
}

std::string ApiDocs::Annotations() {
  std::string out = "---@meta\n-- Generated from the class registry.\n\n";
  // Every namespace and each of its parents, parents first.
  std::set<std::string> namespaces;
  for (const TypeInfo* type : Reflect::Registry::Types()) {
    const std::string& ns = type->Namespace();
    // For Game.Runtime the first dot is at 4, which inserts Game; the next search finds none, and
    // substr up to npos inserts the whole name before the break. A type without a namespace skips
    // the loop.
    for (std::size_t dot = ns.find('.'); !ns.empty(); dot = ns.find('.', dot + 1)) {
      namespaces.insert(ns.substr(0, dot));
      if (dot == std::string::npos) break;
    }
  }
  // The set is sorted and a prefix sorts before longer names, so Game is assigned before
  // Game.Runtime, which would otherwise index a nil global.
  for (const std::string& ns : namespaces) out += ns + " = {}\n";
  for (const TypeInfo* type : Reflect::Registry::Types()) classAnnotation(out, *type);
  return out;
}

}  // namespace Lua
