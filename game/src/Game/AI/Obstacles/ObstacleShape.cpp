/*
 * Stores the kind that concrete shapes set and debug drawing reads.
 */
#include "Game/AI/Obstacles/ObstacleShape.h"

namespace QL {

ObstacleShape::~ObstacleShape() = default;

void ObstacleShape::SetKind(int kind) { m_kind = kind; }

int ObstacleShape::GetKind() const { return m_kind; }

} // namespace QL
