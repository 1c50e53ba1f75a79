#include "engine/core/Object.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
int g_nextInstanceId = 1;
}

Object::Object()
    : instanceId_(g_nextInstanceId++),
      handle_(std::allocate_shared<ObjectHandle>(ObjectMemoryAllocator<ObjectHandle>())) {
  handle_->object = this;
}

Object::~Object() {
  handle_->object = nullptr;
}

void Object::RequestDestroy(bool /*immediate*/) {
  Log::Warning("Destroy: objects of this kind live for the whole run: " + name_);
}

void Object::Destroy(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  if (object->destroyRequested_) return;
  object->RequestDestroy(false);
}

void Object::DestroyImmediate(Object* object) {
  if (object == nullptr || !object->IsAlive()) return;
  object->RequestDestroy(true);
}

}  // namespace engine
