#include "engine/reflect/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo* TypeRegistry::Add(const std::string& name, std::type_index cppType, TypeKind kind) {
  if (byName_.count(name) != 0) {
    Log::Error("type '" + name + "' is described twice; the second description is ignored");
    return nullptr;
  }
  if (byType_.count(cppType) != 0) {
    Log::Error("type '" + name + "' is already described as '" + byType_[cppType]->name() +
               "'; the second description is ignored");
    return nullptr;
  }
  auto info = std::make_unique<TypeInfo>(name, cppType, kind);
  TypeInfo* raw = info.get();
  byName_.emplace(name, std::move(info));
  byType_.emplace(cppType, raw);
  return raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
  auto it = byType_.find(cppType);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindFor(const Object* object) const {
  if (object == nullptr) return nullptr;
  if (const TypeInfo* exact = Find(std::type_index(typeid(*object)))) return exact;
  // The class itself is not described: take the most derived described class it is one of.
  const TypeInfo* best = nullptr;
  for (const auto& [name, info] : byName_) {
    if (info->kind() == TypeKind::Plain || info->FromObject(object) == nullptr) continue;
    if (best == nullptr || info->IsA(best->cppType())) best = info.get();
  }
  return best;
}

std::string TypeRegistry::NameOf(std::type_index cppType) const {
  if (const TypeInfo* info = Find(cppType)) return info->name();
  if (auto it = enums_.find(cppType); it != enums_.end()) return it->second.name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(cppType.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : cppType.name();
  std::free(demangled);
  return out;
}

void TypeRegistry::AddEnum(EnumInfo info, std::type_index cppType) {
  if (enums_.count(cppType) != 0) {
    Log::Error("enum '" + info.name + "' is described twice; the second description is ignored");
    return;
  }
  enums_.emplace(cppType, std::move(info));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cppType) const {
  auto it = enums_.find(cppType);
  return it == enums_.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace engine
