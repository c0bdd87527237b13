#pragma once

// The physics scene's collision groups of the game's shapes (NxShape::setGroup). Groups 0 and 2 occur only in the
// game set-up's group-pair switches and have no name.
namespace QL::CollisionGroup {

constexpr int kWorld = 1;
constexpr int kFloor = 3;
constexpr int kGoalFrame = 4;
constexpr int kWall = 5;
constexpr int kGoalNet = 6;
constexpr int kNetCloth = 7;
constexpr int kClothHolder = 8;
constexpr int kBall = 9;
constexpr int kBallTrigger = 10;
constexpr int kCharacterCapsule = 11;
constexpr int kFieldPlayerPart = 12;
constexpr int kKeeperPart = 13;

} // namespace QL::CollisionGroup
