/*
 * Resolves the target, its component and the operation in turn, giving up with false at the first
 * one missing.
 */
#include "engine/operation_call.h"

#include "engine/game_object.h"

namespace mw {

bool callOperation(const ObjectRef target, const OperationCall& call) {
  GameObject* object = target.get();
  if (object == nullptr) {
    return false;
  }
  Component* component = object->findComponent(call.componentType);
  if (component == nullptr) {
    return false;
  }
  // Filtering by name makes reflect keep just this operation's entry.
  Reflection reflection(call.operation);
  component->reflect(reflection);
  const OperationInfo* op = reflection.findOperation(call.operation);
  return op != nullptr && invokeOperation(*op, call.argument);
}

} // namespace mw
