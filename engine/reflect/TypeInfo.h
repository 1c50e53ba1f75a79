#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class ContentCheck;
class LoadContext;
class Object;
class ValueReader;
class ValueWriter;

// What kind of thing a described type is: a component on a game object, a shared asset loaded
// by path, or a plain record stored inside another (possibly behind an interface).
enum class TypeKind { Component, Asset, Plain };

// One loadable field. `self` points at an object of the type that declared the field.
struct FieldInfo {
  std::string name;
  // The value's form, for messages and panels: "float", "list of int".
  std::string (*shape)() = nullptr;
  std::function<void(void* self, const ValueReader& value, LoadContext& ctx)> read;
  std::function<void(const void* self, ValueWriter& out)> write;
};

// The argument a bound method takes, and the value a binding passes.
enum class ArgKind { None, Int, Float, Bool, String };
using BindingArg = std::variant<std::monostate, int64_t, double, bool, std::string>;
const char* ArgKindName(ArgKind kind);

// One method that content may bind to (button clicks).
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* self, const BindingArg& arg)> invoke;
};

// An enum readable by name.
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int64_t>> values;

  const std::pair<std::string, int64_t>* FindName(const std::string& value) const;
  const std::pair<std::string, int64_t>* FindValue(int64_t value) const;
};

// Everything the content loader, the validator and the developer panels know of one type.
class TypeInfo {
 public:
  TypeInfo(std::string name, std::type_index cppType, TypeKind kind);

  const std::string& name() const { return name_; }
  std::type_index cppType() const { return cppType_; }
  TypeKind kind() const { return kind_; }
  // The described base class whose fields and methods this type has too, if any.
  const TypeInfo* base() const;
  bool creatable() const { return creatable_; }
  // True for this type and for types derived from it through Base.
  bool IsA(std::type_index type) const;

  const std::vector<FieldInfo>& ownFields() const { return fields_; }
  const std::vector<MethodInfo>& ownMethods() const { return methods_; }
  // Looks in this type, then its bases; `declaring` gets the type that owns the match.
  const FieldInfo* FindField(const std::string& name, const TypeInfo** declaring = nullptr) const;
  const MethodInfo* FindMethod(const std::string& name, const TypeInfo** declaring = nullptr) const;
  // Base fields first.
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;

  // The object seen as this type (components and assets); null when it is not one.
  void* FromObject(Object* object) const;
  const void* FromObject(const Object* object) const;
  std::unique_ptr<Component> CreateComponent() const;
  std::shared_ptr<Object> CreateAsset() const;
  // Plain records: a new one, as this type, and its disposal.
  void* CreatePlain() const;
  void DestroyPlain(void* record) const;
  // A plain record seen as an interface it implements; null when it does not.
  void* Upcast(void* record, std::type_index to) const;

  // Runs the type's content checks (its bases' first) on `self`, seen as this type.
  void RunChecks(const void* self, ContentCheck& check) const;
  // For components and assets: checks of every type in the chain.
  void RunChecks(const Object* object, ContentCheck& check) const;

  // Filled by TypeBuilder.
  void AddField(FieldInfo field);
  void AddMethod(MethodInfo method);
  void AddCheck(std::function<void(const void* self, ContentCheck&)> check);
  void SetBase(std::type_index base) { baseType_ = base; }
  void SetCreatable(bool creatable) { creatable_ = creatable; }
  void SetObjectCast(std::function<void*(Object*)> cast) { objectCast_ = std::move(cast); }
  void SetComponentFactory(std::function<std::unique_ptr<Component>()> f) {
    componentFactory_ = std::move(f);
  }
  void SetAssetFactory(std::function<std::shared_ptr<Object>()> f) { assetFactory_ = std::move(f); }
  void SetPlainFactory(std::function<void*()> create, std::function<void(void*)> destroy) {
    plainCreate_ = std::move(create);
    plainDestroy_ = std::move(destroy);
  }
  void AddUpcast(std::type_index to, void* (*cast)(void*)) { upcasts_[to] = cast; }

 private:
  std::string name_;
  std::type_index cppType_;
  TypeKind kind_;
  std::optional<std::type_index> baseType_;
  bool creatable_ = true;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<std::function<void(const void*, ContentCheck&)>> checks_;
  std::function<void*(Object*)> objectCast_;
  std::function<std::unique_ptr<Component>()> componentFactory_;
  std::function<std::shared_ptr<Object>()> assetFactory_;
  std::function<void*()> plainCreate_;
  std::function<void(void*)> plainDestroy_;
  std::unordered_map<std::type_index, void* (*)(void*)> upcasts_;
};

}  // namespace engine
