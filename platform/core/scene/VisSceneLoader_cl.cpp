/*
 * Turns an XML scene document into world objects: fog settings, static mesh instances with
 * collision shapes, light sources and entities. LoadScene drives the work: it reads and checks the
 * document before it empties the world, sends each child of the root through BuildTopLevel to its
 * Build method, and runs the entities' InitFunction last. A Build method logs unknown attributes,
 * reads the known ones through an AttributeReader into locals that hold the defaults, and changes
 * the world after the checks have passed, so a bad value costs one element and not the load.
 * BuildEntity also collects its entities in m_created, which InitEntities and ReleaseEntities then
 * walk. A file-wide flag refuses a second load while one is running.
 */
#include <platform/core/scene/VisSceneLoader_cl.h>

#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <tinyxml.h>

namespace {

// Shared by all loader objects, so a load begun through a second loader is refused as well.
bool s_bLoading = false;

// The refusal text in ReadDocument spells this number out, so the two have to change together.
constexpr int kSceneVersion = 1;

// These lists serve CheckAttributes, which walks them up to the null pointer at the end. They
// decide what gets logged as unknown, not what gets read: an attribute that a Build method reads
// but that is absent here would take effect and still be reported as skipped.
const char* const kSceneAttributes[] = {"version", nullptr};
const char* const kFogAttributes[] = {"enabled", "start", "end", "color", nullptr};
const char* const kStaticAttributes[] = {"key", "id", "model", "position", "orientation", nullptr};
const char* const kBoxAttributes[] = {"center", "size", "material", "group", nullptr};
const char* const kSphereAttributes[] = {"center", "radius", "material", "group", nullptr};
const char* const kCapsuleAttributes[] = {"center", "radius", "height", "material", "group", nullptr};
const char* const kMeshAttributes[] = {"material", "group", nullptr};
const char* const kLightAttributes[] = {"key",       "type",   "position", "direction", "color",
                                        "intensity", "radius", "angle",    "shadows",   nullptr};
const char* const kEntityAttributes[] = {"class", "key", "model", "position", "orientation", nullptr};
const char* const kVarAttributes[] = {"name", "value", nullptr};

// Exactly count numbers as XMLHelper reads them (blanks and/or commas between). The shared reader stops at
// its maximum, so one more is asked for to refuse a longer list.
bool ReadFloats(const char* szText, float* values, int count) {
    // The buffer has four slots and count + 1 values are asked for, so count may be at most 3.
    // With count 3, the text "1 2 3 4" yields 4 and is refused. The caller's values are written on
    // success alone.
    float read[4] = {};
    if (XMLHelper::StringToFloats(szText, read, count + 1) != count)
        return false;
    std::copy(read, read + count, values);
    return true;
}

// Works like ReadFloats, with the same limit of 3 and the same untouched output on failure.
bool ReadInts(const char* szText, int* values, int count) {
    int read[4] = {};
    if (XMLHelper::StringToInts(szText, read, count + 1) != count)
        return false;
    std::copy(read, read + count, values);
    return true;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// The single word of a list (an id), blanks and commas around it ignored; false for none or several.
bool SingleWord(const char* szText, std::string& word) {
    // A null text counts as an empty one and so gives false. For " 12, " uiBegin is 1, uiEnd is 3
    // and uiRest reaches 5, the size, so the word is "12". For "1 2" uiRest stops at 2 of 3
    // characters, which means that a second word follows.
    const std::string text = szText ? szText : "";
    size_t uiBegin = 0;
    while (uiBegin < text.size() && IsSeparator(text[uiBegin]))
        ++uiBegin;
    size_t uiEnd = uiBegin;
    while (uiEnd < text.size() && !IsSeparator(text[uiEnd]))
        ++uiEnd;
    size_t uiRest = uiEnd;
    while (uiRest < text.size() && IsSeparator(text[uiRest]))
        ++uiRest;
    if (uiEnd == uiBegin || uiRest != text.size())
        return false;
    word = text.substr(uiBegin, uiEnd - uiBegin);
    return true;
}

// The one attribute being read, with the reason when its value is bad.
class AttributeReader {
public:
    // The readers share one contract: an absent attribute returns true and leaves the caller's
    // value alone, so the caller's initial value is the default. A bad value returns false, also
    // leaves the value alone, and stores a reason. This lets callers chain reads with && or || and
    // stop at the first failure. The element is not owned and must outlive the reader.
    explicit AttributeReader(const TiXmlElement* pElement) : m_pElement(pElement) {}

    bool Has(const char* szName) const { return m_pElement->Attribute(szName) != nullptr; }

    // Needed for mandatory attributes, because the typed readers treat an absent one as a success.
    bool Require(const char* szName) {
        if (Has(szName))
            return true;
        return Fail(std::string("missing attribute '") + szName + "'");
    }

    // Any text is acceptable here, so this cannot fail; it returns true just to fit into the same
    // chains as the other readers.
    bool String(const char* szName, std::string& value) const {
        if (const char* szValue = m_pElement->Attribute(szName))
            value = szValue;
        return true;
    }

    bool Float(const char* szName, float& value) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        if (ReadFloats(szValue, &value, 1))
            return true;
        return Fail(std::string("attribute '") + szName + "' needs a number");
    }

    // Both limits are inclusive.
    bool Int(const char* szName, int& value, int iMin, int iMax) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        int i = 0;
        if (ReadInts(szValue, &i, 1) && i >= iMin && i <= iMax) {
            value = i;
            return true;
        }
        return Fail(std::string("attribute '") + szName + "' needs a whole number from " + std::to_string(iMin) +
                    " to " + std::to_string(iMax));
    }

    bool Bool(const char* szName, bool& value) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        std::string token;
        // The words are compared without regard to case, so "TRUE" and " true " both count as
        // true, while "yes" or "1 0" is refused.
        if (SingleWord(szValue, token)) {
            const char* szToken = token.c_str();
            if (std::strcmp(szToken, "1") == 0 || strcasecmp(szToken, "true") == 0) {
                value = true;
                return true;
            }
            if (std::strcmp(szToken, "0") == 0 || strcasecmp(szToken, "false") == 0) {
                value = false;
                return true;
            }
        }
        return Fail(std::string("attribute '") + szName + "' needs 0 or 1");
    }

    bool Vector(const char* szName, VisVector_cl& value) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        float v[3] = {};
        if (ReadFloats(szValue, v, 3)) {
            value = VisVector_cl(v[0], v[1], v[2]);
            return true;
        }
        return Fail(std::string("attribute '") + szName + "' needs three numbers");
    }

    bool Color(const char* szName, VColorRef& value) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        int channels[3] = {0, 0, 0};
        bool bGood = ReadInts(szValue, channels, 3);
        // The range is checked while the channels are still ints; a cast to unsigned char first
        // would turn 256 into 0 and let it through.
        for (size_t i = 0; bGood && i < 3; ++i)
            bGood = channels[i] >= 0 && channels[i] <= 255;
        if (bGood) {
            value = VColorRef(static_cast<unsigned char>(channels[0]), static_cast<unsigned char>(channels[1]),
                              static_cast<unsigned char>(channels[2]));
            return true;
        }
        return Fail(std::string("attribute '") + szName + "' needs three whole numbers from 0 to 255");
    }

    // 64-bit, decimal or 0x hexadecimal.
    bool Id(const char* szName, uint64_t& value) {
        const char* szValue = m_pElement->Attribute(szName);
        if (!szValue)
            return true;
        std::string token;
        if (SingleWord(szValue, token)) {
            // A bare "0x" is too short to count as hexadecimal; it is then parsed as decimal,
            // stops at the x and is refused. "0x1F" leaves the digits "1F", which give 31.
            const bool bHex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
            const std::string digits = bHex ? token.substr(2) : token;
            char* pEnd = nullptr;
            // strtoull sets errno on overflow but does not reset it on success, so an old ERANGE
            // would otherwise refuse a good number.
            errno = 0;
            // The first character is tested because strtoull itself accepts a sign and would wrap
            // "-1" to the largest value. When the test fails, pEnd stays null and the check below
            // refuses the text. The base is given explicitly, so "010" is ten and not octal.
            const unsigned long long id = !digits.empty() && std::isxdigit(static_cast<unsigned char>(digits[0]))
                                              ? std::strtoull(digits.c_str(), &pEnd, bHex ? 16 : 10)
                                              : 0;
            // The whole word has to be consumed: "12ab" stops at the a and is refused.
            if (pEnd && *pEnd == '\0' && errno != ERANGE) {
                value = id;
                return true;
            }
        }
        return Fail(std::string("attribute '") + szName + "' needs a 64-bit number (decimal or 0x hexadecimal)");
    }

    // Returns false in every case, so a caller can report and fail in one expression. The first
    // reason is kept; later ones are dropped.
    bool Fail(const std::string& reason) {
        if (m_error.empty())
            m_error = reason;
        return false;
    }
    const std::string& GetError() const { return m_error; }

private:
    const TiXmlElement* m_pElement;
    std::string m_error;
};

// Accepts null, since LoadScene quotes its argument before replacing a null one, and a std::string
// cannot be built from a null pointer.
std::string Quote(const char* szText) { return std::string("'") + (szText ? szText : "") + "'"; }

} // namespace

bool VisSceneLoader_cl::IsLoading() { return s_bLoading; }

bool VisSceneLoader_cl::LoadScene(const char* szFileName) {
    // Checked before any member changes: the running load may belong to this same object, and its
    // m_fileName and m_created must stay as they are.
    if (s_bLoading) {
        Vision::GetEngineLog().AddLine("Scene " + Quote(szFileName) +
                                       " could not be loaded: another scene is being loaded");
        return false;
    }
    m_fileName = szFileName ? szFileName : "";
    // Set before the first callback runs, so a handler that calls LoadScene is refused instead of
    // re-entering. Each return below this line has to clear it again, or no scene could be loaded
    // afterwards.
    s_bLoading = true;
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();

    VisSceneLoadedDataObject_cl before(&callbacks.OnBeforeSceneLoaded, m_fileName);
    callbacks.OnBeforeSceneLoaded.TriggerCallbacks(&before);
    TriggerProgress(kStatusStart, 0.0f);

    TiXmlDocument doc;
    std::string reason;
    // Comes before the world is emptied, so that a failure can still leave the current scene in
    // place. Listeners get the finished status here too, which lets a progress display close, but
    // not the after-scene-loaded callback.
    if (!ReadDocument(doc, reason)) {
        LogFailure(reason);
        TriggerProgress(kStatusFinished, 100.0f);
        s_bLoading = false;
        return false;
    }

    VisWorld_cl& world = Vision::GetWorld();
    world.Empty();
    world.SetSceneFileName(m_fileName.c_str());
    m_created.clear();

    TiXmlElement* pRoot = doc.RootElement();
    CheckAttributes(pRoot, kSceneAttributes);
    // Unknown and skipped elements count as well, so the share ends at exactly 100: four elements
    // report 25, 50, 75 and 100. A root without children never enters the loop below, so there is
    // no division by zero.
    int iTotal = 0;
    for (TiXmlElement* pChild = pRoot->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement())
        ++iTotal;
    int iDone = 0;
    for (TiXmlElement* pChild = pRoot->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
        BuildTopLevel(pChild);
        ++iDone;
        TriggerProgress(kStatusProgress, 100.0f * static_cast<float>(iDone) / static_cast<float>(iTotal));
    }

    // Waits until the last element is built, so an InitFunction can find the whole scene in place,
    // including entities that come later in the document.
    InitEntities();
    // Must follow InitEntities, which relies on the memory holds to look at entities that may have
    // been freed.
    ReleaseEntities();

    TriggerProgress(kStatusFinished, 100.0f);
    VisSceneLoadedDataObject_cl after(&callbacks.OnAfterSceneLoaded, m_fileName);
    callbacks.OnAfterSceneLoaded.TriggerCallbacks(&after);
    // Cleared after the last callback, so IsLoading is still true inside an after-scene-loaded
    // handler and a load started from there is refused.
    s_bLoading = false;
    return true;
}

bool VisSceneLoader_cl::ReadDocument(TiXmlDocument& doc, std::string& reason) const {
    IVFileInStream* pStream = m_fileName.empty() ? nullptr : Vision::File.Open(m_fileName.c_str());
    if (!pStream) {
        reason = "the file cannot be opened";
        return false;
    }
    const bool bParsed = XMLHelper::LoadDocument(doc, pStream);
    // Closed before the result is looked at, so the failure path and the good path both release
    // the stream.
    pStream->Close();
    if (!bParsed || doc.Error()) {
        reason = "not well-formed XML (line " + std::to_string(doc.ErrorRow()) + ", column " +
                 std::to_string(doc.ErrorCol()) + "): " + (doc.ErrorDesc() ? doc.ErrorDesc() : "");
        return false;
    }
    const TiXmlElement* pRoot = doc.RootElement();
    // Element names are compared exactly, so a root named "Scene" is refused.
    if (!pRoot || std::strcmp(pRoot->Value(), "scene") != 0) {
        reason = "the root element is " + Quote(pRoot ? pRoot->Value() : "") + ", not 'scene'";
        return false;
    }
    const char* szVersion = pRoot->Attribute("version");
    int iVersion = 0;
    if (!szVersion || !ReadInts(szVersion, &iVersion, 1) || iVersion != kSceneVersion) {
        reason = szVersion ? "the scene version is " + Quote(szVersion) + ", not 1" : "the scene has no version";
        return false;
    }
    return true;
}

// Top-level entities get a null parent, which makes their placement a world placement. An unknown
// name is logged and the load goes on.
void VisSceneLoader_cl::BuildTopLevel(TiXmlElement* pElement) {
    const char* szName = pElement->Value();
    if (std::strcmp(szName, "fog") == 0)
        BuildFog(pElement);
    else if (std::strcmp(szName, "static") == 0)
        BuildStatic(pElement);
    else if (std::strcmp(szName, "light") == 0)
        BuildLight(pElement);
    else if (std::strcmp(szName, "entity") == 0)
        BuildEntity(pElement, nullptr);
    else
        LogUnknownElement(pElement);
}

void VisSceneLoader_cl::BuildFog(TiXmlElement* pElement) {
    CheckAttributes(pElement, kFogAttributes);
    CheckNoChildren(pElement);
    AttributeReader reader(pElement);
    bool bEnabled = false;
    float fStart = 0.0f, fEnd = 0.0f;
    VColorRef color(0, 0, 0);
    // The world is touched after all four reads succeed, so a bad value leaves the fog settings as
    // they were. An element without attributes switches fog off, and a second fog element is not
    // merged with the first: its missing attributes go back to these defaults.
    if (!reader.Bool("enabled", bEnabled) || !reader.Float("start", fStart) || !reader.Float("end", fEnd) ||
        !reader.Color("color", color)) {
        LogSkipped(pElement, reader.GetError());
        return;
    }
    VisWorld_cl& world = Vision::GetWorld();
    world.SetEnableLinearDepthFog(bEnabled);
    world.SetLinearDepthFogParameters(fStart, fEnd, color);
}

void VisSceneLoader_cl::BuildStatic(TiXmlElement* pElement) {
    CheckAttributes(pElement, kStaticAttributes);
    AttributeReader reader(pElement);
    std::string key, model;
    uint64_t uiID = 0;
    VisVector_cl position, orientation;
    // A bad attribute here drops the whole object with its shapes, whereas a bad shape in the loop
    // below drops that shape alone.
    if (!reader.String("key", key) || !reader.Id("id", uiID) || !reader.String("model", model) ||
        !reader.Vector("position", position) || !reader.Vector("orientation", orientation)) {
        LogSkipped(pElement, reader.GetError());
        return;
    }
    auto spInstance = std::make_unique<VisStaticMeshInstance_cl>();
    spInstance->SetObjectKey(key.c_str());
    spInstance->SetUniqueID(uiID);
    spInstance->SetModelFileName(model.c_str());
    spInstance->SetPosition(position);
    spInstance->SetOrientation(orientation);
    // The shapes come after SetModelFileName because BuildShape refuses a mesh shape when the
    // instance names no model.
    for (TiXmlElement* pChild = pElement->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement())
        BuildShape(pChild, *spInstance);
    // Ownership moves to the world here, so spInstance must not be used below; the model name is
    // taken from the local string instead.
    Vision::GetWorld().AddStaticMeshInstance(std::move(spInstance));
    // The object's model is a static-mesh resource of the scene; one that cannot be loaded has its log line.
    if (!model.empty())
        Vision::GetWorld().AddStaticMeshResource(Vision::Game.LoadModel(model.c_str(), true));
}

void VisSceneLoader_cl::BuildShape(TiXmlElement* pElement, VisStaticMeshInstance_cl& instance) {
    const char* szName = pElement->Value();
    const bool bBox = std::strcmp(szName, "box") == 0;
    const bool bSphere = std::strcmp(szName, "sphere") == 0;
    const bool bCapsule = std::strcmp(szName, "capsule") == 0;
    const bool bMesh = std::strcmp(szName, "mesh") == 0;
    if (!bBox && !bSphere && !bCapsule && !bMesh) {
        LogUnknownElement(pElement);
        return;
    }
    // One of the four flags is set at this point, so the last branch stands for a mesh. A new
    // shape kind needs a flag, a place in this choice and one in the choice that makes the shape.
    CheckAttributes(pElement, bBox       ? kBoxAttributes
                              : bSphere  ? kSphereAttributes
                              : bCapsule ? kCapsuleAttributes
                                         : kMeshAttributes);
    CheckNoChildren(pElement);

    AttributeReader reader(pElement);
    int iMaterial = 0, iGroup = 0;
    VisVector_cl center, size;
    float fRadius = 0.0f, fHeight = 0.0f;
    // Each step below runs only while bGood holds, so the logged reason is that of the first
    // problem. The upper limit for the material is the largest 32-bit signed value, so in effect
    // just negative numbers are out of range.
    bool bGood = reader.Int("material", iMaterial, 0, 0x7FFFFFFF) &&
                 reader.Int("group", iGroup, 0, VisStaticCollisionShape_cl::kMaxCollisionGroup);
    // A mesh shape has no center of its own; one given in the document was already logged as an
    // unknown attribute.
    if (bGood && !bMesh)
        bGood = reader.Vector("center", center);
    if (bGood && bBox) {
        // Without Require, an absent size would pass the read and fail the check below with a less
        // helpful reason. The check is written as a negation so that a not-a-number value, which
        // compares false with everything, is refused too.
        bGood = reader.Require("size") && reader.Vector("size", size);
        if (bGood && !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
            bGood = reader.Fail("attribute 'size' needs three numbers greater than 0");
    }
    if (bGood && (bSphere || bCapsule)) {
        bGood = reader.Require("radius") && reader.Float("radius", fRadius);
        if (bGood && !(fRadius > 0.0f))
            bGood = reader.Fail("attribute 'radius' needs a number greater than 0");
    }
    if (bGood && bCapsule) {
        bGood = reader.Require("height") && reader.Float("height", fHeight);
        // For a radius of 0.5 the height must be at least 1; exactly 1 is accepted and 0.9 is
        // refused.
        if (bGood && !(fHeight >= 2.0f * fRadius))
            bGood = reader.Fail("attribute 'height' needs a number of at least twice the radius");
    }
    if (bGood && bMesh && !*instance.GetModelFileName())
        bGood = reader.Fail("a mesh shape needs the object's model");
    if (!bGood) {
        LogSkipped(pElement, reader.GetError());
        return;
    }

    VisStaticCollisionShape_cl shape = bBox       ? VisStaticCollisionShape_cl::MakeBox(center, size)
                                       : bSphere  ? VisStaticCollisionShape_cl::MakeSphere(center, fRadius)
                                       : bCapsule ? VisStaticCollisionShape_cl::MakeCapsule(center, fRadius, fHeight)
                                                  : VisStaticCollisionShape_cl::MakeMesh();
    shape.SetMaterial(iMaterial);
    shape.SetCollisionGroup(iGroup);
    instance.AddCollisionShape(shape);
}

void VisSceneLoader_cl::BuildLight(TiXmlElement* pElement) {
    CheckAttributes(pElement, kLightAttributes);
    CheckNoChildren(pElement);
    AttributeReader reader(pElement);
    // These initial values are the defaults of absent attributes: a white point light pointing
    // down the negative Z axis, with intensity 1, radius 1000, angle 45 and no shadows.
    std::string key, type = "point";
    VisVector_cl position, direction(0.0f, 0.0f, -1.0f);
    VColorRef color(255, 255, 255);
    float fIntensity = 1.0f, fRadius = 1000.0f, fAngle = 45.0f;
    bool bShadows = false;
    bool bGood = reader.String("key", key) && reader.String("type", type) && reader.Vector("position", position) &&
                 reader.Vector("direction", direction) && reader.Color("color", color) &&
                 reader.Float("intensity", fIntensity) && reader.Float("radius", fRadius) &&
                 reader.Float("angle", fAngle) && reader.Bool("shadows", bShadows);
    VisLightSourceType_e eType = VIS_LIGHT_POINT;
    if (bGood) {
        // Unlike the words of a Bool attribute, type names are case-sensitive.
        if (type == "point")
            eType = VIS_LIGHT_POINT;
        else if (type == "spot")
            eType = VIS_LIGHT_SPOTLIGHT;
        else if (type == "directional")
            eType = VIS_LIGHT_DIRECTED;
        else
            bGood = reader.Fail("unknown light type " + Quote(type.c_str()));
    }
    // The value checks do not depend on the type: an angle of 180 skips a point light as well, and
    // so does a zero direction.
    if (bGood && direction.IsZero())
        bGood = reader.Fail("attribute 'direction' needs a direction that is not zero");
    // Zero is allowed for the intensity but not for the radius. The negated comparisons here and
    // below also refuse not-a-number values.
    if (bGood && !(fIntensity >= 0.0f))
        bGood = reader.Fail("attribute 'intensity' needs a number of at least 0");
    if (bGood && !(fRadius > 0.0f))
        bGood = reader.Fail("attribute 'radius' needs a number greater than 0");
    if (bGood && !(fAngle > 0.0f && fAngle < 180.0f))
        bGood = reader.Fail("attribute 'angle' needs a number greater than 0 and less than 180");
    if (!bGood) {
        LogSkipped(pElement, reader.GetError());
        return;
    }
    auto spLight = std::make_unique<VisLightSource_cl>();
    spLight->SetObjectKey(key.c_str());
    spLight->SetType(eType);
    spLight->SetPosition(position);
    spLight->SetDirection(direction);
    spLight->SetColor(color);
    spLight->SetMultiplier(fIntensity);
    spLight->SetRadius(fRadius);
    spLight->SetProjectionAngle(fAngle);
    spLight->SetCastShadows(bShadows);
    Vision::GetWorld().AddLightSource(std::move(spLight));
}

// Each return before CreateEntity also drops the nested entities, because they are built by the
// loop at the end. An entity that fails thus takes its whole subtree with it.
void VisSceneLoader_cl::BuildEntity(TiXmlElement* pElement, VisBaseEntity_cl* pParent) {
    CheckAttributes(pElement, kEntityAttributes);
    AttributeReader reader(pElement);
    std::string className, key, model;
    VisVector_cl position, orientation;
    if (!reader.Require("class") || !reader.String("class", className) || !reader.String("key", key) ||
        !reader.String("model", model) || !reader.Vector("position", position) ||
        !reader.Vector("orientation", orientation)) {
        LogSkipped(pElement, reader.GetError());
        return;
    }
    const VType* pType = Vision::GetTypeManager().GetType(className.c_str());
    if (!pType) {
        LogSkipped(pElement, "unknown entity class " + Quote(className.c_str()));
        return;
    }
    // The type manager knows classes of other kinds too, so finding a type by name is not enough
    // to create an entity from it.
    if (!pType->IsDerivedFrom(VisBaseEntity_cl::GetClassTypeId()) || pType->IsBad()) {
        LogSkipped(pElement, "class " + Quote(className.c_str()) + " is not a creatable entity class");
        return;
    }

    // Every variable is checked before the entity exists, so a bad one leaves nothing behind.
    struct Variable {
        std::string m_name, m_value;
    };
    std::vector<Variable> variables;
    // May be null for a class without a list; each variable given for it is then reported as
    // unknown.
    const VisVariableList_cl* pVariables = VisVariableList_cl::GetListForType(pType);
    for (TiXmlElement* pChild = pElement->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement()) {
        // Nested entities are passed over here and built last, once their parent exists and has
        // its placement.
        if (std::strcmp(pChild->Value(), "entity") == 0)
            continue;
        if (std::strcmp(pChild->Value(), "var") != 0) {
            LogUnknownElement(pChild);
            continue;
        }
        CheckAttributes(pChild, kVarAttributes);
        CheckNoChildren(pChild);
        AttributeReader varReader(pChild);
        Variable variable;
        if (!varReader.Require("name") || !varReader.String("name", variable.m_name) ||
            !varReader.String("value", variable.m_value)) {
            // The log line carries the row of the entity, which is the element being skipped, so
            // the reason adds the row of the variable itself.
            LogSkipped(pElement, varReader.GetError() + " of a variable (line " + std::to_string(pChild->Row()) + ")");
            return;
        }
        const VisVariable_cl* pVariable = pVariables ? pVariables->Find(variable.m_name.c_str()) : nullptr;
        if (!pVariable) {
            LogSkipped(pElement,
                       "unknown variable " + Quote(variable.m_name.c_str()) + " of class " + Quote(className.c_str()));
            return;
        }
        // The maximum length includes the terminating zero: with 64, a value of 63 characters fits
        // and one of 64 is refused. A negative maximum is raised to 0 before the cast, since it
        // would otherwise become a huge unsigned limit.
        if (variable.m_value.size() + 1 > static_cast<size_t>(std::max(pVariable->GetMaxLength(), 0))) {
            LogSkipped(pElement, "the value of variable " + Quote(variable.m_name.c_str()) + " is longer than " +
                                     std::to_string(std::max(pVariable->GetMaxLength() - 1, 0)) + " characters");
            return;
        }
        if (!pVariable->IsValidValue(variable.m_value.c_str())) {
            LogSkipped(pElement, "the value " + Quote(variable.m_value.c_str()) + " of variable " +
                                     Quote(variable.m_name.c_str()) + " is not valid for it");
            return;
        }
        variables.push_back(std::move(variable));
    }

    // A nested entity's placement is relative to its parent: it is created at its world placement so that
    // it is never anywhere else, and keeps the exact relative values once linked.
    const bool bLinked = pParent && !pParent->IsFreed();
    VisVector_cl worldPosition = position, worldOrientation = orientation;
    if (bLinked) {
        const VisMatrix3x3_cl& parentRotation = pParent->GetRotationMatrix();
        // Rotates first, then moves. With a parent at (100, 0, 0) whose rotation turns X into Y, a
        // child at (10, 0, 0) lands at (100, 10, 0). Orientations are combined as matrices because
        // Euler angles cannot simply be added.
        worldPosition = pParent->GetPosition() + parentRotation * position;
        worldOrientation = VisMath_cl::MatrixToEuler(parentRotation * VisMath_cl::EulerToMatrix(orientation));
    }
    VisEntityTemplate_cl entityTemplate;
    // The template holds bare pointers into the local strings, which therefore have to stay
    // unchanged until CreateEntity returns.
    entityTemplate.m_pszClassName = className.c_str();
    entityTemplate.m_vPosition = worldPosition;
    entityTemplate.m_vOrientation = worldOrientation;
    entityTemplate.m_pszKey = key.c_str();
    entityTemplate.m_pszModelFile = model.empty() ? nullptr : model.c_str();
    // InitFunction is left to InitEntities; run here, it would see neither the variables nor the
    // parent link, both of which are set further down.
    entityTemplate.m_bCallInitFunction = false;
    VisBaseEntity_cl* pEntity = Vision::Game.CreateEntity(entityTemplate);
    if (!pEntity) {
        LogSkipped(pElement, "class " + Quote(className.c_str()) + " created no entity");
        return;
    }
    // Hold and list entry belong together: ReleaseEntities removes one hold for each entry. The
    // entry is made before the children are built, which puts parents ahead of their children for
    // InitEntities.
    pEntity->AddMemoryHold();
    m_created.push_back(pEntity);
    Vision::GetWorld().AddSceneEntity(pEntity);

    // Written in document order, so when a name occurs twice the later value is written last.
    for (const Variable& variable : variables)
        pEntity->SetVariableSilently(variable.m_name.c_str(), variable.m_value.c_str());
    // If the link is refused, the entity simply stays at the world placement it was created with.
    if (bLinked && pEntity->ModSysConnect(pParent)) {
        pEntity->SetLocalPosition(position);
        pEntity->SetLocalOrientation(orientation);
    }

    // Comes after the link and the local placement, because each child reads this entity's
    // position and rotation to work out its own world placement.
    for (TiXmlElement* pChild = pElement->FirstChildElement("entity"); pChild;
         pChild = pChild->NextSiblingElement("entity"))
        BuildEntity(pChild, pEntity);
}

// An InitFunction may free an entity that has not had its turn yet; the hold keeps that pointer
// usable and IsAlive skips it. Entities created by an InitFunction are not added to m_created, so
// they are not initialised from here.
void VisSceneLoader_cl::InitEntities() {
    // By index: an InitFunction may create entities, and this list is the loader's own.
    for (size_t i = 0; i < m_created.size(); ++i)
        if (m_created[i]->IsAlive())
            m_created[i]->InitFunction();
}

// Freed entities are included, since their hold was taken as well. The pointers may dangle once
// the holds are gone, so the list is cleared at once.
void VisSceneLoader_cl::ReleaseEntities() {
    for (VisBaseEntity_cl* pEntity : m_created)
        pEntity->RemoveMemoryHold();
    m_created.clear();
}

// Only logs: an unknown attribute does not stop its element from being built. The row is the
// attribute's own, which can differ from the element's when a tag spans several lines.
void VisSceneLoader_cl::CheckAttributes(const TiXmlElement* pElement, const char* const* pAllowed) const {
    for (const TiXmlAttribute* pAttribute = pElement->FirstAttribute(); pAttribute; pAttribute = pAttribute->Next()) {
        bool bKnown = false;
        for (const char* const* ppName = pAllowed; *ppName && !bKnown; ++ppName)
            bKnown = std::strcmp(*ppName, pAttribute->Name()) == 0;
        if (!bKnown)
            Vision::GetEngineLog().AddLine(m_fileName + "(" + std::to_string(pAttribute->Row()) +
                                           "): unknown attribute " + Quote(pAttribute->Name()) + " of " +
                                           Quote(pElement->Value()) + " skipped");
    }
}

// Looks at direct children only, so an unknown child with a subtree below it gives a single log
// line.
void VisSceneLoader_cl::CheckNoChildren(const TiXmlElement* pElement) const {
    for (const TiXmlElement* pChild = pElement->FirstChildElement(); pChild; pChild = pChild->NextSiblingElement())
        LogUnknownElement(pChild);
}

void VisSceneLoader_cl::LogUnknownElement(const TiXmlElement* pElement) const {
    Vision::GetEngineLog().AddLine(m_fileName + "(" + std::to_string(pElement->Row()) + "): unknown element " +
                                   Quote(pElement->Value()) + " skipped");
}

// Gives lines such as "a.vscene(12): 'light' skipped: missing attribute 'x'", where 12 is the row
// of the skipped element.
void VisSceneLoader_cl::LogSkipped(const TiXmlElement* pElement, const std::string& reason) const {
    Vision::GetEngineLog().AddLine(m_fileName + "(" + std::to_string(pElement->Row()) +
                                   "): " + Quote(pElement->Value()) + " skipped: " + reason);
}

// Names no row because it reports the failure of the whole file; for malformed XML the reason
// holds the position.
void VisSceneLoader_cl::LogFailure(const std::string& reason) const {
    Vision::GetEngineLog().AddLine("Scene " + Quote(m_fileName.c_str()) + " could not be loaded: " + reason);
}

// The data object is a local, so a handler must not keep its address after returning.
void VisSceneLoader_cl::TriggerProgress(int iStatus, float fPercentage) const {
    VisCallback_cl& progress = Vision::GetCallbacks().OnProgress;
    VisProgressDataObject_cl data(&progress, iStatus, fPercentage);
    progress.TriggerCallbacks(&data);
}
