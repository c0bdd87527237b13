/*
 * Turns an XML physics collection into plain descriptions, and those into actors and cloths of a
 * scene. loadCollection checks path and size, parses the text and hands each scene element to a
 * Reader, which descends through actors, shapes and cloths and fills the descriptors in place. The
 * first fault travels up as a false return, ends in a single log line, and the half-built
 * collection is freed. instantiateCollection later creates objects from the first scene, and
 * releaseCollection frees the descriptions. The sphere sweep setup and the lookup by name work on
 * existing actors and need no collection.
 */
#include <platform/physics/NxuStream.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxUnits.h>

#include <btBulletDynamicsCommon.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tinyxml.h>

// The body holds a single swept radius and threshold, so with several solid spheres the last one
// in shape order decides both, while each of them gets its m_bCCD flag. A radius of 0.5 in Bullet
// units with a shrink of 0.9 gives a swept sphere of 0.45 and a threshold of 0.25. A null actor,
// or one without a body, is left alone.
void GenerateActorCCDSkeletons(NxActor* pActor, float shrink, int) {
    btRigidBody* pBody = pActor ? pActor->getBody() : nullptr;
    if (!pBody)
        return;
    for (int i = 0; i < pActor->getNbShapes(); ++i) {
        NxShape* pShape = pActor->getShape(i);
        // The swept values belong to the body, so a shape carried by another collision object must
        // not set them.
        if (pShape->getType() != NX_SHAPE_SPHERE || pShape->isTrigger() || pShape->getCollisionObject() != pBody)
            continue;
        const float radius = NxUnits::ToBullet(pShape->getRadius());
        pBody->setCcdSweptSphereRadius(shrink * radius);
        pBody->setCcdMotionThreshold(0.5f * radius);
        pShape->m_bCCD = true;
    }
}

namespace {

// The refusal text in loadCollection spells this number out, so the two change together.
constexpr int kCollectionVersion = 1;
constexpr int64_t kMaxFileBytes = 8 * 1024 * 1024;
constexpr size_t kMaxScenes = 16;
constexpr size_t kMaxActors = 1024;
constexpr size_t kMaxShapes = 64;
constexpr size_t kMaxCloths = 16;
constexpr size_t kMaxClothVertices = 65536;
constexpr size_t kMaxClothTriangles = 131072;
// Bounds whatever Numbers reads, so radii, densities and cloth indices as well as positions. It
// has to stay above kMaxClothVertices, or high vertex indices would be refused as bad numbers.
constexpr float kMaxCoordinate = 1.0e6f;

// Reads elements into descriptors that the caller owns. A reading method that returns false has
// set m_fault and may leave its descriptor partly filled, so the caller has to discard the result.
class Reader {
public:
    std::string m_fault;

    // Returns false so that a check can record its text and leave in one statement. Only the first
    // text is kept, so a later failure cannot cover the original cause.
    bool Fail(const std::string& fault) {
        if (m_fault.empty())
            m_fault = fault;
        return false;
    }

    // Numbers separated by blanks and/or commas, each finite and within the coordinate range, at most max of them.
    bool Numbers(const char* szText, size_t max, std::vector<float>& values, const char* szWhat) {
        values.clear();
        // Missing text counts as empty and succeeds with no values; the callers check the count
        // themselves.
        const char* p = szText ? szText : "";
        while (true) {
            while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == ',')
                ++p;
            if (!*p)
                return true;
            // Tested only once another number is waiting, so exactly max numbers pass: with a max
            // of 3, "1 2 3 " is read and "1 2 3 4" fails at the 4.
            if (values.size() >= max)
                return Fail(std::string("too many numbers in ") + szWhat);
            char* end = nullptr;
            // strtof leaves errno alone on success, so an old ERANGE would otherwise condemn a
            // good number.
            errno = 0;
            const float value = std::strtof(p, &end);
            // strtof also accepts words such as "inf" and "nan"; the finiteness test turns them
            // away.
            if (end == p || errno == ERANGE || !std::isfinite(value) || std::fabs(value) > kMaxCoordinate)
                return Fail(std::string("a bad number in ") + szWhat);
            // A number must end at a separator or at the end of the text. "12abc" stops at the a
            // and is refused instead of being read as 12.
            if (*end && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n' && *end != ',')
                return Fail(std::string("a bad number in ") + szWhat);
            values.push_back(value);
            p = end;
        }
    }

    // An absent optional attribute leaves the vector untouched, so the caller's default stands. An
    // attribute that is present but empty gives no numbers and fails the count.
    bool Vector(const TiXmlElement* pElement, const char* szAttribute, VisVector_cl& vector, bool bRequired) {
        const char* szText = pElement->Attribute(szAttribute);
        if (!szText)
            return !bRequired || Fail(std::string("no ") + szAttribute + " on <" + pElement->Value() + ">");
        std::vector<float> values;
        if (!Numbers(szText, 3, values, szAttribute))
            return false;
        if (values.size() != 3)
            return Fail(std::string("the ") + szAttribute + " of <" + pElement->Value() + "> is not three numbers");
        vector = VisVector_cl(values[0], values[1], values[2]);
        return true;
    }

    bool Scalar(const TiXmlElement* pElement, const char* szAttribute, float& value, bool bRequired) {
        const char* szText = pElement->Attribute(szAttribute);
        if (!szText)
            return !bRequired || Fail(std::string("no ") + szAttribute + " on <" + pElement->Value() + ">");
        std::vector<float> values;
        if (!Numbers(szText, 1, values, szAttribute))
            return false;
        if (values.size() != 1)
            return Fail(std::string("the ") + szAttribute + " of <" + pElement->Value() + "> is not one number");
        value = values[0];
        return true;
    }

    // The attribute is optional here: when it is absent the value keeps its default. Both bounds
    // are inclusive, and text after the digits is refused, so "1.5" does not pass as 1.
    bool Integer(const TiXmlElement* pElement, const char* szAttribute, int& value, int min, int max) {
        const char* szText = pElement->Attribute(szAttribute);
        if (!szText)
            return true;
        char* end = nullptr;
        errno = 0;
        const long read = std::strtol(szText, &end, 10);
        if (end == szText || *end || errno == ERANGE || read < min || read > max)
            return Fail(std::string("the ") + szAttribute + " of <" + pElement->Value() + "> is not a whole number " +
                        std::to_string(min) + " .. " + std::to_string(max));
        value = static_cast<int>(read);
        return true;
    }

    // Without a position the passed one stays, but the orientation is overwritten in any
    // successful read: a missing attribute is converted from zero angles.
    bool Pose(const TiXmlElement* pElement, VisVector_cl& position, VisMatrix3x3_cl& orientation) {
        VisVector_cl euler(0.0f, 0.0f, 0.0f);
        if (!Vector(pElement, "position", position, false) || !Vector(pElement, "orientation", euler, false))
            return false;
        orientation = VisMath_cl::EulerToMatrix(euler);
        return true;
    }

    bool Shape(const TiXmlElement* pElement, NxShapeDesc& shape) {
        const std::string kind = pElement->Value();
        // Group and material are common to the shape kinds, so they are read before the kind is
        // told apart.
        if (!Integer(pElement, "group", shape.group, 0, NxScene::kGroupCount - 1) ||
            !Integer(pElement, "material", shape.materialIndex, 0, 65535))
            return false;
        if (kind == "box") {
            shape.type = NX_SHAPE_BOX;
            VisVector_cl size;
            if (!Pose(pElement, shape.localPosition, shape.localOrientation) || !Vector(pElement, "size", size, true))
                return false;
            if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
                return Fail("a box size that is not positive");
            // The file gives full edge lengths and the descriptor takes half of them: a size of 20
            // 10 4 becomes 10 5 2.
            shape.dimensions = size * 0.5f;
            return true;
        }
        if (kind == "sphere") {
            shape.type = NX_SHAPE_SPHERE;
            if (!Pose(pElement, shape.localPosition, shape.localOrientation) ||
                !Scalar(pElement, "radius", shape.radius, true))
                return false;
            return shape.radius > 0.0f || Fail("a sphere radius that is not positive");
        }
        if (kind == "capsule") {
            shape.type = NX_SHAPE_CAPSULE;
            VisVector_cl p0, p1;
            if (!Vector(pElement, "p0", p0, true) || !Vector(pElement, "p1", p1, true) ||
                !Scalar(pElement, "radius", shape.radius, true))
                return false;
            if (!(shape.radius > 0.0f))
                return Fail("a capsule radius that is not positive");
            // The capsule is given by the end points of its segment. With p0 at 0 0 0 and p1 at 0
            // 0 10 the centre is 0 0 5 and halfHeight is 5; the radius is not part of halfHeight.
            const VisVector_cl axis = p1 - p0;
            const float length = axis.GetLength();
            shape.localPosition = (p0 + p1) * 0.5f;
            shape.halfHeight = 0.5f * length;
            // Equal end points have no direction to normalize, so the orientation keeps its
            // default and halfHeight is 0.
            if (length > 0.0f) {
                // Local z along the segment.
                const btVector3 z = NxUnits::ToBullet(axis).normalized();
                btVector3 x, y;
                // Fills x and y with unit vectors perpendicular to z and to each other. The three
                // axes then form the columns of the matrix, which carries local z onto the
                // segment; placed as rows they would give the inverse rotation.
                btPlaneSpace1(z, x, y);
                shape.localOrientation = VisMatrix3x3_cl(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
            }
            return true;
        }
        return Fail("an unknown shape <" + kind + ">");
    }

    // Name, type and at least one shape are required, and the type must match in lower case. The
    // density must be positive for static and kinematic actors too, whether it was read or is the
    // default.
    bool Actor(const TiXmlElement* pElement, NxActorDesc& actor) {
        const char* szName = pElement->Attribute("name");
        const char* szType = pElement->Attribute("type");
        if (!szName || !*szName)
            return Fail("an actor without a name");
        actor.name = szName;
        const std::string type = szType ? szType : "";
        if (type == "static")
            actor.bodyType = NX_ACTOR_STATIC;
        else if (type == "kinematic")
            actor.bodyType = NX_ACTOR_KINEMATIC;
        else if (type == "dynamic")
            actor.bodyType = NX_ACTOR_DYNAMIC;
        else
            return Fail("the actor '" + actor.name + "' has no type static, kinematic or dynamic");
        if (!Pose(pElement, actor.globalPosition, actor.globalOrientation) ||
            !Scalar(pElement, "density", actor.density, false))
            return false;
        if (!(actor.density > 0.0f))
            return Fail("the actor '" + actor.name + "' has a density that is not positive");
        for (const TiXmlElement* pShape = pElement->FirstChildElement(); pShape;
             pShape = pShape->NextSiblingElement()) {
            if (actor.shapes.size() >= kMaxShapes)
                return Fail("the actor '" + actor.name + "' has too many shapes");
            // Appended first and filled in place. A shape that fails stays in the list, which does
            // no harm because the whole collection is then dropped.
            actor.shapes.emplace_back();
            if (!Shape(pShape, actor.shapes.back()))
                return false;
        }
        return !actor.shapes.empty() || Fail("the actor '" + actor.name + "' has no shapes");
    }

    // Reads the vertices before the triangles, because the indices are checked against the number
    // of vertices.
    bool Cloth(const TiXmlElement* pElement, NxClothDesc& cloth) {
        const char* szName = pElement->Attribute("name");
        if (!szName || !*szName)
            return Fail("a cloth without a name");
        cloth.name = szName;
        const TiXmlElement* pVertices = pElement->FirstChildElement("vertices");
        const TiXmlElement* pTriangles = pElement->FirstChildElement("triangles");
        if (!pVertices || !pTriangles)
            return Fail("the cloth '" + cloth.name + "' needs <vertices> and <triangles>");
        std::vector<float> values;
        if (!Numbers(pVertices->GetText(), 3 * kMaxClothVertices, values, "vertices"))
            return false;
        if (values.empty() || values.size() % 3 != 0)
            return Fail("the vertices of the cloth '" + cloth.name + "' are not whole triples");
        for (size_t i = 0; i < values.size(); i += 3)
            cloth.vertices.emplace_back(values[i], values[i + 1], values[i + 2]);
        // Numbers clears the list first, so the vertex values do not mix with the indices.
        if (!Numbers(pTriangles->GetText(), 3 * kMaxClothTriangles, values, "triangles"))
            return false;
        if (values.empty() || values.size() % 3 != 0)
            return Fail("the triangles of the cloth '" + cloth.name + "' are not whole triples");
        std::vector<bool> used(cloth.vertices.size(), false);
        for (float value : values) {
            // Indices arrive as floats, which hold whole numbers exactly well past the vertex
            // limit. With 4 vertices, 3 passes while 4, -1 and 1.5 are refused, so the cast below
            // loses nothing.
            if (value < 0.0f || value != std::floor(value) || value >= static_cast<float>(cloth.vertices.size()))
                return Fail("the cloth '" + cloth.name + "' has an index that is no vertex");
            cloth.triangles.push_back(static_cast<unsigned int>(value));
            used[cloth.triangles.back()] = true;
        }
        // Each vertex has to belong to a triangle: 4 vertices with the single triangle 0 1 2 are
        // refused because of vertex 3.
        for (bool bUsed : used)
            if (!bUsed)
                return Fail("the cloth '" + cloth.name + "' has a vertex that no triangle uses");
        return true;
    }

    // Actors and cloths may be mixed in the file. Each list keeps its own file order, but the
    // order between the two kinds is not recorded.
    bool Scene(const TiXmlElement* pElement, NxuSceneDesc& scene) {
        for (const TiXmlElement* pChild = pElement->FirstChildElement(); pChild;
             pChild = pChild->NextSiblingElement()) {
            const std::string kind = pChild->Value();
            if (kind == "actor") {
                if (scene.actors.size() >= kMaxActors)
                    return Fail("too many actors");
                scene.actors.emplace_back();
                if (!Actor(pChild, scene.actors.back()))
                    return false;
            } else if (kind == "cloth") {
                if (scene.cloths.size() >= kMaxCloths)
                    return Fail("too many cloths");
                scene.cloths.emplace_back();
                if (!Cloth(pChild, scene.cloths.back()))
                    return false;
            } else {
                return Fail("an unknown element <" + kind + "> in <scene>");
            }
        }
        return true;
    }
};

// Also true for an empty path, which is how loadCollection refuses a null one. The colon test
// catches a drive prefix such as "c:data".
bool IsClimbingOrAbsolute(const std::string& path) {
    const std::string normalized = VFileHelper::NormalizeSeparators(path);
    if (normalized.empty() || VFileHelper::IsAbsolute(normalized) || (normalized.size() > 1 && normalized[1] == ':'))
        return true;
    size_t begin = 0;
    // Compares whole path parts, so "a/../b" is caught at its second part while "a..b/c" passes.
    // Without a further separator the part ends at the end of the string, and the next begin lies
    // past it, which ends the loop.
    while (begin <= normalized.size()) {
        const size_t end = std::min(normalized.find('/', begin), normalized.size());
        if (normalized.compare(begin, end - begin, "..") == 0 && end - begin == 2)
            return true;
        begin = end + 1;
    }
    return false;
}

} // namespace

// The pointer leads into the collection's own list and is valid only until releaseCollection.
const NxuSceneDesc* NxuPhysicsCollection::getScene(int index) const {
    return index >= 0 && index < getSceneCount() ? &m_scenes[static_cast<size_t>(index)] : nullptr;
}

NxuPhysicsCollection* loadCollection(const char* szPath, NXU_FileType) {
    const std::string path = szPath ? szPath : "";
    const auto refuse = [&path](const std::string& reason) -> NxuPhysicsCollection* {
        Vision::GetEngineLog().AddLine("loadCollection: '" + path + "' is refused: " + reason);
        return nullptr;
    };
    if (IsClimbingOrAbsolute(path))
        return refuse("the path is absolute or climbs out of the data folders");
    IVFileInStream* pStream = Vision::File.Open(path.c_str());
    if (!pStream)
        return refuse("the file cannot be opened");
    // Checked before parsing, so an oversized file is never read into the document.
    const int64_t size = pStream->GetSize();
    if (size < 0 || size > kMaxFileBytes) {
        pStream->Close();
        return refuse("the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    TiXmlDocument doc;
    const bool bParsed = XMLHelper::LoadDocument(doc, pStream);
    // Closed before the result is looked at, so a parse failure does not leave the stream open.
    pStream->Close();
    if (!bParsed || doc.Error())
        return refuse(std::string("not well-formed XML (line ") + std::to_string(doc.ErrorRow()) +
                      "): " + (doc.ErrorDesc() ? doc.ErrorDesc() : ""));
    const TiXmlElement* pRoot = doc.RootElement();
    if (!pRoot || std::strcmp(pRoot->Value(), "physicscollection") != 0)
        return refuse("the root element is not <physicscollection>");
    int version = 0;
    if (pRoot->QueryIntAttribute("version", &version) != TIXML_SUCCESS || version != kCollectionVersion)
        return refuse("the version is not 1");

    // Owns the collection until the end, so a refusal in the loop below frees what was read so
    // far. On success release hands it to the caller.
    std::unique_ptr<NxuPhysicsCollection> spCollection(new NxuPhysicsCollection());
    spCollection->m_path = path;
    Reader reader;
    for (const TiXmlElement* pScene = pRoot->FirstChildElement(); pScene; pScene = pScene->NextSiblingElement()) {
        if (std::strcmp(pScene->Value(), "scene") != 0)
            return refuse(std::string("an unknown element <") + pScene->Value() + "> in <physicscollection>");
        if (spCollection->m_scenes.size() >= kMaxScenes)
            return refuse("too many scenes");
        spCollection->m_scenes.emplace_back();
        if (!reader.Scene(pScene, spCollection->m_scenes.back()))
            return refuse(reader.m_fault);
    }
    if (spCollection->m_scenes.empty())
        return refuse("the collection has no scene");
    return spCollection.release();
}

bool instantiateCollection(NxuPhysicsCollection* pCollection, NxPhysicsSDK&, NxScene* pScene, const NxMat34*,
                           NXU_userNotify*) {
    const NxuSceneDesc* pDesc = pCollection ? pCollection->getScene(0) : nullptr;
    if (!pDesc || !pScene)
        return false;
    bool bAll = true;
    // The create call stands before bAll in the condition, so a refused object does not stop the
    // later ones from being created. What was created stays in the scene even when the result is
    // false.
    for (const NxActorDesc& actor : pDesc->actors)
        bAll = pScene->CreateCollectionActor(actor) != nullptr && bAll;
    for (const NxClothDesc& cloth : pDesc->cloths)
        bAll = pScene->CreateCloth(cloth) != nullptr && bAll;
    return bAll;
}

void releaseCollection(NxuPhysicsCollection* pCollection) { delete pCollection; }

// Names are not checked for duplicates on loading, so a later actor with the same name cannot be
// reached this way.
NxActor* FindSceneActorByName(const NxScene* pScene, const char* szName) {
    if (!pScene || !szName)
        return nullptr;
    for (int i = 0; i < pScene->getNbActors(); ++i)
        if (std::strcmp(pScene->getActors()[i]->getName(), szName) == 0)
            return pScene->getActors()[i];
    return nullptr;
}
