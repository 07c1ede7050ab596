#include "lua/RapidJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "lua/Guarded.h"

namespace Lua {

namespace {

// Deep enough for any real document; shallow enough that neither a cyclic
// table nor hostile input can exhaust the C stack or the Lua stack.
constexpr int kMaxDepth = 1000;

// rapidjson.null is a light userdata with this address.
char nullSentinel;

enum Upvalue { kArrayMark = 1, kObjectMark = 2 };

void pushMark(lua_State* L, const char* kind) {
  lua_createtable(L, 0, 1);
  lua_pushstring(L, kind);
  lua_setfield(L, -2, "__jsontype");
}

bool isNull(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TLIGHTUSERDATA && lua_touserdata(L, index) == &nullSentinel;
}

// --- encode ---------------------------------------------------------------

struct EncodeOptions {
  bool sortKeys = false;
};

// What a table's mark says it is: 'a', 'o', or 0 for unmarked.
char markOf(lua_State* L, int index) {
  if (!lua_getmetatable(L, index)) return 0;
  lua_getfield(L, -1, "__jsontype");
  const char* kind = lua_tostring(L, -1);
  char mark = kind == nullptr ? 0 : std::strcmp(kind, "array") == 0 ? 'a' : std::strcmp(kind, "object") == 0 ? 'o' : 0;
  lua_pop(L, 2);
  return mark;
}

// A non-empty table whose keys are exactly 1..n.
bool isSequence(lua_State* L, int index) {
  lua_Integer count = 0, highest = 0;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pop(L, 1);
    if (!lua_isinteger(L, -1) || lua_tointeger(L, -1) < 1) {
      lua_pop(L, 1);
      return false;
    }
    highest = std::max(highest, lua_tointeger(L, -1));
    ++count;
  }
  return count > 0 && count == highest;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Decode checks what the escapes produced with it (rapidjson lets a lone
// \uDC00 through), encode what it writes, so one never writes what the
// other refuses.
bool isUtf8(const char* text, std::size_t length) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    unsigned char c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
    if (more < 0 || length - i <= static_cast<std::size_t>(more)) return false;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
    if (s[i + 1] < low || s[i + 1] > high) return false;
    for (int k = 2; k <= more; ++k)
      if ((s[i + k] & 0xC0) != 0x80) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// A member's name and where its Lua key sits in the key table that
// pushKeys leaves on the stack.
struct Key {
  std::string text;
  lua_Integer slot;
};

std::vector<Key> pushKeys(lua_State* L, int index, bool sorted) {
  std::vector<Key> keys;
  lua_newtable(L);
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    lua_pop(L, 1);
    int type = lua_type(L, -1);
    if (type != LUA_TSTRING && type != LUA_TNUMBER)
      luaL_error(L, "rapidjson.encode: cannot encode a table key of type %s", luaL_typename(L, -1));
    // A number names its member by its text, as Lua prints it.
    std::size_t length = 0;
    const char* text = type == LUA_TSTRING ? lua_tolstring(L, -1, &length) : luaL_tolstring(L, -1, &length);
    if (!isUtf8(text, length)) luaL_error(L, "rapidjson.encode: cannot encode a table key that is not valid UTF-8");
    keys.push_back({std::string(text, length), static_cast<lua_Integer>(keys.size() + 1)});
    if (type != LUA_TSTRING) lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, keys.back().slot);
  }
  if (sorted) std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.text < b.text; });
  return keys;
}

template <class Writer>
class Encoder {
 public:
  Encoder(lua_State* L, Writer& writer, EncodeOptions options) : L_(L), writer_(writer), options_(options) {}

  void Value(int index, int depth) {
    index = lua_absindex(L_, index);
    switch (lua_type(L_, index)) {
      case LUA_TNIL: writer_.Null(); return;
      case LUA_TBOOLEAN: writer_.Bool(lua_toboolean(L_, index) != 0); return;
      case LUA_TNUMBER: Number(index); return;
      case LUA_TSTRING: String(index); return;
      case LUA_TTABLE: Table(index, depth); return;
      case LUA_TLIGHTUSERDATA:
        if (isNull(L_, index)) {
          writer_.Null();
          return;
        }
        break;
      default: break;
    }
    luaL_error(L_, "rapidjson.encode: cannot encode a %s value", luaL_typename(L_, index));
  }

 private:
  void Number(int index) {
    if (lua_isinteger(L_, index)) {
      writer_.Int64(lua_tointeger(L_, index));
      return;
    }
    lua_Number n = lua_tonumber(L_, index);
    if (!std::isfinite(n)) luaL_error(L_, "rapidjson.encode: cannot encode %f", n);
    writer_.Double(n);
  }

  void String(int index) {
    std::size_t length = 0;
    const char* s = lua_tolstring(L_, index, &length);
    if (!isUtf8(s, length)) luaL_error(L_, "rapidjson.encode: cannot encode a string that is not valid UTF-8");
    writer_.String(s, static_cast<rapidjson::SizeType>(length));
  }

  void Table(int index, int depth) {
    if (depth >= kMaxDepth) luaL_error(L_, "rapidjson.encode: tables nested deeper than %d (a cycle?)", kMaxDepth);
    luaL_checkstack(L_, 6, "rapidjson.encode");
    char mark = markOf(L_, index);
    if (mark == 'a' || (mark == 0 && isSequence(L_, index)))
      Array(index, depth);
    else
      Object(index, depth);
  }

  void Array(int index, int depth) {
    writer_.StartArray();
    auto length = static_cast<lua_Integer>(lua_rawlen(L_, index));
    for (lua_Integer i = 1; i <= length; ++i) {
      lua_rawgeti(L_, index, i);
      Value(-1, depth + 1);
      lua_pop(L_, 1);
    }
    writer_.EndArray();
  }

  void Object(int index, int depth) {
    writer_.StartObject();
    std::vector<Key> keys = pushKeys(L_, index, options_.sortKeys);
    for (const Key& key : keys) {
      writer_.Key(key.text.data(), static_cast<rapidjson::SizeType>(key.text.size()));
      lua_rawgeti(L_, -1, key.slot);
      lua_rawget(L_, index);
      Value(-1, depth + 1);
      lua_pop(L_, 1);
    }
    lua_pop(L_, 1);
    writer_.EndObject();
  }

  lua_State* L_;
  Writer& writer_;
  EncodeOptions options_;
};

bool option(lua_State* L, int index, const char* name) {
  if (lua_type(L, index) != LUA_TTABLE) return false;
  lua_getfield(L, index, name);
  bool on = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return on;
}

template <class Writer>
void encodeWith(lua_State* L, rapidjson::StringBuffer& buffer, EncodeOptions options) {
  Writer writer(buffer);
  Encoder<Writer>(L, writer, options).Value(1, 0);
}

int encode(lua_State* L) {
  luaL_checkany(L, 1);
  if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TTABLE);
  EncodeOptions options{option(L, 2, "sort_keys")};
  rapidjson::StringBuffer buffer;
  if (option(L, 2, "pretty"))
    encodeWith<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(L, buffer, options);
  else
    encodeWith<rapidjson::Writer<rapidjson::StringBuffer>>(L, buffer, options);
  lua_pushlstring(L, buffer.GetString(), buffer.GetSize());
  return 1;
}

// --- decode ---------------------------------------------------------------

// Builds the document on the Lua stack as the reader walks it: each open
// container sits on the stack, with a pending key above an object.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
 public:
  explicit Builder(lua_State* L) : L_(L) {}

  bool Null() { return Push([&] { lua_pushlightuserdata(L_, &nullSentinel); }); }
  bool Bool(bool b) { return Push([&] { lua_pushboolean(L_, b); }); }
  // Numbers arrive as their text (rapidjson has checked the grammar):
  // rapidjson's own conversion gets some exponents wrong, from_chars rounds
  // correctly and says when a number does not fit.
  bool RawNumber(const char* s, rapidjson::SizeType length, bool) {
    const char* end = s + length;
    if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      lua_Integer i = 0;
      auto [last, error] = std::from_chars(s, end, i);
      // Beyond Lua's integers only a float can hold it.
      if (error == std::errc() && last == end) return Push([&] { lua_pushinteger(L_, i); });
    }
    double d = 0;
    auto [last, error] = std::from_chars(s, end, d);
    if (error != std::errc() || last != end || !std::isfinite(d))
      return Fail("a number does not fit in a double");
    return Push([&] { lua_pushnumber(L_, d); });
  }
  bool String(const char* s, rapidjson::SizeType length, bool) {
    if (!isUtf8(s, length)) return Fail("a string holds an unpaired UTF-16 surrogate");
    return Push([&] { lua_pushlstring(L_, s, length); });
  }
  bool Key(const char* s, rapidjson::SizeType length, bool) {
    if (!isUtf8(s, length)) return Fail("a member name holds an unpaired UTF-16 surrogate");
    if (!lua_checkstack(L_, 2)) return Fail("out of Lua stack");
    lua_pushlstring(L_, s, length);
    return true;
  }
  bool StartObject() { return Open(kObjectMark); }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool StartArray() { return Open(kArrayMark); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  const char* Failure() const { return failure_; }

 private:
  struct Container {
    bool isArray;
    lua_Integer count;
  };

  template <class PushValue>
  bool Push(PushValue push) {
    if (!lua_checkstack(L_, 2)) return Fail("out of Lua stack");
    push();
    Store();
    return true;
  }

  bool Open(Upvalue mark) {
    if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) return Fail("nested deeper than the limit");
    if (!lua_checkstack(L_, 3)) return Fail("out of Lua stack");
    lua_newtable(L_);
    lua_pushvalue(L_, lua_upvalueindex(mark));
    lua_setmetatable(L_, -2);
    open_.push_back({mark == kArrayMark, 0});
    return true;
  }

  bool Close() {
    open_.pop_back();
    Store();
    return true;
  }

  // The value on top joins the open container below it (the root stays).
  void Store() {
    if (open_.empty()) return;
    Container& parent = open_.back();
    if (parent.isArray)
      lua_rawseti(L_, -2, ++parent.count);
    else
      lua_rawset(L_, -3);
  }

  bool Fail(const char* why) {
    failure_ = why;
    return false;
  }

  lua_State* L_;
  std::vector<Container> open_;
  const char* failure_ = nullptr;
};

int decode(lua_State* L) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(L, 1, &length);
  int base = lua_gettop(L);
  Builder builder(L);
  rapidjson::Reader reader;
  rapidjson::MemoryStream stream(text, length);
  constexpr unsigned kFlags =
      rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;
  rapidjson::ParseResult result = reader.Parse<kFlags>(stream, builder);
  if (result) return 1;
  lua_settop(L, base);
  lua_pushnil(L);
  const char* why = builder.Failure() ? builder.Failure() : rapidjson::GetParseError_En(result.Code());
  lua_pushfstring(L, "rapidjson.decode: %s (at offset %d)", why, static_cast<int>(result.Offset()));
  return 2;
}

// rapidjson.array(t) / rapidjson.object(t): marks t (or a new table) and returns it.
int mark(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    lua_settop(L, 0);
    lua_newtable(L);
  }
  luaL_checktype(L, 1, LUA_TTABLE);
  lua_settop(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_setmetatable(L, 1);
  return 1;
}

}  // namespace

int RapidJson::Open(lua_State* L) {
  lua_createtable(L, 0, 6);
  // The two marks are shared: decode sets them on what it builds, array and
  // object each set their own.
  pushMark(L, "array");
  pushMark(L, "object");
  lua_pushvalue(L, -2);
  lua_pushvalue(L, -2);
  lua_pushcclosure(L, Guarded<decode>, 2);
  lua_setfield(L, -4, "decode");
  lua_pushvalue(L, -2);
  lua_pushcclosure(L, Guarded<mark>, 1);
  lua_setfield(L, -4, "array");
  lua_pushcclosure(L, Guarded<mark>, 1);
  lua_setfield(L, -3, "object");
  lua_pop(L, 1);
  lua_pushcfunction(L, Guarded<encode>);
  lua_setfield(L, -2, "encode");
  lua_pushlightuserdata(L, &nullSentinel);
  lua_setfield(L, -2, "null");
  return 1;
}

}  // namespace Lua
