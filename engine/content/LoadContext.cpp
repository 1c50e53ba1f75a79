/*
 * Keeps the position of a running load (file, object path, field path) and stamps it on errors,
 * problems and deferred references. Field scopes lengthen and shorten the path as codecs descend.
 * Loads of other files collect into lists of their own, whose errors are passed on when the load
 * yields nothing.
 */
#include "engine/content/LoadContext.h"

#include "engine/content/Resources.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

LoadContext::LoadContext(ContentErrors& errors, ContentErrors& problems, std::string file)
    : errors_(errors), problems_(problems), file_(std::move(file)) {}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, const std::string& name)
    : ctx_(ctx), length_(ctx.fieldPath_.size()) {
  // "speed" followed by "[2]" gives "speed[2]", while "a" followed by "b" gives "a.b".
  bool bracket = !name.empty() && name[0] == '[';
  if (!ctx_.fieldPath_.empty() && !bracket) ctx_.fieldPath_ += '.';
  ctx_.fieldPath_ += name;
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, size_t index)
    : ctx_(ctx), length_(ctx.fieldPath_.size()) {
  ctx_.fieldPath_ += "[" + std::to_string(index) + "]";
}

LoadContext::FieldScope::~FieldScope() {
  // Cuts back to the length at entry, so nested scopes must end in reverse order of their
  // creation.
  ctx_.fieldPath_.resize(length_);
}

void LoadContext::Error(const std::string& message) {
  errors_.Add({file_, objectPath_, fieldPath_, message});
}

void LoadContext::NestedFailure(const std::string& message, const ContentErrors& reasons) {
  ContentError e{file_, objectPath_, fieldPath_, message};
  e.nestedFailure = true;
  errors_.Add(std::move(e));
  errors_.Append(reasons);
}

void LoadContext::Problem(const std::string& field, const std::string& message) {
  std::string where = fieldPath_;
  if (!field.empty()) where += (where.empty() || field[0] == '[' ? "" : ".") + field;
  problems_.Add({file_, objectPath_, where, message});
}

void LoadContext::DeferRef(const std::string& path,
                           std::function<bool(GameObject* target, std::string& error)> resolve) {
  // Without a sink there is no list to resolve later, so the reference is an error now rather than
  // a field silently left unset.
  if (refs_ == nullptr) {
    Error("references ({\"ref\"}) only work inside templates and scenes");
    return;
  }
  if (propertyDepth_ > 0) {
    Error("this field cannot hold references");
    return;
  }
  PendingRef r;
  r.path = path;
  r.resolve = std::move(resolve);
  r.scope = scope_;
  r.owner = owner_;
  // The position is copied because this context moves on before the reference is resolved; the
  // message is filled in if that fails.
  r.where = {file_, objectPath_, fieldPath_, ""};
  refs_->push_back(std::move(r));
}

std::shared_ptr<Object> LoadContext::LoadAsset(const std::string& path, std::type_index type) {
  ContentErrors errors, problems;
  std::shared_ptr<Object> object = Resources::Load(path, type, errors, problems);
  if (!object) {
    NestedFailure("asset '" + path + "' does not load", errors);
  }
  return object;
}

std::shared_ptr<Template> LoadContext::LoadTemplate(const std::string& path) {
  ContentErrors errors, problems;
  std::shared_ptr<Template> t = Resources::LoadTemplateReference(path, errors, problems);
  if (!t) {
    NestedFailure("template '" + path + "' does not load", errors);
  }
  return t;
}

}  // namespace engine
