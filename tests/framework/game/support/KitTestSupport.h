#pragma once

#include "game/support/ProblemReporter.h"

#include <platform/base/VisBitmap_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>

#include <functional>
#include <string>
#include <vector>

namespace kittest {

// Counts the loading-progress callbacks; a handler that looks for the status finds none and takes 0.
class ProgressCounter : public IVisCallbackHandler_cl {
public:
    ProgressCounter() { Vision::GetCallbacks().OnProgress.RegisterCallback(this); }
    ~ProgressCounter() override { Vision::GetCallbacks().OnProgress.DeregisterCallback(this); }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override {
        ++m_count;
        auto* progress = dynamic_cast<VisProgressDataObject_cl*>(data);
        m_statuses.push_back(progress ? progress->m_iStatus : 0);
    }

    int m_count = 0;
    std::vector<int> m_statuses;
};

struct Report {
    int type;
    std::string text;
};

// The problem reports collected so far, in the order of their types; the collection is emptied.
inline std::vector<Report> TakeReports() {
    QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
    reporter.AddEntriesToVReport(0);
    std::vector<Report> reports;
    for (const VReportMessage::Group& group : reporter.GetGroups())
        for (const std::string& entry : group.entries)
            reports.push_back({group.reportType, entry});
    reporter.ResetAll();
    return reports;
}

// True when the report's text carries the message, and the expression and function in the report's form.
inline bool Matches(const Report& report, const std::string& message, const std::string& expression,
                    const std::string& function) {
    return report.text.find(message) != std::string::npos &&
           report.text.find("expression (" + expression + ") failed in function " + function) != std::string::npos;
}

// A width x height image filled by the function (x, y) -> RGBA, saved as TGA at the path.
inline bool WriteImage(const std::string& path, int width, int height,
                       const std::function<std::vector<uint8_t>(int, int)>& pixel) {
    VSmartPtr<VisBitmap_cl> bitmap = new VisBitmap_cl(path.c_str(), width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::vector<uint8_t> p = pixel(x, y);
            for (int k = 0; k < 4; ++k)
                bitmap->GetDataPtr()[(static_cast<size_t>(y) * width + x) * 4 + k] = p[k];
        }
    return bitmap->SaveToFile(path.c_str());
}

inline bool WriteSolid(const std::string& path, int width, int height, std::vector<uint8_t> rgba) {
    return WriteImage(path, width, height, [&](int, int) { return rgba; });
}

} // namespace kittest

#include "platform/core/animation/GltfTestBuilder.h"
#include "support/TestEnvironment.h"

#include <platform/base/VFileHelper.h>
#include <platform/core/app/VisFile_cl.h>

#include <filesystem>
#include <fstream>

namespace kittest {

// A temporary working folder laid out like the game's: "data" mounted, the kit folder below it. The process
// works in it while the object lives.
class KitWorkdir {
public:
    KitWorkdir() : m_root(tltest::MakeTempDir("kitwork")), m_previous(std::filesystem::current_path()) {
        std::filesystem::create_directories(Kit());
        std::filesystem::create_directories(m_root + "/data/XMLData/models");
        std::filesystem::current_path(m_root);
        VisFile_cl::AddDataDirectory((m_root + "/data").c_str());
    }
    ~KitWorkdir() {
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_root + "/data")
                VisFile_cl::RemoveDataDirectory(i);
        std::filesystem::current_path(m_previous);
    }
    KitWorkdir(const KitWorkdir&) = delete;
    KitWorkdir& operator=(const KitWorkdir&) = delete;

    const std::string& Root() const { return m_root; }
    std::string Kit() const { return m_root + "/data/Models/characters/constructionkit"; }

    // A small model below the kit folder.
    void Model(const std::string& relative) const {
        tltest::GltfTestBuilder builder;
        builder.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
        Write(Kit() + "/" + relative, builder.Glb());
    }
    void File(const std::string& relative, const std::string& bytes = std::string()) const {
        Write(Kit() + "/" + relative, bytes);
    }
    void Image(const std::string& relative, std::vector<uint8_t> rgba, int side = 8) const {
        std::filesystem::create_directories(VFileHelper::GetParent(Kit() + "/" + relative));
        WriteSolid(Kit() + "/" + relative, side, side, std::move(rgba));
    }
    void Xml(const std::string& relativeToData, const std::string& fixtureOrSource) const {
        std::filesystem::copy_file(fixtureOrSource, m_root + "/data/" + relativeToData,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The sample layout: a config "body" with head, hair (two shapes), shirt, jacket and legs, and the game's
    // ModelConfigs.xml.
    void SampleKit() const {
        Model("body.MODEL");
        Image("body_dif.tga", {100, 100, 100, 255});
        const struct {
            const char* region;
            const char* shape;
            std::vector<const char*> files;
        } shapes[] = {
            {"head", "head_01", {"head_01_dif.tga"}},
            {"hair", "hair_01", {"hair_01_dif.tga", "hair_01_nm.tga", "hair_01b_dif.tga"}},
            {"hair", "hair_02", {"hair_02_dif.tga"}},
            {"shirt", "shirt_01", {"shirt_01_dif.tga", "shirt_01_spec.tga"}},
            {"jacket", "jacket_01", {"jacket_01_dif.tga"}},
            {"legs", "pants_01", {"pants_01_dif.tga"}},
        };
        uint8_t shade = 10;
        for (const auto& shape : shapes) {
            Model(std::string("body/") + shape.region + "/" + shape.shape + ".MODEL");
            for (const char* file : shape.files) {
                Image(std::string("body/") + shape.region + "/" + shape.shape + "/" + file, {shade, shade, shade, 128});
                shade = static_cast<uint8_t>(shade + 20);
            }
        }
        Xml("XMLData/models/ModelConfigs.xml", std::string(TL_SOURCE_DIR) + "/data/XMLData/models/ModelConfigs.xml");
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(VFileHelper::GetParent(path));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string m_root;
    std::filesystem::path m_previous;
};

} // namespace kittest
