#include "reflect/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <limits>

#include "reflect/JsonError.h"
#include "reflect/TypeInfo.h"

namespace Reflect {
namespace {

Variant fromJson(const rapidjson::Value& v) {
  switch (v.GetType()) {
    case rapidjson::kNullType: return {};
    case rapidjson::kFalseType: return false;
    case rapidjson::kTrueType: return true;
    case rapidjson::kStringType: return std::string(v.GetString(), v.GetStringLength());
    case rapidjson::kNumberType:
      if (v.IsInt64()) return v.GetInt64();
      return v.GetDouble();
    case rapidjson::kArrayType: {
      VariantList list;
      list.reserve(v.Size());
      for (const auto& item : v.GetArray()) list.push_back(fromJson(item));
      return Variant(std::move(list));
    }
    case rapidjson::kObjectType: {
      VariantMap map;
      map.reserve(v.MemberCount());
      for (const auto& m : v.GetObject())
        map.emplace_back(std::string(m.name.GetString(), m.name.GetStringLength()), fromJson(m.value));
      return Variant(std::move(map));
    }
  }
  return {};
}

template <class Writer>
void writeFields(Writer& w, const TypeInfo& type, void* self);

template <class Writer>
void write(Writer& w, const Variant& v) {
  switch (v.Kind()) {
    case VariantKind::Nil:
    case VariantKind::Function:
    case VariantKind::Any: w.Null(); break;
    case VariantKind::Bool: w.Bool(v.AsBool()); break;
    case VariantKind::Int: w.Int64(v.AsInt()); break;
    case VariantKind::Float: {
      double d = v.AsFloat();
      if (std::isfinite(d)) w.Double(d);
      else w.Null();
      break;
    }
    case VariantKind::String: {
      const std::string& s = v.AsString();
      w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
      break;
    }
    case VariantKind::List:
      w.StartArray();
      for (const Variant& item : v.AsList()) write(w, item);
      w.EndArray();
      break;
    case VariantKind::Map:
      w.StartObject();
      for (const auto& [k, item] : v.AsMap()) {
        w.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        write(w, item);
      }
      w.EndObject();
      break;
    case VariantKind::Object: {
      Object* o = v.AsObject();
      if (o == nullptr) {
        w.Null();
        break;
      }
      writeFields(w, o->GetType(), static_cast<void*>(o));
      break;
    }
    case VariantKind::Value: {
      const ValueBox& box = v.AsValue();
      writeFields(w, *box.Type(), const_cast<void*>(box.Data()));
      break;
    }
  }
}

template <class Writer>
void writeFields(Writer& w, const TypeInfo& type, void* self) {
  w.StartObject();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const TypeInfo::Field& f : t->Fields()) {
      if (f.isStatic) continue;
      w.Key(f.name.data(), static_cast<rapidjson::SizeType>(f.name.size()));
      write(w, f.get(self));
    }
  w.EndObject();
}

}  // namespace

Variant Json::Parse(std::string_view text) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.data(), text.size());
  if (doc.HasParseError())
    throw JsonError("invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                    rapidjson::GetParseError_En(doc.GetParseError()));
  return fromJson(doc);
}

std::string Json::Write(const Variant& value, bool pretty) {
  rapidjson::StringBuffer buffer;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 2);
    write(w, value);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    write(w, value);
  }
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace Reflect
