/*
 * Gives physics tests a fixture that runs the physics plug-in around each test, plus helpers to
 * build, step and inspect its scene. SetUp fills m_module and checks the global gScene, which
 * several static helpers read directly, so those helpers work only between SetUp and TearDown. A
 * test typically adds actors, advances time with Frames, then asks Touching or LogContains what
 * the simulation left behind.
 */
#pragma once

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace physicstest {

// The physics plug-in initialised for the test, with the physics fixture scene mounted; de-initialised afterwards,
// which puts back every shared setting of the scene.
class PhysicsTest : public testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // The log is cleared last, so LogContains finds only lines written after the plug-in has
    // started.
    void SetUp() override {
        Vision::World.Empty();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(tltest::FixturePath("scenes").c_str()));
        vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
        m_module = vPhysXModule::GetInstance();
        ASSERT_NE(gScene, nullptr);
        Vision::EngineLog.Clear();
    }

    // The world is emptied while the plug-in is still initialised, the reverse of the order in
    // SetUp.
    void TearDown() override {
        Vision::World.Empty();
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
        // Walks down from the last index so that a removal cannot shift an entry that is still to
        // be visited.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == tltest::FixturePath("scenes"))
                VisFile_cl::RemoveDataDirectory(i);
    }

    // Runs physics directly, without an application loop; 120 frames at the default step simulate
    // 2 seconds.
    void Frames(int count, float frameTime = kStep) {
        for (int i = 0; i < count; ++i)
            m_module->OnRunPhysics(frameTime);
    }

    static NxActor* Ball(const VisVector_cl& position, float radius = 10.0f) {
        NxSphereActorDesc desc;
        desc.globalPosition = position;
        desc.radius = radius;
        desc.name = "ball";
        return gScene->CreateSphereActor(desc);
    }

    // The static actor of the scene object with the key.
    static NxActor* StaticActor(const char* key) {
        // Dynamic actors are skipped before the name is compared, so a ball that shares the key is
        // not returned. The first match wins.
        for (int i = 0; i < gScene->getNbActors(); ++i)
            if (!gScene->getActors()[i]->isDynamic() && std::string(gScene->getActors()[i]->getName()) == key)
                return gScene->getActors()[i];
        return nullptr;
    }

    // True when the last step left a touching contact between the two objects.
    static bool Touching(const btCollisionObject* pObject0, const btCollisionObject* pObject1) {
        btDispatcher* dispatcher = gScene->GetWorld()->getDispatcher();
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
            // A manifold may hold the pair in either order, so both are accepted.
            const bool pair = (manifold->getBody0() == pObject0 && manifold->getBody1() == pObject1) ||
                              (manifold->getBody0() == pObject1 && manifold->getBody1() == pObject0);
            // Bullet keeps nearby points that are not yet touching, with a positive distance;
            // penetration gives a negative one. The small tolerance accepts resting contact.
            for (int c = 0; pair && c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() < 0.001f)
                    return true;
        }
        return false;
    }

    static bool LogContains(const std::string& text) {
        for (const std::string& line : Vision::EngineLog.GetLines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    vPhysXModule* m_module = nullptr;
};

} // namespace physicstest
