/*
 * Keeps a list of shader names with keyword sets and compiles them on request. Parse fills the
 * list from JSON and other code fills it directly, both through the Add that takes a name, which
 * sorts the keywords so that the same set in another order is the same variant. WarmUp then looks
 * each name up and asks the shader for its programs. A flag records whether that compiled
 * everything; adding a new variant or clearing the list resets it.
 */
#include "engine/graphics/ShaderVariantCollection.h"

#include <algorithm>
#include <set>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/ShaderError.h"
#include "engine/log/Debug.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetFormatError.h"
#include "reflect/JsonReader.h"

namespace Engine {
namespace {

using Reflect::JsonReader;
using Reflect::VariantKind;

// The rule ShaderReader applies to the keywords a shader declares, so a name refused here could
// not match one from a shader asset.
bool isIdentifier(const std::string& name) {
  bool ok = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (char c : name) ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
  return ok;
}

// std::unique removes only equal neighbours, so the sort must come first: {B, A, B} becomes {A, B,
// B}, then {A, B}.
std::vector<std::string> normalised(std::vector<std::string> keywords) {
  std::sort(keywords.begin(), keywords.end());
  keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
  return keywords;
}

std::vector<std::string> readKeywords(const JsonReader& entry) {
  if (entry.Value().Kind() != VariantKind::List) entry.Expected("list of keywords");
  std::vector<std::string> keywords;
  for (std::size_t i = 0; i < entry.Size(); ++i) {
    const std::string& k = entry[i].String();
    if (!isIdentifier(k)) entry[i].Fail("'" + k + "' is not a keyword");
    // A repeat in an asset is an error at its own index, so it is looked for before normalised
    // would drop it.
    if (std::find(keywords.begin(), keywords.end(), k) != keywords.end()) entry[i].Fail("keyword '" + k + "' is given twice");
    keywords.push_back(k);
  }
  return normalised(std::move(keywords));
}

void readShader(const JsonReader& entry, ShaderVariantCollection& collection, std::set<std::string>& shaders) {
  AssetDocument::CheckKeys(entry, {"shader", "variants"});
  if (!entry["shader"].IsGiven()) entry["shader"].Fail("missing");
  const std::string& name = entry["shader"].String();
  if (name.empty()) entry["shader"].Fail("a shader name expected");
  // The set is shared by the entries of one Parse, so a shader's variants must sit together in one
  // entry.
  if (!shaders.insert(name).second) entry["shader"].Fail("shader '" + name + "' is listed twice");
  JsonReader variants = entry["variants"];
  if (!variants.IsGiven()) variants.Fail("missing");
  if (variants.Value().Kind() != VariantKind::List) variants.Expected("list of keyword lists");
  if (variants.Size() == 0) variants.Fail("a shader needs at least one variant ([] is the one without keywords)");
  // Add sorts before it compares, so ["A", "B"] followed by ["B", "A"] is a repeat and fails.
  for (std::size_t i = 0; i < variants.Size(); ++i)
    if (!collection.Add(name, readKeywords(variants[i]))) variants[i].Fail("the same keywords are listed before");
}

}  // namespace

std::unique_ptr<ShaderVariantCollection> ShaderVariantCollection::Parse(std::string_view text, const std::string& file) {
  auto collection = std::make_unique<ShaderVariantCollection>();
  // WarmUp's errors quote this name, so they point to the asset.
  collection->SetName(file);
  AssetDocument::Read(text, file, [&](const JsonReader& root) {
    AssetDocument::CheckKeys(root, {"shaders"});
    JsonReader shaders = root["shaders"];
    if (!shaders.IsGiven()) shaders.Fail("missing");
    if (shaders.Value().Kind() != VariantKind::List) shaders.Expected("list");
    std::set<std::string> names;
    for (std::size_t i = 0; i < shaders.Size(); ++i) readShader(shaders[i], *collection, names);
  });
  return collection;
}

bool ShaderVariantCollection::Add(Shader* shader, std::vector<std::string> keywords) {
  if (shader == nullptr) return false;
  // The name is kept, not the pointer, so the collection does not depend on how long the shader
  // lives.
  return Add(shader->name(), std::move(keywords));
}

bool ShaderVariantCollection::Add(const std::string& shaderName, std::vector<std::string> keywords) {
  Variant v{shaderName, normalised(std::move(keywords))};
  for (const Variant& have : variants_)
    if (have.shader == v.shader && have.keywords == v.keywords) return false;
  variants_.push_back(std::move(v));
  warmedUp_ = false;
  return true;
}

bool ShaderVariantCollection::Contains(Shader* shader, std::vector<std::string> keywords) const {
  if (shader == nullptr) return false;
  keywords = normalised(std::move(keywords));
  // Whole sets are compared: with only {A, B} stored, asking for {A} gives false.
  for (const Variant& have : variants_)
    if (have.shader == shader->name() && have.keywords == keywords) return true;
  return false;
}

void ShaderVariantCollection::Clear() {
  variants_.clear();
  warmedUp_ = false;
}

int ShaderVariantCollection::shaderCount() const {
  std::set<std::string> names;
  for (const Variant& v : variants_) names.insert(v.shader);
  return static_cast<int>(names.size());
}

void ShaderVariantCollection::WarmUp() {
  // Returning here leaves the flag as it was, so a call with rendering off does not count as a
  // warm-up.
  if (!GraphicsDevice::active()) return;
  bool all = true;
  for (const Variant& v : variants_) {
    Shader* shader = Shader::Find(v.shader);
    if (shader == nullptr) {
      Debug::LogError("ShaderVariantCollection '" + name() + "': no shader '" + v.shader + "'");
      all = false;
      continue;
    }
    std::vector<Shader*> shaders{shader};
    Shader* draws = shader->Resolve();
    // Resolve may give null or the shader itself; only a different shader is added, so none is
    // asked twice for the same variant.
    if (draws != nullptr && draws != shader) shaders.push_back(draws);
    for (Shader* s : shaders) {
      // The try spans the pass loop: the first pass that fails ends this shader's passes, and the
      // next shader still gets its turn.
      try {
        for (int pass = 0; pass < s->passCount(); ++pass) s->ProgramFor(pass, v.keywords);
      } catch (const ShaderError& e) {
        Debug::LogError("ShaderVariantCollection '" + name() + "': " + e.what());
        all = false;
      }
    }
  }
  // An empty list ends up warmed up too, since nothing failed.
  warmedUp_ = all;
}

void ShaderVariantCollection::Bind(Reflect::ClassBuilder<ShaderVariantCollection>& b) {
  // Add is overloaded, so the cast has to pick the one to register.
  b.Method("Add", static_cast<bool (ShaderVariantCollection::*)(Shader*, std::vector<std::string>)>(&ShaderVariantCollection::Add),
           {"shader", "keywords"})
      .Method("Contains", &ShaderVariantCollection::Contains, {"shader", "keywords"})
      .Method("Clear", &ShaderVariantCollection::Clear)
      .Method("WarmUp", &ShaderVariantCollection::WarmUp)
      .Property("shaderCount", &ShaderVariantCollection::shaderCount)
      .Property("variantCount", &ShaderVariantCollection::variantCount)
      .Property("isWarmedUp", &ShaderVariantCollection::isWarmedUp);
}

}  // namespace Engine
