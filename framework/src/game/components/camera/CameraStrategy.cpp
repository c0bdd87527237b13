/*
 * Gives strategies empty defaults for zoom, free look and reset, so a subclass overrides only
 * those it needs.
 */
#include "game/components/camera/CameraStrategy.h"

namespace QL {

CameraStrategy::CameraStrategy(CameraComponent* component) : m_component(component) {}

CameraStrategy::~CameraStrategy() = default;

void CameraStrategy::Zoom(float) {}

void CameraStrategy::FreeLook(float, float) {}

void CameraStrategy::Reset() {}

} // namespace QL
