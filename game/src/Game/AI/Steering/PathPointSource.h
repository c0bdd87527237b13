#pragma once

#include <platform/core/math/VisVector_cl.h>

#include <vector>

namespace QL {

// What supplies the points of a follow-path record: one whole list, or several lists by index.
class PathPointSource {
public:
    virtual ~PathPointSource() = default;

    virtual std::vector<VisVector_cl> GetPoints() const = 0;
    // Empty for an index the source does not have.
    virtual std::vector<VisVector_cl> GetPoints(int index) const = 0;
};

} // namespace QL
