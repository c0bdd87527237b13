#pragma once

#include "game/entities/IEntityComponent.h"

#include <memory>
#include <string>
#include <vector>

class NxActor;
class NxCloth;
class VArchive;
class VisBaseEntity_cl;

namespace QL {

class ClothNetDeformer;
class GenericSignalData;

// A goal net's cloth: on InitClothComponent it loads the cloth collection named by the query, ties the cloth to the
// collection's holder actors (renamed after the owner's key), puts a deformer on the render entity whose key is
// the cloth's name, and from then on lets the ball bulge the net: each entry of the ball's box into the cloth
// pushes the cloth, slows the ball and sends BallNet_Collision to the ball with the speed it came in with.
class TL_ClothComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_ClothComponent)

public:
    static constexpr float kPushRadius = 55.0f;

    TL_ClothComponent();
    ~TL_ClothComponent() override;

    // Writes and reads nothing.
    void Serialize(VArchive& ar) override;
    // Each key only when present, into the field of its name; a cloth parameter never given keeps the cloth's
    // own default.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void InitCloth(GenericSignalData* query);
    void LoadCloth(const std::string& path);
    void CreateNetDeformer();
    void CheckBallInNet();
    void ReleaseCloth();
    void OnEnterGame();
    void OnThink();

    // The cloth while it is in the scene, else none.
    NxCloth* GetCloth() const;
    const std::vector<NxActor*>& GetAttachedActors() const { return m_attachedActors; }
    VisBaseEntity_cl* GetRenderEntity() const;
    const ClothNetDeformer* GetDeformer() const { return m_deformer.get(); }
    bool IsBallInNet() const { return m_ballInNet; }
    float GetBoundingBoxHalfSize() const { return m_boundingBoxHalfSize; }
    float GetNetAccMultiplikator() const { return m_netAccMultiplikator; }
    float GetNetCollisionBallSpeed() const { return m_netCollisionBallSpeed; }

private:
    // A cloth parameter of the blueprint, applied only when given.
    struct Parameter {
        float value = 0.0f;
        bool given = false;
    };

    void ApplyParameters(NxCloth& cloth) const;
    void SetRenderEntity(VisBaseEntity_cl* entity);

    VisBaseEntity_cl* m_renderEntity = nullptr;
    std::unique_ptr<ClothNetDeformer> m_deformer;
    NxCloth* m_cloth = nullptr;
    std::vector<NxActor*> m_attachedActors;
    Parameter m_stretchingStiffness;
    Parameter m_bendingStiffness;
    Parameter m_collisionResponseCoefficient;
    Parameter m_dampingCoefficient;
    int m_solverIterations = 0;
    bool m_solverIterationsGiven = false;
    Parameter m_thickness;
    Parameter m_friction;
    Parameter m_pressure;
    Parameter m_attachmentResponseCoefficient;
    Parameter m_sleepLinearVelocity;
    float m_boundingBoxHalfSize = 0.0f;
    float m_netAccMultiplikator = 0.0f;
    float m_netCollisionBallSpeed = 1.0f;
    bool m_ballInNet = false;
};

} // namespace QL
