/*
 * Tests reflection from registration to use: classes bind their members, the registry holds them
 * as methods with overloads, and an overload is called with Variants or, where its signature
 * allows, with raw scalar values. Both routes must give the same results and the same argument
 * errors. Further tests cover default arguments, refused bindings, handles to deleted objects and
 * the mapping of JSON onto records. Tests that look up a bound class register it first, since
 * FindMethod works on what Bind recorded.
 */
#include <limits>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>

#include "reflect/ArgumentError.h"
#include "reflect/Handle.h"
#include "reflect/Json.h"
#include "reflect/RecordMapper.h"
#include "reflect/Registry.h"
#include "support/AllocationCounter.h"

namespace {

// Combines scalar methods with Label, which returns a string, so that both callable and uncallable
// cases for scalar values are at hand.
struct Counter : Reflect::Object {
  REFLECT_CLASS(Counter, Reflect::Object)
 public:
  int value = 0;
  std::string label;
  // Stores the sum as well as returning it, so a test can tell that the call reached this object.
  int Add(int a, int b) { return value = a + b; }
  float Scale(float f) const { return f * 2; }
  const std::string& Label() const { return label; }
  static int Twice(int x) { return 2 * x; }
  static void Bind(Reflect::ClassBuilder<Counter>& b) {
    b.Field("value", &Counter::value)
        .Field("label", &Counter::label)
        .Method("Add", &Counter::Add)
        .Method("Scale", &Counter::Scale)
        .Method("Label", &Counter::Label)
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

// Nests a list of Item records beside a list of strings, which makes the mapper build objects
// inside a list.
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

// Registers RefCounted before the records that derive from it. Many tests in one run call this, so
// registering a type again has to be tolerated.
void registerAll() {
  Reflect::Registry::Register<Reflect::RefCounted>("Reflect", "RefCounted");
  Reflect::Registry::Register<Counter>("Test", "Counter");
  Reflect::Registry::Register<Item>("Test", "Item");
  Reflect::Registry::Register<Section>("Test", "Section");
}

}  // namespace

TEST(Registry, CallsWithScalarArgumentsAllocateNothing) {
  registerAll();
  Counter c;
  const Reflect::TypeInfo::Method* add = Counter::StaticType().FindMethod("Add");
  ASSERT_NE(add, nullptr);
  const Reflect::Variant args[] = {Reflect::Variant(2), Reflect::Variant(40)};
  Reflect::Variant self = Reflect::Variant::FromObject(&c);
  // The arguments and the Variant holding the object are built before this reading, so the
  // difference covers nothing but the invoke.
  long before = TestSupport::AllocationCounter::Count();
  // An invoker receives its object as an untyped pointer, so it is cast to Reflect::Object* first;
  // the address passed is then that of the base the invoker expects.
  Reflect::Variant r = add->overloads[0].invoke(static_cast<Reflect::Object*>(&c), args);
  EXPECT_EQ(TestSupport::AllocationCounter::Count(), before);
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
    // Positions count from 1, as in the message, so the faulty second argument is 2.
    EXPECT_EQ(e.Position(), 2);
    EXPECT_STREQ(e.what(), "bad argument #2 (integer expected, got string)");
  }
  // An int parameter takes no fraction: 1.5 is refused instead of being cut to 1.
  const Reflect::Variant frac[] = {Reflect::Variant(1.5), Reflect::Variant(1)};
  EXPECT_THROW(add.invoke(static_cast<Reflect::Object*>(&c), frac), Reflect::ArgumentError);
  // 1 << 40 is a valid 64-bit integer but does not fit the 32-bit int parameter, so it must not be
  // truncated.
  const Reflect::Variant big[] = {Reflect::Variant(std::int64_t{1} << 40), Reflect::Variant(1)};
  EXPECT_THROW(add.invoke(static_cast<Reflect::Object*>(&c), big), Reflect::ArgumentError);
}

TEST(Registry, OperationsOfScalarsAlsoTakeScalarValues) {
  registerAll();
  Counter c;
  auto* self = static_cast<Reflect::Object*>(&c);
  const auto& add = Counter::StaticType().FindMethod("Add")->overloads[0];
  // Ask this before CallScalars: only an operation whose whole signature is scalar has that route.
  ASSERT_TRUE(add.invoke.TakesScalars());
  // A ScalarValue carries no kind to check, so the caller has to fill the member the parameter
  // reads: i for integers, f for floating point.
  const Reflect::ScalarValue ints[] = {{.i = 2}, {.i = 40}};
  EXPECT_EQ(add.invoke.CallScalars(self, ints).i, 42);
  EXPECT_EQ(c.value, 42);
  const auto& scale = Counter::StaticType().FindMethod("Scale")->overloads[0];
  const Reflect::ScalarValue half[] = {{.f = 0.25}};
  EXPECT_EQ(scale.invoke.CallScalars(self, half).f, 0.5);
  const auto& twice = Counter::StaticType().FindMethod("Twice")->overloads[0];
  const Reflect::ScalarValue three[] = {{.i = 3}};
  // Twice is static, so it needs no object and null is passed.
  EXPECT_EQ(twice.invoke.CallScalars(nullptr, three).i, 6);
  // Label returns a string, which is no scalar, so the fast route is not offered.
  EXPECT_FALSE(Counter::StaticType().FindMethod("Label")->overloads[0].invoke.TakesScalars());
}

// One case: the two arguments for Add, the position that must be blamed and the full message.
struct ScalarRange {
  std::int64_t a, b;
  int position;
  const char* message;
};

TEST(Registry, ScalarValuesAreCheckedAsVariantsAre) {
  registerAll();
  Counter c;
  auto* self = static_cast<Reflect::Object*>(&c);
  const auto& add = Counter::StaticType().FindMethod("Add")->overloads[0];
  // The limits are widened to 64 bits before 1 is added or subtracted, because the sum in int
  // would overflow. In the last row both arguments are out of range, and the first one has to be
  // reported.
  const ScalarRange cases[] = {
      {std::int64_t{1} << 40, 1, 1, "bad argument #1 (32-bit integer expected, got 1099511627776)"},
      {1, std::int64_t{INT32_MIN} - 1, 2, "bad argument #2 (32-bit integer expected, got -2147483649)"},
      {std::int64_t{INT32_MAX} + 1, std::int64_t{1} << 40, 1, "bad argument #1 (32-bit integer expected, got 2147483648)"},
  };
  for (const ScalarRange& k : cases) {
    SCOPED_TRACE(k.message);
    const Reflect::Variant variants[] = {Reflect::Variant(k.a), Reflect::Variant(k.b)};
    const Reflect::ScalarValue scalars[] = {{.i = k.a}, {.i = k.b}};
    // Runs each case through both routes, so their checks cannot drift apart unnoticed.
    for (bool viaScalars : {false, true}) {
      try {
        if (viaScalars)
          add.invoke.CallScalars(self, scalars);
        else
          add.invoke(self, variants);
        // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would return from the
        // test.
        ADD_FAILURE() << "no error";
      } catch (const Reflect::ArgumentError& e) {
        EXPECT_EQ(e.Position(), k.position);
        EXPECT_STREQ(e.what(), k.message);
      }
    }
  }
}

TEST(Registry, AFloatParameterRefusesWhatAFloatCannotHold) {
  registerAll();
  Counter c;
  auto* self = static_cast<Reflect::Object*>(&c);
  const auto& scale = Counter::StaticType().FindMethod("Scale")->overloads[0];
  for (bool viaScalars : {false, true}) {
    SCOPED_TRACE(viaScalars ? "scalars" : "variants");
    // Passes the same double down whichever route is under test and returns a double from both, so
    // the expectations are written once.
    auto call = [&](double f) {
      const Reflect::Variant variants[] = {Reflect::Variant(f)};
      const Reflect::ScalarValue scalars[] = {{.f = f}};
      return viaScalars ? scale.invoke.CallScalars(self, scalars).f : scale.invoke(self, variants).AsFloat();
    };
    // The doubled result, 2e38, still lies below the largest float of about 3.4e38. The comparison
    // allows for rounding, since 1e38 has no exact float form.
    EXPECT_FLOAT_EQ(call(1e38), 2e38f);
    // Infinity is a value a float can hold, so it passes, while the finite -1e39 below is refused
    // instead of turning into an infinity.
    EXPECT_EQ(call(std::numeric_limits<double>::infinity()), std::numeric_limits<float>::infinity());
    try {
      call(-1e39);
      ADD_FAILURE() << "no error";
    } catch (const Reflect::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "bad argument #1 (float expected, got -1e+39, beyond its range)");
    }
  }
}

TEST(Registry, HandWrittenInvokersTakeVariantsOnly) {
  // An invoker made from a lambda over Variants has only that route, so TakesScalars is false for
  // it.
  Reflect::Invoker sum = [](void*, std::span<const Reflect::Variant> args) {
    return Reflect::Variant(args[0].AsInt() + args[1].AsInt());
  };
  const Reflect::Variant args[] = {Reflect::Variant(2), Reflect::Variant(3)};
  EXPECT_EQ(sum(nullptr, args).AsInt(), 5);
  EXPECT_FALSE(sum.TakesScalars());
  // A copy carries its own callable and gives the same result.
  Reflect::Invoker copy = sum;
  EXPECT_EQ(copy(nullptr, args).AsInt(), 5);
  // An empty invoker throws what an empty std::function throws.
  EXPECT_THROW(Reflect::Invoker()(nullptr, args), std::bad_function_call);
}

struct Mailer : Reflect::Object {
  REFLECT_CLASS(Mailer, Reflect::Object)
 public:
  // Puts all three arguments into the result, so a default that was filled in can be seen.
  std::string Send(const std::string& to, const std::string& text, int copies) const {
    return to + ":" + text + "x" + std::to_string(copies);
  }
  static int Sum(int a, int b, int c) { return a + b + c; }
  static void Bind(Reflect::ClassBuilder<Mailer>& b) {
    b.Method("Send", &Mailer::Send, {"to", {"text", "hi"}, {"copies", 1}})
        .StaticMethod("Sum", &Mailer::Sum, {"a", "b", {"c", 10}});
  }
};

TEST(Registry, OverloadsRecordNamesAndCallsTakeDefaultsForWhatIsLeftOut) {
  registerAll();
  Reflect::Registry::Register<Mailer>("Test", "Mailer");
  Mailer m;
  auto* self = static_cast<Reflect::Object*>(&m);
  const auto& send = Mailer::StaticType().FindMethod("Send")->overloads[0];
  EXPECT_EQ(send.names, (std::vector<std::string>{"to", "text", "copies"}));
  // Only "to" lacks a default, so one argument is required and one to three are accepted.
  EXPECT_EQ(send.Required(), 1u);
  EXPECT_TRUE(send.Accepts(1) && send.Accepts(3));
  EXPECT_FALSE(send.Accepts(0) || send.Accepts(4));
  const Reflect::Variant one[] = {Reflect::Variant("ann")};
  const Reflect::Variant two[] = {Reflect::Variant("ann"), Reflect::Variant("yo")};
  const Reflect::Variant three[] = {Reflect::Variant("ann"), Reflect::Variant("yo"), Reflect::Variant(3)};
  // Call appends the missing defaults before invoking: "ann" becomes "ann", "hi", 1 and gives
  // "ann:hix1".
  EXPECT_EQ(send.Call(self, one).AsString(), "ann:hix1");
  EXPECT_EQ(send.Call(self, two).AsString(), "ann:yox1");
  EXPECT_EQ(send.Call(self, three).AsString(), "ann:yox3");
  try {
    send.Call(self, {});
    ADD_FAILURE() << "no error";
  } catch (const Reflect::ArgumentError& e) {
    // Position 0 means that the number of arguments is at fault, not a particular one.
    EXPECT_EQ(e.Position(), 0);
    EXPECT_STREQ(e.what(), "1 to 3 arguments expected, got 0");
  }
  // Without the defaults the invoker wants every argument.
  EXPECT_THROW(send.invoke(self, one), Reflect::ArgumentError);

  const auto& sum = Mailer::StaticType().FindMethod("Sum")->overloads[0];
  ASSERT_TRUE(sum.invoke.TakesScalars());
  // CallScalars does not fill in defaults, so the caller adds them. The defaults list covers just
  // the parameters that have one, so its entry 0 belongs to c, and 1 + 2 + 10 gives 13.
  const Reflect::ScalarValue scalars[] = {{.i = 1}, {.i = 2}, {.i = sum.defaults[0].AsInt()}};
  EXPECT_EQ(sum.invoke.CallScalars(nullptr, scalars).i, 13);
}

// Bind stays empty so that the type registers without trouble and the test can attempt each faulty
// binding itself.
struct BadNames {
  static void Two(int, int) {}
  static void Bind(Reflect::ClassBuilder<BadNames>&) {}
};

TEST(Registry, ArgumentListsThatDoNotFitTheirOperationAreRefusedWhenBound) {
  Reflect::TypeInfo& info = Reflect::Registry::Register<BadNames>("Test", "BadNames");
  Reflect::ClassBuilder<BadNames> b(info);
  // Tries one argument list and returns the refusal as text; "accepted" would match none of the
  // expected messages.
  auto refused = [&](Reflect::Args args) -> std::string {
    try {
      b.StaticMethod("Two", &BadNames::Two, args);
    } catch (const std::logic_error& e) {
      return e.what();
    }
    return "accepted";
  };
  EXPECT_EQ(refused({"a"}), "binding Test.BadNames.Two: 1 argument names for 2 parameters");
  // Arguments are left out from the end, so a parameter after one with a default needs a default
  // too.
  EXPECT_EQ(refused({{"a", 1}, "b"}), "binding Test.BadNames.Two: parameter 'b' has no default but follows one that has");
  // The default is checked at binding time, so 0.5 for an int is refused here and not at the first
  // call.
  EXPECT_EQ(refused({"a", {"b", 0.5}}), "binding Test.BadNames.Two: parameter 'b' is int, its default is number");
  EXPECT_EQ(refused({"a", {"b", "text"}}), "binding Test.BadNames.Two: parameter 'b' is int, its default is string");
  // The name can be found, but none of the refused bindings left an overload behind.
  EXPECT_EQ(info.FindMethod("Two")->overloads.size(), 0u);
}

TEST(Handle, ReadsNullAfterDestructionAndSlotsAreReused) {
  registerAll();
  auto* a = new Counter;
  Reflect::Handle<Counter> h(a);
  EXPECT_EQ(h.Get(), a);
  Reflect::Variant v = Reflect::Variant::FromObject(a);
  delete a;
  // Neither the handle nor the Variant keeps the object alive; both notice the deletion and read
  // null instead of a dangling pointer.
  EXPECT_TRUE(h.IsNull());
  EXPECT_EQ(v.AsObject(), nullptr);
  auto* b = new Counter;
  Reflect::Handle<Counter> hb(b);
  // The new object takes over the freed slot, yet the old handle must stay null, so a slot number
  // alone does not identify an object.
  EXPECT_EQ(hb.Slot(), h.Slot());
  EXPECT_TRUE(h.IsNull());
  delete b;
}

TEST(RecordMapper, BuildsNestedRecordsFromJson) {
  registerAll();
  Reflect::Variant tree = Reflect::Json::Parse(
      R"({"key":"ui","value":[{"ID":"a","text":"A"},{"ID":"b","text":"B"}],"tags":["x","y"],"unknown":1})");
  Reflect::Ref<Section> s = Reflect::MakeRef<Section>();
  // "unknown" matches no bound field and is passed over without an error, which is why it is
  // absent from the text written below.
  Reflect::RecordMapper::Assign(Section::StaticType(), static_cast<Reflect::Object*>(s.Get()), tree);
  ASSERT_EQ(s->value.size(), 2u);
  EXPECT_EQ(s->value[1]->text, "B");
  EXPECT_EQ(s->tags[1], "y");
  // Fields come out in the order Section::Bind lists them, nested items included.
  EXPECT_EQ(Reflect::Json::Write(Reflect::Variant::FromObject(s.Get())),
            R"({"key":"ui","value":[{"ID":"a","text":"A"},{"ID":"b","text":"B"}],"tags":["x","y"]})");
  try {
    Reflect::RecordMapper::Assign(Section::StaticType(), static_cast<Reflect::Object*>(s.Get()),
                                  Reflect::Json::Parse(R"({"value":[{"ID":3}]})"));
    FAIL();
  } catch (const std::exception& e) {
    // The path names the outer field, the list index and the inner field, so a fault deep in a
    // document can be located.
    EXPECT_STREQ(e.what(), "field 'value[0].ID': string expected, got integer");
  }
}
