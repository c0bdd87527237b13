#pragma once

#include "Game/AI/Actions/SignalAction.h"

namespace QL {

class GameEntity;
class SignalId;

// A task for a character's AI: fires the task signal on the character and leaves the status to the receiver.
// Alone it has an empty sender and fails at once.
class AIAction : public SignalAction {
    V_DECLARE_DYNAMIC(AIAction)

public:
    explicit AIAction(GameEntity* character);

    // Failed when nobody declares the task; otherwise the receiver decides.
    void Reset(ActionQueue& queue) override;

    GameEntity* GetCharacter() const { return m_pCharacter; }

protected:
    // The sender of the task signal on the character's own signal table.
    AIAction(GameEntity* character, const SignalId& task);

private:
    GameEntity* m_pCharacter;
};

} // namespace QL
