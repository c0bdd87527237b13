#pragma once

class NxActor;

// The physics stream kit.

// Switches Bullet's continuous collision on for every solid sphere shape of the actor: the swept sphere is
// shrink × the radius, and the sweep starts once the body moves more than half its radius in one step. The vertex
// limit has no use for a sphere.
void GenerateActorCCDSkeletons(NxActor* pActor, float shrink = 0.9f, int maxVertices = 16);
