#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/reflect/TypeInfo.h"

namespace engine {

// Every described type and enum, by name and by C++ type. Types register themselves at start-up
// (see TypeBuilder.h); the registry lives for the whole run.
class TypeRegistry {
 public:
  static TypeRegistry& Get();

  // A new entry; null, with an error in the log, when the name or the C++ type is taken.
  TypeInfo* Add(const std::string& name, std::type_index cppType, TypeKind kind);
  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index cppType) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // The entry of the object's own class, or of its nearest described base when the class
  // itself is not described.
  const TypeInfo* FindFor(const Object* object) const;
  // Registered name of a C++ type, or a readable stand-in when it has none.
  std::string NameOf(std::type_index cppType) const;

  void AddEnum(EnumInfo info, std::type_index cppType);
  const EnumInfo* FindEnum(std::type_index cppType) const;

  // Every type, in name order.
  std::vector<const TypeInfo*> All() const;

 private:
  TypeRegistry() = default;
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine
