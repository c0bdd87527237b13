/*
 * Decides for each live entity whether the camera can see it and stores the answer on the entity,
 * where it stays until the next run. The short Run fetches the main camera and main context and
 * hands them to the full one. That one applies the cheap tests first and asks for a world box only
 * when they pass. IsBoxInView then checks the box against six planes built from the camera axes,
 * the field of view and the clip distances.
 */
#include <platform/core/render/VisVisibilityPass_cl.h>

#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cmath>

namespace {

float Dot(const VisVector_cl& a, const VisVector_cl& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The box corner farthest along the normal.
VisVector_cl FarthestCorner(const VisBoundingBox_cl& box, const VisVector_cl& normal) {
    // Each component follows the sign of the normal: for (1, -2, 0) the result is (max.x, min.y,
    // max.z). If even this corner lies behind a plane, the whole box does.
    return VisVector_cl(normal.x >= 0.0f ? box.m_vMax.x : box.m_vMin.x, normal.y >= 0.0f ? box.m_vMax.y : box.m_vMin.y,
                        normal.z >= 0.0f ? box.m_vMax.z : box.m_vMin.z);
}

} // namespace

void VisVisibilityPass_cl::Run() {
    const VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
    Run(camera->GetPosition(), camera->GetRotationMatrix(), *VisRenderContext_cl::GetMainRenderContext());
}

void VisVisibilityPass_cl::Run(const VisVector_cl& cameraPosition, const VisMatrix3x3_cl& cameraRotation,
                               const VisRenderContext_cl& context) {
    for (VisBaseEntity_cl* entity : Vision::Game.GetEntities()) {
        bool visible = entity->IsAlive() && (entity->GetVisibleBitmask() & context.GetVisibleBitmask()) != 0 &&
                       entity->GetMesh() != nullptr;
        const float farClip = entity->GetFarClipDistance();
        if (visible && farClip > 0.0f && entity->GetPosition().GetDistance(cameraPosition) > farClip)
            visible = false;
        // The one world query of the entity layer: the custom box when set, else the model's.
        VisBoundingBox_cl box;
        // The order of the two calls matters: the query fills the box that IsBoxInView reads. A
        // failed query counts as not visible.
        if (visible)
            visible = VisPhysics_cl::GetEntityWorldBoundingBox(entity, box) &&
                      IsBoxInView(box, cameraPosition, cameraRotation, context);
        // Written for hidden entities too, so a true from the previous frame does not linger.
        entity->m_bWasVisibleLastFrame = visible;
    }
}

bool VisVisibilityPass_cl::IsBoxInView(const VisBoundingBox_cl& box, const VisVector_cl& cameraPosition,
                                       const VisMatrix3x3_cl& cameraRotation, const VisRenderContext_cl& context) {
    if (!box.IsValid())
        return false;
    const VisVector_cl forward = cameraRotation.GetColumn(0);
    const VisVector_cl left = cameraRotation.GetColumn(1);
    const VisVector_cl up = cameraRotation.GetColumn(2);
    float fovX = 0.0f, fovY = 0.0f;
    context.GetFOV(fovX, fovY);
    // The tangent of half the angle is finite and positive only strictly between 0 and 180
    // degrees.
    if (fovX <= 0.0f || fovX >= 180.0f)
        return false;
    const float tanX = std::tan(VisMath_cl::DegToRad(fovX * 0.5f));
    float tanY = tanX;
    // Without a usable vertical angle the screen's shape supplies it: 90 degrees across on 1600 x
    // 900 gives tanX 1 and tanY 0.5625. Without a screen size tanY stays equal to tanX.
    if (fovY > 0.0f && fovY < 180.0f) {
        tanY = std::tan(VisMath_cl::DegToRad(fovY * 0.5f));
    } else if (Vision::Video.GetXRes() > 0 && Vision::Video.GetYRes() > 0) {
        tanY = tanX * float(Vision::Video.GetYRes()) / float(Vision::Video.GetXRes());
    }
    float nearClip = 0.0f, farClip = 0.0f;
    context.GetClipPlanes(nearClip, farClip);

    // Inward normals of the six planes and their distances from the camera along them.
    struct Plane {
        VisVector_cl normal;
        float offset;
    };
    // The side planes pass through the camera, so their offset is 0 and their normals need no unit
    // length. With tanX 1, a point 10 ahead and 12 to the left gives 10 - 12 = -2 and is outside.
    const Plane planes[] = {
        {forward, nearClip},           {-forward, -farClip},        {forward * tanX - left, 0.0f},
        {forward * tanX + left, 0.0f}, {forward * tanY - up, 0.0f}, {forward * tanY + up, 0.0f},
    };
    for (const Plane& plane : planes) {
        const VisVector_cl corner = FarthestCorner(box, plane.normal);
        // The comparison is strict, so a box that just touches a plane still passes it.
        if (Dot(corner - cameraPosition, plane.normal) < plane.offset)
            return false;
    }
    return true;
}
