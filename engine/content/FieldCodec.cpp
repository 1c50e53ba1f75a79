/*
 * The part of the codecs that needs no template parameter. It checks the form of a value, reports
 * a mismatch through the load context with the value quoted, and reaches Resources, Template and
 * ResourceKinds so that the header need not include them.
 */
#include "engine/content/FieldCodec.h"

#include "engine/content/ResourceKinds.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"

namespace engine::codec_detail {

std::string Expected(const char* what, const ValueReader& v) {
  return std::string("expected ") + what + ", got " + v.Describe();
}

bool ReadFloats(const ValueReader& v, float* out, size_t minCount, size_t count, const char* what,
                LoadContext& ctx) {
  // The length is checked before anything is written, so `out` needs room for `count` floats and
  // no more. A shorter form leaves the remaining elements as the caller set them.
  if (!v.isArray() || v.size() < minCount || v.size() > count) {
    ctx.Error(std::string("expected ") + what + ", got " + v.Dump());
    return false;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    double d = 0;
    // A double beyond the float range has no defined conversion. Elements before the bad one are
    // already written, so callers must use `out` only after true.
    if (!v[i].GetNumber(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
      ctx.Error(std::string("expected ") + what + ", got " + v.Dump());
      return false;
    }
    out[i] = static_cast<float>(d);
  }
  return true;
}

void WriteFloats(ValueWriter& w, const float* values, size_t count) {
  w.BeginArray();
  for (size_t i = 0; i < count; ++i) w.Append().Number(static_cast<double>(values[i]));
}

bool ReadRefPath(const ValueReader& v, std::string& path, LoadContext& ctx) {
  // Exactly one member is allowed: {"ref": "A", "x": 1} has two and is refused.
  if (!v.isObject() || v.size() != 1 || !v.Member("ref").GetString(path)) {
    ctx.Error("expected {\"ref\": \"Path/To/Object\"} or null, got " + v.Dump());
    return false;
  }
  return true;
}

bool ReadPathObject(const ValueReader& v, const char* key, std::string& path, LoadContext& ctx) {
  if (!v.isObject() || v.size() != 1 || !v.Member(key).GetString(path)) {
    ctx.Error(std::string("expected {\"") + key + "\": \"path\"} or null, got " + v.Dump());
    return false;
  }
  return true;
}

std::string AssetPathOf(const Object* asset) {
  return Resources::PathOf(asset);
}

std::string TemplatePathOf(const Template* t) {
  return t ? t->path() : std::string();
}

std::shared_ptr<Template> LoadTemplate(const std::string& path, LoadContext& ctx) {
  return ctx.LoadTemplate(path);
}

bool IsNamedKind(std::type_index type) {
  return ResourceKinds::FindNamed(type) != nullptr;
}

std::string NamedKindShape(std::type_index type) {
  const NamedResourceKind* kind = ResourceKinds::FindNamed(type);
  return kind ? kind->noun + " name" : std::string();
}

std::shared_ptr<Object> ReadNamed(const ValueReader& v, std::type_index type, LoadContext& ctx) {
  // Not checked for null: callers must have seen IsNamedKind return true for this type.
  const NamedResourceKind* kind = ResourceKinds::FindNamed(type);
  std::string name;
  if (!v.GetString(name)) {
    ctx.Error(Expected(("a " + kind->noun + " name").c_str(), v));
    return nullptr;
  }
  std::shared_ptr<Object> object = kind->find(name);
  if (!object) {
    std::string names;
    // The separator goes before each name but the first: A and B give "A, B".
    for (const auto& n : kind->names()) names += (names.empty() ? "" : ", ") + n;
    ctx.Error("no " + kind->noun + " '" + name + "' (there are " + names + ")");
  }
  return object;
}

}  // namespace engine::codec_detail
