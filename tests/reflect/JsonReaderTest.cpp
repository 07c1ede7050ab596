/*
 * Checks that a JsonReader walking a parsed tree remembers the path it took, so that a fault names
 * the exact entry. Indexing a reader gives a child reader with a longer path, and the typed
 * getters check the kind of value they find. The trees are named locals that outlive the readers
 * built on them. fieldErrorOf turns a thrown FieldError into text, so whole messages can be
 * compared.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "reflect/FieldError.h"
#include "reflect/Json.h"
#include "reflect/JsonReader.h"
#include "reflect/Registry.h"

namespace {

using Reflect::JsonReader;
using Reflect::Variant;

// A record with one list field, so that assigning a plain string to it produces a type fault
// inside a mapped object.
struct Shelf : Reflect::RefCounted {
  REFLECT_CLASS(Shelf, Reflect::RefCounted)
 public:
  std::string label;
  std::vector<std::string> m_Procedures;
  static void Bind(Reflect::ClassBuilder<Shelf>& b) {
    b.Field("label", &Shelf::label).Field("m_Procedures", &Shelf::m_Procedures);
  }
};

void registerShelf() {
  Reflect::Registry::Register<Reflect::RefCounted>("Reflect", "RefCounted");
  Reflect::Registry::Register<Shelf>("JsonTest", "Shelf");
}

// Catches FieldError alone; another exception type escapes and fails the test. The fallback text
// differs from every expected message, so a read that wrongly succeeds shows up.
template <class F>
std::string fieldErrorOf(F&& read) {
  try {
    read();
  } catch (const Reflect::FieldError& e) {
    return e.what();
  }
  return "no error";
}

// The empty first component moves the faulty one to index 1, so a path that ignored the index
// would be noticed. "m_Procedures" holds a string where Shelf declares a list.
const char* kTree = R"({"objects": [{"name": 7, "components": [{}, {"fields": {"m_Procedures": "x", "label": "l"}}]}],
                        "sizes": [1, 2.5]})";

TEST(JsonReader, EveryFaultNamesThePathOfTheEntry) {
  registerShelf();
  const Variant tree = Reflect::Json::Parse(kTree);
  const JsonReader root(tree);
  JsonReader fields = root["objects"][0]["components"][1]["fields"];
  EXPECT_EQ(fields.Path(), "objects[0].components[1].fields");
  Reflect::Ref<Shelf> shelf = Reflect::MakeRef<Shelf>();
  // The mapper's own field name has to be appended to the path the reader had already collected.
  EXPECT_EQ(fieldErrorOf([&] { fields.Assign(Shelf::StaticType(), static_cast<Reflect::Object*>(shelf.Get())); }),
            "field 'objects[0].components[1].fields.m_Procedures': string[] expected, got string");

  struct Case {
    // A std::function<void()> drops the result, which lets reads of different return types share
    // one table.
    std::function<void()> read;
    const char* message;
  };
  // An index past the end fails at the lookup itself, whereas an absent key fails only when its
  // value is read, here by Size. The entry 2.5 is a number but has no integer value, so Integer
  // refuses it.
  const Case cases[] = {
      {[&] { root["objects"][0]["name"].String(); }, "field 'objects[0].name': string expected, got integer"},
      {[&] { root["objects"][1]; }, "field 'objects': no item 1"},
      {[&] { root["objects"]["name"]; }, "field 'objects': object expected, got list"},
      {[&] { root["sizes"].Members(); }, "field 'sizes': object expected, got list"},
      {[&] { root["sizes"][1].Integer(); }, "field 'sizes[1]': integer expected, got number"},
      {[&] { root["objects"][0]["components"].Bool(); }, "field 'objects[0].components': boolean expected, got list"},
      {[&] { root["missing"].Size(); }, "field 'missing': list expected, got nil"},
      {[&] { root["objects"][0].Fail("wrong"); }, "field 'objects[0]': wrong"},
  };
  for (const Case& c : cases) EXPECT_EQ(fieldErrorOf(c.read), c.message);
}

TEST(JsonReader, AbsentAndNullEntriesAreNotGivenAndNumbersWiden) {
  const Variant tree = Reflect::Json::Parse(R"({"a": null, "n": 3, "f": 0.5, "s": "x", "b": false})");
  const JsonReader root(tree);
  EXPECT_FALSE(root["a"].IsGiven());
  EXPECT_FALSE(root["absent"].IsGiven());
  EXPECT_EQ(root["absent"].Path(), "absent");
  // The tree holds the integer 3; Number widens it to 3.0, and Integer below still reads it
  // unchanged.
  EXPECT_EQ(root["n"].Number(), 3.0);
  EXPECT_EQ(root["n"].Integer(), 3);
  EXPECT_EQ(root["f"].Number(), 0.5);
  EXPECT_EQ(root["s"].String(), "x");
  EXPECT_FALSE(root["b"].Bool());
  // The null entry "a" counts as a member although IsGiven is false for it.
  EXPECT_EQ(root.Members().size(), 5u);
}

TEST(JsonReader, MembersThatRepeatAKeyAreReadEachWithItsOwnValue) {
  const Variant tree = Reflect::Json::Parse(R"({"k": {"a": 1, "a": "two"}})");
  const JsonReader k = JsonReader(tree)["k"];
  std::vector<std::string> seen;
  for (const auto& member : k.Members()) {
    // Looking up "a" by key could not tell the two entries apart, so the reader is made from the
    // member itself: the first yields an integer, the second a string.
    JsonReader entry = k.Member(member);
    seen.push_back(entry.Path() + "=" + entry.Value().KindName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"k.a=integer", "k.a=string"}));
}

}  // namespace
