/*
 * Holds one unowned pointer to the installed services; a later Install replaces it.
 */
#include "game/core/IGameLayerServices.h"

namespace QL {

namespace {
IGameLayerServices* s_installed = nullptr;
} // namespace

void IGameLayerServices::Install(IGameLayerServices* services) { s_installed = services; }

IGameLayerServices* IGameLayerServices::Get() { return s_installed; }

} // namespace QL
