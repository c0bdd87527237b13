#pragma once

#include <platform/physics/NxUserContactReport.h>

#include <memory>

class VisVector_cl;

namespace QL {

class SignalRegistry;

// The physics scene's contact report: turns each start of touch between the ball and something else into a
// signal on the ball entity, by the collision group of the other actor's first shape.
class BallContactReport : public NxUserContactReport {
public:
    BallContactReport();
    ~BallContactReport() override;
    BallContactReport(const BallContactReport&) = delete;
    BallContactReport& operator=(const BallContactReport&) = delete;

    void onContactNotify(NxContactPair& pair, unsigned int events) override;

    const std::shared_ptr<SignalRegistry>& GetSignalRegistry() const { return m_signals; }

private:
    std::shared_ptr<SignalRegistry> m_signals;
};

// Spherical interpolation from a to b; a zero-length input or parallel vectors give the linear form. Writes the
// result and returns it.
VisVector_cl& SlerpVectors(VisVector_cl& result, const VisVector_cl& a, const VisVector_cl& b, float t);

} // namespace QL
