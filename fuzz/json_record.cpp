// JSON text mapped to a record through JsonHelper.ToObject, the path scripts
// use for server replies: every kind of field RecordMapper fills, nested
// records and lists of them included.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "game/ClientLayers.h"
#include "engine/math/Vector3.h"
#include "game/core/JsonHelper.h"
#include "reflect/ConversionError.h"
#include "reflect/FieldError.h"
#include "reflect/JsonError.h"
#include "reflect/Registry.h"

namespace {

// Both values are nonzero, so a zero-initialised Tier would match neither name; Reward therefore
// starts its field at Low.
enum class Tier : std::int32_t { Low = 1, High = 2 };

struct Reward : Reflect::RefCounted {
  REFLECT_CLASS(Reward, Reflect::RefCounted)

 public:
  std::string item;
  std::int64_t count = 0;
  Tier tier = Tier::Low;
  // Pairs each member with the name it is registered under. A member added to the struct also
  // needs an entry here to take part in the mapping.
  static void Bind(Reflect::ClassBuilder<Reward>& b) {
    b.Field("item", &Reward::item).Field("count", &Reward::count).Field("tier", &Reward::tier);
  }
};

// Puts scalars, a single nested record, a list of records and a list of lists side by side, so one
// input can reach all these shapes.
struct Mail : Reflect::RefCounted {
  REFLECT_CLASS(Mail, Reflect::RefCounted)

 public:
  int id = 0;
  bool read = false;
  float weight = 0;
  double sentAt = 0;
  std::string title;
  Reflect::Ref<Reward> first;
  std::vector<Reflect::Ref<Reward>> rewards;
  std::vector<int> tags;
  std::vector<std::vector<std::string>> lines;
  Engine::Vector3 at;
  static void Bind(Reflect::ClassBuilder<Mail>& b) {
    b.Field("id", &Mail::id)
        .Field("read", &Mail::read)
        .Field("weight", &Mail::weight)
        .Field("sentAt", &Mail::sentAt)
        .Field("title", &Mail::title)
        .Field("first", &Mail::first)
        .Field("rewards", &Mail::rewards)
        .Field("tags", &Mail::tags)
        .Field("lines", &Mail::lines)
        .Field("at", &Mail::at);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The static initialiser runs once per process, however many inputs follow. Tier comes before
  // Reward and Reward before Mail, so a type is registered ahead of the one whose fields use it.
  static const bool registered = [] {
    Game::Runtime::RegisterClientLayers();
    Reflect::Registry::RegisterEnum<Tier>("Fuzz", "Tier", {{"Low", Tier::Low}, {"High", Tier::High}});
    Reflect::Registry::Register<Reward>("Fuzz", "Reward");
    Reflect::Registry::Register<Mail>("Fuzz", "Mail");
    return true;
  }();
  (void)registered;
  Game::Runtime::JsonHelper helper;
  // Stays nil when ToObject throws, which is how the check below skips refused input.
  Reflect::Variant mail;
  try {
    mail = helper.ToObject(Mail::StaticType(), std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Reflect::JsonError&) {
  } catch (const Reflect::FieldError&) {
  } catch (const Reflect::ConversionError&) {
  } catch (const std::invalid_argument&) {
  }
  // What was read writes back out as JSON that reads again, to the same record.
  if (!mail.IsNil()) {
    std::string text = helper.ToJson(mail);
    // Runs outside the try, so an exception while rereading the helper's own output escapes as a
    // finding. Comparing the two written texts, not the input, leaves spacing and key order in the
    // input free to differ.
    if (helper.ToJson(helper.ToObject(Mail::StaticType(), text)) != text) std::abort();
  }
  return 0;
}
