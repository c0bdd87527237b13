#pragma once

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>

#include <string>
#include <vector>

// Reads a glTF 2.0 asset (binary or JSON text) from memory into engine space; see platform/FORMATS.md, "Models
// and animations". Every check runs before anything is built, so a refused file yields nothing.
class VisGltfReader_cl {
public:
    struct Content {
        VSmartPtr<VisSkeleton_cl> m_spSkeleton; // null without a skin
        VisMeshData_cl m_mesh;
        VisBoundingBox_cl m_boundingBox;
        VisBoundingBox_cl m_collisionBox;
        std::vector<VSmartPtr<VisSkeletalAnimSequence_cl>> m_sequences;
        // Problems that did not refuse the file (a duplicate sequence name).
        std::vector<std::string> m_warnings;
    };

    // False with the reason in error when the file is refused.
    static bool Read(const std::vector<char>& bytes, Content& content, std::string& error);
};
