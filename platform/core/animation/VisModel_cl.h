#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimSequenceSetCollection_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/animation/VisSurface_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <cstdint>
#include <string>
#include <vector>

class VisShaderSet_cl;

// The triangles of a model in engine space, kept for the renderer. Every vertex array is either empty or has one
// entry (or group) per position: two texture coordinates, four joint indices and four weights per vertex.
struct VisMeshData_cl {
    // Opaque, alpha-tested against the cut-off, or blended (drawn back to front after the opaque ones).
    enum class AlphaMode { Opaque, Mask, Blend };

    struct Submesh {
        uint32_t m_uiFirstIndex = 0;
        uint32_t m_uiIndexCount = 0;
        std::string m_baseColorTexture;
        // The material's base colour (R, G, B, A in 0 .. 1), multiplied with the texture.
        float m_baseColorFactor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        AlphaMode m_eAlphaMode = AlphaMode::Opaque;
        float m_fAlphaCutoff = 0.5f;
        // glTF roughness: 1 (the default) gives no highlight.
        float m_fRoughness = 1.0f;
        // The glTF material the primitive uses: its name and index, -1 (and "") for none.
        std::string m_materialName;
        int m_iMaterialIndex = -1;
    };
    // The file's materials in order: name and base-colour texture name.
    struct Material {
        std::string m_name;
        std::string m_baseColorTexture;
    };

    std::vector<VisVector_cl> m_positions;
    std::vector<VisVector_cl> m_normals;
    std::vector<float> m_texCoords;
    std::vector<uint16_t> m_joints;
    std::vector<float> m_weights;
    std::vector<uint32_t> m_indices;
    std::vector<Submesh> m_submeshes;
    std::vector<Material> m_materials;
};

// A loaded model: mesh, optional skeleton, its own sequence sets and its boxes. Load through
// VisModelManager_cl, which keeps one instance per resolved file.
class VisModel_cl : public VRefCounter {
public:
    explicit VisModel_cl(std::string filename);
    ~VisModel_cl() override;

    const char* GetFilename() const { return m_filename.c_str(); }

    // Null when the model has no skin.
    VisSkeleton_cl* GetSkeleton() const { return m_spSkeleton; }
    void SetSkeleton(VisSkeleton_cl* skeleton) { m_spSkeleton = skeleton; }

    VisAnimSequenceSetCollection_cl* GetSequenceSetCollection() { return &m_sequenceSets; }
    const VisAnimSequenceSetCollection_cl* GetSequenceSetCollection() const { return &m_sequenceSets; }

    const VisBoundingBox_cl& GetBoundingBox() const { return m_boundingBox; }
    const VisBoundingBox_cl& GetCollisionBoundingBox() const { return m_collisionBox; }
    void SetBoundingBoxes(const VisBoundingBox_cl& box, const VisBoundingBox_cl& collisionBox);

    const VisMeshData_cl& GetMeshData() const { return m_mesh; }
    // Also makes one surface per material of the mesh, in material order.
    void SetMeshData(VisMeshData_cl mesh);

    int GetSurfaceCount() const { return static_cast<int>(m_surfaces.size()); }
    // None for an index outside the list.
    VisSurface_cl* GetSurface(int iIndex) const;
    // The surface of that name (exact), none when absent.
    VisSurface_cl* GetSurfaceByName(const char* szName) const;
    // Its index, -1 when absent.
    int GetSurfaceIndex(const char* szName) const;

    // The bind-pose vertex positions in model space (engine centimetres), read from the mesh data.
    int GetNumOfVertices() const { return static_cast<int>(m_mesh.m_positions.size()); }
    void CopyModelVertices(std::vector<VisVector_cl>& positions) const;
    // The triangle corners as 16-bit indices, three per triangle, the sub-meshes in order. A model with more
    // than 65,536 vertices cannot be indexed so: no triangles, and an engine-log line.
    void CopyModelTriangleIndices(std::vector<uint16_t>& indices) const;
    // The model's own shader set: one surface per sub-mesh, none of them with a technique (the material drawing).
    VisShaderSet_cl* GetShaderSet() const;

private:
    std::string m_filename;
    VSmartPtr<VisSkeleton_cl> m_spSkeleton;
    VisAnimSequenceSetCollection_cl m_sequenceSets;
    VisBoundingBox_cl m_boundingBox;
    VisBoundingBox_cl m_collisionBox;
    VisMeshData_cl m_mesh;
    mutable VSmartPtr<VisShaderSet_cl> m_spShaderSet;
    std::vector<VSmartPtr<VisSurface_cl>> m_surfaces;
};
