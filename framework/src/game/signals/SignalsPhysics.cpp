/*
 * Defines the entity-local identifiers of contacts, grouped by payload: nothing for the Char
 * signals, a float for the ball against floor, goal, net, wall or world, and an engine object for
 * the ball against keeper or player.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// Physics contacts

// entity-local, no argument
const SignalId CharChar_Collision("CharChar_Collision", SignalTypeCode<void>::kValue);
// Has a small c in constant and text alike, unlike its neighbours.
const SignalId CharNet_collision("CharNet_collision", SignalTypeCode<void>::kValue);
const SignalId CharWorld_Collision("CharWorld_Collision", SignalTypeCode<void>::kValue);

// entity-local, float
const SignalId BallFloor_Collision("BallFloor_Collision", SignalTypeCode<float>::kValue);
const SignalId BallGoal_Collision("BallGoal_Collision", SignalTypeCode<float>::kValue);
const SignalId BallNet_Collision("BallNet_Collision", SignalTypeCode<float>::kValue);
const SignalId BallWall_Collision("BallWall_Collision", SignalTypeCode<float>::kValue);
const SignalId BallWorld_Collision("BallWorld_Collision", SignalTypeCode<float>::kValue);

// entity-local, VisTypedEngineObject_cl*
const SignalId BallKeeper_Collision("BallKeeper_Collision", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
// Passes an object in place of the float, so no number comes with it.
const SignalId BallPlayer_Collision("BallPlayer_Collision", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);

} // namespace QL::Signals
