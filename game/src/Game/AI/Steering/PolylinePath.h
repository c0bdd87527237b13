#pragma once

#include "Game/AI/Steering/SteerVector.h"

#include <vector>

class VisVector_cl;

namespace QL {

// A pathway of straight segments with one radius, optionally closed, that the follow-path behaviour steers along.
// Segment i runs from point i-1 to point i; its length and direction are kept at index i (index 0 stays zero).
class PolylinePath {
public:
    PolylinePath();
    virtual ~PolylinePath();

    // The point on the path nearest to the point, the tangent there and how far the point lies outside the
    // path's radius (negative inside). Zero values for a path of fewer than two points.
    virtual SteerVector PointToPath(const SteerVector& point, SteerVector& tangent, float& outside);
    // The point at a path distance: wrapped on a cyclic path, held at the ends of an open one.
    virtual SteerVector DistanceToPoint(float distance);
    // The path distance of the point nearest to the point.
    virtual float PointToDistance(const SteerVector& point);

    // Rebuilds the path from the first three floats of each point; a cyclic path repeats point 0 at its end.
    void SetPoints(const std::vector<VisVector_cl>& points, float radius, bool cyclic);
    // 1-based; 0 below two points.
    int NearestSegment(const SteerVector& point);
    // At the first segment going backwards, at the last going forwards; never for direction 0.
    bool IsAtEnd(const SteerVector& point, int direction);

    unsigned int GetPointCount() const { return m_uiPointCount; }
    const std::vector<SteerVector>& GetPoints() const { return m_points; }
    const std::vector<float>& GetLengths() const { return m_lengths; }
    const std::vector<SteerVector>& GetDirections() const { return m_directions; }
    float GetRadius() const { return m_fRadius; }
    bool IsCyclic() const { return m_bCyclic; }
    float GetTotalLength() const { return m_fTotalLength; }
    // Counts the rebuilds, so that data kept beside the points can tell whether it still belongs to them.
    unsigned int GetRevision() const { return m_uiRevision; }

protected:
    // The distance of the point from segment i; keeps the segment's length, the projection and the nearest point.
    float SegmentDistance(const SteerVector& point, unsigned int segment);
    const SteerVector& GetSegmentNearest() const { return m_segmentNearest; }

private:
    std::vector<SteerVector> m_points;
    unsigned int m_uiPointCount = 0;
    float m_fRadius = 0.0f;
    bool m_bCyclic = false;
    std::vector<float> m_lengths;
    std::vector<SteerVector> m_directions;
    float m_fTotalLength = 0.0f;
    float m_fSegmentLength = 0.0f;
    float m_fSegmentProjection = 0.0f;
    SteerVector m_segmentNearest;
    unsigned int m_uiRevision = 0;
};

} // namespace QL
