// The physics step of a headless round: the test court's static actors, a ball thrown every second at a random
// point of the goal line at 90 km/h (as ThrowBallToPoint launches it), and 15 dynamic boxes standing in for the
// characters, stepped for 36,000 frames of 1/60 s. Prints microseconds per frame (median and 95th percentile) and
// the ratio of simulated to wall time.
//
//     tl_bench_physics [data folder] [frames]

#include "Game/Components/CollisionGroups.h"
#include "Game/Components/ThrowMath.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxUnits.h>
#include <platform/physics/NxuStream.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// 36,000 frames at 1/60 s are 600 simulated seconds, and so 600 throws.
constexpr int kDefaultFrames = 36000;
constexpr int kFramesPerThrow = 60;
constexpr size_t kBallsKept = 5;
constexpr int kCharacters = 15;

// A character-sized box (40 × 40 × 180 cm) standing on the floor, straight in Bullet's world.
struct CharacterBox {
    // The shape is declared before the body so that it is destroyed after it; the body keeps a
    // plain pointer to the shape.
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> body;
};

// The world receives a plain pointer while the returned box keeps ownership, so the body must be
// removed from the world before the box is destroyed.
CharacterBox MakeCharacter(btDynamicsWorld& world, const VisVector_cl& position) {
    CharacterBox box;
    // Bullet takes half extents, hence 20, 20 and 90 for a box of 40 × 40 × 180.
    box.shape = std::make_unique<btBoxShape>(NxUnits::ToBullet(VisVector_cl(20.0f, 20.0f, 90.0f)));
    // The mass equals the volume, 288,000, which is a density of 1 per cubic centimetre.
    const float mass = 40.0f * 40.0f * 180.0f;
    btVector3 inertia(0, 0, 0);
    box.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, box.shape.get(), inertia);
    info.m_startWorldTransform.setIdentity();
    // A body's origin is its centre, so it is raised by half the height to put the underside at
    // the given position.
    info.m_startWorldTransform.setOrigin(NxUnits::ToBullet(position + VisVector_cl(0.0f, 0.0f, 90.0f)));
    box.body = std::make_unique<btRigidBody>(info);
    // Resting bodies would otherwise fall asleep and drop out of the cost being measured.
    box.body->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(box.body.get());
    return box;
}

} // namespace

int main(int argc, char** argv) {
    const std::string data = argc > 1 ? argv[1] : std::string(TL_SOURCE_DIR) + "/data";
    // atoi gives 0 for text that is no number; the lower bound of 1 keeps the list of timings from
    // being empty.
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : kDefaultFrames;
    if (!VisFile_cl::AddDataDirectory(data.c_str())) {
        std::fprintf(stderr, "tl_bench_physics: no data folder %s\n", data.c_str());
        return 1;
    }
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    vPhysXModule* module = vPhysXModule::GetInstance();
    // As GameApplication::InitPhysics sets them.
    module->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
    gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
    if (!Vision::LoadWorld("Scenes\\TestCourt.vscene")) {
        std::fprintf(stderr, "tl_bench_physics: the test court did not load\n");
        return 1;
    }
    // The goal nets' fixed actors stand behind the posts, as the game set-up loads them.
    if (NxuPhysicsCollection* nets = loadCollection("ClothFiles\\tore_brevanox.nxb", FT_BINARY)) {
        instantiateCollection(nets, *gPhysicsSDK, gScene);
        releaseCollection(nets);
    }
    module->OnRunPhysics(0.0f);
    // Counted before the characters and balls exist, so the number covers what loading the court
    // and the nets created.
    const int statics = gScene->getNbActors();

    std::vector<CharacterBox> characters;
    for (int i = 0; i < kCharacters; ++i)
        characters.push_back(MakeCharacter(
            *gScene->GetWorld(), VisVector_cl(-1500.0f + 200.0f * (i % 5), -600.0f + 600.0f * (i / 5), 0.0f)));

    // The fixed seed repeats the same throws on each run, which keeps results comparable.
    std::mt19937 random(21);
    std::uniform_real_distribution<float> goalY(-150.0f, 150.0f), goalZ(10.0f, 190.0f), startY(-500.0f, 500.0f);
    std::deque<NxActor*> balls;
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(frames));
    const auto begin = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        // The clock starts before the throw, so creating and releasing balls counts towards the
        // frame. That affects one frame in 60, about 1.7 percent, so it weighs little on the 95th
        // percentile.
        const auto start = std::chrono::steady_clock::now();
        if (frame % kFramesPerThrow == 0) {
            NxSphereActorDesc desc;
            desc.globalPosition = VisVector_cl(800.0f, startY(random), 180.0f);
            desc.radius = 10.0f;
            desc.name = "ball";
            NxActor* ball = gScene->CreateSphereActor(desc);
            // At 90 km/h the ball moves 2500 / 60, about 42 cm, in one frame, which is more than
            // its 20 cm diameter. Without continuous collision detection it could jump past a thin
            // body between two steps.
            GenerateActorCCDSkeletons(ball, 0.9f, 16);
            ball->getShapes()[0]->setGroup(QL::CollisionGroup::kBall);
            // The fourth component carries the speed, which is handed to the throw calculation as
            // target.w.
            const VisVector_cl target(2000.0f, goalY(random), goalZ(random), 90.0f);
            VisVector_cl velocity;
            double flightTime = 0.0;
            // When no velocity is found the ball is not launched, but it stays in the scene and in
            // the queue like the others.
            if (QL::ComputeThrowVelocityForSpeed(ball->getGlobalPosition(), target, target.w, velocity, flightTime)) {
                ball->setAngularVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
                ball->setLinearVelocity(velocity);
            }
            balls.push_back(ball);
            // The sixth ball, at frame 300, pushes out the one from frame 0, so a ball lives for
            // five seconds and the load stays level.
            if (balls.size() > kBallsKept) {
                gScene->releaseActor(*balls.front());
                balls.pop_front();
            }
        }
        module->OnRunPhysics(kFrameTime);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: index 18,000 of 36,000. The
    // 95th percentile is then index 34,200.
    const double median = sorted[sorted.size() / 2];
    const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    std::printf("physics: %d frames, %d static actors, %d characters, a ball a second\n", frames, statics, kCharacters);
    std::printf("per frame: median %.1f us, 95th percentile %.1f us\n", median, p95);
    // Simulated seconds over real ones for the loop alone, set-up excluded; above 1 the physics
    // runs faster than real time.
    std::printf("simulated / wall time: %.1f\n", frames * kFrameTime / wall);

    // The bodies leave the world while it still exists; the shutdown comes after, and the boxes
    // free their bodies at the end of main.
    for (CharacterBox& box : characters)
        gScene->GetWorld()->removeRigidBody(box.body.get());
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    return 0;
}
