#pragma once

#include "Game/AI/Steering/SteerVector.h"

#include <memory>
#include <string>
#include <vector>

namespace QL {

class PathPointSource;
class PolylinePath;
class SteeringAgent;

// Behaviour numbers: the indexes of the behaviour set's flags and weights.
enum SteeringBehaviour {
    NO_BEHAVIOR = -1,
    FOLLOWPATH_BEHAVIOR = 0,
    CATCHTARGET_BEHAVIOR,
    SEEKFORTARGET_BEHAVIOR,
    EVADE_BEHAVIOR,
    AVOIDNEIGHBORS_BEHAVIOR,
    SEPARATION_BEHAVIOR,
    SPEEDUP_BEHAVIOR,
    AVOIDOBSTACLE_BEHAVIOR,
    DEFENCE_BEHAVIOR,
    RANDOMWALK_BEHAVIOR,
    STEERFORPURSUIT_BEHAVIOR,
    BEHAVIOR_NUM
};

struct BehaviourSet {
    bool m_bPriority = false;
    bool m_active[BEHAVIOR_NUM] = {};
    float m_weights[BEHAVIOR_NUM] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};

// Path following. The pathway and the point source are not touched by Reset.
struct PathRecord {
    PathRecord();
    ~PathRecord();
    PathRecord(const PathRecord&) = delete;
    PathRecord& operator=(const PathRecord&) = delete;

    std::unique_ptr<PolylinePath> m_pPathway;
    // The object that supplies the path points; not owned.
    const PathPointSource* m_pPointSource = nullptr;
    int m_iDirection = 0;
    int m_iPointListIndex = 0;
    float m_fRadius = 0.0f;
    float m_fPredictionTime = 0.0f;
    bool m_bIndexed = false;
    bool m_bCyclic = false;
    bool m_bFlagA = false;
    bool m_bFlagB = false;
    SteerVector m_lastForce;
    SteerVector m_extra;

    void Reset();
    // The source's whole list, or its list for the record's index when the indexed flag is set, with the record's
    // radius and cyclic flag. Nothing without a source.
    void RebuildPath();
    // A missing source holds none.
    bool SourceHoldsPoints() const;
};

// Seek, catch and pursuit.
struct TargetRecord {
    // Not owned.
    SteeringAgent* m_pTargetAgent = nullptr;
    float m_fValue = 0.0f;
    SteerVector m_vectorA;
    SteerVector m_targetPoint;
    SteerVector m_vectorB;
    SteerVector m_lastForce;

    void Reset() { *this = TargetRecord(); }
};

struct FleeRecord {
    SteerVector m_fleePoint;
    float m_fValue = 0.0f;
    SteerVector m_lastForce;

    void Reset() { *this = FleeRecord(); }
};

struct NeighbourRecord {
    // Enables SteeringAgent::FindNeighbours.
    bool m_bSearch = false;
    float m_fMinTimeToCollision = 0.0f;
    // Not owned.
    std::vector<SteeringAgent*> m_ignoreList;
    SteerVector m_lastForce;

    void Reset() { *this = NeighbourRecord(); }
};

struct ObstacleRecord {
    int m_iValue = -1;
    float m_fMinTimeToCollision = 0.0f;
    SteerVector m_lastForce;

    void Reset() { *this = ObstacleRecord(); }
};

// The per-behaviour records of a steering agent.
struct BehaviourParameters {
    PathRecord m_path;
    TargetRecord m_target;
    FleeRecord m_flee;
    NeighbourRecord m_neighbour;
    ObstacleRecord m_obstacle;
    BehaviourSet m_behaviours;

    // Zeroes the last force of every record.
    void ClearLastForces();
    // Priority off, every behaviour off with weight 1.0.
    void ClearBehaviours();
    // Numbers outside 0-10 change nothing.
    void EnableBehaviour(int behaviour, float weight);
    // Off, and the weight back to 1.0.
    void DisableBehaviour(int behaviour);
    // ClearBehaviours and the resets of every record but the path record.
    void ResetBehaviours();
};

// The behaviour names as one enumeration text, numbered from -1 (NO_BEHAVIOR).
extern const char* const kBehaviourNames;
// "ENUMCONVERSION UNAVAILABLE" outside -1..10.
std::string BehaviourName(int behaviour);
// Among 0..10 only, compared case-sensitively; -1 when none matches.
int BehaviourIndex(const std::string& name);

} // namespace QL
