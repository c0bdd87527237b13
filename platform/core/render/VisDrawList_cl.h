#pragma once

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/render/VShaderConstantBuffer.h>
#include <platform/core/render/VTextureObject.h>

#include <cstdint>
#include <string>
#include <vector>

class VCompiledShaderPass;
class VisBaseEntity_cl;
class VisFont_cl;
class VisShaderSet_cl;

// What one frame would draw, kept so that headless tests can inspect it. Drawing code adds the items;
// each item says what kind of drawing it stands for.
class VisDrawList_cl {
public:
    // A screen-space item (overlay, text, GUI quad), in pixels from the top left corner. Colours are 0xAARRGGBB.
    struct Item2D {
        std::string m_kind;
        float m_x1 = 0.0f, m_y1 = 0.0f, m_x2 = 0.0f, m_y2 = 0.0f;
        unsigned int m_color = 0xFFFFFFFFu;
        std::string m_texture;
        std::string m_text;
        // Quads and masks: the texture drawn with (none for solid quads), its coordinates at the two corners.
        VSmartPtr<VTextureObject> m_spTexture;
        float m_u1 = 0.0f, m_v1 = 0.0f, m_u2 = 1.0f, m_v2 = 1.0f;
        // The render state (VIS_TransparencyType and the flag word); for "clear" the clear flags.
        int m_iTransparency = 0;
        int m_iFlags = 0;
        // The clip rectangle in force when the item was drawn.
        bool m_bClipped = false;
        float m_clip[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // Lines: the width. Clears: the depth and stencil values and the last argument.
        float m_fWidth = 0.0f;
        float m_fDepth = 1.0f;
        int m_iStencil = 0;
        int m_iArgument = 0;
        // Masks: the order (lower first).
        int m_iOrder = 0;
        // Font text: m_texture is the font's file name, m_fScale its scale, m_pFont the font.
        const VisFont_cl* m_pFont = nullptr;
        float m_fScale = 1.0f;
    };

    // A world-space item (model, entity, debug line), in centimetres.
    struct Item3D {
        std::string m_kind;
        std::string m_name;
        VisVector_cl m_position;
        // Text items ("text", "message"): the text and its colour with opacity.
        std::string m_text;
        VColorRef m_color;
        // Lines ("line"): from m_position to m_end, m_fWidth wide, in m_color.
        VisVector_cl m_end;
        float m_fWidth = 0.0f;
        // Boxes ("box"): the corners m_position and m_end, m_fWidth wide lines, in m_color.
        // Spheres ("sphere"): centre m_position, m_fRadius, the render state, flags and segment counts.
        // Cubes ("cube"): centre m_position, edge length m_fSize, in m_color.
        // Triangles ("triangle"): corners m_position, m_end and m_third, filled in m_color; m_iRenderState[0] is the
        // transparency type, m_iFlags the flags.
        float m_fRadius = 0.0f;
        float m_fSize = 0.0f;
        VisVector_cl m_third;
        int m_iRenderState[2] = {0, 0};
        int m_iFlags = 0;
        int m_iSegments[2] = {0, 0};
        // Entities ("entity"): m_name is the entity's key and m_position its world position.
        struct Submesh {
            // The material's base-colour texture name, and the texture drawn with: the entry of the entity's own
            // texture set when it has one, else the surface's base texture.
            std::string m_textureName;
            const VTextureObject* m_pTexture = nullptr;
            // The sub-mesh's surface (its material's name), "" for none.
            std::string m_surfaceName;
        };
        const VisBaseEntity_cl* m_pEntity = nullptr;
        // The model drawn ("entity", "static"); held, so that it outlives the frame's drawing.
        VSmartPtr<VisModel_cl> m_pModel;
        std::string m_modelFile;
        VisMatrix3x3_cl m_rotation;
        VisVector_cl m_scaling{1.0f, 1.0f, 1.0f};
        std::vector<Submesh> m_submeshes;
        // Static sub-meshes ("static"): m_name is the object's key, with its unique id and the sub-mesh index;
        // m_submeshes holds the one sub-mesh drawn.
        uint64_t m_uiUniqueID = 0;
        int m_iSubmeshIndex = 0;
        // Light cones ("lightcone"): m_name is the key, m_end the direction, m_fRadius the length, m_fAngle the
        // opening angle in degrees, m_iDetail the global cone detail, m_color the colour.
        // Blob shadows ("blobshadow"): m_pEntity the owner, m_position its position, m_fRadius, m_fHeight and
        // m_color the component's.
        float m_fAngle = 0.0f;
        float m_fHeight = 0.0f;
        int m_iDetail = 0;
        // The entity's custom shader set (none without one), the first pass of its first surface's technique
        // and that pass's pixel constants as drawn.
        const VisShaderSet_cl* m_pCustomShaderSet = nullptr;
        const VCompiledShaderPass* m_pShaderPass = nullptr;
        VShaderConstantBuffer m_pixelConstants;
    };

    void Add2D(Item2D item) { m_items2D.push_back(std::move(item)); }
    void Add3D(Item3D item) { m_items3D.push_back(std::move(item)); }

    const std::vector<Item2D>& Get2D() const { return m_items2D; }
    const std::vector<Item3D>& Get3D() const { return m_items3D; }
    bool IsEmpty() const { return m_items2D.empty() && m_items3D.empty(); }
    void Clear();

    // Appends the other list's items after this list's own.
    void Append(VisDrawList_cl&& other);

private:
    std::vector<Item2D> m_items2D;
    std::vector<Item3D> m_items3D;
};
