#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

#include <cstdint>
#include <vector>

class VRefCounter;
class VisBaseEntity_cl;
class VisModel_cl;
class VisEntityTemplate_cl;
class VisTypedEngineObject_cl;

// The game service: creates, finds, messages, removes and frees entities, and runs the entity passes
// of each frame (see VisionApp_cl::Run):
//   PreThink      pre-think pass: PreThinkFunction of each entity whose pre-think status is on;
//   BeforePhysics VIS_MSG_PHYSICS_UPDATE_BEGIN to each entity with a physics object;
//   Physics       the application's physics module (IVisApp_cl::GetPhysicsModule), if any; without an
//                 application the built-in one (VisionPhysicsModule_cl);
//   AfterPhysics  VIS_MSG_PHYSICS_UPDATE_FINISHED to each entity with a physics object;
//   Think         think pass: ThinkFunction of each entity whose think status is on;
//   FreeRemoved   FreeRemovedEntities.
// Each pass walks the live entities in creation order over its own snapshot: an entity created
// during the pass is not visited by it, and one freed, removed or switched off during the pass is not
// called after that. The snapshot holds the memory of its entities (VisEntityKeepAlive_cl), so passes
// may be entered again from inside a call (a modal dialog running whole frames).
class VisGame_cl {
public:
    VisGame_cl();
    VisGame_cl(const VisGame_cl&) = delete;
    VisGame_cl& operator=(const VisGame_cl&) = delete;

    // Creates an entity by class name at the position, with the model and the variable string (see
    // VisEntityTemplate_cl), and runs its InitFunction. None, with a log line, for an unknown or
    // abstract class and for a class that is not an entity.
    VisBaseEntity_cl* CreateEntity(const char* szClassName, const VisVector_cl& position,
                                   const char* szModelFile = nullptr, const char* szVarString = nullptr);
    // Class name, position, orientation, key, model and variables from the template, then
    // InitFunction when the template's flag is set.
    VisBaseEntity_cl* CreateEntity(VisEntityTemplate_cl& entityTemplate);

    // Marks the entity; the next FreeRemovedEntities frees it. The passes skip it from now on.
    void RemoveEntity(VisBaseEntity_cl* pEntity);
    // Frees the removed entities, then releases the memory of freed entities that nothing holds any
    // more, and of objects handed to ReleaseAtSafePoint. A safe point: the end of every frame.
    void FreeRemovedEntities();

    // The first live entity (neither freed nor removed) with exactly this key, in creation order.
    VisBaseEntity_cl* SearchEntity(const char* szKey) const;
    // Every live entity with exactly this key, in creation order, appended to the list; returns their number.
    int SearchEntity(const char* szKey, std::vector<VisBaseEntity_cl*>& list) const;
    // Calls the object's MessageFunction; an entity's memory is held for the call.
    void SendMsg(VisTypedEngineObject_cl* pObject, int iID, intptr_t iParamA, intptr_t iParamB);

    // A model through the model cache (one instance per resolved path); none and a log line when the file
    // is missing or invalid. The two flags are accepted for the engine's signature.
    VisModel_cl* LoadModel(const char* szFileName, bool bAllowFailure = false, bool bLoadAnimations = true);
    // The live entities in creation order.
    std::vector<VisBaseEntity_cl*> GetEntities() const;
    int GetEntityCount() const;
    // Freed entities whose memory is not released yet.
    int GetPendingReleaseCount() const { return static_cast<int>(m_freed.size()); }

    // Debug drawing into the frame's 3D draw list: a line (kind "line", opaque colour) and a text at a world
    // position (kind "message", white). The message flag is accepted for the engine's signature.
    void DrawSingleLine(const VisVector_cl& start, const VisVector_cl& end, unsigned char r, unsigned char g,
                        unsigned char b, float fWidth = 1.0f);
    void DrawMessage3D(const char* szText, const VisVector_cl& position, int iFlag = 0);
    // An axis-parallel box between two corners (kind "box": m_position and m_end), in the colour and line width.
    void DrawSimpleBox(const VisVector_cl& minimum, const VisVector_cl& maximum, VColorRef color, float fWidth = 1.0f);

    // The last finished frame inside (x, y, w, h) of the screen (y from the top) into the buffer, w x h x 3 bytes:
    // rows bottom-up, bytes blue, green, red. False, the buffer untouched, when the rectangle is not on the screen.
    // The flags are accepted for the engine's signature.
    bool WriteScreenToBuffer(int iX, int iY, int iWidth, int iHeight, unsigned char* pBuffer, int iFlags = 0) const;

    // The frame passes (run by the frame phases; callable directly).
    void RunPreThinkPass();
    void RunThinkPass();
    void SendPhysicsMessage(int iID);
    void RunPhysics();

    // Takes a reference to the object now and gives it back at the next safe point.
    void ReleaseAtSafePoint(VRefCounter* pObject);

    // The world direction from the main camera through the screen pixel (x right, y down), scaled to the
    // length. It spans the camera's horizontal field of view across the screen width and keeps the screen's
    // aspect ratio; the screen centre gives the camera's direction, as does any pixel without a screen.
    void GetTraceDirFromScreenPos(int iX, int iY, VisVector_cl& direction, float fLength) const;

    // For VisBaseEntity_cl.
    void OnEntityCreated(VisBaseEntity_cl* pEntity);
    void OnEntityFreed(VisBaseEntity_cl* pEntity);
    void OnEntityDestroyed(VisBaseEntity_cl* pEntity);

private:
    template <class Call> void RunPass(Call call);
    void ReleaseFreedEntities();

    // Not freed (live and removed ones), in creation order.
    std::vector<VisBaseEntity_cl*> m_entities;
    // Freed, memory not yet released.
    std::vector<VisBaseEntity_cl*> m_freed;
    std::vector<VRefCounter*> m_releaseAtSafePoint;
};

namespace Vision {
VisGame_cl& GetGame();
extern VisGame_cl& Game;
} // namespace Vision
