#include "engine/content/BindingList.h"

#include <limits>

#include "engine/content/LoadContext.h"
#include "engine/content/ValueReader.h"
#include "engine/content/ValueWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// The authored argument in the form the method takes; false with a message when it cannot be.
bool ConvertArg(const BindingArg& raw, ArgKind kind, BindingArg& out, std::string& error) {
  bool ok = false;
  switch (kind) {
    case ArgKind::None:
      ok = std::holds_alternative<std::monostate>(raw);
      out = std::monostate{};
      break;
    case ArgKind::Int:
      if (const auto* i = std::get_if<int64_t>(&raw)) {
        ok = *i >= std::numeric_limits<int32_t>::min() && *i <= std::numeric_limits<int32_t>::max();
        out = *i;
      }
      break;
    case ArgKind::Float:
      if (const auto* i = std::get_if<int64_t>(&raw)) {
        ok = true;
        out = static_cast<double>(*i);
      } else if (const auto* d = std::get_if<double>(&raw)) {
        ok = true;
        out = *d;
      }
      break;
    case ArgKind::Bool:
      if (const auto* b = std::get_if<bool>(&raw)) {
        ok = true;
        out = *b;
      }
      break;
    case ArgKind::String:
      if (const auto* s = std::get_if<std::string>(&raw)) {
        ok = true;
        out = *s;
      }
      break;
  }
  if (!ok) error = std::string("takes ") + ArgKindName(kind);
  return ok;
}

bool NamedInChain(const TypeInfo* info, const std::string& name) {
  for (const TypeInfo* t = info; t != nullptr; t = t->base())
    if (t->name() == name) return true;
  return false;
}

}  // namespace

void BindingList::Invoke() const {
  // A copy: a bound method may rebuild the list it was called from.
  std::vector<MethodBinding> snapshot = items_;
  for (const MethodBinding& b : snapshot) b.Invoke();
}

void BindingList::Read(const ValueReader& value, BindingList& out, LoadContext& ctx) {
  out.items_.clear();
  if (value.isNull()) return;
  if (!value.isArray()) {
    ctx.Error(std::string("expected a list of bindings, got ") + value.Describe());
    return;
  }
  // Sized once: the second pass writes into these entries by address.
  out.items_.resize(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    LoadContext::FieldScope scope(ctx, i);
    ValueReader entry = value[i];
    if (!entry.isObject()) {
      ctx.Error(std::string("a binding is an object, got ") + entry.Describe());
      continue;
    }
    bool ok = true;
    for (const std::string& key : entry.Keys()) {
      if (key != "target" && key != "method" && key != "arg" && key != "component") {
        ctx.Error("unknown member '" + key + "' of a binding");
        ok = false;
      }
    }
    std::string path, method, component;
    ValueReader target = entry.Member("target");
    if (!target.isObject() || !target.Member("ref").GetString(path) || target.size() != 1) {
      ctx.Error("a binding needs \"target\": {\"ref\": \"Path/To/Object\"}");
      ok = false;
    }
    if (!entry.Member("method").GetString(method) || method.empty()) {
      ctx.Error("a binding needs \"method\": a method name");
      ok = false;
    }
    if (entry.Has("component") && !entry.Member("component").GetString(component)) {
      ctx.Error("a binding's \"component\" is a type name");
      ok = false;
    }
    BindingArg raw;
    ValueReader arg = entry.Member("arg");
    int64_t i64 = 0;
    double d = 0;
    bool b = false;
    std::string s;
    if (arg.isNull()) {
      raw = std::monostate{};
    } else if (arg.type() == ValueType::Integer && arg.GetInteger(i64)) {
      raw = i64;
    } else if (arg.GetNumber(d)) {
      raw = d;
    } else if (arg.GetBool(b)) {
      raw = b;
    } else if (arg.GetString(s)) {
      raw = s;
    } else {
      ctx.Error(std::string("a binding's \"arg\" is a number, bool or string, got ") +
                arg.Describe());
      ok = false;
    }
    if (!ok) continue;
    if (!ctx.refsAllowed()) {
      ctx.Error("bindings need objects to bind to, which only templates and scenes have");
      continue;
    }
    MethodBinding* slot = &out.items_[i];
    ctx.DeferRef(path, [slot, method, component, raw](GameObject* go, std::string& error) {
      const TypeRegistry& registry = TypeRegistry::Get();
      std::string argError;
      for (const auto& owned : go->components()) {
        Component* c = owned.get();
        if (c == nullptr || !c->IsAlive()) continue;
        const TypeInfo* info = registry.FindFor(c);
        if (info == nullptr || (!component.empty() && !NamedInChain(info, component))) continue;
        const TypeInfo* declaring = nullptr;
        const MethodInfo* m = info->FindMethod(method, &declaring);
        if (m == nullptr) continue;
        BindingArg converted;
        if (!ConvertArg(raw, m->arg, converted, argError)) {
          argError = "method '" + method + "' of " + info->name() + " " + argError;
          continue;
        }
        *slot = MethodBinding(c, declaring, m, std::move(converted));
        return true;
      }
      if (!argError.empty()) {
        error = argError;
      } else {
        error = "'" + go->name() + "' has no " + (component.empty() ? "component" : component) +
                " with a method '" + method + "'";
      }
      return false;
    });
  }
}

void BindingList::Write(ValueWriter& out, const BindingList& list) {
  out.BeginArray();
  for (const MethodBinding& b : list.items_) {
    ValueWriter e = out.Append();
    e.BeginObject();
    ValueWriter target = e.Member("target");
    if (b.target()) {
      target.BeginObject();
      target.Member("ref").String(b.target()->transform()->Path());
    } else {
      target.Null();
    }
    e.Member("method").String(b.methodName());
    const BindingArg& a = b.arg();
    if (const auto* i = std::get_if<int64_t>(&a)) e.Member("arg").Integer(*i);
    if (const auto* d = std::get_if<double>(&a)) e.Member("arg").Number(*d);
    if (const auto* v = std::get_if<bool>(&a)) e.Member("arg").Bool(*v);
    if (const auto* s = std::get_if<std::string>(&a)) e.Member("arg").String(*s);
  }
}

}  // namespace engine
