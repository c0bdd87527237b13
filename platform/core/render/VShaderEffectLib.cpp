/*
 * Parses a shader library's XML into plain descriptions and builds effects from them on request.
 * LoadFromFile checks the root element and the version, then ReadEffect turns each effect element
 * into a description; bad parts are logged and left out while the rest still loads. CreateEffect
 * makes new pass objects from a description, compiles them and applies the parameter string last.
 * The descriptions are not changed by this, so one library can serve many effects.
 */
#include <platform/core/render/VShaderEffectLib.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VCompiledEffect.h>

#include <cstdlib>
#include <strings.h>

namespace {

// The version attribute must equal this exactly; lower and higher numbers are refused alike.
constexpr int kFormatVersion = 1;
// Shader model 3 pixel shaders had 224 float4 registers; more is a typing error.
constexpr int kMaxRegister = 223;

void Log(const std::string& file, const std::string& text) {
    Vision::GetEngineLog().AddLine("Shader library " + file + ": " + text);
}

// The folder part of a data path, with a closing '/', or "" for none.
std::string FolderOf(const std::string& file) {
    // Shader paths are written relative to the library, so this prefix goes in front of them:
    // "Shaders/Base.ShaderLib" gives "Shaders/".
    const std::string normal = VFileHelper::NormalizeSeparators(file);
    const size_t slash = normal.rfind('/');
    return slash == std::string::npos ? std::string() : normal.substr(0, slash + 1);
}

// False for an attribute that is missing, empty or not a number to its last character, and the
// value then keeps what the caller put there. "12" gives 12, "12px" is refused.
bool ReadInt(const TiXmlElement& element, const char* name, int& value) {
    const char* text = element.Attribute(name);
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const long number = std::strtol(text, &end, 10);
    if (*end != '\0')
        return false;
    value = static_cast<int>(number);
    return true;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    // For " ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    // Blanks inside the text stay.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

VCompiledShaderPass* CreatePass(const std::string& className) {
    VTypeManager& types = Vision::GetTypeManager();
    const VType* passType = VCompiledShaderPass::GetClassTypeId();
    // An empty name stands for the engine's own pass class. Null is returned for a name that is
    // not registered or not derived from that class, which leaves the fallback to the caller.
    const VType* type = className.empty() ? passType : types.GetType(className.c_str());
    if (!type || !type->IsDerivedFrom(passType))
        return nullptr;
    VTypedObject* object = type->CreateInstance();
    auto* pass = dynamic_cast<VCompiledShaderPass*>(object);
    // The cast failed, so nothing else holds the object; deleting null is harmless when no
    // instance was made.
    if (!pass)
        delete object;
    return pass;
}

} // namespace

VShaderEffectLib* VShaderEffectLib::LoadFromFile(const char* szFileName) {
    const std::string file = szFileName ? szFileName : "";
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, file.c_str(), VisFile_cl::GetManager())) {
        // Tells a file that could not be opened from one that was read but does not parse.
        Log(file, document.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE
                      ? "file not found"
                      : std::string("not well formed: ") + document.ErrorDesc());
        return nullptr;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || root->ValueStr() != "ShaderLib") {
        Log(file, "the root element is not ShaderLib");
        return nullptr;
    }
    int version = 0;
    if (!ReadInt(*root, "version", version) || version != kFormatVersion) {
        Log(file, "unsupported version");
        return nullptr;
    }
    // Created only after the checks that can end the load, so the early returns have nothing to
    // free.
    auto* library = new VShaderEffectLib(file);
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (child->ValueStr() == "Effect")
            library->ReadEffect(*child);
        else
            Log(file, "unknown element " + child->ValueStr() + " skipped");
    }
    return library;
}

void VShaderEffectLib::ReadEffect(const TiXmlElement& element) {
    const char* name = element.Attribute("name");
    if (!name || !*name) {
        Log(m_filename, "an effect without a name skipped");
        return;
    }
    const std::string folder = FolderOf(m_filename);
    EffectDescription effect;
    effect.m_name = name;
    for (const TiXmlElement* t = element.FirstChildElement(); t; t = t->NextSiblingElement()) {
        if (t->ValueStr() != "Technique") {
            Log(m_filename, "unknown element " + t->ValueStr() + " in effect " + effect.m_name + " skipped");
            continue;
        }
        TechniqueDescription technique;
        if (const char* techniqueName = t->Attribute("name"))
            technique.m_name = techniqueName;
        for (const TiXmlElement* p = t->FirstChildElement(); p; p = p->NextSiblingElement()) {
            if (p->ValueStr() != "Pass") {
                Log(m_filename, "unknown element " + p->ValueStr() + " in effect " + effect.m_name + " skipped");
                continue;
            }
            PassDescription pass;
            if (const char* className = p->Attribute("class"))
                pass.m_className = className;
            // A missing attribute leaves the path empty instead of holding the bare folder,
            // because an empty path is what marks a pass without that shader file.
            if (const char* vertex = p->Attribute("vertexShader"))
                pass.m_vertexShader = folder + VFileHelper::NormalizeSeparators(vertex);
            if (const char* fragment = p->Attribute("fragmentShader"))
                pass.m_fragmentShader = folder + VFileHelper::NormalizeSeparators(fragment);
            for (const TiXmlElement* c = p->FirstChildElement(); c; c = c->NextSiblingElement()) {
                if (c->ValueStr() != "PixelConstant") {
                    Log(m_filename, "unknown element " + c->ValueStr() + " in effect " + effect.m_name + " skipped");
                    continue;
                }
                PixelConstant constant;
                const char* constantName = c->Attribute("name");
                // The size may be absent and is then 1, but one that is given must parse. The last
                // register has to fit as well: register 220 with size 4 ends at 223 and is kept,
                // with size 5 it ends at 224 and is skipped.
                if (!constantName || !*constantName || !ReadInt(*c, "register", constant.m_iRegister) ||
                    constant.m_iRegister < 0 || constant.m_iRegister > kMaxRegister ||
                    (c->Attribute("size") && !ReadInt(*c, "size", constant.m_iSize)) || constant.m_iSize < 1 ||
                    constant.m_iRegister + constant.m_iSize - 1 > kMaxRegister) {
                    Log(m_filename, "a bad pixel constant in effect " + effect.m_name + " skipped");
                    continue;
                }
                constant.m_name = constantName;
                pass.m_constants.push_back(constant);
            }
            technique.m_passes.push_back(std::move(pass));
        }
        effect.m_techniques.push_back(std::move(technique));
    }
    // An effect is stored even when it has no techniques; CreateEffect then returns an effect
    // whose default technique is null.
    m_effects.push_back(std::move(effect));
}

const VShaderEffectLib::EffectDescription* VShaderEffectLib::FindEffect(const char* szName) const {
    if (!szName)
        return nullptr;
    // The whole list is searched for an exact match before case is ignored, so "Glow" and "glow"
    // can stand side by side and each is found by its own spelling. Among equal names the first
    // one wins. The result points into m_effects and lives no longer than the library.
    for (const EffectDescription& effect : m_effects)
        if (effect.m_name == szName)
            return &effect;
    for (const EffectDescription& effect : m_effects)
        if (strcasecmp(effect.m_name.c_str(), szName) == 0)
            return &effect;
    return nullptr;
}

VCompiledEffect* VShaderEffectLib::CreateEffect(const char* szName, const char* szParameters) const {
    const EffectDescription* description = FindEffect(szName);
    if (!description)
        return nullptr;
    // Returned at a count of 0, as every new engine object: the caller's smart pointer takes it.
    auto* effect = new VCompiledEffect(description->m_name, szParameters ? szParameters : "");
    // Collects the passes of all techniques for the parameter loop below. These pointers own
    // nothing; the techniques' smart pointers keep the passes alive.
    std::vector<VCompiledShaderPass*> passes;
    for (const TechniqueDescription& techniqueDescription : description->m_techniques) {
        VSmartPtr<VCompiledTechnique> technique = new VCompiledTechnique(techniqueDescription.m_name);
        for (const PassDescription& passDescription : techniqueDescription.m_passes) {
            VCompiledShaderPass* pass = CreatePass(passDescription.m_className);
            if (!pass) {
                Log(m_filename, "effect " + description->m_name + ": unknown pass class " +
                                    passDescription.m_className + ", the engine's pass is used");
                // An unknown class costs the pass its special behaviour but does not fail the
                // effect.
                pass = new VCompiledShaderPass();
            }
            pass->SetSourceName(m_filename.c_str());
            pass->SetShaderFiles(passDescription.m_vertexShader.c_str(), passDescription.m_fragmentShader.c_str());
            // Without constants the pass keeps a null table, and the engine's UpdateShaderParam
            // then returns false for every name.
            if (!passDescription.m_constants.empty()) {
                VShaderConstantTable table;
                for (const PixelConstant& constant : passDescription.m_constants)
                    table.Add(constant.m_name.c_str(), constant.m_iRegister);
                pass->SetPixelShaderConstantTable(table);
            }
            // Comes after the source, files and table are set, since overridden compile hooks may
            // read them, and before the parameters, so that values from the string are applied
            // over anything the hooks wrote.
            pass->Compile();
            technique->AddShader(pass);
            passes.push_back(pass);
        }
        effect->AddTechnique(technique);
    }
    // "name=value;name=value": every pass gets each pair; blanks around names are dropped.
    const std::string parameters = effect->GetParameterString();
    size_t start = 0;
    // For "a=1;b=2" the first entry is cut at index 3 and start becomes 4; the second ends at 7,
    // the string's size, and start becomes 8, which ends the loop. An empty string gives one empty
    // entry, which has no '=' and is ignored.
    while (start <= parameters.size()) {
        size_t end = parameters.find(';', start);
        if (end == std::string::npos)
            end = parameters.size();
        const std::string entry = parameters.substr(start, end - start);
        // Splits at the first '=', so a value may itself contain one.
        const size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            const std::string name = Trim(entry.substr(0, equals));
            const std::string value = Trim(entry.substr(equals + 1));
            // The result of UpdateShaderParam is ignored because a pair goes to every pass, and a
            // pass may well not declare that constant.
            if (!name.empty())
                for (VCompiledShaderPass* pass : passes)
                    pass->UpdateShaderParam(name.c_str(), value.c_str());
        }
        start = end + 1;
    }
    return effect;
}
