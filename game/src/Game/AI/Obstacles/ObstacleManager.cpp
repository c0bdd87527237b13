/*
 * Builds the scene's obstacles from three sources: spheres added by call, boxes and rectangles
 * parsed from an XML scene file, and boxes around entities keyed "OBSTACLE". Each source appends
 * to one list that owns its shapes until the manager is destroyed, so loading again adds to what
 * is there. Files and the engine keep height in the third component while shapes keep it in the
 * second, hence the swapped indices below. Debug drawing walks the same list and converts back
 * with ToEngine.
 */
#include "Game/AI/Obstacles/ObstacleManager.h"

#include "Game/AI/Obstacles/TrackedBoxShape.h"
#include "Game/AI/Obstacles/TrackedRectShape.h"
#include "Game/AI/Obstacles/TrackedSphereShape.h"

#include "game/support/LogFile.h"

#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace QL {

namespace {

// Raised before use, so the first manager gets 1 and 0 stays free for a CheckedHandle that holds
// nothing.
unsigned int g_lastObstacleManagerSerial = 0;

const VColorRef kWhite(255, 255, 255, 255);
const VColorRef kGreen(0, 255, 0, 255);

void LogSkipped(const std::string& fileName, const std::string& objectName, const std::string& reason) {
    const std::string name = objectName.empty() ? "an object without a name" : "\"" + objectName + "\"";
    LogFile::WriteFile(
        LogFile::FormatLine("Obstacle scene file \"" + fileName + "\": skipped " + name + ": " + reason, true));
}

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Refuses whatever could begin a number, so in "1 0 0 5 0 1" the missing row end is noticed.
// Refusing the terminator keeps the parser from stepping past the end of a text that stops early.
bool IsSeparator(char c) {
    return c != '\0' && !IsBlank(c) && !std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.';
}

// Sixteen numbers in four rows of four separated by white space; each row ends with one separator character
// with optional white space around it. Nothing may follow the last separator.
bool ParseMatrixText(const std::string& text, float matrix[16]) {
    const char* p = text.c_str();
    while (IsBlank(*p))
        ++p;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0) {
                // Two numbers need at least one blank between them, so "1,0" fails.
                if (!IsBlank(*p))
                    return false;
                while (IsBlank(*p))
                    ++p;
            }
            // strtof alone would also accept words such as "inf" and "nan"; looking at the first
            // character keeps them out.
            if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.'))
                return false;
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            // A number too large for a float, such as "1e99", comes back as infinity and is
            // refused here.
            if (end == p || !std::isfinite(value))
                return false;
            matrix[row * 4 + column] = value;
            p = end;
        }
        while (IsBlank(*p))
            ++p;
        if (!IsSeparator(*p))
            return false;
        ++p;
        while (IsBlank(*p))
            ++p;
    }
    return *p == '\0';
}

// The value of the element's first attribute.
bool FirstAttributeOf(const TiXmlElement* object, const char* elementName, std::string& value) {
    // The attribute is taken by position; its own name is not looked at.
    const TiXmlElement* element = object->FirstChildElement(elementName);
    if (!element || !element->FirstAttribute())
        return false;
    value = element->FirstAttribute()->Value();
    return true;
}

// The offset leads from the centre to one corner, so adding and subtracting it gives two opposite
// corners.
void DrawBox(const SteerVector& position, const SteerVector& offset, const VColorRef& color) {
    Vision::Game.DrawSimpleBox(ToEngine(position + offset), ToEngine(position - offset), color, 1.0f);
}

} // namespace

ObstacleManager::ObstacleManager() : m_uiSerial(++g_lastObstacleManagerSerial) {}

ObstacleManager::~ObstacleManager() {
    // Deleting a tracked shape also takes its member out of the grid, which is why
    // AIManager::Shutdown destroys this manager before the NeighbourGrid.
    for (ObstacleShape* shape : m_shapes)
        delete shape;
}

TrackedSphereShape* ObstacleManager::AddSphere(float x, float height, float z, float radius) {
    TrackedSphereShape* sphere = new TrackedSphereShape();
    const SteerVector centre(x, height, z);
    // The centre serves the path test and the frame position serves the grid, so both must receive
    // the same point. The tracked SetFrame below also places the sphere in the grid. The manager
    // keeps ownership of the returned pointer.
    sphere->SetCentre(centre);
    sphere->SetRadius(radius);
    sphere->SetFrame(SteerVector(0, 0, 1), SteerVector(1, 0, 0), SteerVector(0, 1, 0), centre);
    m_shapes.push_back(sphere);
    return sphere;
}

void ObstacleManager::LoadSceneFile(const std::string& fileName) {
    ReadSceneFile(fileName);
    AddPhysicsBoxes();
}

void ObstacleManager::ReadSceneFile(const std::string& fileName) {
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, fileName.c_str(), Vision::File.GetManager()))
        return;
    const TiXmlElement* scene = document.FirstChildElement("SCENE");
    if (!scene)
        return;
    // Direct children of SCENE are visited, whatever their element name; a skipped one does not
    // stop the rest.
    for (const TiXmlElement* object = scene->FirstChildElement(); object; object = object->NextSiblingElement()) {
        std::string name, matrixText;
        if (!FirstAttributeOf(object, "NAME", name)) {
            LogSkipped(fileName, "", "no NAME");
            continue;
        }
        if (!FirstAttributeOf(object, "MATRIX", matrixText)) {
            LogSkipped(fileName, name, "no MATRIX");
            continue;
        }
        float m[16];
        if (!ParseMatrixText(matrixText, m)) {
            LogSkipped(fileName, name, "malformed MATRIX");
            continue;
        }
        // Column c in navigation order: rows 0, 2 and 1.
        SteerVector columns[4];
        // With the rows "1 0 0 5", "0 1 0 6" and "0 0 1 7", column 3 becomes (5, 7, 6): the third
        // row's 7 is the height. The fourth row has to parse but is not used.
        for (int c = 0; c < 4; ++c)
            columns[c] = SteerVector(m[c], m[8 + c], m[4 + c]);
        // AddShapeFromNode divides by these three lengths. The translation in column 3 may be
        // zero.
        if (columns[0].Length() == 0.0f || columns[1].Length() == 0.0f || columns[2].Length() == 0.0f) {
            LogSkipped(fileName, name, "a MATRIX axis of length 0");
            continue;
        }
        AddShapeFromNode(name, columns);
    }
}

void ObstacleManager::AddShapeFromNode(const std::string& name, const SteerVector columns[4]) {
    // The columns carry the scale: the sizes are their lengths and the frame takes the unit axes.
    const float l0 = columns[0].Length(), l1 = columns[1].Length(), l2 = columns[2].Length();
    const SteerVector u0 = columns[0] / l0, u1 = columns[1] / l1, u2 = columns[2] / l2;
    // The box test comes first, so a name containing both words gives a box. The match is
    // case-sensitive: "BOX" matches neither test, and such an object is dropped without a log
    // line.
    if (name.find("box") != std::string::npos || name.find("Box") != std::string::npos) {
        TrackedBoxShape* box = new TrackedBoxShape();
        // Column 2 is the up axis, so its length is the height. Lengths of 4, 2 and 6 give width
        // 4, height 6 and depth 2, and the centre is then raised by 3 because the file's
        // translation marks the middle of the base.
        box->SetSize(l0, l2, l1);
        box->SetFrame(u0, u1, u2, columns[3]);
        // Raised after the frame, so the grid member stays at the file's translation.
        box->SetPosition(box->GetPosition() + box->GetUp() * (box->GetHeight() / 2.0f));
        m_shapes.push_back(box);
    } else if (name.find("plane") != std::string::npos || name.find("Plane") != std::string::npos) {
        TrackedRectShape* rect = new TrackedRectShape();
        // The rectangle spans columns 0 and 1 and faces along column 2, so an unrotated one lies
        // flat, facing up. Its translation is already the centre and needs no raising.
        rect->SetSize(l0, l1);
        rect->SetFrame(u0, u2, u1, columns[3]);
        m_shapes.push_back(rect);
    }
}

void ObstacleManager::AddPhysicsBoxes() {
    std::vector<VisBaseEntity_cl*> entities;
    Vision::Game.SearchEntity("OBSTACLE", entities);
    for (VisBaseEntity_cl* entity : entities) {
        // The collision setup applies just when the created object has this type; the avoidance
        // box below is added either way.
        if (auto* physics = dynamic_cast<VisionPhysicsObject_cl*>(entity->CreatePhysicsObject(false))) {
            physics->SetCollision(2, 2, 3);
            physics->SetStatic();
        }
        VisBoundingBox_cl bounds;
        // Such an entity keeps its physics object but gets no avoidance box.
        if (!VisPhysics_cl::GetEntityBoundingBox(entity, bounds))
            continue;
        // Bounds from (0, 0, 0) to (4, 2, 6) give width 4, height 6 and depth 2. The box stays
        // aligned with the world axes.
        const VisVector_cl extent = bounds.GetMax() - bounds.GetMin();
        TrackedBoxShape* box = new TrackedBoxShape();
        box->SetSize(extent.x, extent.z, extent.y);
        // World x, z and y: width along side, height along up, depth along forward.
        box->SetFrame(SteerVector(1, 0, 0), SteerVector(0, 0, 1), SteerVector(0, 1, 0),
                      ToSteer(entity->GetPosition() + bounds.GetCenter()));
        box->UpdateGridPosition();
        m_shapes.push_back(box);
    }
}

void ObstacleManager::DebugDraw() const {
    for (const ObstacleShape* shape : m_shapes)
        DrawShape(*shape);
}

void ObstacleManager::DrawShape(const ObstacleShape& shape) {
    // The kind picks the branch and the cast confirms the type, so a shape whose kind and class
    // disagree is left undrawn. An infinite plane falls to the default and is not drawn either.
    switch (shape.GetKind()) {
    case kObstacleBox:
        if (const auto* box = dynamic_cast<const BoxShape*>(&shape))
            DrawBox(box->GetPosition(),
                    box->GetSide() * (box->GetWidth() / 2.0f) + box->GetUp() * (box->GetHeight() / 2.0f) +
                        box->GetForward() * (box->GetDepth() / 2.0f),
                    kWhite);
        break;
    case kObstacleRect:
        // A rectangle has no depth of its own; 0.25 to each side of it makes a slab 0.5 thick.
        if (const auto* rect = dynamic_cast<const RectShape*>(&shape))
            DrawBox(rect->GetPosition(),
                    rect->GetSide() * (rect->GetWidth() / 2.0f) + rect->GetUp() * (rect->GetHeight() / 2.0f) +
                        rect->GetForward() * 0.25f,
                    kGreen);
        break;
    case kObstacleSphere:
        if (const auto* sphere = dynamic_cast<const SphereShape*>(&shape))
            VisRenderContext_cl::GetCurrentContext()->GetRenderInterface()->RenderSphere(
                ToEngine(sphere->GetCentre()), sphere->GetRadius(), kGreen, VSimpleRenderState_t(1, 1), 3, 14, 14);
        break;
    default:
        break;
    }
}

} // namespace QL
