#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/content/ContentErrors.h"
#include "engine/content/Template.h"
#include "engine/core/Object.h"

namespace engine {

// Content by resource path, loaded once and shared for the run:
//   templates      content/templates/<path>.json
//   assets         content/assets/<path>.json   ({"type": "PhysicsConfig", ...fields})
//   other kinds    the files of the kinds other modules register (ResourceKinds): textures,
//                  sprites
// A file with an error does not load at all: the plain calls log why (once) and give null; the
// calls with error lists fill them instead (the validator and nested loads use those).
class Resources {
 public:
  static void SetContentRoot(const std::string& dir);
  static const std::string& ContentRoot();

  static std::shared_ptr<Template> LoadTemplate(const std::string& path);
  static std::shared_ptr<Template> LoadTemplate(const std::string& path, ContentErrors& errors,
                                                ContentErrors& problems);
  // For fields that refer to a template: a template may name itself there (a spawner of its
  // own kind), which, unlike nesting it, is no cycle. Gives the template being loaded then.
  static std::shared_ptr<Template> LoadTemplateReference(const std::string& path,
                                                         ContentErrors& errors,
                                                         ContentErrors& problems);

  // A configuration asset or a resource of a registered kind, by the C++ type asked for.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    ContentErrors errors, problems;
    std::shared_ptr<Object> object = Load(path, typeid(T), errors, problems);
    auto typed = std::dynamic_pointer_cast<T>(object);
    if (object && !typed) ReportWrongType(path, typeid(T));
    if (!object) LogOnce(path, typeid(T), errors);
    return typed;
  }
  static std::shared_ptr<Object> Load(const std::string& path, std::type_index type,
                                      ContentErrors& errors, ContentErrors& problems);
  static std::shared_ptr<Object> LoadAsset(const std::string& path, ContentErrors& errors,
                                           ContentErrors& problems);
  // A resource of the file kind registered for `type`; null with an error when there is none.
  static std::shared_ptr<Object> LoadOfKind(const std::string& path, std::type_index type,
                                            ContentErrors& errors);

  // The resource path an asset was loaded from; empty for objects made in code.
  static std::string PathOf(const Object* asset);
  // Where a resource's file lives: folder "templates", "assets" or a registered kind's folder.
  static std::string FilePath(const std::string& folder, const std::string& path);

  // The validator: content checks look further, and findings are not logged as warnings.
  static void SetValidating(bool validating);
  static bool validating();

  // Forgets every loaded resource and the build settings; tests start from here.
  static void Clear();

 private:
  static void ReportWrongType(const std::string& path, std::type_index type);
  // Logs a failed load's errors the first time that resource fails.
  static void LogOnce(const std::string& path, std::type_index type, const ContentErrors& errors);
};

}  // namespace engine
