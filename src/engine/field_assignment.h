#pragma once

#include "engine/asset.h"
#include "engine/object_ref.h"
#include "engine/vector_math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mw {

class Component;

// A value that scene content gives a public field. An integer may stand for a float; a list
// fills an object list; an object fills an object or component reference.
using FieldValue = std::variant<std::int32_t, float, bool, std::string, Vec2, Vec3, ObjectRef,
                                std::vector<ObjectRef>, const Asset*>;

enum class AssignResult { Ok, NoSuchField, NotPublic, WrongType };

// Scenes and templates set only public fields, by the names the game's data model uses.
AssignResult assignPublicField(Component& component, std::string_view field,
                               const FieldValue& value);

std::string describe(AssignResult result);

} // namespace mw
