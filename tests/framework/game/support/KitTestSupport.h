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
