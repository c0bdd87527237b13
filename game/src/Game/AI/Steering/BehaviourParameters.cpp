/*
 * Holds the switches, weights and per-behaviour data that steer an agent, and turns behaviour
 * numbers into names and back. A path record copies points from a source it does not own into its
 * own pathway, so a change to the source, radius or cyclic flag shows only after RebuildPath. Both
 * name lookups rest on one text, whose order must follow the enumeration.
 */
#include "Game/AI/Steering/BehaviourParameters.h"

#include "Game/AI/Steering/PathPointSource.h"
#include "Game/AI/Steering/PolylinePath.h"

namespace QL {

const char* const kBehaviourNames =
    "NO_BEHAVIOR,\tFOLLOWPATH_BEHAVIOR,\tCATCHTARGET_BEHAVIOR,\tSEEKFORTARGET_BEHAVIOR,\tEVADE_BEHAVIOR,\t"
    "AVOIDNEIGHBORS_BEHAVIOR,\tSEPARATION_BEHAVIOR,\tSPEEDUP_BEHAVIOR,\tAVOIDOBSTACLE_BEHAVIOR,\tDEFENCE_BEHAVIOR,\t"
    "RANDOMWALK_BEHAVIOR,\tSTEERFORPURSUIT_BEHAVIOR,\tBEHAVIOR_NUM";

namespace {

bool IsBehaviourNumber(int behaviour) { return behaviour >= 0 && behaviour < BEHAVIOR_NUM; }

} // namespace

// Constructor and destructor are defined here because unique_ptr needs the complete PolylinePath
// to delete it.
PathRecord::PathRecord() : m_pPathway(new PolylinePath()) {}

PathRecord::~PathRecord() = default;

void PathRecord::Reset() {
    m_iDirection = 0;
    m_iPointListIndex = 0;
    m_fRadius = 0.0f;
    m_fPredictionTime = 0.0f;
    m_bIndexed = false;
    m_bCyclic = false;
    m_bFlagA = false;
    m_bFlagB = false;
    m_lastForce = kSteerZero;
    m_extra = kSteerZero;
}

void PathRecord::RebuildPath() {
    if (!m_pPointSource)
        return;
    const std::vector<VisVector_cl> points =
        m_bIndexed ? m_pPointSource->GetPoints(m_iPointListIndex) : m_pPointSource->GetPoints();
    m_pPathway->SetPoints(points, m_fRadius, m_bCyclic);
}

bool PathRecord::SourceHoldsPoints() const { return m_pPointSource && !m_pPointSource->GetPoints().empty(); }

void BehaviourParameters::ClearLastForces() {
    m_path.m_lastForce = kSteerZero;
    m_target.m_lastForce = kSteerZero;
    m_flee.m_lastForce = kSteerZero;
    m_neighbour.m_lastForce = kSteerZero;
    m_obstacle.m_lastForce = kSteerZero;
}

void BehaviourParameters::ClearBehaviours() { m_behaviours = BehaviourSet(); }

void BehaviourParameters::EnableBehaviour(int behaviour, float weight) {
    if (!IsBehaviourNumber(behaviour))
        return;
    m_behaviours.m_active[behaviour] = true;
    m_behaviours.m_weights[behaviour] = weight;
}

void BehaviourParameters::DisableBehaviour(int behaviour) {
    if (!IsBehaviourNumber(behaviour))
        return;
    m_behaviours.m_active[behaviour] = false;
    m_behaviours.m_weights[behaviour] = 1.0f;
}

void BehaviourParameters::ResetBehaviours() {
    ClearBehaviours();
    m_target.Reset();
    m_flee.Reset();
    m_neighbour.Reset();
    m_obstacle.Reset();
}

std::string BehaviourName(int behaviour) {
    const char* entry = kBehaviourNames;
    int number = -1;
    // The number belongs to the entry that the next comma closes. For behaviour 0 the first comma
    // closes NO_BEHAVIOR at -1, and the second closes entry 0 and returns FOLLOWPATH_BEHAVIOR. The
    // last entry has no comma after it, so 11 finds nothing.
    for (const char* p = kBehaviourNames; *p; ++p) {
        if (*p != ',')
            continue;
        if (number == behaviour)
            return std::string(entry, p);
        ++number;
        entry = p + 1;
        if (*entry == '\t')
            ++entry;
    }
    return "ENUMCONVERSION UNAVAILABLE";
}

// NO_BEHAVIOR also gives -1, like an unknown name.
int BehaviourIndex(const std::string& name) {
    for (int behaviour = 0; behaviour < BEHAVIOR_NUM; ++behaviour) {
        if (BehaviourName(behaviour) == name)
            return behaviour;
    }
    return -1;
}

} // namespace QL
