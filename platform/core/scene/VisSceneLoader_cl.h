#pragma once

#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;
class VisBaseEntity_cl;
class VisStaticMeshInstance_cl;
class VisVector_cl;

// Loads a scene file (".vscene", see platform/FORMATS.md) into Vision::World.
//
// LoadScene, in this order:
//   1. the before-scene-loaded callback (VisSceneLoadedDataObject_cl with the file name), then the
//      progress callback with kStatusStart at 0 %;
//   2. reads the whole file through the file layer; a file that is missing, not well-formed, or whose
//      root is not `scene` with version 1 gives a log line with the reason, kStatusFinished at 100 %
//      and false, with the world left as it was;
//   3. empties the world (VisWorld_cl::Empty) and records the file name;
//   4. builds fog, static objects, lights and entities in document order; entities are created without
//      initialisation, their variables written through the variable system without messages, nested
//      entities linked under their parent with their placement relative to it; kStatusProgress with the
//      share of top-level elements done after each one;
//   5. runs InitFunction on every created entity still alive, in document order (parents first);
//   6. kStatusFinished at 100 %, the after-scene-loaded callback (with the file name), true.
// Unknown elements and attributes, and elements with bad values, are skipped with one log line each
// naming the file and line. Callbacks run while the loader holds nothing of the world's lists, so their
// handlers may draw frames and create or free entities. A load started while another one runs is
// refused with a log line and no callbacks.
class VisSceneLoader_cl {
public:
    // The progress callback's status codes.
    static constexpr int kStatusStart = 1;
    static constexpr int kStatusProgress = 2;
    static constexpr int kStatusFinished = 4;

    VisSceneLoader_cl() = default;
    VisSceneLoader_cl(const VisSceneLoader_cl&) = delete;
    VisSceneLoader_cl& operator=(const VisSceneLoader_cl&) = delete;

    bool LoadScene(const char* szFileName);

    // An element a plug-in builds (its attributes checked against the null-terminated list first). The build
    // returns false with the reason for a bad value, and the element is skipped with a log line. The clear
    // function drops everything the builds made; VisWorld_cl::Empty calls it.
    struct ElementHook {
        const char* const* m_pAllowedAttributes = nullptr;
        bool (*m_pBuild)(const TiXmlElement* pElement, std::string& reason) = nullptr;
        void (*m_pClear)() = nullptr;
    };
    // A later registration of a name replaces the earlier one; built-in elements cannot be replaced.
    static void RegisterElement(const char* szName, const ElementHook& hook);
    static void DeregisterElement(const char* szName);
    static bool IsElementRegistered(const char* szName);
    static void ClearRegisteredElements();

    // The loader's number reading for plug-in elements: exactly `count` numbers (at most 4) as the shared XML
    // reader takes them.
    static bool ReadFloats(const char* szText, float* pValues, int count);
    static bool ReadInts(const char* szText, int* pValues, int count);

    // True while any loader is inside LoadScene.
    static bool IsLoading();

private:
    bool ReadDocument(TiXmlDocument& doc, std::string& reason) const;
    void BuildTopLevel(TiXmlElement* pElement);
    void BuildFog(TiXmlElement* pElement);
    void BuildStatic(TiXmlElement* pElement);
    void BuildShape(TiXmlElement* pElement, VisStaticMeshInstance_cl& instance);
    void BuildLight(TiXmlElement* pElement);
    void BuildEntity(TiXmlElement* pElement, VisBaseEntity_cl* pParent);
    void InitEntities();
    void ReleaseEntities();

    // Logs each attribute of the element whose name is not in the null-terminated list.
    void CheckAttributes(const TiXmlElement* pElement, const char* const* pAllowed) const;
    // Logs each child element as unknown (for elements that take no children).
    void CheckNoChildren(const TiXmlElement* pElement) const;
    void LogUnknownElement(const TiXmlElement* pElement) const;
    void LogSkipped(const TiXmlElement* pElement, const std::string& reason) const;
    void LogFailure(const std::string& reason) const;
    void TriggerProgress(int iStatus, float fPercentage) const;

    std::string m_fileName;
    // Every entity created by this load, in document order; each with a memory hold until the load ends.
    std::vector<VisBaseEntity_cl*> m_created;
};
