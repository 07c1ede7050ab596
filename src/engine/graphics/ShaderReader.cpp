/*
 * Turns the JSON text of a shader asset into a Shader, field by field, and stops at the first
 * fault by throwing from the field that has it. Read walks the document from its root and hands
 * each property and pass to a helper, which in turn uses small readers for names, integers and
 * number lists that check before they convert. Optional fields overwrite a member only when they
 * are given, so a missing one leaves a default in place. Nothing is compiled here: Read fills the
 * Shader's private members as its friend and leaves its programs alone.
 */
#include "engine/graphics/ShaderReader.h"

#include <array>
#include <set>

#include "engine/graphics/Shader.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetFormatError.h"
#include "reflect/JsonReader.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::VariantKind;
using Render::PassState;

// Maps a string to an enumerator by its position in `names`, so each table below must list its
// names in the order of the enum it is cast to: "Back" is index 1 of kCulls and becomes the Cull
// with value 1. The match is exact, case included, and an unknown name fails with the whole list
// in the message.
template <class E, std::size_t N>
E readName(const JsonReader& entry, const std::array<const char*, N>& names) {
  if (entry.Value().Kind() != VariantKind::String) entry.Expected("name");
  for (std::size_t i = 0; i < N; ++i)
    if (entry.String() == names[i]) return static_cast<E>(i);
  std::string known;
  for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  entry.Fail("unknown value '" + entry.String() + "' (one of " + known + ")");
}

constexpr std::array<const char*, 10> kFactors = {"Zero",     "One",           "SrcColor",          "OneMinusSrcColor",
                                                  "SrcAlpha", "OneMinusSrcAlpha", "DstColor",       "OneMinusDstColor",
                                                  "DstAlpha", "OneMinusDstAlpha"};
constexpr std::array<const char*, 3> kCulls = {"Off", "Back", "Front"};
constexpr std::array<const char*, 8> kCompares = {"Never", "Less", "Equal", "LEqual", "Greater", "NotEqual", "GEqual", "Always"};
constexpr std::array<const char*, 8> kStencilOps = {"Keep", "Zero", "Replace", "IncrSat", "DecrSat", "Invert", "IncrWrap", "DecrWrap"};
// Follows the order of MaterialValue::Kind; a kind added there needs its name here at the same
// index and a case in readProperty.
constexpr std::array<const char*, 6> kKinds = {"Float", "Int", "Color", "Vector", "Matrix", "Texture"};

// The value is compared as 64 bits and narrowed only after the check; 4294967296 cast to int first
// would become 0 and pass as a stencil reference.
int readInt(const JsonReader& entry, int min, int max) {
  std::int64_t value = entry.Integer();
  if (value < min || value > max)
    entry.Fail(std::to_string(value) + " is not in " + std::to_string(min) + ".." + std::to_string(max));
  return static_cast<int>(value);
}

std::string readIdentifier(const JsonReader& entry) {
  const std::string& name = entry.String();
  // The empty test comes first so that name[0] is read only when there is a character. `_Color2`
  // passes, `2Color` and `my-color` fail.
  bool ok = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  if (!ok) entry.Fail("'" + name + "' is not a GLSL identifier");
  return name;
}

// A source is one string or a list of lines.
std::string readSource(const JsonReader& entry) {
  if (!entry.IsGiven()) entry.Fail("GLSL source expected");
  std::string source;
  if (entry.Value().Kind() == VariantKind::List) {
    // Each line gets its own newline, since a GLSL directive such as #version ends with its line.
    for (std::size_t i = 0; i < entry.Size(); ++i) source += entry[i].String() + "\n";
  } else {
    if (entry.Value().Kind() != VariantKind::String) entry.Expected("string or list of lines");
    source = entry.String();
  }
  // GLSL ES wants #version before anything else, so even a blank first line or a leading space is
  // refused.
  if (!source.starts_with("#version 300 es")) entry.Fail("GLSL ES 3.00 source must start with \"#version 300 es\"");
  return source;
}

void readNumbers(const JsonReader& entry, MaterialValue& value, std::size_t count) {
  // The count must match exactly: three numbers for a Color fail, there is no implied alpha.
  if (entry.Value().Kind() != VariantKind::List || entry.Size() != count)
    entry.Fail("a list of " + std::to_string(count) + " numbers expected");
  for (std::size_t i = 0; i < count; ++i) value.numbers[i] = static_cast<float>(entry[i].Number());
}

ShaderProperty readProperty(const JsonReader& entry) {
  ShaderProperty p;
  p.name = readIdentifier(entry["name"]);
  p.id = Shader::PropertyToID(p.name);
  MaterialValue& v = p.value;
  v.kind = readName<MaterialValue::Kind>(entry["type"], kKinds);
  JsonReader given = entry["default"];
  switch (v.kind) {
    case MaterialValue::Kind::Float:
      if (given.IsGiven()) v.numbers[0] = static_cast<float>(given.Number());
      break;
    case MaterialValue::Kind::Int:
      if (given.IsGiven()) v.integer = readInt(given, INT32_MIN, INT32_MAX);
      break;
    case MaterialValue::Kind::Color:
      // Without a default a Color is opaque white and, further down, a Matrix is the identity;
      // Float, Int and Vector keep what MaterialValue starts with.
      v.numbers = {1, 1, 1, 1};
      if (given.IsGiven()) readNumbers(given, v, 4);
      break;
    case MaterialValue::Kind::Vector:
      if (given.IsGiven()) readNumbers(given, v, 4);
      break;
    case MaterialValue::Kind::Matrix:
      v.numbers = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
      if (given.IsGiven()) readNumbers(given, v, 16);
      break;
    case MaterialValue::Kind::Texture:
      if (given.IsGiven()) {
        // Only the name is kept; no texture is looked up while reading.
        v.defaultTexture = given.String();
        if (v.defaultTexture != "white" && v.defaultTexture != "black" && v.defaultTexture != "gray")
          given.Fail("unknown texture '" + v.defaultTexture + "' (one of white, black, gray)");
      }
      break;
  }
  return p;
}

void readStencil(const JsonReader& entry, PassState& s) {
  // The object's presence alone enables the stencil, so an empty one turns it on with PassState's
  // own values for the rest.
  s.stencil = true;
  if (entry["ref"].IsGiven()) s.stencilRef = readInt(entry["ref"], 0, 255);
  // The range check has to come before the cast, or 256 would wrap to a mask of 0.
  if (entry["readMask"].IsGiven()) s.stencilReadMask = static_cast<std::uint8_t>(readInt(entry["readMask"], 0, 255));
  if (entry["writeMask"].IsGiven()) s.stencilWriteMask = static_cast<std::uint8_t>(readInt(entry["writeMask"], 0, 255));
  if (entry["comp"].IsGiven()) s.stencilCompare = readName<PassState::Compare>(entry["comp"], kCompares);
  if (entry["pass"].IsGiven()) s.stencilPass = readName<PassState::StencilOp>(entry["pass"], kStencilOps);
  if (entry["fail"].IsGiven()) s.stencilFail = readName<PassState::StencilOp>(entry["fail"], kStencilOps);
  if (entry["zFail"].IsGiven()) s.stencilDepthFail = readName<PassState::StencilOp>(entry["zFail"], kStencilOps);
}

ShaderPass readPass(const JsonReader& entry, std::size_t index) {
  ShaderPass pass;
  // A pass without a name is called by its position, "0" for the first.
  pass.name = entry["name"].IsGiven() ? entry["name"].String() : std::to_string(index);
  pass.vertex = readSource(entry["vertex"]);
  pass.fragment = readSource(entry["fragment"]);
  PassState& s = pass.state;
  JsonReader blend = entry["blend"];
  if (blend.IsGiven()) {
    // The only string accepted is "Off", which leaves the blend state as PassState starts it. A
    // list gives the source factor first, as in ["SrcAlpha", "OneMinusSrcAlpha"].
    if (blend.Value().Kind() == VariantKind::String) {
      if (blend.String() != "Off") blend.Fail("\"Off\" or [source factor, destination factor] expected");
    } else {
      if (blend.Value().Kind() != VariantKind::List || blend.Size() != 2)
        blend.Fail("\"Off\" or [source factor, destination factor] expected");
      s.blend = true;
      s.srcFactor = readName<PassState::Factor>(blend[0], kFactors);
      s.dstFactor = readName<PassState::Factor>(blend[1], kFactors);
    }
  }
  if (entry["cull"].IsGiven()) s.cull = readName<PassState::Cull>(entry["cull"], kCulls);
  if (entry["zTest"].IsGiven()) s.depthTest = readName<PassState::Compare>(entry["zTest"], kCompares);
  if (entry["zWrite"].IsGiven()) s.depthWrite = entry["zWrite"].Bool();
  if (entry["stencil"].IsGiven()) {
    if (entry["stencil"].Value().Kind() != VariantKind::Map) entry["stencil"].Expected("object");
    readStencil(entry["stencil"], s);
  }
  return pass;
}

}  // namespace

std::unique_ptr<Shader> ShaderReader::Read(std::string_view text, const std::string& file) {
  // Owned here until the return, so a throw half way also frees the partly filled shader.
  auto shader = std::make_unique<Shader>();
  AssetDocument::Read(text, file, [&](const JsonReader& root) {
    AssetDocument::CheckKeys(root, {"name", "lod", "queue", "fallback", "keywords", "properties", "passes"});
    if (!root["name"].IsGiven()) root["name"].Fail("a shader needs a name");
    shader->SetName(root["name"].String());
    if (shader->name().empty()) root["name"].Fail("a shader needs a name");
    if (root["lod"].IsGiven()) shader->lod_ = readInt(root["lod"], 0, INT32_MAX);
    if (root["queue"].IsGiven()) shader->renderQueue_ = readInt(root["queue"], 0, 5000);
    if (root["fallback"].IsGiven()) shader->fallback_ = root["fallback"].String();
    JsonReader keywords = root["keywords"];
    // IsGiven is part of the condition because the list is optional: an absent one runs the loop
    // zero times.
    for (std::size_t i = 0; keywords.IsGiven() && i < keywords.Size(); ++i)
      shader->keywords_.push_back(readIdentifier(keywords[i]));
    JsonReader properties = root["properties"];
    std::set<std::string> names;
    for (std::size_t i = 0; properties.IsGiven() && i < properties.Size(); ++i) {
      AssetDocument::CheckKeys(properties[i], {"name", "type", "default"});
      shader->properties_.push_back(readProperty(properties[i]));
      // The property is stored before this test; a repeat throws, and the whole shader goes with
      // it.
      if (!names.insert(shader->properties_.back().name).second)
        properties[i]["name"].Fail("property '" + shader->properties_.back().name + "' is declared twice");
    }
    JsonReader passes = root["passes"];
    if (!passes.IsGiven() || passes.Size() == 0) passes.Fail("a shader needs at least one pass");
    for (std::size_t i = 0; i < passes.Size(); ++i) {
      AssetDocument::CheckKeys(passes[i], {"name", "vertex", "fragment", "blend", "cull", "zTest", "zWrite", "stencil"});
      shader->passes_.push_back(readPass(passes[i], i));
    }
  });
  return shader;
}

}  // namespace Engine
