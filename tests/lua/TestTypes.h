/*
 * Gives the suite C++ members whose results reveal what arrived: small formulas, tags naming the
 * overload that ran, and state that a later call or the C++ test can inspect. Counter keeps its
 * state per object, while Payload::Alive and Holder::kept are static and carry over from one test
 * to the next. The Bind functions declared here are defined in the matching source file, and
 * RegisterTypes applies them, so it has to run before scripts use the types.
 */
#pragma once
// Types the Lua suite registers to drive the binding: a class with fields,
// overloads and callbacks, a derived class, a reference-counted record, a
// value type with operators, an enumeration and an extension class.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "reflect/Bytes.h"
#include "reflect/Ref.h"
#include "reflect/Registry.h"

namespace LuaTest {

struct Point {
  float x = 0;
  float y = 0;
};

// Each value is twice the one before, which Counter::Next depends on.
enum class Color { Red = 1, Green = 2, Blue = 4 };

class Counter : public Reflect::Object {
  REFLECT_CLASS(Counter, Reflect::Object)
 public:
  int value = 0;
  std::string label;
  static inline int created = 0;

  // Add overwrites value, while Step adds to it: Add(2, 3) leaves 5, and Step(2, 3) after that
  // leaves 11.
  int Add(int a, int b) { return value = a + b; }
  int Step(int by, int times) { return value += by * times; }
  std::string Greet(const std::string& name, const std::string& greeting) const { return greeting + ", " + name; }
  Point Shift(Point p, Point by) const { return {p.x + by.x, p.y + by.y}; }
  static double Scaled(double x, double factor, bool negate) { return negate ? -x * factor : x * factor; }
  float Half(float f) const { return f / 2; }
  std::int64_t Widen(std::int64_t v) const { return v * 2; }
  // Each Pick ignores its argument and returns a tag, so the result shows which overload was
  // chosen.
  std::string Pick(int) const { return "int"; }
  std::string Pick(double) const { return "float"; }
  std::string Pick(const std::string&) const { return "string"; }
  std::string Echo(const std::string& text) const { return "text:" + text; }
  // Reports the byte count instead of the content, which tells it apart from the text overload.
  std::string Echo(const Reflect::Bytes& bytes) const { return "bytes:" + std::to_string(bytes.size()); }
  int Sum(const std::vector<int>& items) const;
  std::vector<std::string> Names() const { return {"a", "b"}; }
  // Calls f during the call and does not keep it, unlike Listen.
  int Apply(std::function<int(int)> f) const { return f(value); }
  // Keeps the callback after the call returns; a second Listen replaces the first.
  void Listen(std::function<void(std::string)> f) { listener = std::move(f); }
  void Store(std::any v) { stored = std::move(v); }
  std::any Load() const { return stored; }
  // Hands back the same object, not a copy, so a change made through the result shows in the
  // original.
  Counter* Self() { return this; }
  bool Flip(bool on) const { return !on; }
  void Set(int v) { value = v; }
  // Doubling steps Red (1) to Green (2) to Blue (4). Blue has to wrap by hand, since 8 is no
  // enumerator.
  Color Next(Color c) const { return c == Color::Blue ? Color::Red : static_cast<Color>(static_cast<int>(c) * 2); }
  Point Move(Point p) const { return {p.x + 1, p.y + 1}; }
  void Fail() const;
  int ReadOnly() const { return 7; }
  static int Twice(int x) { return 2 * x; }
  static std::uint64_t Bump(std::uint64_t x) { return x + 1; }

  static void Bind(Reflect::ClassBuilder<Counter>& b);

  // Neither this nor stored is bound as a field; the bound methods Listen, Store and Load work on
  // them.
  std::function<void(std::string)> listener;
  std::any stored;
};

class Special : public Counter {
  REFLECT_CLASS(Special, Counter)
 public:
  int Extra() const { return value + 100; }
  static void Bind(Reflect::ClassBuilder<Special>& b);
};

// A record scripts construct and hand to C++; Alive counts live instances.
class Payload : public Reflect::RefCounted {
  REFLECT_CLASS(Payload, Reflect::RefCounted)
 public:
  Payload() { ++Alive; }
  explicit Payload(std::string n) : name(std::move(n)) { ++Alive; }
  ~Payload() override { --Alive; }
  static inline int Alive = 0;

  std::string name;
  // Empty until assigned, and calling an empty std::function throws std::bad_function_call.
  std::function<void(int)> OnDone;
  static void Bind(Reflect::ClassBuilder<Payload>& b);
};

// Holds records and objects on the C++ side, as a framework component would.
class Holder {
 public:
  // Being static, it holds the last payload after Keep returns, so that instance still counts in
  // Payload::Alive until another takes its place.
  static inline Reflect::Ref<Payload> kept;
  static Payload* Keep(Payload* p) {
    kept = Reflect::Ref<Payload>(p);
    return p;
  }
  static void Bind(Reflect::ClassBuilder<Holder>& b);
};

class CounterExtension {
 public:
  // Reads through c without a check, so c must not be null.
  static int Doubled(Counter* c) { return c->value * 2; }
  static void Bind(Reflect::ClassBuilder<CounterExtension>& b);
};

class PointMath {
 public:
  static void Bind(Reflect::ClassBuilder<Point>& b);
};

void RegisterTypes();

}  // namespace LuaTest

REFLECT_VALUE_TYPE(LuaTest::Point);
