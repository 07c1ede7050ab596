// The form fields of a web request as scripts pass them (a table with string
// keys): names and values of every kind the conversion can give, encoded by
// WebRequestComponent, which refuses a value that is no string, number or
// boolean with std::invalid_argument naming the field. Requests are only
// queued, never started: no frame runs the component's pump.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "framework/webrequest/WebRequestComponent.h"
#include "game/ClientLayers.h"

namespace {

// Reads fields off the input: a kind byte, then a name and for texts a value,
// each a length byte and that many bytes.
class FieldReader {
 public:
  explicit FieldReader(std::string_view input) : input_(input) {}

  bool Next(std::string& name, Reflect::Variant& value, bool& scalar) {
    if (input_.empty()) return false;
    auto kind = static_cast<std::uint8_t>(input_[0]);
    input_.remove_prefix(1);
    name = Text();
    scalar = true;
    switch (kind % 7) {
      case 0: value = Text(); break;
      case 1: value = static_cast<std::int64_t>(Number()); break;
      case 2: {
        double d;
        std::uint64_t bits = Number();
        std::memcpy(&d, &bits, sizeof d);
        value = d;
        break;
      }
      case 3: value = (kind & 0x80) != 0; break;
      case 4: value = Reflect::VariantList{Reflect::Variant(Text())}; scalar = false; break;
      case 5: value = Reflect::VariantMap{{Text(), Reflect::Variant(1)}}; scalar = false; break;
      default: value = Reflect::Variant(); scalar = false; break;
    }
    return true;
  }

 private:
  std::string Text() {
    if (input_.empty()) return {};
    std::size_t length = std::min<std::size_t>(static_cast<std::uint8_t>(input_[0]), input_.size() - 1);
    std::string text(input_.substr(1, length));
    input_.remove_prefix(1 + length);
    return text;
  }
  std::uint64_t Number() {
    std::uint64_t n = 0;
    std::size_t count = std::min<std::size_t>(8, input_.size());
    std::memcpy(&n, input_.data(), count);
    input_.remove_prefix(count);
    return n;
  }

  std::string_view input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Framework::WebRequestComponent* web = [] {
    Game::Runtime::RegisterClientLayers();
    return (new Engine::GameObject("Web"))->AddComponent<Framework::WebRequestComponent>();
  }();
  FieldReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
  Reflect::VariantMap fields;
  bool allScalar = true;
  std::string name;
  Reflect::Variant value;
  bool scalar;
  while (fields.size() < 64 && reader.Next(name, value, scalar)) {
    fields.emplace_back(name, value);
    allScalar = allScalar && scalar;
  }
  try {
    int id = web->AddWebRequest("http://127.0.0.1:9/fuzz", fields);
    if (!allScalar || !web->RemoveWebRequest(id)) std::abort();
  } catch (const std::invalid_argument&) {
    if (allScalar) std::abort();
  }
  return 0;
}
