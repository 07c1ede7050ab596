#include "reflect/Json.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "reflect/JsonError.h"
#include "reflect/TypeInfo.h"

namespace Reflect {
namespace {

// Builds the tree as rapidjson reports it, with its own stack instead of the
// C stack, so a deep text costs heap and meets the depth limit, never a crash.
class TreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TreeBuilder> {
 public:
  bool Null() { return Add(Variant()); }
  bool Bool(bool b) { return Add(Variant(b)); }
  // Numbers arrive as their text (rapidjson has checked the grammar): its own
  // conversion is off by an ulp for some exponents ("1e-124"), so a value
  // would drift each time it is written and read; from_chars rounds
  // correctly. An integer beyond 64 bits is kept as the nearest double.
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    const char* end = text + length;
    if (std::find_if(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      std::int64_t i = 0;
      auto [last, error] = std::from_chars(text, end, i);
      if (error == std::errc() && last == end) return Add(Variant(i));
    }
    double d = 0;
    auto [last, error] = std::from_chars(text, end, d);
    if (error != std::errc() || last != end || !std::isfinite(d)) return Refuse("number out of range");
    return Add(Variant(d));
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    if (holdsSurrogate(text, length)) return Refuse("unpaired surrogate in a string");
    return Add(Variant(std::string(text, length)));
  }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    if (holdsSurrogate(text, length)) return Refuse("unpaired surrogate in a key");
    stack_.back().key.assign(text, length);
    return true;
  }
  bool StartObject() { return Open(true); }
  bool StartArray() { return Open(false); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  Variant Take() { return std::move(top_); }
  // Why the builder stopped the parse; empty when it did not.
  const std::string& Refusal() const { return refusal_; }

 private:
  struct Level {
    bool isMap;
    VariantList list;
    VariantMap map;
    std::string key;
  };

  // rapidjson passes "\uDC00" through as the bytes ED B0 80 (and raw bytes
  // as they stand): UTF-8 never holds U+D800..U+DFFF.
  static bool holdsSurrogate(const char* text, rapidjson::SizeType length) {
    for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, 0xED, text + length - p))) != nullptr; ++p)
      if (p + 1 < text + length && (static_cast<unsigned char>(p[1]) & 0xE0) == 0xA0) return true;
    return false;
  }

  bool Refuse(std::string reason) {
    refusal_ = std::move(reason);
    return false;
  }

  bool Open(bool isMap) {
    if (stack_.size() == Json::kMaxDepth)
      return Refuse("nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels");
    stack_.push_back({isMap, {}, {}, {}});
    return true;
  }

  bool Close() {
    Level done = std::move(stack_.back());
    stack_.pop_back();
    return done.isMap ? Add(Variant(std::move(done.map))) : Add(Variant(std::move(done.list)));
  }

  bool Add(Variant v) {
    if (stack_.empty()) {
      top_ = std::move(v);
    } else if (Level& open = stack_.back(); open.isMap) {
      open.map.emplace_back(std::move(open.key), std::move(v));
    } else {
      open.list.push_back(std::move(v));
    }
    return true;
  }

  std::vector<Level> stack_;
  Variant top_;
  std::string refusal_;
};

// A value writes only its settable fields: its read-only properties are
// derived from them (a vector's "normalized" is another vector, without end).
enum class FieldsOf { Object, Value };

template <class Writer>
void writeFields(Writer& w, const TypeInfo& type, void* self, FieldsOf kind, std::size_t depth);

// `depth` counts the containers open around `v`; deeper than the parser
// accepts is refused, which also ends a record that holds itself.
template <class Writer>
void write(Writer& w, const Variant& v, std::size_t depth) {
  if (depth > Json::kMaxDepth)
    throw JsonError("cannot write JSON nested deeper than " + std::to_string(Json::kMaxDepth) + " levels");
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
      for (const Variant& item : v.AsList()) write(w, item, depth + 1);
      w.EndArray();
      break;
    case VariantKind::Map:
      w.StartObject();
      for (const auto& [k, item] : v.AsMap()) {
        w.Key(k.data(), static_cast<rapidjson::SizeType>(k.size()));
        write(w, item, depth + 1);
      }
      w.EndObject();
      break;
    case VariantKind::Object: {
      Object* o = v.AsObject();
      if (o == nullptr) {
        w.Null();
        break;
      }
      writeFields(w, o->GetType(), static_cast<void*>(o), FieldsOf::Object, depth);
      break;
    }
    case VariantKind::Value: {
      const ValueBox& box = v.AsValue();
      writeFields(w, *box.Type(), const_cast<void*>(box.Data()), FieldsOf::Value, depth);
      break;
    }
  }
}

template <class Writer>
void writeFields(Writer& w, const TypeInfo& type, void* self, FieldsOf kind, std::size_t depth) {
  w.StartObject();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = &type; t != nullptr; t = t->Base()) chain.insert(chain.begin(), t);
  for (const TypeInfo* t : chain)
    for (const TypeInfo::Field& f : t->Fields()) {
      if (f.isStatic || (kind == FieldsOf::Value && !f.set)) continue;
      w.Key(f.name.data(), static_cast<rapidjson::SizeType>(f.name.size()));
      write(w, f.get(self), depth + 1);
    }
  w.EndObject();
}

}  // namespace

Variant Json::Parse(std::string_view text) {
  // Numbers as text, converted by the builder: rapidjson 1.1.0's full-precision
  // path misreads "0e308" and reads out of bounds on long mantissas.
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text.data(), text.size());
  TreeBuilder builder;
  rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, builder);
  if (result.IsError()) {
    std::string reason = builder.Refusal().empty() ? rapidjson::GetParseError_En(result.Code()) : builder.Refusal();
    throw JsonError("invalid JSON at offset " + std::to_string(result.Offset()) + ": " + reason);
  }
  return builder.Take();
}

std::string Json::Write(const Variant& value, bool pretty) {
  rapidjson::StringBuffer buffer;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 2);
    write(w, value, 0);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    write(w, value, 0);
  }
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace Reflect
