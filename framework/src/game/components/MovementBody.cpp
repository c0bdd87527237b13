/*
 * Deletes the object itself, so a body has to come from new.
 */
#include "game/components/MovementBody.h"

namespace QL {

MovementBody::~MovementBody() = default;

void MovementBody::DeleteThis() { delete this; }

} // namespace QL
