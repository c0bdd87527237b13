#pragma once

#include "game/components/CameraComponent.h"

namespace QL {

// The camera component of the game's blueprints: every camera mode of the game under its name, "Chase" the
// default unless the blueprint names another.
class TL_CameraComponent : public CameraComponent {
    V_DECLARE_DYNCREATE(TL_CameraComponent)

public:
    TL_CameraComponent();
    ~TL_CameraComponent() override;

    // "TL_CameraComponent".
    virtual const char* GetComponentName() const;
};

} // namespace QL
