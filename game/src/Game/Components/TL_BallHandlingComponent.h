#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VCompiledShaderPass.h>
#include <platform/core/render/VCompiledTechnique.h>

#include <string>

class VArchive;
class VisBaseEntity_cl;

namespace QL {

class GameEntity;

// The ball in a character's hands: taking it when the catch animation says so and keeping it at the hand bone,
// aiming with the two-part target cross in the plane of the goal the character attacks (x = Side × 2000), throwing
// with a speed from the throw key's time and the condition, passing to where a running receiver will be, and
// dropping it. It reaches the ball, the receiver and the keepers only through their entity signals.
class TL_BallHandlingComponent : public IEntityComponent, public IVisCallbackHandler_cl {
    V_DECLARE_DYNCREATE(TL_BallHandlingComponent)

public:
    static constexpr float kCrossPlaneX = 2000.0f;
    static constexpr float kOuterCrossPlaneX = 2000.2f;
    static constexpr float kMinCrossSize = 5.0f;
    static constexpr float kPassLead = 35.0f;

    // Loads the cross shader and registers for the scene-update-begin callback.
    TL_BallHandlingComponent();
    // Deregisters, releases the shader references and removes the crosses.
    ~TL_BallHandlingComponent() override;

    // The base component's data, a version byte (1) and the end marker; loading reads and ignores both.
    void Serialize(VArchive& ar) override;
    // The five cross positions and crossMovingSpeed have no default: a missing one is reported and stays 0.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // Creates the two crosses (a second attachment replaces them).
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;
    // Writes the cross colour into the pass's "TargetColor" while the character holds the ball.
    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    void ResetTargetCross();
    void PlaceTargetCross(const VisVector_cl& v);
    void MoveInnerCross(const VisVector_cl& d);
    void MoveOuterCross(const VisVector_cl& d);
    VisVector_cl GetBallHandPosition() const;
    void ReleaseHeldBall();
    void PassBall(GameEntity* ball);

    void OnEnterGame();
    void OnLeaveGame();
    void OnPreThink();
    void OnThink();
    void OnMoveCrossTarget(VisVector_cl v);
    void OnTakeBallBegin(VisTypedEngineObject_cl* ball);
    void OnTakeBallEnd();
    void OnThrowBallRelease(float strength);
    void OnPassBegin(VisTypedEngineObject_cl* receiver);
    void OnPassEnd();
    void OnDropBall();

    VisBaseEntity_cl* GetInnerCross() const;
    VisBaseEntity_cl* GetOuterCross() const;
    VCompiledTechnique* GetCrossTechnique() const { return m_spCrossTechnique; }
    VCompiledShaderPass* GetCrossPass() const { return m_spCrossPass; }
    const VisVector_cl& GetPassTarget() const { return m_passTarget; }
    GameEntity* GetReceiver() const;
    GameEntity* GetBallToTake() const;
    bool IsCrossResetDone() const { return m_crossResetDone; }
    bool IsFirstCrossMovePending() const { return m_firstCrossMovePending; }
    float GetCrossSize() const { return m_crossSize; }
    const float* GetCrossColor() const { return m_crossColor; }
    float GetKeyTime() const { return m_keyTime; }
    float GetThrowSpeed() const { return m_throwSpeed; }
    float GetCrossMovingSpeed() const { return m_crossMovingSpeed; }
    float GetConditionSpeedInfluence() const { return m_conditionSpeedInfluence; }
    float GetConditionTargetSizeInfluence() const { return m_conditionTargetSizeInfluence; }

private:
    int GetSide() const;
    void SetCrossesVisible(bool visible);
    void RemoveCrosses();
    void MoveCross(VisBaseEntity_cl* cross, const VisVector_cl& d, float planeX);

    VisVector_cl m_passTarget{0.0f, 0.0f, 0.0f, 1.0f};
    // Keys, looked up again each time, so a removed entity reads as none.
    std::string m_receiverKey;
    std::string m_ballToTakeKey;
    bool m_crossResetDone = false;
    bool m_firstCrossMovePending = true;
    float m_crossSize = 0.0f;
    VSmartPtr<VCompiledTechnique> m_spCrossTechnique;
    VSmartPtr<VCompiledShaderPass> m_spCrossPass;
    float m_crossColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_keyTime = 0.0f;
    float m_throwSpeed = 0.0f;
    float m_initialTargetSize = 1.0f;
    float m_crossMovingSpeed = 0.0f;
    float m_initialPosSideY = 0.0f;
    float m_initialPosMidY = 0.0f;
    float m_initialPosDownZ = 0.0f;
    float m_initialPosUpZ = 0.0f;
    float m_initialPosMidZ = 0.0f;
    float m_minBallSpeed = 60.0f;
    float m_maxBallSpeed = 90.0f;
    float m_minKeyTime = 0.2f;
    float m_maxKeyTime = 0.35f;
    float m_conditionTargetSizeInfluence = 1.0f;
    float m_conditionSpeedInfluence = 1.0f;
    std::string m_innerTargetModel;
    std::string m_outerTargetModel;
    // Held by memory holds, never counted references (entities start at 0).
    VisBaseEntity_cl* m_pInnerCross = nullptr;
    VisBaseEntity_cl* m_pOuterCross = nullptr;
};

} // namespace QL
