#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace QL {

class AIAgent;

// The debug description of one agent: a line per item, label, " : ", value.
class AgentDebugText {
public:
    // The lines, rebuilt.
    const std::vector<std::string>& Describe(const AIAgent& agent);
    // Describe, then line i as screen text at (0, 50 + 15 × i). Nothing in the game shows it.
    void Print(const AIAgent& agent);

    const std::vector<std::string>& GetLines() const { return m_lines; }

private:
    template <class T> void AddLine(const char* label, const T& value);

    std::ostringstream m_stream;
    std::vector<std::string> m_lines;
};

} // namespace QL
