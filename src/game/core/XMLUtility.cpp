/*
 * Converts between XML text and reflected values by walking a TypeRef and the document side by
 * side. Write builds a pugixml tree through writeNode and writeFields, which call each other for
 * nested records, values and lists; Read parses the text, checks the root name and goes down
 * through readNode and readFields in the same way. elementName serves both directions, so a change
 * to it changes what can be read back. Errors in the content carry the path of element names down
 * to the faulty one. Scripts name no type, so their entry points take it from the record itself or
 * from the root element.
 */
#include "game/core/XMLUtility.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "game/core/StringInfos.h"
#include "reflect/ConversionError.h"

namespace Game::Runtime {
namespace {

using Reflect::TypeInfo;
using Reflect::TypeKind;
using Reflect::TypeRef;
using Reflect::Variant;

// pugixml does not resolve namespaces, so this prefix is matched as plain text and must agree with
// the xmlns:xsi declaration that Write puts on the root.
constexpr const char* kNil = "xsi:nil";

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
  throw std::runtime_error("XML element " + path + ": " + reason);
}

[[noreturn]] void failNot(const std::string& path, std::string_view text, const std::string& what) {
  std::string reason = "'";
  reason.append(text).append("' is not ").append(what);
  fail(path, reason);
}

// An unregistered type is a mistake of the caller and not of the document, hence
// std::invalid_argument where fail throws std::runtime_error.
const TypeInfo& registered(const TypeRef& type) {
  const TypeInfo* info = type.Type();
  if (info == nullptr) throw std::invalid_argument("XML: " + type.Name() + " is not a registered type");
  return *info;
}

// Names the element for a type. Lists recurse and capitalise the item name, so a list of Int32 is
// "ArrayOfInt" and a list of such lists is "ArrayOfArrayOfInt", while a single Int32 stays "int".
std::string elementName(const TypeRef& type) {
  switch (type.kind) {
    case TypeKind::Bool: return "boolean";
    case TypeKind::Int32: return "int";
    case TypeKind::Int64: return "long";
    case TypeKind::Float: return "float";
    case TypeKind::Double: return "double";
    case TypeKind::String: return "string";
    case TypeKind::Object:
    case TypeKind::Value:
    case TypeKind::Enum: return registered(type).Name();
    case TypeKind::List: {
      std::string item = elementName(*type.element);
      item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
      return "ArrayOf" + item;
    }
    default: throw std::invalid_argument("XML: " + type.Name() + " cannot be written as XML");
  }
}

// The fields a record or value carries in XML, base type first; read-only ones
// could not be read back, so they are left out.
std::vector<const TypeInfo::Field*> xmlFields(const TypeInfo& type) {
  std::vector<const TypeInfo*> chain;
  // The walk goes from the derived type up to its base; inserting at the front turns that into
  // base first.
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.insert(chain.begin(), t);
  std::vector<const TypeInfo::Field*> fields;
  for (const TypeInfo* t : chain)
    for (const TypeInfo::Field& f : t->Fields())
      if (!f.isStatic && f.set) fields.push_back(&f);
  return fields;
}

template <class F>
std::string floatText(F value) {
  // NaN and the infinities get the spellings that parseNumber compares with. Other values go
  // through to_chars, which ignores the locale and gives the shortest text that reads back as the
  // same number.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// When several names share a value, the first one registered is written. A number without a name
// of its own, such as a combination of flags, throws.
std::string enumText(const TypeInfo& type, std::int64_t value) {
  for (const TypeInfo::EnumValue& e : type.EnumValues())
    if (e.value == value) return e.name;
  throw std::invalid_argument("XML: " + std::to_string(value) + " is not a value of " + type.FullName());
}

void writeNode(pugi::xml_node node, const TypeRef& type, const Variant& value);

void writeFields(pugi::xml_node node, const TypeInfo& type, void* self) {
  for (const TypeInfo::Field* f : xmlFields(type)) {
    Variant v = f->get(self);
    // A nil field gets no element at all, so on reading it keeps the value that a new record
    // starts with.
    if (v.IsNil()) continue;
    writeNode(node.append_child(f->name.c_str()), *f->type, v);
  }
}

void writeNode(pugi::xml_node node, const TypeRef& type, const Variant& value) {
  // Reached for a nil root or list item. The item keeps an element marked nil, since leaving it
  // out would move the later items forward.
  if (value.IsNil()) {
    node.append_attribute(kNil) = "true";
    return;
  }
  switch (type.kind) {
    case TypeKind::Bool: node.text() = value.AsBool() ? "true" : "false"; break;
    case TypeKind::Int32:
    case TypeKind::Int64: node.text() = std::to_string(value.AsInt()).c_str(); break;
    // The cast back to float matters for the shortest text: 0.1f printed as a double would come
    // out as 0.10000000149011612.
    case TypeKind::Float: node.text() = floatText(static_cast<float>(value.AsFloat())).c_str(); break;
    case TypeKind::Double: node.text() = floatText(value.AsFloat()).c_str(); break;
    case TypeKind::String:
      // An empty text stays an empty element, "<key />", not an empty text node.
      if (!value.AsString().empty()) node.text() = value.AsString().c_str();
      break;
    case TypeKind::Enum: node.text() = enumText(registered(type), value.AsInt()).c_str(); break;
    case TypeKind::Object: {
      Reflect::Object* object = value.AsObject();
      if (object == nullptr) {
        node.append_attribute(kNil) = "true";
        break;
      }
      // Writes the fields of the object's actual type, though the element is named after the
      // declared one. Reading creates the declared type and skips the elements of fields it does
      // not have.
      writeFields(node, object->GetType(), static_cast<void*>(object));
      break;
    }
    case TypeKind::Value: {
      const Reflect::ValueBox& box = value.AsValue();
      writeFields(node, *box.Type(), const_cast<void*>(box.Data()));
      break;
    }
    case TypeKind::List: {
      std::string item = elementName(*type.element);
      // Each item is written with the declared element type, and under the name that readNode
      // later looks for.
      for (const Variant& v : value.AsList()) writeNode(node.append_child(item.c_str()), *type.element, v);
      break;
    }
    default: throw std::invalid_argument("XML: " + type.Name() + " cannot be written as XML");
  }
}

std::string_view trimmed(std::string_view s) {
  const char* space = " \t\r\n";
  std::size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

template <class N>
N parseNumber(std::string_view text, const std::string& path, const char* what) {
  // from_chars accepts neither leading spaces nor a plus sign, so both are removed first. The
  // untrimmed text is kept for the error message.
  std::string_view t = trimmed(text);
  if constexpr (std::is_floating_point_v<N>) {
    if (t == "NaN") return std::numeric_limits<N>::quiet_NaN();
    if (t == "INF") return std::numeric_limits<N>::infinity();
    if (t == "-INF") return -std::numeric_limits<N>::infinity();
  }
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  N n{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be consumed: "12px" stops after "12" and is refused. Numbers beyond the
  // range of N set ec and fail in the same way.
  if (ec != std::errc() || end != t.data() + t.size() || t.empty())
    failNot(path, text, what);
  return n;
}

bool parseBool(std::string_view text, const std::string& path) {
  std::string_view t = trimmed(text);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  failNot(path, text, "a boolean");
}

// Compares names exactly, including case; the numeric value of an enumerator is not accepted in
// place of its name.
std::int64_t parseEnum(const TypeInfo& type, std::string_view text, const std::string& path) {
  std::string_view t = trimmed(text);
  for (const TypeInfo::EnumValue& e : type.EnumValues())
    if (e.name == t) return e.value;
  failNot(path, text, "a value of " + type.FullName());
}

Variant readNode(pugi::xml_node node, const TypeRef& type, const std::string& path);

// Follows the order of the document, not that of the fields. Fields without an element stay as
// they are in `self`, and when an element is repeated the field is set once for each.
void readFields(pugi::xml_node node, const TypeInfo& type, void* self, const std::string& path) {
  for (pugi::xml_node child : node.children()) {
    // Comments and loose text between the elements are nodes too, and name no field.
    if (child.type() != pugi::node_element) continue;
    const TypeInfo::Field* field = type.FindField(child.name());
    // Elements that name no field are skipped, as the standard serialiser does.
    if (field == nullptr || field->isStatic || !field->set) continue;
    std::string childPath = path + "/" + child.name();
    Variant v = readNode(child, *field->type, childPath);
    // A ConversionError does not know its place in the document, so it is turned into an error
    // that carries the element path. Errors from deeper elements already have theirs and come from
    // readNode, outside this try.
    try {
      field->set(self, v);
    } catch (const Reflect::ConversionError& e) {
      fail(childPath, e.what());
    }
  }
}

Variant readRecord(pugi::xml_node node, const TypeInfo& type, const std::string& path) {
  // Checked before Create, so that a type that is no record or has no way to be created is
  // reported with its place in the document.
  if (type.Category() != Reflect::TypeCategory::Record) fail(path, type.FullName() + " is not a record");
  if (!type.CanCreate()) fail(path, type.FullName() + " cannot be created from XML");
  Reflect::Object* object = type.Create();
  Variant held = Variant::FromObject(object);
  readFields(node, type, static_cast<void*>(object), path);
  return held;
}

Variant readValue(pugi::xml_node node, const TypeInfo& type, const std::string& path) {
  // The vector fills its bytes with zero, so fields of the value that have no element read as
  // zero.
  std::vector<std::byte> storage(type.ValueSize());
  readFields(node, type, storage.data(), path);
  return Variant(Reflect::ValueBox(&type, storage.data(), storage.size()));
}

Variant readNode(pugi::xml_node node, const TypeRef& type, const std::string& path) {
  // Must come before the switch: a nil element is normally empty, and empty text would fail as a
  // number or a boolean. A missing attribute reads as false.
  if (node.attribute(kNil).as_bool()) return {};
  std::string_view text = node.text().get();
  switch (type.kind) {
    case TypeKind::Bool: return parseBool(text, path);
    case TypeKind::Int32: {
      // Parsed as 64 bits first so that a whole number that is merely too large gets its own
      // message: 3000000000 "does not fit", while "abc" "is not an integer".
      auto n = parseNumber<std::int64_t>(text, path, "an integer");
      if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        fail(path, std::string(text) + " does not fit a 32-bit integer");
      return n;
    }
    case TypeKind::Int64: return parseNumber<std::int64_t>(text, path, "an integer");
    case TypeKind::Float: return parseNumber<float>(text, path, "a number");
    case TypeKind::Double: return parseNumber<double>(text, path, "a number");
    // Not trimmed, unlike the other scalars, because spaces belong to the text. The copy is needed
    // since `text` points into the document.
    case TypeKind::String: return std::string(text);
    case TypeKind::Enum: return parseEnum(registered(type), text, path);
    case TypeKind::Object: return readRecord(node, registered(type), path);
    case TypeKind::Value: return readValue(node, registered(type), path);
    case TypeKind::List: {
      std::string item = elementName(*type.element);
      Reflect::VariantList items;
      // Children with another name are passed over. An item marked nil becomes an empty Variant
      // and so keeps its position.
      for (pugi::xml_node child : node.children(item.c_str()))
        items.push_back(readNode(child, *type.element, path + "/" + item));
      return Variant(std::move(items));
    }
    default: throw std::invalid_argument("XML: " + type.Name() + " cannot be read from XML");
  }
}

// The document of `xml`, parsed; throws naming where it is not XML.
void load(pugi::xml_document& doc, std::string_view xml) {
  // A text of spaces alone is a value, not layout.
  pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
  if (!parsed)
    throw std::runtime_error("XML document: " + std::string(parsed.description()) + " at offset " +
                             std::to_string(parsed.offset));
}

Variant readDocument(const pugi::xml_document& doc, const TypeRef& type) {
  std::string expected = elementName(type);
  // The root must bear the name that elementName gives the requested type; that name also begins
  // every error path.
  pugi::xml_node root = doc.document_element();
  if (expected != root.name())
    throw std::runtime_error("XML document: root element <" + std::string(root.name()) + "> found, <" + expected +
                             "> expected");
  return readNode(root, type, expected);
}

// The record type registered under the short name `name`, or null.
const TypeInfo* recordNamed(std::string_view name) {
  const TypeInfo* found = nullptr;
  // Goes through all types even after a match, since short names may repeat across namespaces and
  // an ambiguous one must throw, not depend on registration order.
  for (const TypeInfo* t : Reflect::Registry::Types()) {
    if (t->Category() != Reflect::TypeCategory::Record || !t->CanCreate() || t->Name() != name) continue;
    if (found != nullptr)
      throw std::runtime_error("XML document: <" + std::string(name) + "> names both " + found->FullName() +
                               " and " + t->FullName());
    found = t;
  }
  return found;
}

std::string serializeRecord(const Variant& record) {
  Reflect::Object* object = record.AsObject();
  // Turns away a null object as well as one that is not reference counted.
  if (object == nullptr || object->AsRefCounted() == nullptr)
    throw std::invalid_argument("XMLUtility.Serialize: a record expected, got " + record.KindName());
  // TypeRef takes the address of this pointer, not the pointer itself, so the variable must live
  // until Write returns.
  const TypeInfo* type = &object->GetType();
  const TypeRef declared{TypeKind::Object, &type, nullptr, {}, nullptr};
  return XMLUtility::Write(declared, record);
}

// Fixes the template argument of Serialize, which gives Bind a plain function to register.
std::string serializeDictionary(const std::vector<Reflect::Ref<StringInfos>>& dictionary) {
  return XMLUtility::Serialize(dictionary);
}

// Scripts name no type: the root element does, a record by its type name or
// "ArrayOf" and a record type name for a list of them.
Variant unSerialize(const std::string& xmlString) {
  pugi::xml_document doc;
  load(doc, xmlString);
  // This view points into `doc`, which therefore has to outlive it.
  std::string_view root = doc.document_element().name();
  constexpr std::string_view kArray = "ArrayOf";
  // "ArrayOfStringInfos" is looked up as "StringInfos" and read as a list; "StringInfos" alone is
  // read as one record.
  bool isList = root.starts_with(kArray);
  const TypeInfo* record = recordNamed(isList ? root.substr(kArray.size()) : root);
  if (record == nullptr)
    throw std::runtime_error("XML document: root element <" + std::string(root) + "> names no record type");
  // `list` refers to `item`, and `item` to `record`, all by address; the three locals stay alive
  // through readDocument.
  const TypeRef item{TypeKind::Object, &record, nullptr, {}, nullptr};
  const TypeRef list{TypeKind::List, nullptr, &item, {}, nullptr};
  return readDocument(doc, isList ? list : item);
}

}  // namespace

std::string XMLUtility::Write(const TypeRef& type, const Variant& value) {
  pugi::xml_document doc;
  // An XML declaration has to open the document, so this node is appended before the root.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child(elementName(type).c_str());
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  writeNode(root, type, value);
  std::ostringstream out;
  // The flag only stops pugixml from adding a default declaration; the one appended above is a
  // node of the document and is still written.
  doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

Variant XMLUtility::Read(const TypeRef& type, std::string_view xml) {
  pugi::xml_document doc;
  load(doc, xml);
  return readDocument(doc, type);
}

// Both Serialize functions share one script name and differ in their parameter type. UnSerialize
// is bound to the version that finds its type by the root element, as scripts cannot pass a
// template argument.
void XMLUtility::Bind(Reflect::ClassBuilder<XMLUtility>& b) {
  b.StaticMethod("Serialize", &serializeRecord, {"record"})
      .StaticMethod("Serialize", &serializeDictionary, {"dictionary"})
      .StaticMethod("UnSerialize", &unSerialize, {"xmlString"});
}

}  // namespace Game::Runtime
