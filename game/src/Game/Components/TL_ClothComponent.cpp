/*
 * Loads a goal net as a physics cloth, ties it to its holders and lets it drive the vertices of a
 * render entity. InitClothComponent starts this with the path of the collection: InitCloth
 * releases the former net, LoadCloth fills the scene and CreateNetDeformer links cloth and model.
 * CheckBallInNet lets the ball push the net and be slowed by it. The scene owns the cloth and the
 * actors, so their stored pointers are looked up in the scene before they are used again, and
 * ReleaseCloth takes everything down.
 */
#include "Game/Components/TL_ClothComponent.h"

#include "Game/Components/ClothNetDeformer.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_BallManager.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisVertexDeformerStack_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxCloth.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxuStream.h>

#include <algorithm>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_ClothComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

// Gravity, damping and two-way collision.
constexpr unsigned int kNetClothFlags = NX_CLF_GRAVITY | NX_CLF_DAMPING | NX_CLF_COLLISION_TWOWAY;

// Compares addresses only and does not touch the actor, so it can be asked about a pointer whose
// actor has already been released. Without a scene the answer is false.
bool InScene(const NxActor* actor) {
    if (!gScene)
        return false;
    NxActor* const* actors = gScene->getActors();
    return std::find(actors, actors + gScene->getNbActors(), actor) != actors + gScene->getNbActors();
}

} // namespace

// The net is not built on EnterGame but when InitClothComponent arrives, since that signal brings
// the path. LeaveGame takes it down again.
TL_ClothComponent::TL_ClothComponent() {
    Provide<GenericSignalData*>(Signals::InitClothComponent);
    Provide<float>(Signals::BallNet_Collision);

    using Self = TL_ClothComponent;
    Listen<Self, GenericSignalData*>(Signals::InitClothComponent, &Self::InitCloth, this);
    Listen<Self>(Signals::LeaveGame, &Self::ReleaseCloth, this);
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
}

// A cloth left in the scene would write into the freed receive buffers.
TL_ClothComponent::~TL_ClothComponent() { ReleaseCloth(); }

void TL_ClothComponent::Serialize(VArchive&) {}

void TL_ClothComponent::SetupFromBlueprint(const Blueprint& properties) {
    // Records that a key was present as well as its value, so ApplyParameters can tell a given 0
    // from a missing key.
    const auto read = [&properties](const char* key, Parameter& parameter) {
        if (properties.GetFloat(key, parameter.value))
            parameter.given = true;
    };
    read("stretchingstiffness", m_stretchingStiffness);
    read("bendingstiffness", m_bendingStiffness);
    read("setcollisionresponsecoefficient", m_collisionResponseCoefficient);
    read("dampingcoefficient", m_dampingCoefficient);
    if (properties.GetInt("solveriterations", m_solverIterations))
        m_solverIterationsGiven = true;
    read("thickness", m_thickness);
    read("friction", m_friction);
    read("pressure", m_pressure);
    read("attachmentresponsecoefficient", m_attachmentResponseCoefficient);
    read("sleeplinearvelocity", m_sleepLinearVelocity);
    // These three are used by this class and not handed to the cloth, so they need no mark: a
    // missing key leaves the member's initial value.
    properties.GetFloat("boundingboxhalfsize", m_boundingBoxHalfSize);
    properties.GetFloat("netaccmultiplikator", m_netAccMultiplikator);
    properties.GetFloat("netcollisionballspeed", m_netCollisionBallSpeed);
}

void TL_ClothComponent::OnAttached() {}

void TL_ClothComponent::OnDetached() {}

const char* TL_ClothComponent::GetComponentName() const { return "TL_ClothComponent"; }

void TL_ClothComponent::OnEnterGame() {}

void TL_ClothComponent::OnThink() {}

// The scene may have dropped the cloth, so the stored pointer is searched for by address and comes
// back only while it is still listed. Callers have to expect null.
NxCloth* TL_ClothComponent::GetCloth() const {
    if (!m_cloth || !gScene)
        return nullptr;
    NxCloth* const* cloths = gScene->getCloths();
    return std::find(cloths, cloths + gScene->getNbCloths(), m_cloth) != cloths + gScene->getNbCloths() ? m_cloth
                                                                                                        : nullptr;
}

VisBaseEntity_cl* TL_ClothComponent::GetRenderEntity() const {
    return m_renderEntity && m_renderEntity->IsAlive() ? m_renderEntity : nullptr;
}

// The hold keeps the entity's memory valid for the IsAlive test in GetRenderEntity. Null gives
// back the hold and empties the slot.
void TL_ClothComponent::SetRenderEntity(VisBaseEntity_cl* entity) {
    if (m_renderEntity)
        m_renderEntity->RemoveMemoryHold();
    m_renderEntity = entity;
    if (m_renderEntity)
        m_renderEntity->AddMemoryHold();
}

void TL_ClothComponent::InitCloth(GenericSignalData* query) {
    // A second initialisation replaces the first cloth instead of leaving it in the scene.
    ReleaseCloth();
    LoadCloth(query ? query->GetString(Attributes::GetPhysXCollectionPath) : std::string());
    CreateNetDeformer();
    // The new net has not met the ball yet, so the first overlap has to count as an entry.
    m_ballInNet = false;
}

// Instantiates the whole collection but works with the first cloth of its first scene only. The
// created objects are then found by name in the physics scene. Each failed check is reported; a
// missing actor is skipped, and the others are still attached.
void TL_ClothComponent::LoadCloth(const std::string& path) {
    const GameEntity* owner = GetOwner();
    const std::string key = owner ? owner->GetObjectKey() : "";
    if (!QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, gScene && gPhysicsSDK,
                         "The cloth '%s' needs the physics plug-in to be initialised.", path.c_str()))
        return;
    NxuPhysicsCollection* collection = loadCollection(path.c_str(), FT_BINARY);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, collection, "The cloth collection '%s' could not be loaded.",
                         path.c_str()))
        return;
    // Names are copied into strings because the descriptions they come from are gone after
    // releaseCollection, while the searches come later.
    std::vector<std::string> actorNames;
    std::string clothName;
    if (const NxuSceneDesc* scene = collection->getScene(0)) {
        for (const NxActorDesc& actor : scene->actors)
            actorNames.push_back(actor.name);
        if (!scene->cloths.empty())
            clothName = scene->cloths.front().name;
    }
    instantiateCollection(collection, *gPhysicsSDK, gScene);
    releaseCollection(collection);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !clothName.empty(), "The cloth collection '%s' holds no cloth.",
                         path.c_str()))
        return;
    for (int i = 0; i < gScene->getNbCloths() && !m_cloth; ++i)
        if (clothName == gScene->getCloths()[i]->getName())
            m_cloth = gScene->getCloths()[i];
    QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, m_cloth, "The cloth '%s' of '%s' is not in the scene.", clothName.c_str(),
                    path.c_str());

    for (const std::string& name : actorNames) {
        NxActor* actor = FindSceneActorByName(gScene, name.c_str());
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, actor, "The actor '%s' of '%s' is not in the scene.",
                             name.c_str(), path.c_str()))
            continue;
        // Unique names let the next net's load find its own fresh actors.
        actor->setName((name + key).c_str());
        // Recorded even when no cloth was found, so that ReleaseCloth can still remove the actor.
        // An actor "Bar" under an owner with the key "Net2" is called "BarNet2" by now.
        m_attachedActors.push_back(actor);
        if (m_cloth && actor->getNbShapes() > 0) {
            // Pins the cloth particles that lie inside the shape at this moment. Only the actor's
            // first shape is used, and flag 0 keeps the attachment one-way, so the net does not
            // pull on its holder.
            m_cloth->attachToShape(actor->getShape(0), 0);
            actor->getShape(0)->setGroup(CollisionGroup::kClothHolder);
        }
    }
    if (!m_cloth)
        return;
    m_cloth->setFlags(0);
    // Replaces the flags that came with the collection; only gravity, damping and two-way
    // collision remain.
    m_cloth->setFlags(kNetClothFlags);
    ApplyParameters(*m_cloth);
    m_cloth->setGroup(CollisionGroup::kNetCloth);
    // Comes last, so the net rests with all its settings in place.
    m_cloth->putToSleep();
}

// Sets only what the blueprint gave. For a missing key the cloth keeps the value from its
// collection file.
void TL_ClothComponent::ApplyParameters(NxCloth& cloth) const {
    if (m_stretchingStiffness.given)
        cloth.setStretchingStiffness(m_stretchingStiffness.value);
    if (m_bendingStiffness.given)
        cloth.setBendingStiffness(m_bendingStiffness.value);
    if (m_collisionResponseCoefficient.given)
        cloth.setCollisionResponseCoefficient(m_collisionResponseCoefficient.value);
    if (m_dampingCoefficient.given)
        cloth.setDampingCoefficient(m_dampingCoefficient.value);
    if (m_solverIterationsGiven)
        cloth.setSolverIterations(m_solverIterations);
    if (m_thickness.given)
        cloth.setThickness(m_thickness.value);
    if (m_friction.given)
        cloth.setFriction(m_friction.value);
    if (m_pressure.given)
        cloth.setPressure(m_pressure.value);
    if (m_attachmentResponseCoefficient.given)
        cloth.setAttachmentResponseCoefficient(m_attachmentResponseCoefficient.value);
    if (m_sleepLinearVelocity.given)
        cloth.setSleepLinearVelocity(m_sleepLinearVelocity.value);
}

void TL_ClothComponent::CreateNetDeformer() {
    NxCloth* cloth = GetCloth();
    if (!cloth)
        return;
    // Cloth and render entity are matched by name alone, so the entity in the scene must be called
    // exactly like the cloth in the collection.
    VisBaseEntity_cl* render = Vision::Game.SearchEntity(cloth->getName());
    if (!QL_REPORT_CHECK(REPORT_MISSING_ENTITY, render && render->GetMesh(),
                         "The render entity '%s' of the cloth is missing or has no model.", cloth->getName()))
        return;
    SetRenderEntity(render);
    VisModel_cl* model = render->GetMesh();
    VisVertexDeformerStack_cl* stack = new VisVertexDeformerStack_cl();
    VisAnimConfig_cl* config = new VisAnimConfig_cl(model, VisAnimConfig_cl::kVertexAnimation);
    config->SetVertexDeformerStack(stack);
    render->SetAnimConfig(config);
    // Takes both counts because the model's vertices and the cloth's particles need not be equal
    // in number. The deformer works on the stack that the entity's animation config now carries.
    m_deformer = std::make_unique<ClothNetDeformer>(stack, this, model->GetNumOfVertices(),
                                                    cloth->getNumberOfParticles(), *model, *cloth);
}

// Acts once per visit: m_ballInNet is set on the first overlap and cleared by the first call that
// finds none, so a ball lying in the net is not slowed again and again.
void TL_ClothComponent::CheckBallInNet() {
    NxCloth* cloth = GetCloth();
    GameEntity* ball =
        cloth && TL_BallManager::HasInstance() ? TL_BallManager::GetInstance()->GetActiveBall() : nullptr;
    if (!ball)
        return;
    GenericSignalData query;
    ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    auto* actor = dynamic_cast<NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib));
    if (!actor)
        return;
    const VisVector_cl centre = actor->getGlobalPosition();
    const VisVector_cl half(m_boundingBoxHalfSize, m_boundingBoxHalfSize, m_boundingBoxHalfSize);
    NxBounds3 box;
    // A cube around the ball's centre, aligned to the world axes. With a half size of 15 and the
    // centre at x 2050 it reaches from 2035 to 2065.
    box.set(centre - half, centre + half);
    unsigned int count = 0;
    const unsigned int* triangles = nullptr;
    const bool overlap = cloth->overlapAABBTriangles(box, count, triangles);
    if (overlap && !m_ballInNet) {
        const VisVector_cl velocity = actor->getLinearVelocity();
        cloth->addDirectedForceAtPos(centre, velocity * m_netAccMultiplikator, kPushRadius, NX_ACCELERATION);
        // The net was pushed with the incoming velocity, and the signal below reports that same
        // speed. With a factor of 0.1 a ball at 2000 cm/s goes on at 200, but listeners get 2000,
        // which is enough for the net sound in TL_BallWatchComponent.
        actor->setLinearVelocity(velocity * m_netCollisionBallSpeed);
        m_ballInNet = true;
        ball->Fire<float>(Signals::BallNet_Collision, velocity.GetLength());
    } else if (!overlap && m_ballInNet) {
        m_ballInNet = false;
    }
}

// Can be called repeatedly and without a net: the lists and pointers are emptied, and GetCloth and
// InScene yield nothing when the scene is gone, so gScene is not used then.
void TL_ClothComponent::ReleaseCloth() {
    NxCloth* cloth = GetCloth();
    // The deformer's buffers go first: the cloth must not write into them afterwards.
    if (cloth)
        cloth->setMeshData(NxMeshData());
    m_deformer.reset();
    for (NxActor* actor : m_attachedActors)
        if (InScene(actor))
            gScene->releaseActor(*actor);
    m_attachedActors.clear();
    if (cloth)
        gScene->releaseCloth(*cloth);
    m_cloth = nullptr;
    SetRenderEntity(nullptr);
}

} // namespace QL
