/*
 * Converts C++ fields to and from content values, with the codec picked at compile time from the
 * field's type. Containers call the codec of their element, so nested types resolve recursively,
 * and classes without a specialization go to RecordCodec. Readers report problems to the
 * LoadContext and return, which lets one load gather several errors. Object references are not
 * filled at once: they hand the field's address to DeferRef, so every container here must give its
 * elements their final place before reading them.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/BindingList.h"
#include "engine/content/LoadContext.h"
#include "engine/content/OrderedDictionary.h"
#include "engine/content/RecordCodec.h"
#include "engine/content/ValueReader.h"
#include "engine/content/ValueWriter.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

// A forward declaration is enough, since the code here only passes pointers to it into functions
// defined in the .cpp.
class Template;

// How a C++ field type reads from and writes to content. Each codec has Shape() (the form,
// for messages and panels), Read(value, out, ctx) and Write(writer, value).
//
// The primary template handles plain records described with TypeBuilder: {"field": value}.
template <class T, class Enable = void>
struct FieldCodec {
  // Stops the build for a type that no specialization takes, such as a raw pointer.
  static_assert(std::is_class_v<T>, "this field type has no codec");
  static std::string Shape() { return TypeRegistry::Get().NameOf(typeid(T)); }
  // The type is erased from here on: RecordCodec gets a typeid and a bare address, which must
  // belong together.
  static void Read(const ValueReader& v, T& out, LoadContext& ctx) {
    RecordCodec::Read(typeid(T), &out, v, ctx);
  }
  static void Write(ValueWriter& w, const T& value) { RecordCodec::Write(typeid(T), &value, w); }
};

namespace codec_detail {
// Builds the common mismatch text: "a bool" gives "expected a bool, got " followed by the reader's
// description of the value.
std::string Expected(const char* what, const ValueReader& v);
// Reads `count` numbers of an array into `out`; `minCount` allows shorter forms ([r,g,b]).
bool ReadFloats(const ValueReader& v, float* out, size_t minCount, size_t count, const char* what,
                LoadContext& ctx);
void WriteFloats(ValueWriter& w, const float* values, size_t count);
// {"ref": "Path"} into its path; false after reporting what is wrong.
bool ReadRefPath(const ValueReader& v, std::string& path, LoadContext& ctx);
// {"asset": "path"} / {"template": "path"} into the path.
bool ReadPathObject(const ValueReader& v, const char* key, std::string& path, LoadContext& ctx);
std::string AssetPathOf(const Object* asset);
std::string TemplatePathOf(const Template* t);
std::shared_ptr<Template> LoadTemplate(const std::string& path, LoadContext& ctx);
// Kinds content names by a plain name (built-in meshes): null when `type` is not one.
std::string NamedKindShape(std::type_index type);
bool IsNamedKind(std::type_index type);
std::shared_ptr<Object> ReadNamed(const ValueReader& v, std::type_index type, LoadContext& ctx);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
  static std::string Shape() { return "bool"; }
  static void Read(const ValueReader& v, bool& out, LoadContext& ctx) {
    if (!v.GetBool(out)) ctx.Error(codec_detail::Expected("a bool", v));
  }
  static void Write(ValueWriter& w, bool value) { w.Bool(value); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::string Shape() { return std::is_signed_v<T> ? "int" : "unsigned int"; }
  static void Read(const ValueReader& v, T& out, LoadContext& ctx) {
    // Read at full width first, so a value too large for T is reported instead of being cut down.
    // On either error `out` keeps its old value.
    int64_t i = 0;
    if (!v.GetInteger(i)) {
      ctx.Error(codec_detail::Expected("an integer", v));
      return;
    }
    // For uint8_t, 256 fails against 255 and -1 fails the sign test. The unsigned branch compares
    // as uint64_t because the largest uint64_t does not fit in int64_t and would turn into -1 as a
    // limit, refusing everything.
    bool fits;
    if constexpr (std::is_signed_v<T>) {
      fits = i >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
             i <= static_cast<int64_t>(std::numeric_limits<T>::max());
    } else {
      fits = i >= 0 &&
             static_cast<uint64_t>(i) <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    }
    if (!fits) {
      ctx.Error("the integer " + std::to_string(i) + " is out of range");
      return;
    }
    out = static_cast<T>(i);
  }
  static void Write(ValueWriter& w, T value) { w.Integer(static_cast<int64_t>(value)); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static std::string Shape() { return "float"; }
  static void Read(const ValueReader& v, T& out, LoadContext& ctx) {
    double d = 0;
    if (!v.GetNumber(d)) {
      ctx.Error(codec_detail::Expected("a number", v));
      return;
    }
    // Casting a double outside the range of T is undefined, so it is refused first: 1e39 is above
    // the float limit of about 3.4e38. The old value stays.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      ctx.Error("the number is out of range");
      return;
    }
    out = static_cast<T>(d);
  }
  static void Write(ValueWriter& w, T value) { w.Number(static_cast<double>(value)); }
};

template <>
struct FieldCodec<std::string> {
  static std::string Shape() { return "string"; }
  static void Read(const ValueReader& v, std::string& out, LoadContext& ctx) {
    if (!v.GetString(out)) ctx.Error(codec_detail::Expected("a string", v));
  }
  static void Write(ValueWriter& w, const std::string& value) { w.String(value); }
};

template <>
struct FieldCodec<Vector2> {
  static std::string Shape() { return "[x, y]"; }
  static void Read(const ValueReader& v, Vector2& out, LoadContext& ctx) {
    // ReadFloats may fail halfway through, so it fills a local array, and `out` changes only when
    // all numbers were good. The other vector-like codecs below do the same.
    float f[2];
    if (codec_detail::ReadFloats(v, f, 2, 2, "[x, y]", ctx)) out = {f[0], f[1]};
  }
  static void Write(ValueWriter& w, Vector2 value) {
    const float f[2] = {value.x, value.y};
    codec_detail::WriteFloats(w, f, 2);
  }
};

template <>
struct FieldCodec<Vector3> {
  static std::string Shape() { return "[x, y, z]"; }
  static void Read(const ValueReader& v, Vector3& out, LoadContext& ctx) {
    float f[3];
    if (codec_detail::ReadFloats(v, f, 3, 3, "[x, y, z]", ctx)) out = {f[0], f[1], f[2]};
  }
  static void Write(ValueWriter& w, Vector3 value) {
    const float f[3] = {value.x, value.y, value.z};
    codec_detail::WriteFloats(w, f, 3);
  }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
  static std::string Shape() { return "[x, y, z] degrees"; }
  static void Read(const ValueReader& v, Quaternion& out, LoadContext& ctx) {
    float f[3];
    if (codec_detail::ReadFloats(v, f, 3, 3, "[x, y, z] in degrees", ctx))
      out = Quaternion::Euler(f[0], f[1], f[2]);
  }
  static void Write(ValueWriter& w, Quaternion value) {
    // A rotation has many angle triples, so the angles written may differ from the authored ones
    // while describing the same rotation.
    Vector3 e = value.eulerAngles();
    const float f[3] = {e.x, e.y, e.z};
    codec_detail::WriteFloats(w, f, 3);
  }
};

template <>
struct FieldCodec<Color> {
  static std::string Shape() { return "[r, g, b, a]"; }
  static void Read(const ValueReader& v, Color& out, LoadContext& ctx) {
    // Alpha is preset to 1 for the short form: [1, 0, 0] fills the first three and leaves the
    // color opaque, while [1, 0, 0, 0.5] replaces the 1.
    float f[4] = {0, 0, 0, 1};
    if (codec_detail::ReadFloats(v, f, 3, 4, "[r, g, b] or [r, g, b, a]", ctx))
      out = {f[0], f[1], f[2], f[3]};
  }
  static void Write(ValueWriter& w, Color value) {
    // All four numbers are written, so a color authored as [r, g, b] comes back with its alpha.
    const float f[4] = {value.r, value.g, value.b, value.a};
    codec_detail::WriteFloats(w, f, 4);
  }
};

// Enums described with ENGINE_REGISTER_ENUM, by name (or by one of their values).
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string Shape() { return TypeRegistry::Get().NameOf(typeid(T)); }
  static void Read(const ValueReader& v, T& out, LoadContext& ctx) {
    // Looked up on each read; without a description there is nothing to check names or numbers
    // against, so the field is left alone.
    const EnumInfo* info = TypeRegistry::Get().FindEnum(typeid(T));
    if (info == nullptr) {
      ctx.Error("the enum " + Shape() + " is not described");
      return;
    }
    std::string name;
    int64_t i = 0;
    // A name or number without a match falls through to the error below. Numbers must equal one
    // described value: with 1 and 2 described, a combined 3 is refused.
    if (v.GetString(name)) {
      if (const auto* e = info->FindName(name)) {
        out = static_cast<T>(e->second);
        return;
      }
    } else if (v.GetInteger(i)) {
      if (info->FindValue(i) != nullptr) {
        out = static_cast<T>(i);
        return;
      }
    }
    std::string names;
    for (const auto& e : info->values) names += (names.empty() ? "" : ", ") + e.first;
    ctx.Error("expected one of " + info->name + " (" + names + "), got " + v.Dump());
  }
  static void Write(ValueWriter& w, T value) {
    const EnumInfo* info = TypeRegistry::Get().FindEnum(typeid(T));
    // Falls back to the plain integer when the enum is not described or the value has no name, so
    // the number is still written.
    const auto* e = info ? info->FindValue(static_cast<int64_t>(value)) : nullptr;
    if (e) {
      w.String(e->first);
    } else {
      w.Integer(static_cast<int64_t>(value));
    }
  }
};

template <class T, class A>
struct FieldCodec<std::vector<T, A>> {
  static std::string Shape() { return "list of " + FieldCodec<T>::Shape(); }
  static void Read(const ValueReader& v, std::vector<T, A>& out, LoadContext& ctx) {
    // Cleared before any check, so null and a value of the wrong form both leave an empty list,
    // and old elements are never mixed with new ones.
    out.clear();
    if (v.isNull()) return;
    if (!v.isArray()) {
      ctx.Error(codec_detail::Expected("a list", v));
      return;
    }
    // Sized once and filled in place: references resolved later write to these addresses.
    out.resize(v.size());
    // A bad element reports its error and the loop goes on, so one pass can find several. That
    // element stays in the list with what its codec left in it, which keeps the indexes equal to
    // those of the file.
    for (size_t i = 0; i < v.size(); ++i) {
      LoadContext::FieldScope scope(ctx, i);
      // std::vector<bool> packs its bits, so out[i] is a proxy that cannot bind to the bool& Read
      // wants. The value goes through a local instead.
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        FieldCodec<bool>::Read(v[i], b, ctx);
        out[i] = b;
      } else {
        FieldCodec<T>::Read(v[i], out[i], ctx);
      }
    }
  }
  static void Write(ValueWriter& w, const std::vector<T, A>& value) {
    w.BeginArray();
    for (size_t i = 0; i < value.size(); ++i) {
      ValueWriter e = w.Append();
      if constexpr (std::is_same_v<T, bool>) {
        FieldCodec<bool>::Write(e, value[i]);
      } else {
        FieldCodec<T>::Write(e, value[i]);
      }
    }
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static std::string Shape() { return FieldCodec<T>::Shape() + " or null"; }
  static void Read(const ValueReader& v, std::optional<T>& out, LoadContext& ctx) {
    // Only null means "no value"; everything else is the business of T's codec.
    if (v.isNull()) {
      out.reset();
      return;
    }
    // The value must exist before it is read, both to give the codec something to fill and to give
    // a deferred reference inside it a lasting address. If the inner read fails, the optional
    // still holds a value.
    out.emplace();
    FieldCodec<T>::Read(v, *out, ctx);
  }
  static void Write(ValueWriter& w, const std::optional<T>& value) {
    if (value) {
      FieldCodec<T>::Write(w, *value);
    } else {
      w.Null();
    }
  }
};

// {"key": value, ...} in file order.
template <class V>
struct FieldCodec<OrderedDictionary<V>> {
  static std::string Shape() { return "dictionary of " + FieldCodec<V>::Shape(); }
  static void Read(const ValueReader& v, OrderedDictionary<V>& out, LoadContext& ctx) {
    // As with lists, null or a wrong form leaves the dictionary empty.
    out.Clear();
    if (v.isNull()) return;
    if (!v.isObject()) {
      ctx.Error(codec_detail::Expected("an object of entries", v));
      return;
    }
    std::vector<std::string> keys = v.Keys();
    // Sized up front: growth would move the entries, and a Ref read in an earlier one has already
    // handed out its address.
    std::vector<typename OrderedDictionary<V>::Entry> entries(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      LoadContext::FieldScope scope(ctx, "[\"" + keys[i] + "\"]");
      entries[i].first = keys[i];
      FieldCodec<V>::Read(v.Member(keys[i]), entries[i].second, ctx);
    }
    // Moving the vector keeps each entry at its address.
    out.Assign(std::move(entries));
  }
  static void Write(ValueWriter& w, const OrderedDictionary<V>& value) {
    w.BeginObject();
    for (const auto& [key, item] : value) {
      ValueWriter e = w.Member(key);
      FieldCodec<V>::Write(e, item);
    }
  }
};

// {"ref": "Path/To/Object"}: an object or component of the same template or scene.
template <class T>
struct FieldCodec<Ref<T>> {
  static_assert(std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>,
                "references point at game objects or components");
  static std::string Shape() { return "ref to " + TypeName(); }
  // GameObject is spelled out, so only component types depend on a registry entry for their name.
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, GameObject>) {
      return "GameObject";
    } else {
      return TypeRegistry::Get().NameOf(typeid(T));
    }
  }
  static void Read(const ValueReader& v, Ref<T>& out, LoadContext& ctx) {
    // Reset first, so the reference stays empty for null, for a malformed value and until the
    // deferred lookup succeeds.
    out.Reset();
    std::string path;
    if (v.isNull() || !codec_detail::ReadRefPath(v, path, ctx)) return;
    // The callback keeps the address of the field, not a copy of it. The field must therefore stay
    // alive and in place until the context resolves its references.
    Ref<T>* slot = &out;
    // Runs once the object at `path` is known. `go` is used without a check, so it must not be
    // null; a false result means that `error` holds the reason.
    ctx.DeferRef(path, [slot](GameObject* go, std::string& error) {
      if constexpr (std::is_same_v<T, GameObject>) {
        *slot = go;
      } else if constexpr (std::is_same_v<T, Transform>) {
        *slot = go->transform();
      } else {
        T* c = go->GetComponent<T>();
        // The object exists but lacks the component: the slot stays empty, and the message names
        // both the object and the wanted type.
        if (c == nullptr) {
          error = "'" + go->name() + "' has no " + TypeName();
          return false;
        }
        *slot = c;
      }
      return true;
    });
  }
  static void Write(ValueWriter& w, const Ref<T>& value) {
    T* target = value.get();
    if (target == nullptr) {
      w.Null();
      return;
    }
    w.BeginObject();
    // The path names only the object, even when the target is a component. On reading, the field's
    // own type T says which component to take from it, so a Ref to a component on "A/B" is written
    // as {"ref": "A/B"}.
    w.Member("ref").String(target->transform()->Path());
  }
};

// std::shared_ptr<T>: a shared asset ({"asset": "path"}) when T is an engine object (or its
// name, for a kind registered as named, such as the built-in meshes), else a plain record behind
// an interface ({"type": "Name", ...}).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  // Decides at compile time between the two forms, so the branch for assets is not compiled for
  // records, nor the reverse.
  static constexpr bool kAsset = std::is_base_of_v<Object, T>;
  static_assert(!std::is_base_of_v<Component, T>, "components are referenced with Ref<T>");
  // Read hands the record over as a T*, so it is deleted through T. The virtual destructor also
  // makes T polymorphic, which typeid and dynamic_cast in Write rely on to find the real class.
  static_assert(kAsset || std::has_virtual_destructor_v<T>,
                "a record held behind an interface needs a virtual destructor");

  static std::string Shape() {
    if constexpr (kAsset)
      if (codec_detail::IsNamedKind(typeid(T))) return codec_detail::NamedKindShape(typeid(T));
    return (kAsset ? "asset " : "any ") + TypeRegistry::Get().NameOf(typeid(T));
  }
  static void Read(const ValueReader& v, std::shared_ptr<T>& out, LoadContext& ctx) {
    out.reset();
    if (v.isNull()) return;
    if constexpr (kAsset) {
      // Being a named kind is known only at run time, from ResourceKinds, so it cannot be part of
      // kAsset. This check must come before ReadNamed, which relies on it.
      if (codec_detail::IsNamedKind(typeid(T))) {
        out = std::dynamic_pointer_cast<T>(codec_detail::ReadNamed(v, typeid(T), ctx));
        return;
      }
      std::string path;
      if (!codec_detail::ReadPathObject(v, "asset", path, ctx)) return;
      std::shared_ptr<Object> object = ctx.LoadAsset(path, typeid(T));
      out = std::dynamic_pointer_cast<T>(object);
      // Reports only an asset that did load but is of another class; a null object adds no message
      // here.
      if (object && !out) {
        const TypeRegistry& registry = TypeRegistry::Get();
        // typeid on a reference to a polymorphic object gives its real class, so the message can
        // name what was loaded instead of plain Object.
        const Object& loaded = *object;
        ctx.Error("asset '" + path + "' is a " + registry.NameOf(typeid(loaded)) + ", not a " +
                  registry.NameOf(typeid(T)));
      }
    } else {
      // Ownership of the raw pointer passes to `out`. The static_cast adjusts nothing, so the
      // void* must have been made from a T*, not from a derived pointer whose T part lies at
      // another address.
      void* record = RecordCodec::ReadPolymorphic(typeid(T), v, ctx);
      if (record) out.reset(static_cast<T*>(record));
    }
  }
  static void Write(ValueWriter& w, const std::shared_ptr<T>& value) {
    if (!value) {
      w.Null();
      return;
    }
    if constexpr (kAsset) {
      if (codec_detail::IsNamedKind(typeid(T))) {
        w.String(value->name());
        return;
      }
      w.BeginObject();
      w.Member("asset").String(codec_detail::AssetPathOf(value.get()));
    } else {
      // typeid(*value) names the real class, so the address must be that of the whole object too.
      // dynamic_cast to const void* gives it, even where the T part does not sit at the start of
      // the derived class.
      RecordCodec::WritePolymorphic(typeid(*value), dynamic_cast<const void*>(value.get()), w);
    }
  }
};

// std::unique_ptr<T>: a plain record behind an interface, owned by the field.
template <class T>
struct FieldCodec<std::unique_ptr<T>> {
  static_assert(!std::is_base_of_v<Object, T>, "engine objects are shared, not owned by fields");
  // As for shared records: deletion goes through T, and Write needs a polymorphic type.
  static_assert(std::has_virtual_destructor_v<T>,
                "a record held behind an interface needs a virtual destructor");
  static std::string Shape() { return "any " + TypeRegistry::Get().NameOf(typeid(T)); }
  static void Read(const ValueReader& v, std::unique_ptr<T>& out, LoadContext& ctx) {
    out.reset();
    if (v.isNull()) return;
    // The same contract as in the shared_ptr codec, except that the field becomes the sole owner.
    // A null result leaves it empty.
    void* record = RecordCodec::ReadPolymorphic(typeid(T), v, ctx);
    if (record) out.reset(static_cast<T*>(record));
  }
  static void Write(ValueWriter& w, const std::unique_ptr<T>& value) {
    if (!value) {
      w.Null();
      return;
    }
    // Passes the real class together with the address of the whole object, as the shared_ptr codec
    // does.
    RecordCodec::WritePolymorphic(typeid(*value), dynamic_cast<const void*>(value.get()), w);
  }
};

// {"template": "path"}: an object template to instantiate at run time.
template <>
struct FieldCodec<std::shared_ptr<Template>> {
  // This full specialization is chosen over the one for any shared_ptr<T>, whose base class and
  // destructor checks need a complete type, while Template is only declared here.
  static std::string Shape() { return "template"; }
  static void Read(const ValueReader& v, std::shared_ptr<Template>& out, LoadContext& ctx) {
    out.reset();
    std::string path;
    if (v.isNull() || !codec_detail::ReadPathObject(v, "template", path, ctx)) return;
    // Requested right away through the context, unlike a {"ref"}, which waits until its target is
    // known.
    out = codec_detail::LoadTemplate(path, ctx);
  }
  static void Write(ValueWriter& w, const std::shared_ptr<Template>& value) {
    if (!value) {
      w.Null();
      return;
    }
    w.BeginObject();
    // Only the path is written, never the template's contents.
    w.Member("template").String(codec_detail::TemplatePathOf(value.get()));
  }
};

template <>
struct FieldCodec<BindingList> {
  // BindingList does its own parsing and writing; this codec makes it usable wherever a field type
  // is expected, including as an element of the containers above.
  static std::string Shape() { return "list of method bindings"; }
  static void Read(const ValueReader& v, BindingList& out, LoadContext& ctx) {
    BindingList::Read(v, out, ctx);
  }
  static void Write(ValueWriter& w, const BindingList& value) { BindingList::Write(w, value); }
};

}  // namespace engine
