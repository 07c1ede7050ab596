/*
 * Describes the suite's C++ types to the reflection registry. Each Bind hands member pointers and
 * script names to a ClassBuilder, and RegisterTypes ties every type to a namespace and a name.
 * Scripts therefore see the strings given here, and a member left out of Bind is not described to
 * the registry at all.
 */
#include "TestTypes.h"

#include <numeric>
#include <stdexcept>

namespace LuaTest {

// Adds up in int starting from 0, so an empty list gives 0.
int Counter::Sum(const std::vector<int>& items) const { return std::accumulate(items.begin(), items.end(), 0); }

// Throws on every call, so a script calling it meets a C++ exception raised inside a bound method.
void Counter::Fail() const { throw std::runtime_error("kaboom from C++"); }

// Pick and Echo are overloaded, so a static_cast has to select one member pointer per
// registration; the repeated name collects them as overloads.
void Counter::Bind(Reflect::ClassBuilder<Counter>& b) {
  // Brace lists name the parameters in order, and a pair adds a default. Step(5) therefore runs as
  // Step(5, 1) and adds 5 to value. A default must match its parameter's type and may not be
  // followed by a parameter without one.
  b.Field("value", &Counter::value)
      .Field("label", &Counter::label)
      .Property("ReadOnly", &Counter::ReadOnly)
      .StaticField("created", &Counter::created)
      .Method("Add", &Counter::Add, {"a", "b"})
      .Method("Step", &Counter::Step, {"by", {"times", 1}})
      .Method("Greet", &Counter::Greet, {"name", {"greeting", "hello"}})
      .Method("Shift", &Counter::Shift, {"p", {"by", Point{1, 1}}})
      .Method("Half", &Counter::Half)
      .Method("Widen", &Counter::Widen)
      .Method("Pick", static_cast<std::string (Counter::*)(int) const>(&Counter::Pick))
      .Method("Pick", static_cast<std::string (Counter::*)(double) const>(&Counter::Pick))
      .Method("Pick", static_cast<std::string (Counter::*)(const std::string&) const>(&Counter::Pick))
      .Method("Echo", static_cast<std::string (Counter::*)(const std::string&) const>(&Counter::Echo))
      .Method("Echo", static_cast<std::string (Counter::*)(const Reflect::Bytes&) const>(&Counter::Echo))
      .Method("Sum", &Counter::Sum)
      .Method("Names", &Counter::Names)
      .Method("Apply", &Counter::Apply)
      .Method("Listen", &Counter::Listen)
      .Method("Store", &Counter::Store)
      .Method("Load", &Counter::Load)
      .Method("Self", &Counter::Self)
      .Method("Flip", &Counter::Flip)
      .Method("Set", &Counter::Set)
      .Method("Next", &Counter::Next)
      .Method("Move", &Counter::Move)
      .Method("Fail", &Counter::Fail)
      .StaticMethod("Twice", &Counter::Twice, {"x"})
      .StaticMethod("Scaled", &Counter::Scaled, {"x", {"factor", 0.5}, {"negate", false}})
      .StaticMethod("Bump", &Counter::Bump);
}

void Special::Bind(Reflect::ClassBuilder<Special>& b) { b.Method("Extra", &Special::Extra); }

void Payload::Bind(Reflect::ClassBuilder<Payload>& b) {
  // Scripts can build a payload with no arguments or with one string, matching the two C++
  // constructors.
  b.Field("name", &Payload::name).Field("OnDone", &Payload::OnDone).Constructor<>().Constructor<std::string>({"name"});
}

void Holder::Bind(Reflect::ClassBuilder<Holder>& b) { b.StaticMethod("Keep", &Holder::Keep); }

void CounterExtension::Bind(Reflect::ClassBuilder<CounterExtension>& b) {
  // Doubled is a static function whose first parameter is the Counter it extends, so it is bound
  // as an extension of that class.
  b.Extension<Counter>("Doubled", &CounterExtension::Doubled);
}

void PointMath::Bind(Reflect::ClassBuilder<Point>& b) {
  b.Field("x", &Point::x).Field("y", &Point::y);
  b.Constructor<>().Constructor<float, float>({"x", "y"});
  // The unary plus turns each captureless lambda into a plain function pointer, whose signature
  // the builder can deduce. __mul is bound twice because the number may stand on either side, as
  // in p * 2 and 2 * p. std::to_string prints six decimals, so Point{1, 2} reads
  // "1.000000,2.000000".
  b.StaticMethod("__add", +[](const Point& a, const Point& c) { return Point{a.x + c.x, a.y + c.y}; })
      .StaticMethod("__mul", +[](const Point& a, float s) { return Point{a.x * s, a.y * s}; })
      .StaticMethod("__mul", +[](float s, const Point& a) { return Point{a.x * s, a.y * s}; })
      .StaticMethod("__unm", +[](const Point& a) { return Point{-a.x, -a.y}; })
      .StaticMethod("__tostring", +[](const Point& a) { return std::to_string(a.x) + "," + std::to_string(a.y); });
}

// Lists base classes before the classes derived from them: Object and RefCounted first, then
// Counter ahead of Special.
void RegisterTypes() {
  Reflect::Registry::Register<Reflect::Object>("Reflect", "Object");
  Reflect::Registry::Register<Reflect::RefCounted>("Reflect", "RefCounted");
  // Point has no Bind of its own, so the binding function is passed explicitly.
  Reflect::Registry::RegisterValue<Point>("Test", "Point", &PointMath::Bind);
  Reflect::Registry::RegisterEnum<Color>("Test", "Color",
                                         {{"Red", Color::Red}, {"Green", Color::Green}, {"Blue", Color::Blue}});
  Reflect::Registry::Register<Counter>("Test", "Counter");
  Reflect::Registry::Register<Special>("Test.Deep", "Special");
  Reflect::Registry::Register<Payload>("Test", "Payload");
  Reflect::Registry::Register<Holder>("Test", "Holder");
  Reflect::Registry::Register<CounterExtension>("Test", "CounterExtension");
}

}  // namespace LuaTest
