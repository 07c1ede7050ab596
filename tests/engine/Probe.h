#pragma once
// A script component that writes each life-cycle call it gets into a shared
// journal as "<label>.<callback>", so tests can compare whole orders.
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/EngineTypes.h"
#include "engine/log/LogType.h"
#include "engine/math/Vector3.h"
#include "engine/core/MonoBehaviour.h"
#include "reflect/Registry.h"

namespace EngineTest {

class Probe : public Engine::MonoBehaviour {
  REFLECT_CLASS(Probe, Engine::MonoBehaviour)
 public:
  std::string label = "probe";
  int hits = 0;
  std::vector<std::string> names;
  Engine::Vector3 offset{0, 0, 0};
  Engine::Color tint;
  Engine::LogType level = Engine::LogType::Log;
  // Runs inside the callback of that name, after it was written down.
  std::function<void(Probe&)> onUpdate, onDestroy;

  // Runs in every probe's Awake, for probes made from data.
  static std::function<void(Probe&)>& everyAwake() {
    static std::function<void(Probe&)> hook;
    return hook;
  }
  static std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
  }
  static void Register() {
    Engine::RegisterTypes();
    Reflect::Registry::Register<Probe>("Test", "Probe");
  }
  static void Bind(Reflect::ClassBuilder<Probe>& b) {
    b.Field("label", &Probe::label)
        .Field("hits", &Probe::hits)
        .Field("names", &Probe::names)
        .Field("offset", &Probe::offset)
        .Field("tint", &Probe::tint)
        .Field("level", &Probe::level);
  }

 protected:
  void Awake() override {
    note("Awake");
    if (everyAwake()) everyAwake()(*this);
  }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update", onUpdate); }
  void LateUpdate() override { note("LateUpdate"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool focus) override { note(focus ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool paused) override { note(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { note("Quit"); }

 private:
  void note(const char* what, const std::function<void(Probe&)>& then = {}) {
    journal().push_back(label + "." + what);
    if (then) then(*this);
  }
};

}  // namespace EngineTest
