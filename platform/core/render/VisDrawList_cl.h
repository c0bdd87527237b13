#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

#include <string>
#include <vector>

class VisBaseEntity_cl;
class VTextureObject;

// What one frame would draw, kept so that headless tests can inspect it. Drawing code adds the items;
// each item says what kind of drawing it stands for.
class VisDrawList_cl {
public:
    // A screen-space item (overlay, text, GUI quad), in pixels.
    struct Item2D {
        std::string m_kind;
        float m_x1 = 0.0f, m_y1 = 0.0f, m_x2 = 0.0f, m_y2 = 0.0f;
        unsigned int m_color = 0xFFFFFFFFu;
        std::string m_texture;
        std::string m_text;
        // Quads ("quad"): the texture drawn, its coordinates from (u1, v1) to (u2, v2), the render state.
        // Clears ("clear"): m_iFlags the clear flags, m_color the colour, m_fDepth and m_iStencil.
        const VTextureObject* m_pTexture = nullptr;
        float m_u1 = 0.0f, m_v1 = 0.0f, m_u2 = 0.0f, m_v2 = 0.0f;
        int m_iTransparency = 0;
        int m_iFlags = 0;
        float m_fDepth = 1.0f;
        unsigned int m_iStencil = 0;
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
            // The material's base-colour texture name, and what the texture manager resolved it to.
            std::string m_textureName;
            const VTextureObject* m_pTexture = nullptr;
        };
        const VisBaseEntity_cl* m_pEntity = nullptr;
        std::string m_modelFile;
        VisMatrix3x3_cl m_rotation;
        VisVector_cl m_scaling{1.0f, 1.0f, 1.0f};
        std::vector<Submesh> m_submeshes;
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
