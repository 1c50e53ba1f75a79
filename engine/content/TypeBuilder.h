#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/content/ContentCheck.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace builder_detail {
template <class A>
constexpr ArgKind KindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    return ArgKind::Bool;
  } else if constexpr (std::is_integral_v<D>) {
    return ArgKind::Int;
  } else if constexpr (std::is_floating_point_v<D>) {
    return ArgKind::Float;
  } else {
    static_assert(std::is_same_v<D, std::string>,
                  "bound methods take an int, float, bool or string");
    return ArgKind::String;
  }
}
template <class A>
std::decay_t<A> ArgAs(const BindingArg& arg) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) {
    return std::get<bool>(arg);
  } else if constexpr (std::is_integral_v<D>) {
    return static_cast<D>(std::get<int64_t>(arg));
  } else if constexpr (std::is_floating_point_v<D>) {
    return static_cast<D>(std::get<double>(arg));
  } else {
    return std::get<std::string>(arg);
  }
}
}  // namespace builder_detail

// Describes one type's loadable fields, bindable methods and content checks. A type is
// described once, at start-up, through ENGINE_REGISTER_TYPE (see the end of this file).
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A data member, read with the codec of its type. Members of a base class work too.
  template <class V, class C>
  TypeBuilder& Field(const std::string& name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
    FieldInfo f;
    f.name = name;
    f.shape = &FieldCodec<V>::Shape;
    f.read = [member](void* self, const ValueReader& v, LoadContext& ctx) {
      FieldCodec<V>::Read(v, static_cast<T*>(self)->*member, ctx);
    };
    f.write = [member](const void* self, ValueWriter& w) {
      FieldCodec<V>::Write(w, static_cast<const T*>(self)->*member);
    };
    info_.AddField(std::move(f));
    return *this;
  }

  // A value set through a getter and a setter (member functions or callables taking T&). The
  // value is read into a copy of the current one, so it cannot hold references ({"ref"}).
  template <class V, class G, class S>
  TypeBuilder& Property(const std::string& name, G getter, S setter) {
    return Property<V>(name, getter, setter, nullptr);
  }
  // The same for a setter that refuses some values: `refuse` says why for such a value (""
  // otherwise), which is a content problem at the field; the setter is not called.
  template <class V, class G, class S>
  TypeBuilder& Property(const std::string& name, G getter, S setter,
                        std::function<std::string(const V&)> refuse) {
    FieldInfo f;
    f.name = name;
    f.shape = &FieldCodec<V>::Shape;
    f.read = [getter, setter, refuse](void* self, const ValueReader& v, LoadContext& ctx) {
      T& object = *static_cast<T*>(self);
      V value = std::invoke(getter, object);
      size_t before = ctx.errorCount();
      {
        LoadContext::PropertyScope scope(ctx);
        FieldCodec<V>::Read(v, value, ctx);
      }
      if (ctx.errorCount() != before) return;
      if (refuse) {
        if (std::string why = refuse(value); !why.empty()) {
          ctx.Problem("", why);
          return;
        }
      }
      std::invoke(setter, object, std::move(value));
    };
    f.write = [getter](const void* self, ValueWriter& w) {
      const T& object = *static_cast<const T*>(self);
      FieldCodec<V>::Write(w, std::invoke(getter, object));
    };
    info_.AddField(std::move(f));
    return *this;
  }

  // The described base class whose fields and methods T has too. Components default to
  // Component (its "enabled" field).
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class");
    static_assert(std::is_base_of_v<Object, T>, "plain records have no described base");
    info_.SetBase(typeid(B));
    return *this;
  }

  // An interface under which fields may hold this record (std::unique_ptr<I>, shared_ptr<I>).
  template <class I>
  TypeBuilder& Implements() {
    static_assert(std::is_base_of_v<I, T>, "not an interface of this type");
    info_.AddUpcast(typeid(I),
                    [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); });
    return *this;
  }

  // Abstract or engine-made types: described for their fields but never created by content.
  TypeBuilder& NotCreatable() {
    info_.SetCreatable(false);
    return *this;
  }

  // A method content may bind to, with no argument or one int, float, bool or string.
  template <class C, class R>
  TypeBuilder& Method(const std::string& name, R (C::*method)()) {
    return AddMethod<C>(name, ArgKind::None,
                        [method](T& self, const BindingArg&) { (self.*method)(); });
  }
  template <class C, class R, class A>
  TypeBuilder& Method(const std::string& name, R (C::*method)(A)) {
    return AddMethod<C>(name, builder_detail::KindOf<A>(), [method](T& self, const BindingArg& a) {
      (self.*method)(builder_detail::ArgAs<A>(a));
    });
  }

  // A content check run after each load of the type: ranges, names that must exist, ...
  TypeBuilder& Check(std::function<void(const T&, ContentCheck&)> check) {
    info_.AddCheck(
        [check](const void* self, ContentCheck& c) { check(*static_cast<const T*>(self), c); });
    return *this;
  }

  TypeInfo& info() { return info_; }

 private:
  template <class C>
  TypeBuilder& AddMethod(const std::string& name, ArgKind kind,
                         std::function<void(T&, const BindingArg&)> call) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another class");
    MethodInfo m;
    m.name = name;
    m.arg = kind;
    m.invoke = [call](void* self, const BindingArg& a) { call(*static_cast<T*>(self), a); };
    info_.AddMethod(std::move(m));
    return *this;
  }

  TypeInfo& info_;
};

// Adds T to the registry when constructed; one static instance per described type.
template <class T>
class TypeRegistrar {
 public:
  using Describe = void (*)(TypeBuilder<T>&);

  TypeRegistrar(const char* name, Describe describe) {
    constexpr TypeKind kind = std::is_base_of_v<Component, T> ? TypeKind::Component
                              : std::is_base_of_v<Object, T>  ? TypeKind::Asset
                                                              : TypeKind::Plain;
    TypeInfo* info = TypeRegistry::Get().Add(name, typeid(T), kind);
    if (info == nullptr) return;
    if constexpr (kind != TypeKind::Plain) {
      info->SetObjectCast([](Object* o) -> void* { return dynamic_cast<T*>(o); });
    }
    if constexpr (kind == TypeKind::Component && !std::is_same_v<T, Component>) {
      info->SetBase(typeid(Component));
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      if constexpr (kind == TypeKind::Component) {
        info->SetComponentFactory([] {
          auto c = std::make_unique<T>();
          c->LimitFrameCalls(FrameCallsOf<T>());
          return std::unique_ptr<Component>(std::move(c));
        });
      } else if constexpr (kind == TypeKind::Asset) {
        info->SetAssetFactory([] { return std::shared_ptr<Object>(std::make_shared<T>()); });
      } else {
        info->SetPlainFactory([]() -> void* { return new T(); },
                              [](void* p) { delete static_cast<T*>(p); });
      }
    } else {
      info->SetCreatable(false);
    }
    TypeBuilder<T> builder(*info);
    if (describe) describe(builder);
  }
};

// Adds an enum, readable by its names, to the registry.
template <class E>
class EnumRegistrar {
 public:
  EnumRegistrar(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
    EnumInfo info;
    info.name = name;
    for (const auto& [n, v] : values) info.values.emplace_back(n, static_cast<int64_t>(v));
    TypeRegistry::Get().AddEnum(std::move(info), typeid(E));
  }
};

}  // namespace engine

#define ENGINE_DATA_CONCAT_INNER(a, b) a##b
#define ENGINE_DATA_CONCAT(a, b) ENGINE_DATA_CONCAT_INNER(a, b)

// In the type's .cpp: ENGINE_REGISTER_TYPE(Foo, "Foo") with a static member
// `static void Describe(engine::TypeBuilder<Foo>& t);` that may name private members.
#define ENGINE_REGISTER_TYPE(Type, Name)                                                         \
  static const ::engine::TypeRegistrar<Type> ENGINE_DATA_CONCAT(engineTypeRegistrar_, __LINE__)( \
      Name, &Type::Describe)

// The same with a free function or a captureless lambda, for types whose headers stay as they are.
#define ENGINE_REGISTER_TYPE_WITH(Type, Name, DescribeFn)                                        \
  static const ::engine::TypeRegistrar<Type> ENGINE_DATA_CONCAT(engineTypeRegistrar_, __LINE__)( \
      Name, DescribeFn)

// ENGINE_REGISTER_ENUM(AppScreen, "AppScreen", {{"Main", AppScreen::Main}, ...})
#define ENGINE_REGISTER_ENUM(Type, Name, ...)                                                    \
  static const ::engine::EnumRegistrar<Type> ENGINE_DATA_CONCAT(engineEnumRegistrar_, __LINE__)( \
      Name, __VA_ARGS__)
