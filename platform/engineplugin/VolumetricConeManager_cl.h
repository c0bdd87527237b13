#pragma once

#include <platform/engineplugin/VolumetricCone_cl.h>

#include <memory>
#include <string>
#include <vector>

class TiXmlElement;

// The plug-in's light cones: built from the scene element "lightcone" while the plug-in is loaded, dropped
// when the world is emptied.
class VolumetricConeManager_cl {
public:
    // The cones in load order.
    class ConeList {
    public:
        int Count() const { return static_cast<int>(m_cones.size()); }
        // None for an index outside 0 .. Count() - 1.
        VolumetricCone_cl* GetAt(int iIndex) const;

    private:
        friend class VolumetricConeManager_cl;
        std::vector<std::unique_ptr<VolumetricCone_cl>> m_cones;
    };

    static VolumetricConeManager_cl& GlobalManager();

    VolumetricConeManager_cl(const VolumetricConeManager_cl&) = delete;
    VolumetricConeManager_cl& operator=(const VolumetricConeManager_cl&) = delete;

    // Registers and deregisters the scene element (the plug-in's load and unload).
    void OneTimeInit();
    void OneTimeDeInit();

    VolumetricCone_cl* AddCone();
    void RemoveAll() { Instances.m_cones.clear(); }

    // One "lightcone" item per drawn cone, into the frame being rendered.
    void DrawCones() const;

    ConeList Instances;

private:
    VolumetricConeManager_cl() = default;

    static bool BuildElement(const TiXmlElement* pElement, std::string& reason);
    static void ClearElements();
};
