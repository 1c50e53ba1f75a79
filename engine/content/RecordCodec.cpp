/*
 * Reads and writes records through the registry's type descriptions. The plain pair gets the type
 * from the caller; the polymorphic pair keeps it in a "type" member, from which reading creates
 * the record and returns it as a pointer to the requested base. Both ways of reading end in
 * ReadFields, which also runs the type's content checks.
 */
#include "engine/content/RecordCodec.h"

#include "engine/content/ContentCheck.h"
#include "engine/content/LoadContext.h"
#include "engine/content/ValueReader.h"
#include "engine/content/ValueWriter.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

void ReadFields(const TypeInfo& info, void* self, const ValueReader& value, LoadContext& ctx,
                bool skipType) {
  for (const std::string& key : value.Keys()) {
    if (skipType && key == "type") continue;
    const FieldInfo* field = info.FindField(key);
    if (field == nullptr) {
      if (!ctx.ignoreUnknownFields) ctx.Error("unknown field '" + key + "' of " + info.name());
      continue;
    }
    LoadContext::FieldScope scope(ctx, key);
    field->read(self, value.Member(key), ctx);
  }
  // The checks run even if a field reported an error, so they must cope with a partly read record.
  ContentCheck check(ctx);
  info.RunChecks(static_cast<const void*>(self), check);
}

void WriteFields(const TypeInfo& info, const void* self, ValueWriter& out) {
  for (const FieldInfo& f : info.ownFields()) {
    ValueWriter member = out.Member(f.name);
    f.write(self, member);
  }
}

}  // namespace

void RecordCodec::Read(std::type_index type, void* self, const ValueReader& value,
                       LoadContext& ctx) {
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  if (info == nullptr || info->kind() != TypeKind::Plain) {
    ctx.Error("the record type " + TypeRegistry::Get().NameOf(type) + " is not described");
    return;
  }
  if (!value.isObject()) {
    ctx.Error("expected an object (" + info->name() + "), got " + value.Describe());
    return;
  }
  std::string named;
  // "type" is skipped only if it holds this record's own type name. With another value it is read
  // like other members, since a record may have a field called "type".
  bool namesItself = value.Member("type").GetString(named) && named == info->name();
  ReadFields(*info, self, value, ctx, namesItself);
}

void RecordCodec::Write(std::type_index type, const void* self, ValueWriter& out) {
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  // An undescribed type still yields a valid, empty object.
  out.BeginObject();
  if (info != nullptr) WriteFields(*info, self, out);
}

void* RecordCodec::ReadPolymorphic(std::type_index base, const ValueReader& value,
                                   LoadContext& ctx) {
  const TypeRegistry& registry = TypeRegistry::Get();
  if (!value.isObject()) {
    ctx.Error("expected an object with a \"type\" (" + registry.NameOf(base) + "), got " +
              value.Describe());
    return nullptr;
  }
  std::string name;
  if (!value.Member("type").GetString(name)) {
    ctx.Error("needs a \"type\": the name of a " + registry.NameOf(base));
    return nullptr;
  }
  const TypeInfo* info = registry.Find(name);
  if (info == nullptr) {
    ctx.Error("unknown type '" + ContentError::Excerpt(name) + "'");
    return nullptr;
  }
  if (info->kind() != TypeKind::Plain) {
    ctx.Error("'" + name + "' is not a plain record and cannot stand for a " +
              registry.NameOf(base));
    return nullptr;
  }
  void* record = info->CreatePlain();
  if (record == nullptr) {
    ctx.Error("'" + name + "' cannot be created");
    return nullptr;
  }
  void* asBase = info->Upcast(record, base);
  if (asBase == nullptr) {
    // Until it is returned the record belongs to this function, so a type that does not fit the
    // base must be destroyed here, through the pointer CreatePlain gave.
    info->DestroyPlain(record);
    ctx.Error("'" + name + "' is not a " + registry.NameOf(base));
    return nullptr;
  }
  // Fields are read through `record`, as the base part may lie at another address. The result is
  // returned even after field errors, and nothing here keeps it, so the caller takes it over.
  ReadFields(*info, record, value, ctx, true);
  return asBase;
}

void RecordCodec::WritePolymorphic(std::type_index dynamicType, const void* self,
                                   ValueWriter& out) {
  const TypeInfo* info = TypeRegistry::Get().Find(dynamicType);
  out.BeginObject();
  // ReadPolymorphic needs this member to choose the type to create.
  out.Member("type").String(info ? info->name() : TypeRegistry::Get().NameOf(dynamicType));
  if (info != nullptr) WriteFields(*info, self, out);
}

}  // namespace engine
