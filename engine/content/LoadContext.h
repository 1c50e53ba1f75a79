#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/content/ContentErrors.h"

namespace engine {

class GameObject;
class Object;
struct ObjectHandle;
class Template;

// A {"ref": path} waiting for the second pass, when every object of its file exists.
struct PendingRef {
  std::string path;
  // Given the object the path names; false with a message when it does not fit the field.
  std::function<bool(GameObject* target, std::string& error)> resolve;
  int scope = -1;
  std::shared_ptr<ObjectHandle> owner;  // the component holding the field
  ContentError where;                   // file, object and field, for messages
};

// Where a load is (file, object, field) and what it may do; field codecs report through it.
class LoadContext {
 public:
  LoadContext(ContentErrors& errors, ContentErrors& problems, std::string file);

  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  void SetObjectPath(std::string path) { objectPath_ = std::move(path); }
  const std::string& fieldPath() const { return fieldPath_; }

  // Names the field being read, for messages, while it lives: "speed", then "[2]", ...
  class FieldScope {
   public:
    FieldScope(LoadContext& ctx, const std::string& name);
    FieldScope(LoadContext& ctx, size_t index);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

   private:
    LoadContext& ctx_;
    size_t length_;
  };
  // Starts the field path afresh (a component's fields start with its type name).
  void SetFieldRoot(const std::string& root) { fieldPath_ = root; }

  // A load error at the current file, object and field: the load fails as a whole.
  void Error(const std::string& message);
  // The load of another file this one needs failed: `message` here, then that file's `reasons`.
  void NestedFailure(const std::string& message, const ContentErrors& reasons);
  // A finding of a content check: the validator fails on it, a game run logs it and goes on.
  void Problem(const std::string& field, const std::string& message);
  size_t errorCount() const { return errors_.size(); }
  ContentErrors& errors() { return errors_; }
  ContentErrors& problems() { return problems_; }

  // References are resolved once the whole file is built; assets and plain records have none.
  bool refsAllowed() const { return refs_ != nullptr && propertyDepth_ == 0; }
  void DeferRef(const std::string& path,
                std::function<bool(GameObject* target, std::string& error)> resolve);
  void SetRefSink(std::vector<PendingRef>* refs, int scope) {
    refs_ = refs;
    scope_ = scope;
  }
  void SetOwner(std::shared_ptr<ObjectHandle> owner) { owner_ = std::move(owner); }

  // Fields set through a property are read into a temporary, where a reference would dangle.
  class PropertyScope {
   public:
    explicit PropertyScope(LoadContext& ctx) : ctx_(ctx) { ++ctx_.propertyDepth_; }
    ~PropertyScope() { --ctx_.propertyDepth_; }
    PropertyScope(const PropertyScope&) = delete;
    PropertyScope& operator=(const PropertyScope&) = delete;

   private:
    LoadContext& ctx_;
  };

  // Stored records from outside content skip members they do not know instead of failing.
  bool ignoreUnknownFields = false;
  // The validator asks content checks to look further (for example, that named files exist).
  bool thorough = false;

  // An asset of the given C++ type by resource path; null after reporting why.
  std::shared_ptr<Object> LoadAsset(const std::string& path, std::type_index type);
  std::shared_ptr<Template> LoadTemplate(const std::string& path);

 private:
  ContentErrors& errors_;
  ContentErrors& problems_;
  std::string file_;
  std::string objectPath_;
  std::string fieldPath_;
  std::vector<PendingRef>* refs_ = nullptr;
  int scope_ = -1;
  std::shared_ptr<ObjectHandle> owner_;
  int propertyDepth_ = 0;
};

}  // namespace engine
