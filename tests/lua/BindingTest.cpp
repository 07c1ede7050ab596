/*
 * Runs small scripts against the bound test types and checks both sides: what the script gets back
 * and what happened to the C++ object. Together the tests cover how names are found, how arguments
 * and results are converted, which errors scripts see, who keeps an object alive and which calls
 * must not allocate. The fixture makes one Counter owned by C++ and publishes it as the global c.
 * Tests on lifetime call FullGc before they look at reference counts, since Lua lets go of an
 * object only when it is collected.
 */
#include <memory>

#include "support/AllocationCounter.h"
#include "LuaFixture.h"
#include "lua/Function.h"
#include "lua/LuaCallable.h"

using ::testing::HasSubstr;

namespace {

// The counter belongs to the fixture and Lua merely refers to it. As a member of the derived class
// it is destroyed before the environment in the base class, so c outlives its object for a moment.
class BindingTest : public LuaFixture {
 protected:
  BindingTest() {
    counter = std::make_unique<LuaTest::Counter>();
    env->SetGlobal("c", counter.get());
  }
  std::unique_ptr<LuaTest::Counter> counter;
};

TEST_F(BindingTest, ClassesLiveInTheirNamespaceTables) {
  EXPECT_EQ(Run("return Test.Counter.Twice(21)").AsInt(), 42);
  EXPECT_EQ(Run("return Test.Deep.Special ~= nil and Test.Nowhere == nil").AsBool(), true);
  // Run gives the first result when a chunk returns several, so this line checks Green; the type
  // of Blue needs DoString's full list below.
  EXPECT_EQ(Run("return Test.Color.Green, math.type(Test.Color.Blue)").AsInt(), 2);
  EXPECT_EQ(env->DoString("return math.type(Test.Color.Blue)")[0].AsString(), "integer");
  EXPECT_THAT(ErrorOf("Test.Color.Red = 5"), HasSubstr("enumeration Test.Color is read-only"));
  // Red, Green and Blue are 1 + 2 + 4 = 7. A sum of 7 also means that pairs shows nothing but the
  // enumeration's own members.
  EXPECT_EQ(Run("local n = 0; for _, v in pairs(Test.Color) do n = n + v end; return n").AsInt(), 7);
}

// Goes both ways, script to C++ and back, to show that the class table reads the C++ variable each
// time instead of keeping a copy.
TEST_F(BindingTest, StaticFieldsAreReadAndWrittenThroughTheClass) {
  env->DoString("Test.Counter.created = 5");
  EXPECT_EQ(LuaTest::Counter::created, 5);
  LuaTest::Counter::created = 9;
  EXPECT_EQ(Run("return Test.Counter.created").AsInt(), 9);
  EXPECT_THAT(ErrorOf("Test.Counter.nothing = 1"), HasSubstr("Test.Counter has no static field 'nothing'"));
}

TEST_F(BindingTest, InstanceOperationsAndFieldsReachTheObject) {
  EXPECT_EQ(Run("return c:Add(2, 3)").AsInt(), 5);
  EXPECT_EQ(counter->value, 5);
  env->DoString("c.label = 'hero'; c.value = c.value + 1");
  EXPECT_EQ(counter->label, "hero");
  EXPECT_EQ(counter->value, 6);
  EXPECT_EQ(Run("return c.ReadOnly").AsInt(), 7);
  EXPECT_THAT(ErrorOf("c.ReadOnly = 1"), HasSubstr("field 'ReadOnly' of Test.Counter is read-only"));
  EXPECT_THAT(ErrorOf("c.missing = 1"), HasSubstr("Test.Counter has no field 'missing'"));
  EXPECT_THAT(ErrorOf("c.value = 'x'"), HasSubstr("bad value for field 'value' of Test.Counter (integer expected"));
  // Reading an unknown field gives nil, as with a Lua table, whereas writing one is an error.
  // Scripts may therefore test for a field by reading it.
  EXPECT_TRUE(Run("return c.missing").IsNil());
}

TEST_F(BindingTest, TheSameObjectIsTheSameValue) {
  env->DoString("seen = {}; seen[c] = true");
  // rawequal ignores metamethods and table keys go by identity, so both need Self() to return the
  // very same userdata, not an equal one.
  EXPECT_TRUE(Run("return seen[c:Self()] and rawequal(c, c:Self())").AsBool());
  LuaTest::Special special;
  // Passed in as a pointer to the base class, the object must still get one single identity.
  env->SetGlobal("s", static_cast<LuaTest::Counter*>(&special));
  EXPECT_TRUE(Run("return rawequal(s, s:Self()) and not rawequal(s, c)").AsBool());
}

TEST_F(BindingTest, DerivedObjectsHaveBaseAndExtensionOperations) {
  LuaTest::Special special;
  special.value = 1;
  env->SetGlobal("s", &special);
  EXPECT_EQ(Run("return s:Extra() + s:Doubled() + c:Doubled()").AsInt(), 103);
  EXPECT_EQ(Run("return s:Add(1, 1)").AsInt(), 2);
  EXPECT_THAT(ErrorOf("return c:Extra()"), HasSubstr("attempt to call a nil value (method 'Extra')"));
  // Calling with a dot lets a script pass any value as self, so its type is checked on each side
  // of the inheritance. io.stdout is a userdata that the binding did not make, so being a userdata
  // is not enough to count as an object.
  EXPECT_THAT(ErrorOf("return s.Extra(c)"), HasSubstr("calling 'Extra' on bad self (Test.Deep.Special expected, got Test.Counter)"));
  EXPECT_THAT(ErrorOf("return c.Add(io.stdout, 1, 2)"), HasSubstr("calling 'Add' on bad self (Test.Counter expected, got userdata)"));
}

// Destroys the C++ object while a script still holds it. IsNull remains usable so that scripts can
// ask; calls, reads and writes raise an error that says what was being tried.
TEST_F(BindingTest, ADestroyedObjectAnswersWithAnErrorNamingItsType) {
  env->DoString("kept = c");
  counter.reset();
  EXPECT_TRUE(Run("return kept:IsNull()").AsBool());
  EXPECT_THAT(ErrorOf("kept:Add(1, 2)"), HasSubstr("attempt to use a destroyed Test.Counter (calling 'Add')"));
  EXPECT_THAT(ErrorOf("return kept.value"), HasSubstr("attempt to use a destroyed Test.Counter (reading 'value')"));
  EXPECT_THAT(ErrorOf("kept.value = 1"), HasSubstr("attempt to use a destroyed Test.Counter (writing 'value')"));
  LuaTest::Counter fresh;
  env->SetGlobal("fresh", &fresh);
  EXPECT_FALSE(Run("return fresh:IsNull()").AsBool());
  // An object created later must get its own value and never be mistaken for the destroyed one.
  EXPECT_FALSE(Run("return rawequal(fresh, kept)").AsBool());
}

// One case: a chunk that must fail and a part of the message it must give.
struct WrongArgument {
  const char* code;
  const char* message;
};

// Lets the test framework print a failing case as its code. It has to be in the namespace of
// WrongArgument to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const WrongArgument& c) { return out << c.code; }

// Deriving from BindingTest gives each case a fresh environment and a fresh c, so no case sees
// another's changes.
class WrongArgumentTest : public BindingTest, public ::testing::WithParamInterface<WrongArgument> {};

TEST_P(WrongArgumentTest, NamesTheOperationPositionAndExpectedType) {
  std::string error = ErrorOf(GetParam().code);
  EXPECT_THAT(error, HasSubstr(GetParam().message));
  // The error must point at the script's own line, not into the binding. This works for the whole
  // table because each case is a single line.
  EXPECT_THAT(error, ::testing::StartsWith("chunk:1: "));
}

// Positions count what the script wrote in parentheses: 'x' is #2 in c:Add(1, 'x') but #3 in
// c.Add(c, 1, 'x'). Argument totals leave self out in both forms, so Test.Counter.Greet(c) got 0.
// 1 << 40 is a valid 64-bit Lua integer but too large for 32 bits, and 2^53 is a float with a
// whole value that is turned down for the same reason. List elements are counted from one.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongArgumentTest,
    ::testing::Values(WrongArgument{"c:Add(1, 'x')", "bad argument #2 to 'Add' (integer expected, got string)"},
                      WrongArgument{"c.Add(c, 1, 'x')", "bad argument #3 to 'Add' (integer expected, got string)"},
                      WrongArgument{"Test.Counter.Add(c, {}, 1)", "bad argument #2 to 'Add' (integer expected, got table)"},
                      WrongArgument{"c:Add(1.5, 1)", "bad argument #1 to 'Add' (32-bit integer expected, got 1.5"},
                      WrongArgument{"c:Add(1 << 40, 1)", "bad argument #1 to 'Add' (32-bit integer expected, got 1099511627776)"},
                      WrongArgument{"Test.Counter.Add(c, 1 << 40, 1)", "bad argument #2 to 'Add' (32-bit integer expected, got 1099511627776)"},
                      WrongArgument{"c:Set(2^53)", "bad argument #1 to 'Set' (32-bit integer expected, got 9007199254740992)"},
                      WrongArgument{"c:Next(1 << 40)", "bad argument #1 to 'Next' (32-bit integer expected, got 1099511627776)"},
                      WrongArgument{"Test.Counter.Bump(-1)", "bad argument #1 to 'Bump' (unsigned integer expected, got -1)"},
                      WrongArgument{"c:Flip(1)", "bad argument #1 to 'Flip' (boolean expected, got integer)"},
                      WrongArgument{"c:Flip(nil)", "bad argument #1 to 'Flip' (boolean expected, got nil)"},
                      WrongArgument{"c:Add(1)", "wrong number of arguments to 'Add' (2 expected, got 1): 'b' is missing"},
                      WrongArgument{"c:Greet()", "wrong number of arguments to 'Greet' (1 to 2 expected, got 0): 'name' is missing"},
                      WrongArgument{"Test.Counter.Greet(c)", "wrong number of arguments to 'Greet' (1 to 2 expected, got 0): 'name' is missing"},
                      WrongArgument{"c:Step(1, 2, 3)", "wrong number of arguments to 'Step' (1 to 2 expected, got 3)"},
                      WrongArgument{"c:Step(1, 'x')", "bad argument #2 to 'Step' (integer expected, got string)"},
                      WrongArgument{"Test.Counter.Scaled()", "wrong number of arguments to 'Scaled' (1 to 3 expected, got 0): 'x' is missing"},
                      WrongArgument{"Test.Counter.Twice('x')", "bad argument #1 to 'Twice' (integer expected, got string)"},
                      WrongArgument{"c:Pick(true)", "bad arguments to 'Pick' (no overload takes (boolean))"},
                      WrongArgument{"c:Sum({1, 'two'})", "bad argument #1 to 'Sum' (element 2: integer expected, got string)"},
                      WrongArgument{"c:Move(Test.Color.Red)", "bad argument #1 to 'Move' (value expected, got integer)"},
                      WrongArgument{"Test.Payload(1)", "bad argument #1 to 'Payload' (string expected, got integer)"},
                      WrongArgument{"Test.Counter()", "Test.Counter cannot be constructed by scripts"},
                      WrongArgument{"c:Fail()", "kaboom from C++"}));

TEST_F(BindingTest, TrailingArgumentsLeftOutTakeTheirDefaults) {
  EXPECT_EQ(Run("c.value = 0; c:Step(2); return c.value").AsInt(), 2);
  EXPECT_EQ(Run("c.value = 0; c:Step(2, 3); return c.value").AsInt(), 6);
  EXPECT_EQ(Run("c.value = 0; Test.Counter.Step(c, 4); return c.value").AsInt(), 4);
  EXPECT_EQ(Run("return c:Greet('ann')").AsString(), "hello, ann");
  EXPECT_EQ(Run("return c:Greet('ann', 'hi')").AsString(), "hi, ann");
  EXPECT_EQ(Run("local p = c:Shift(Test.Point(1, 2)); return p.x * 10 + p.y").AsFloat(), 23);
  EXPECT_EQ(Run("local p = c:Shift(Test.Point(1, 2), Test.Point(0, 5)); return p.x * 10 + p.y").AsFloat(), 17);
  EXPECT_EQ(Run("return Test.Counter.Scaled(4)").AsFloat(), 2);
  EXPECT_EQ(Run("return Test.Counter.Scaled(4, 0.25)").AsFloat(), 1);
  EXPECT_EQ(Run("return Test.Counter.Scaled(4, 0.25, true)").AsFloat(), -1);
}

TEST_F(BindingTest, OverloadsAreChosenByArgumentTypes) {
  EXPECT_EQ(Run("return c:Pick(1)").AsString(), "int");
  EXPECT_EQ(Run("return c:Pick(1.5)").AsString(), "float");
  // A numeric string picks the string overload, although Add, which has no such choice, reads '2'
  // as a number.
  EXPECT_EQ(Run("return c:Pick('1')").AsString(), "string");
  // The C++ literal passes \0 on to Lua as an escape, so the script's string has a zero byte in
  // the middle. A length of 3 shows that it is not cut there.
  EXPECT_EQ(Run("return c:Echo('a\\0b')").AsString(), "bytes:3");
}

TEST_F(BindingTest, NumbersKeepTheWidthTheOperationDeclares) {
  // Half(4) must stay a float although 2.0 is whole. Widen needs 64 bits, as 1 << 40 doubled is 1
  // << 41. Next takes Green, 2, and returns Blue, 4.
  auto results = env->DoString("return math.type(c:Add(1, 2)), math.type(c:Half(4)), c:Widen(1 << 40), c:Next(Test.Color.Green)");
  EXPECT_EQ(results[0].AsString(), "integer");
  EXPECT_EQ(results[1].AsString(), "float");
  EXPECT_EQ(results[2].AsInt(), std::int64_t{1} << 41);
  EXPECT_EQ(results[3].AsInt(), 4);
  // A float is taken for an integer when its value is whole; 1.5 is refused in the table of wrong
  // arguments.
  EXPECT_EQ(Run("return c:Add(2.0, 3)").AsInt(), 5);
  EXPECT_EQ(Run("return c:Add('2', 3)").AsInt(), 5);  // as Lua's own functions read numeric strings
}

TEST_F(BindingTest, BooleansAndNothingCrossLikeNumbers) {
  // select('#', ...) counts the results of Set: an operation without a result returns no value at
  // all, which differs from returning nil. Reading c.value after the call shows that Set did its
  // work.
  auto results = env->DoString("return c:Flip(true), c:Flip(false), select('#', c:Set(5)), c.value, Test.Counter.Bump(41)");
  ASSERT_EQ(results.size(), 5u);
  EXPECT_FALSE(results[0].AsBool());
  EXPECT_TRUE(results[1].AsBool());
  EXPECT_EQ(results[2].AsInt(), 0);
  EXPECT_EQ(results[3].AsInt(), 5);
  EXPECT_EQ(results[4].AsInt(), 42);
}

TEST_F(BindingTest, SequencesBecomeListsAndBack) {
  EXPECT_EQ(Run("return c:Sum({1, 2, 3})").AsInt(), 6);
  EXPECT_EQ(Run("return c:Sum({})").AsInt(), 0);
  // The text is the length followed by both names, "2" .. "a" .. "b", which shows that the list
  // starts at index 1 and is complete.
  EXPECT_EQ(Run("local n = c:Names(); return #n .. n[1] .. n[2]").AsString(), "2ab");
}

// A std::any field must give a script back what it stored, with tables and functions keeping their
// identity.
TEST_F(BindingTest, AnyValuesComeBackAsTheSameLuaValue) {
  EXPECT_TRUE(Run("local t = {}; c:Store(t); return rawequal(c:Load(), t)").AsBool());
  EXPECT_TRUE(Run("local f = function() end; c:Store(f); return rawequal(c:Load(), f)").AsBool());
  env->DoString("c:Store({ 1 })");
  // The pointer form of any_cast returns null on another type instead of throwing, so the
  // assertion stops the test before the table is used.
  const auto* table = std::any_cast<Lua::LuaTable>(&counter->stored);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Get<int>(1), 1);
  EXPECT_EQ(Run("c:Store('text'); return c:Load()").AsString(), "text");
  // A std::string put there by C++ reaches the script as an opaque userdata, not as Lua text.
  // Storing that userdata again must give back the original C++ value, which the any_cast proves.
  counter->stored = std::string("opaque C++ value");
  EXPECT_TRUE(Run("local v = c:Load(); c:Store(v); return type(v) == 'userdata'").AsBool());
  EXPECT_EQ(std::any_cast<std::string>(counter->stored), "opaque C++ value");
}

// Covers a callback used during the call and one kept for later. An error in the first passes
// through Apply back to the calling script.
TEST_F(BindingTest, LuaFunctionsBecomeCallbacksThatReportFailures) {
  counter->value = 20;
  EXPECT_EQ(Run("return c:Apply(function(v) return v + 1 end)").AsInt(), 21);
  EXPECT_THAT(ErrorOf("c:Apply(function() error('inner failure') end)"), HasSubstr("inner failure"));

  env->DoString("c:Listen(function(text) heard = text; if text == 'bad' then error('listener broke') end end)");
  ASSERT_TRUE(counter->listener);
  env->FullGc();  // the callback's reference alone keeps the function
  counter->listener("hello");
  EXPECT_EQ(env->Global<std::string>("heard"), "hello");
  try {
    // Here C++ calls the kept function with no script around it, so the error has to arrive as a
    // ScriptError with the Lua stack trace.
    counter->listener("bad");
    FAIL();
  } catch (const Lua::ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("listener broke"));
    EXPECT_THAT(e.stackTrace(), HasSubstr("stack traceback:"));
  }
}

// Reads a C++ function into a local and assigns it back to the same field. That must restore the
// original function and not a wrapper that goes through Lua.
TEST_F(BindingTest, CppFunctionsReachScriptsAndComeBackUnchanged) {
  auto payload = Reflect::MakeRef<LuaTest::Payload>();
  int done = 0;
  payload->OnDone = [&](int v) { done = v; };
  env->SetGlobal("p", payload.Get());
  env->DoString("p.OnDone(7); local f = p.OnDone; p.OnDone = f");
  EXPECT_EQ(done, 7);
  // With the environment gone, a wrapper left in OnDone could no longer be called; the second call
  // shows there is none.
  env->Dispose();
  payload->OnDone(8);
  EXPECT_EQ(done, 8);
}

// Counts the holders of a reference-counted record. The local p ends with its chunk, so after the
// collection there are 2: the static kept and the global again. Clearing again leaves 1.
TEST_F(BindingTest, RecordsAreHeldByEveryHolder) {
  env->DoString("local p = Test.Payload('made by script'); Test.Holder.Keep(p); again = Test.Holder.Keep(p)");
  env->FullGc();
  ASSERT_TRUE(LuaTest::Holder::kept);
  EXPECT_EQ(LuaTest::Holder::kept->name, "made by script");
  EXPECT_EQ(LuaTest::Holder::kept->RefCount(), 2);
  EXPECT_TRUE(Run("return rawequal(again, Test.Holder.Keep(again))").AsBool());
  env->DoString("again = nil");
  // Setting the global to nil does not lower the count by itself; the script's reference is
  // released when the value is collected.
  env->FullGc();
  EXPECT_EQ(LuaTest::Holder::kept->RefCount(), 1);
  // kept is static and would outlive the test, so it is cleared here, which also lets Alive drop
  // to 0.
  LuaTest::Holder::kept = nullptr;
  EXPECT_EQ(LuaTest::Payload::Alive, 0);
}

// The any holds the record through its base type RefCounted, yet the script must get the same
// value as p, with the fields of Payload.
TEST_F(BindingTest, ARecordHeldByReferenceInAnAnyReachesScriptsAsThatRecord) {
  auto payload = Reflect::MakeRef<LuaTest::Payload>("held");
  env->SetGlobal("p", payload.Get());
  counter->stored = std::any(Reflect::Ref<Reflect::RefCounted>(payload.Get()));
  EXPECT_TRUE(Run("v = c:Load(); return rawequal(v, p) and v.name == 'held'").AsBool());
  // Drops both C++ references, and the next lines drop p. From then on the script's v alone keeps
  // the record alive, until it too is collected.
  counter->stored.reset();
  payload.reset();
  env->DoString("p = nil");
  env->FullGc();
  EXPECT_EQ(Run("return v.name").AsString(), "held");
  env->DoString("v = nil");
  env->FullGc();
  EXPECT_EQ(LuaTest::Payload::Alive, 0);
}

TEST_F(BindingTest, ValueTypesAreCopiesWithOperators) {
  // Once b.x is written, a is (10, 2). Adding (3, 4) gives (13, 6), and 2 * a * 3 has y = 2 * 2 *
  // 3 = 12, which needs the operator with the number on either side. a therefore no longer equals
  // Point(1, 2), and comparing it with the counter c gives false instead of an error.
  auto results = env->DoString(R"(
    local a = Test.Point(1, 2)
    local b = a
    b.x = 10
    local sum = a + Test.Point(3, 4)
    local scaled = 2 * a * 3
    return a.x, sum.x, sum.y, scaled.y, (-a).x, a == Test.Point(1, 2), a == b, tostring(a), a == c
  )");
  EXPECT_EQ(results[0].AsFloat(), 10);  // b is the same userdata as a: assignment copies no value
  EXPECT_EQ(results[1].AsFloat(), 13);
  EXPECT_EQ(results[2].AsFloat(), 6);
  EXPECT_EQ(results[3].AsFloat(), 12);
  EXPECT_EQ(results[4].AsFloat(), -10);
  EXPECT_FALSE(results[5].AsBool());
  EXPECT_TRUE(results[6].AsBool());
  EXPECT_EQ(results[7].AsString(), "10.000000,2.000000");
  EXPECT_FALSE(results[8].AsBool());
  LuaTest::Point moved = Reflect::Convert<LuaTest::Point>::From(Run("return c:Move(Test.Point(1, 2))"));
  EXPECT_EQ(moved.x, 2);
  EXPECT_EQ(moved.y, 3);
  // Two equal results must be separate values: changing p must not show up in q.
  EXPECT_TRUE(Run("local p = c:Move(Test.Point()); p.x = 9; local q = c:Move(Test.Point()); return q.x == 1").AsBool());
}

TEST_F(BindingTest, CallsWithScalarArgumentsAllocateNothing) {
  env->DoString("function loop(n) local s = 0; for i = 1, n do s = s + c:Add(i, 1) + Test.Counter.Twice(i) end; c.value = 1; return s end");
  auto loop = env->Global<Lua::Function<long(int)>>("loop");
  // A first short run lets one-time set-up happen before the count is taken, so that the
  // comparison covers the calls alone.
  loop(10);
  long before = TestSupport::AllocationCounter::Count();
  long sum = loop(1000);
  EXPECT_EQ(TestSupport::AllocationCounter::Count(), before);
  // Add(i, 1) sums to 1000 * 1001 / 2 + 1000 = 501500 and Twice(i) to 1001000, together 1502500.
  // The right sum shows that the calls really ran.
  EXPECT_EQ(sum, 1000 * 1001 / 2 + 1000 + 1000 * 1001);
}

// The same check for other scalar types. Flip negates, so the inner branch runs for odd i.
TEST_F(BindingTest, CallsWithBooleansFloatsAndEnumerationsAllocateNothing) {
  env->DoString(R"(
    function loop(n)
      local s = 0
      for i = 1, n do
        c:Set(i)
        if c:Flip(i % 2 == 0) then s = s + c:Half(i) + Test.Counter.Bump(c:Next(Test.Color.Red)) end
      end
      return s
    end)");
  auto loop = env->Global<Lua::Function<double(int)>>("loop");
  loop(10);
  long before = TestSupport::AllocationCounter::Count();
  double sum = loop(1000);
  EXPECT_EQ(TestSupport::AllocationCounter::Count(), before);
  // The 500 odd numbers up to 999 add up to 500 * 500, and Half makes that 125000. Next(Red) is 2
  // and Bump makes it 3, so 500 passes add 1500, in all 126500.
  EXPECT_EQ(sum, 500 * 500 / 2.0 + 500 * 3);
}

// Filling in a left-out argument must not allocate either. value is reset on each pass so that
// Step(i) gives i; Scaled(i) adds i / 2, which makes 1.5 * i a pass and 750750 in all.
TEST_F(BindingTest, CallsThatLeaveDefaultsOutAllocateNothing) {
  env->DoString(R"(
    function loop(n)
      local s = 0
      for i = 1, n do
        c.value = 0
        s = s + c:Step(i) + Test.Counter.Scaled(i)
      end
      return s
    end)");
  auto loop = env->Global<Lua::Function<double(int)>>("loop");
  loop(10);
  long before = TestSupport::AllocationCounter::Count();
  double sum = loop(1000);
  EXPECT_EQ(TestSupport::AllocationCounter::Count(), before);
  EXPECT_EQ(sum, 1000 * 1001 / 2 * 1.5);
}

}  // namespace

