#pragma once
// A shader with values for its properties. Properties are set by name or by
// the id Shader::PropertyToID gives; a new material takes the shader's
// defaults. Keywords pick the shader's variant; the render queue is the
// shader's unless set.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graphics/MaterialValue.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "reflect/Handle.h"

namespace Engine {

class Texture;

class Material : public Object {
  REFLECT_CLASS(Material, Object)
 public:
  Material() = default;
  explicit Material(Shader* shader);
  Material(const Material& other);

  Shader* shader() const { return shader_.Get(); }
  // Keeps the values set so far; properties the new shader declares and the
  // material lacks take their defaults.
  void SetShader(Shader* shader);

  int renderQueue() const;
  void SetRenderQueue(int queue);  // -1: the shader's
  int passCount() const;

  bool HasProperty(int id) const { return values_.contains(id); }
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetInt(int id, int value);
  int GetInt(int id) const;
  void SetColor(int id, const Color& value);
  Color GetColor(int id) const;
  void SetVector(int id, const Vector4& value);
  Vector4 GetVector(int id) const;
  void SetMatrix(int id, const Matrix4x4& value);
  Matrix4x4 GetMatrix(int id) const;
  void SetTexture(int id, Texture* texture);
  Texture* GetTexture(int id) const;

  // The same by name.
  bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }
  void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
  void SetInt(const std::string& name, int value) { SetInt(Shader::PropertyToID(name), value); }
  int GetInt(const std::string& name) const { return GetInt(Shader::PropertyToID(name)); }
  void SetColor(const std::string& name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
  Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
  void SetVector(const std::string& name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
  Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
  void SetMatrix(const std::string& name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
  Matrix4x4 GetMatrix(const std::string& name) const { return GetMatrix(Shader::PropertyToID(name)); }
  void SetTexture(const std::string& name, Texture* texture) { SetTexture(Shader::PropertyToID(name), texture); }
  Texture* GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }

  Texture* mainTexture() const;
  void SetMainTexture(Texture* texture);
  Color color() const;
  void SetColor(const Color& value);

  void EnableKeyword(const std::string& keyword);
  void DisableKeyword(const std::string& keyword);
  bool IsKeywordEnabled(const std::string& keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // Makes the device draw with `pass` and these values, `objectToClip` as
  // MATRIX_MVP. False when nothing is to be drawn: no shader within the level
  // of detail, no such pass, rendering off, or a variant that does not compile
  // (logged once).
  bool SetPass(int pass, const Matrix4x4& objectToClip);

  static void Bind(Reflect::ClassBuilder<Material>& b);

 protected:
  // A material a script made goes with Object.Destroy; others are assets and refuse.
  void DestroyNow() override;

 private:
  MaterialValue& Slot(int id, MaterialValue::Kind kind);
  const MaterialValue* Find(int id) const;

  Reflect::Handle<Shader> shader_;
  std::unordered_map<int, MaterialValue> values_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
  bool reportedFailure_ = false;
};

}  // namespace Engine
