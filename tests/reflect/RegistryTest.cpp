#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "reflect/ArgumentError.h"
#include "reflect/Handle.h"
#include "reflect/Json.h"
#include "reflect/RecordMapper.h"
#include "reflect/Registry.h"

namespace {

std::atomic<long> allocations{0};

struct Counter : Reflect::Object {
  REFLECT_CLASS(Counter, Reflect::Object)
 public:
  int value = 0;
  std::string label;
  int Add(int a, int b) { return value = a + b; }
  float Scale(float f) const { return f * 2; }
  static int Twice(int x) { return 2 * x; }
  static void Bind(Reflect::ClassBuilder<Counter>& b) {
    b.Field("value", &Counter::value)
        .Field("label", &Counter::label)
        .Method("Add", &Counter::Add)
        .Method("Scale", &Counter::Scale)
        .StaticMethod("Twice", &Counter::Twice);
  }
};

struct Item : Reflect::RefCounted {
  REFLECT_CLASS(Item, Reflect::RefCounted)
 public:
  std::string ID;
  std::string text;
  static void Bind(Reflect::ClassBuilder<Item>& b) { b.Field("ID", &Item::ID).Field("text", &Item::text); }
};

struct Section : Reflect::RefCounted {
  REFLECT_CLASS(Section, Reflect::RefCounted)
 public:
  std::string key;
  std::vector<Reflect::Ref<Item>> value;
  std::vector<std::string> tags;
  static void Bind(Reflect::ClassBuilder<Section>& b) {
    b.Field("key", &Section::key).Field("value", &Section::value).Field("tags", &Section::tags);
  }
};

void registerAll() {
  Reflect::Registry::Register<Reflect::RefCounted>("Reflect", "RefCounted");
  Reflect::Registry::Register<Counter>("Test", "Counter");
  Reflect::Registry::Register<Item>("Test", "Item");
  Reflect::Registry::Register<Section>("Test", "Section");
}

}  // namespace

// Counting replacement of the global allocator; gcc cannot see that the pair matches.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

TEST(Registry, CallsWithScalarArgumentsAllocateNothing) {
  registerAll();
  Counter c;
  const Reflect::TypeInfo::Method* add = Counter::StaticType().FindMethod("Add");
  ASSERT_NE(add, nullptr);
  const Reflect::Variant args[] = {Reflect::Variant(2), Reflect::Variant(40)};
  Reflect::Variant self = Reflect::Variant::FromObject(&c);
  long before = allocations.load();
  Reflect::Variant r = add->overloads[0].invoke(static_cast<Reflect::Object*>(&c), args);
  EXPECT_EQ(allocations.load(), before);
  EXPECT_EQ(r.AsInt(), 42);
  EXPECT_EQ(c.value, 42);
}

TEST(Registry, WrongArgumentNamesPositionAndType) {
  registerAll();
  Counter c;
  const auto& add = Counter::StaticType().FindMethod("Add")->overloads[0];
  const Reflect::Variant bad[] = {Reflect::Variant(1), Reflect::Variant("x")};
  try {
    add.invoke(static_cast<Reflect::Object*>(&c), bad);
    FAIL();
  } catch (const Reflect::ArgumentError& e) {
    EXPECT_EQ(e.Position(), 2);
    EXPECT_STREQ(e.what(), "bad argument #2 (integer expected, got string)");
  }
  const Reflect::Variant frac[] = {Reflect::Variant(1.5), Reflect::Variant(1)};
  EXPECT_THROW(add.invoke(static_cast<Reflect::Object*>(&c), frac), Reflect::ArgumentError);
  const Reflect::Variant big[] = {Reflect::Variant(std::int64_t{1} << 40), Reflect::Variant(1)};
  EXPECT_THROW(add.invoke(static_cast<Reflect::Object*>(&c), big), Reflect::ArgumentError);
}

TEST(Handle, ReadsNullAfterDestructionAndSlotsAreReused) {
  registerAll();
  auto* a = new Counter;
  Reflect::Handle<Counter> h(a);
  EXPECT_EQ(h.Get(), a);
  Reflect::Variant v = Reflect::Variant::FromObject(a);
  delete a;
  EXPECT_TRUE(h.IsNull());
  EXPECT_EQ(v.AsObject(), nullptr);
  auto* b = new Counter;
  Reflect::Handle<Counter> hb(b);
  EXPECT_EQ(hb.Slot(), h.Slot());
  EXPECT_TRUE(h.IsNull());
  delete b;
}

TEST(RecordMapper, BuildsNestedRecordsFromJson) {
  registerAll();
  Reflect::Variant tree = Reflect::Json::Parse(
      R"({"key":"ui","value":[{"ID":"a","text":"A"},{"ID":"b","text":"B"}],"tags":["x","y"],"unknown":1})");
  Reflect::Ref<Section> s = Reflect::MakeRef<Section>();
  Reflect::RecordMapper::Assign(Section::StaticType(), static_cast<Reflect::Object*>(s.Get()), tree);
  ASSERT_EQ(s->value.size(), 2u);
  EXPECT_EQ(s->value[1]->text, "B");
  EXPECT_EQ(s->tags[1], "y");
  EXPECT_EQ(Reflect::Json::Write(Reflect::Variant::FromObject(s.Get())),
            R"({"key":"ui","value":[{"ID":"a","text":"A"},{"ID":"b","text":"B"}],"tags":["x","y"]})");
  try {
    Reflect::RecordMapper::Assign(Section::StaticType(), static_cast<Reflect::Object*>(s.Get()),
                                  Reflect::Json::Parse(R"({"value":[{"ID":3}]})"));
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "field 'value[0].ID': string expected, got integer");
  }
}
