#pragma once

#include "Game/AI/Steering/BehaviourParameters.h"
#include "Game/AI/Steering/SpatialFrame.h"

#include <vector>

namespace QL {

class GridMember;
class ObstacleShape;
class PolylinePath;

// A point-mass agent on the ground plane: its heading is the frame's forward axis and its location the frame's
// position. Each update sums its weighted steering behaviours (ComputeSteering) and integrates the sum
// (ApplyForce). It keeps lists of the agents and obstacles near it, refreshed from the proximity grid.
class SteeringAgent : public SpatialFrame {
public:
    SteeringAgent();
    // Leaves the grid.
    ~SteeringAgent() override;

    virtual float GetMass() const;
    virtual void SetMass(float mass);
    virtual float GetRadius() const;
    virtual void SetRadius(float radius);
    // Forward times speed.
    virtual SteerVector GetVelocity() const;
    virtual float GetSpeed() const;
    virtual void SetSpeed(float speed);
    virtual SteerVector ProjectPosition(float time) const;
    virtual float GetMaxForce() const;
    virtual void SetMaxForce(float maxForce);
    virtual float GetMaxSpeed() const;
    virtual void SetMaxSpeed(float maxSpeed);

    // Notification hooks of the behaviours; empty.
    virtual void OnAvoidObstacle(float reach);
    virtual void OnFollowPath(const SteerVector& future, const SteerVector& onPath, const SteerVector& target,
                              float outside);
    virtual void OnAvoidCloseNeighbour(const SteeringAgent& other, float distance);
    virtual void OnAvoidNeighbour(const SteeringAgent& threat, float steer, const SteerVector& ownPosition,
                                  const SteerVector& threatPosition);

    // Turns the heading to the velocity when the speed is above 0.
    virtual void AlignToVelocity(const SteerVector& velocity, float dt);
    virtual SteerVector AdjustForce(const SteerVector& force, float dt);

    // The weighted sum of the active behaviours, in the horizontal plane; also kept as the last steering force.
    virtual SteerVector ComputeSteering(float dt);
    // SetPosition, then UpdateProximity.
    virtual void PlaceAt(float x, float y, float z);
    virtual void PlaceForward(float x, float y, float z);
    virtual void PlaceSpeed(float speed);
    virtual void PlaceUp(float x, float y, float z);
    virtual void PlaceSide(float x, float y, float z);
    // Passes the position to the grid member when there is one.
    virtual void UpdateProximity();

    // Integrates one step; a force of exactly zero stops the agent.
    void ApplyForce(const SteerVector& force, float dt);

    // Joins the agent index of the NeighbourGrid; an agent that has joined keeps its member and is placed again.
    void JoinGrid();
    void LeaveGrid();
    // With the neighbour record's search flag: the agents within the radius, the agent itself included.
    void FindNeighbours(float radius);
    // The obstacle shapes within the radius of the obstacle index.
    void FindObstacles(float radius);

    // The behaviours (world vectors, before weighting).
    // Toward / away from the point, limited to the maximum speed.
    SteerVector SteerToPoint(const SteerVector& point) const;
    SteerVector SteerFromPoint(const SteerVector& point) const;
    // Point - position - velocity, unlimited.
    SteerVector SteerToPointDamped(const SteerVector& point) const;
    // Tested in the horizontal plane: the point takes the agent's own height first.
    bool TargetIsInFront(const SteerVector& point, float cosine) const;
    bool TargetIsRearward(const SteerVector& point, float cosine) const;
    bool InNeighbourhood(const SteeringAgent& other, float minDistance, float maxDistance, float cosine) const;
    // 0 for equal velocities; negative when the closest approach lies in the past.
    float NearestApproachTime(const SteeringAgent& other) const;
    // Keeps both positions at that time as the agent's own and threat positions at nearest approach.
    float NearestApproachDistance(const SteeringAgent& other, float time);
    // Degrees; -1 when either vector is zero.
    static float AngleBetween(const SteerVector& a, const SteerVector& b);
    // value + (2u - 1) x rate with u from the shared generator, clamped to [low, high].
    static float RandomWalkValue(float value, float rate, float low, float high);
    // Side and up weighted by the random-walk offsets, which move at rate 12 x dt.
    SteerVector Wander(float dt);
    // Forward x the speed difference, clamped to the maximum force.
    SteerVector ReachSpeed(float targetSpeed) const;
    // Pushes away from the listed agents in the neighbourhood, falling off with the distance; an agent on the
    // very position pushes nothing.
    SteerVector Separation(float maxDistance, float cosine, const std::vector<SteeringAgent*>& agents) const;
    // Seeks where the quarry will be; zero without a quarry.
    SteerVector Pursue(const SteeringAgent* quarry, float timeLimit) const;
    // A sideways push from the most imminent threat among the neighbours, or at once from one that is too close.
    SteerVector AvoidNeighbours(float minTime, const std::vector<SteeringAgent*>& neighbours,
                                const std::vector<SteeringAgent*>& ignore);
    // Steers back onto the pathway, or nothing while inside it and going the right way.
    SteerVector FollowPath(int direction, float predictionTime, PolylinePath& pathway);
    // The obstacle avoidance force of the obstacle list; OnAvoidObstacle when it is not zero.
    SteerVector AvoidObstacles(float minTime, const std::vector<ObstacleShape*>& obstacles);

    float GetWanderSide() const { return m_fWanderSide; }
    float GetWanderUp() const { return m_fWanderUp; }
    const SteerVector& GetThreatPositionAtNearestApproach() const { return m_threatPositionAtNearestApproach; }
    const SteerVector& GetOwnPositionAtNearestApproach() const { return m_ownPositionAtNearestApproach; }

    int GetSerialNumber() const { return m_iSerialNumber; }
    BehaviourParameters& GetParameters() { return m_parameters; }
    const BehaviourParameters& GetParameters() const { return m_parameters; }
    void ClearLastForces() { m_parameters.ClearLastForces(); }
    const SteerVector& GetLastSteeringForce() const { return m_lastSteeringForce; }
    const SteerVector& GetSmoothedAcceleration() const { return m_smoothedAcceleration; }
    const GridMember* GetProximityToken() const { return m_pProximityToken; }
    // Valid until the next refresh.
    const std::vector<SteeringAgent*>& GetNeighbours() const { return m_neighbours; }
    const std::vector<ObstacleShape*>& GetObstacles() const { return m_obstacles; }

protected:
    // Empties the neighbour and obstacle lists.
    void ClearLists();
    // The force of one behaviour before weighting, from its parameter record.
    virtual SteerVector EvaluateBehaviour(int behaviour, float dt);

private:
    // The moving layer's reset.
    void ResetMovingAgent();

    float m_fWanderSide = 0.0f;
    float m_fWanderUp = 0.0f;
    SteerVector m_threatPositionAtNearestApproach;
    SteerVector m_ownPositionAtNearestApproach;

    int m_iSerialNumber;
    float m_fMass = 0.0f;
    float m_fRadius = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fMaxForce = 0.0f;
    float m_fMaxSpeed = 0.0f;
    SteerVector m_smoothedAcceleration;

    BehaviourParameters m_parameters;
    SteerVector m_lastSteeringForce;
    GridMember* m_pProximityToken = nullptr;
    std::vector<SteeringAgent*> m_neighbours;
    std::vector<ObstacleShape*> m_obstacles;
};

} // namespace QL
