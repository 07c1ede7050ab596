/*
 * Carries out the ownership rules of the boxes a Variant holds, its checked access and its
 * comparison. An object travels as an ObjectRef: a handle, its type and, for counted records, a
 * strong reference. The accessors here that return a reference to the content throw
 * ConversionError on another kind, while AsObject and Get answer with null or nil. Lists, tables
 * and functions sit behind shared pointers.
 */
#include "reflect/Variant.h"

#include "reflect/Callable.h"
#include "reflect/ConversionError.h"
#include "reflect/RefCounted.h"
#include "reflect/TypeInfo.h"

namespace Reflect {

ObjectRef::ObjectRef(Object* object) : handle_(object) {
  if (object == nullptr) return;
  // Recorded now because the object cannot be asked once it is gone.
  type_ = &object->GetType();
  strong_ = object->AsRefCounted();
  // A new record starts at count 0, so the first reference brings it to 1. A plain object has no
  // count: the handle follows it without keeping it alive.
  if (strong_) strong_->AddRef();
}

ObjectRef::ObjectRef(const ObjectRef& o) : handle_(o.handle_), strong_(o.strong_), type_(o.type_) {
  if (strong_) strong_->AddRef();
}

// The strong reference is taken out of the source, so the count does not change and the source's
// destructor releases nothing.
ObjectRef::ObjectRef(ObjectRef&& o) noexcept
    : handle_(o.handle_), strong_(std::exchange(o.strong_, nullptr)), type_(o.type_) {}

// The old contents leave in `o` and are released with it. The new reference was counted before
// that, so assigning a ref to itself cannot bring its record to 0.
ObjectRef& ObjectRef::operator=(ObjectRef o) noexcept {
  std::swap(handle_, o.handle_);
  std::swap(strong_, o.strong_);
  std::swap(type_, o.type_);
  return *this;
}

ObjectRef::~ObjectRef() {
  if (strong_) strong_->ReleaseRef();
}

// A strong reference keeps its record alive, and still reads as null once the
// record has dropped its handles.
Object* ObjectRef::Get() const { return handle_.Get(); }

// Copies raw bytes without running a constructor of the type, so it suits only types that can be
// copied that way. Up to kInline bytes stay inside the box; larger values go to a heap block.
ValueBox::ValueBox(const TypeInfo* type, const void* data, std::size_t size) : type_(type) {
  if (size <= kInline) {
    std::memcpy(small_.data(), data, size);
  } else {
    large_ = std::shared_ptr<std::byte[]>(new std::byte[size]);
    std::memcpy(large_.get(), data, size);
  }
}

Variant::Variant(std::shared_ptr<Callable> f) {
  // A null pointer leaves data_ at its default, so the variant does not count as a function.
  if (f) data_ = std::move(f);
}

Variant Variant::FromObject(Object* object) {
  if (object == nullptr) return {};
  return Variant(ObjectRef(object));
}

std::string Variant::KindName() const {
  switch (Kind()) {
    case VariantKind::Nil: return "nil";
    case VariantKind::Bool: return "boolean";
    case VariantKind::Int: return "integer";
    case VariantKind::Float: return "number";
    case VariantKind::String: return "string";
    case VariantKind::Object: {
      const ObjectRef& o = AsObjectRef();
      // An object goes by its class, so a message can read "string expected, got
      // Reflect.RefCounted".
      return o.Type() ? o.Type()->FullName() : "object";
    }
    case VariantKind::Value: return AsValue().Type()->FullName();
    case VariantKind::Any: return "userdata";
    case VariantKind::Function: return "function";
    case VariantKind::List: return "list";
    case VariantKind::Map: return "table";
  }
  return "?";
}

namespace {
[[noreturn]] void mismatch(const char* expected, const Variant& v) {
  throw ConversionError(std::string(expected) + " expected, got " + v.KindName());
}
}  // namespace

void Variant::Mismatch(const char* expected) const { mismatch(expected, *this); }

const std::string& Variant::AsString() const {
  if (auto* s = std::get_if<std::string>(&data_)) return *s;
  mismatch("string", *this);
}

Object* Variant::AsObject() const {
  if (auto* o = std::get_if<ObjectRef>(&data_)) return o->Get();
  // Null covers both a variant of another kind and an object whose handle no longer resolves; use
  // AsObjectRef to have the wrong kind throw.
  return nullptr;
}

const ObjectRef& Variant::AsObjectRef() const {
  if (auto* o = std::get_if<ObjectRef>(&data_)) return *o;
  mismatch("object", *this);
}

const ValueBox& Variant::AsValue() const {
  if (auto* v = std::get_if<ValueBox>(&data_)) return *v;
  mismatch("value", *this);
}

const std::any& Variant::AsAny() const {
  if (auto* a = std::get_if<std::any>(&data_)) return *a;
  mismatch("userdata", *this);
}

const std::shared_ptr<Callable>& Variant::AsFunction() const {
  if (auto* f = std::get_if<std::shared_ptr<Callable>>(&data_)) return *f;
  mismatch("function", *this);
}

const VariantList& Variant::AsList() const {
  if (auto* l = std::get_if<std::shared_ptr<VariantList>>(&data_)) return **l;
  mismatch("list", *this);
}

const VariantMap& Variant::AsMap() const {
  if (auto* m = std::get_if<std::shared_ptr<VariantMap>>(&data_)) return **m;
  mismatch("table", *this);
}

const Variant& Variant::Get(std::string_view key) const {
  // One shared nil lets a miss return a reference, so a missing key, a key holding nil and a
  // variant that is no table read alike.
  static const Variant nil;
  if (Kind() != VariantKind::Map) return nil;
  // With a repeated key the first entry wins here, whereas RecordMapper::Assign sets the field for
  // each entry in turn.
  for (const auto& [k, v] : AsMap())
    if (k == key) return v;
  return nil;
}

bool Variant::operator==(const Variant& other) const {
  if (Kind() != other.Kind()) {
    if ((Kind() == VariantKind::Int || Kind() == VariantKind::Float) &&
        (other.Kind() == VariantKind::Int || other.Kind() == VariantKind::Float))
      return AsFloat() == other.AsFloat();
    return false;
  }
  switch (Kind()) {
    case VariantKind::Nil: return true;
    case VariantKind::Bool: return AsBool() == other.AsBool();
    case VariantKind::Int: return AsInt() == other.AsInt();
    case VariantKind::Float: return AsFloat() == other.AsFloat();
    case VariantKind::String: return AsString() == other.AsString();
    // Objects are equal by identity, whatever their fields hold.
    case VariantKind::Object: return AsObjectRef().Id() == other.AsObjectRef().Id();
    case VariantKind::Value: {
      const ValueBox& a = AsValue();
      const ValueBox& b = other.AsValue();
      // Equal types give equal sizes, which memcmp needs. Bytes are compared, not numbers, so
      // float fields of 0.0 and -0.0 differ.
      return a.Type() == b.Type() && std::memcmp(a.Data(), b.Data(), a.Type()->ValueSize()) == 0;
    }
    case VariantKind::Function: return AsFunction() == other.AsFunction();
    // Lists compare item by item through this operator, so a list of 1 equals a list of 1.0;
    // functions above are equal only if they share one Callable.
    case VariantKind::List: return AsList() == other.AsList();
    case VariantKind::Map: return AsMap() == other.AsMap();
    // std::any offers no comparison, so such a variant is unequal even to itself.
    case VariantKind::Any: return false;
  }
  return false;
}

}  // namespace Reflect
