/*
 * Builds instances of a loaded template. Build makes the tree, sets its references and returns the
 * root not yet activated, passing back through `active` the state the template asks for. Both
 * Instantiate calls apply that state as their last step.
 */
#include "engine/content/Template.h"

#include "engine/content/ObjectBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

bool Template::RootHas(std::type_index type) const {
  for (const TypeInfo* t : rootTypes_)
    if (t->IsA(type)) return true;
  return false;
}

GameObject* Template::Build(Transform* parent, bool& active) const {
  ContentErrors errors, problems;
  ObjectBuilder builder(errors, problems);
  GameObject* root = builder.BuildTemplate(*this, parent, active);
  builder.ResolveRefs();
  if (!errors.empty()) {
    // Loading checked the template already; this is content that changed under us.
    errors.Log(LogLevel::Error);
    // A tree with errors is destroyed whole, so callers get a complete instance or null.
    if (root) Object::DestroyImmediate(root);
    return nullptr;
  }
  root->SetName(name_ + "(Clone)");
  return root;
}

GameObject* Template::Instantiate(Transform* parent) const {
  bool active = true;
  GameObject* root = Build(parent, active);
  if (root) root->SetActive(active);
  return root;
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  bool active = true;
  GameObject* root = Build(parent, active);
  if (root == nullptr) return nullptr;
  // Placed before activation, so Awake and OnEnable already see the final position.
  root->transform()->SetPositionAndRotation(position, rotation);
  root->SetActive(active);
  return root;
}

}  // namespace engine
