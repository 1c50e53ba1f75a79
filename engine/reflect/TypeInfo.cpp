/*
 * Describes a type at run time: its fields, methods, checks, casts and factories, filled in
 * through the setters and then queried. Lookups walk from a type to its bases through
 * TypeRegistry, while creation and casts call stored functions and give null when none was set.
 */
#include "engine/reflect/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Int:
      return "an int";
    case ArgKind::Float:
      return "a float";
    case ArgKind::Bool:
      return "a bool";
    case ArgKind::String:
      return "a string";
  }
  return "?";
}

// A linear search in which the first match wins; likewise, FindValue gives the first listed name
// when two share a value.
const std::pair<std::string, int64_t>* EnumInfo::FindName(const std::string& value) const {
  for (const auto& v : values)
    if (v.first == value) return &v;
  return nullptr;
}

const std::pair<std::string, int64_t>* EnumInfo::FindValue(int64_t value) const {
  for (const auto& v : values)
    if (v.second == value) return &v;
  return nullptr;
}

TypeInfo::TypeInfo(std::string name, std::type_index cppType, TypeKind kind)
    : name_(std::move(name)), cppType_(cppType), kind_(kind) {}

// Only the base's type index is stored and it is looked up on each call, so the base need not be
// registered before this type.
const TypeInfo* TypeInfo::base() const {
  return baseType_ ? TypeRegistry::Get().Find(*baseType_) : nullptr;
}

bool TypeInfo::IsA(std::type_index type) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base())
    if (t->cppType_ == type) return true;
  return false;
}

// The nearest type wins, so a derived field hides a base field of the same name. Without a match,
// `declaring` is left untouched.
const FieldInfo* TypeInfo::FindField(const std::string& name, const TypeInfo** declaring) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base()) {
    for (const FieldInfo& f : t->fields_) {
      if (f.name != name) continue;
      if (declaring) *declaring = t;
      return &f;
    }
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& name, const TypeInfo** declaring) const {
  for (const TypeInfo* t = this; t != nullptr; t = t->base()) {
    for (const MethodInfo& m : t->methods_) {
      if (m.name != name) continue;
      if (declaring) *declaring = t;
      return &m;
    }
  }
  return nullptr;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  // Inserting at the front turns the derived-to-base walk into base-first order.
  for (const TypeInfo* t = this; t != nullptr; t = t->base()) chain.insert(chain.begin(), t);
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
  for (const TypeInfo* t : chain)
    for (const FieldInfo& f : t->fields_) out.emplace_back(t, &f);
  return out;
}

void* TypeInfo::FromObject(Object* object) const {
  return object && objectCast_ ? objectCast_(object) : nullptr;
}

const void* TypeInfo::FromObject(const Object* object) const {
  // The cast away from const only lets both overloads share one stored function; the result is
  // const again.
  return FromObject(const_cast<Object*>(object));
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
  return creatable_ && componentFactory_ ? componentFactory_() : nullptr;
}

std::shared_ptr<Object> TypeInfo::CreateAsset() const {
  return creatable_ && assetFactory_ ? assetFactory_() : nullptr;
}

// The caller owns the raw record and should return it to DestroyPlain of the same TypeInfo.
void* TypeInfo::CreatePlain() const {
  return creatable_ && plainCreate_ ? plainCreate_() : nullptr;
}

void TypeInfo::DestroyPlain(void* record) const {
  if (record && plainDestroy_) plainDestroy_(record);
}

void* TypeInfo::Upcast(void* record, std::type_index to) const {
  // The type itself needs no registered cast; any other target must have been added with
  // AddUpcast.
  if (to == cppType_) return record;
  auto it = upcasts_.find(to);
  return it == upcasts_.end() ? nullptr : it->second(record);
}

void TypeInfo::RunChecks(const void* self, ContentCheck& check) const {
  for (const auto& c : checks_) c(self, check);
}

void TypeInfo::RunChecks(const Object* object, ContentCheck& check) const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t != nullptr; t = t->base()) chain.insert(chain.begin(), t);
  // Each type casts the object for itself, because its checks expect a pointer to that very type.
  for (const TypeInfo* t : chain)
    if (const void* self = t->FromObject(object)) t->RunChecks(self, check);
}

void TypeInfo::AddField(FieldInfo field) {
  // Growing the vector can move its elements, so FieldInfo pointers handed out earlier must not be
  // used after this.
  fields_.push_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) {
  methods_.push_back(std::move(method));
}

void TypeInfo::AddCheck(std::function<void(const void*, ContentCheck&)> check) {
  checks_.push_back(std::move(check));
}

}  // namespace engine
