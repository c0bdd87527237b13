/*
 * Splits the text at whitespace and collects the words after each option name as that option's
 * value.
 */
#include "game/support/CommandLine.h"

#include "game/support/StringUtils.h"

#include <boost/regex.hpp>

namespace QL {

void CommandLine::Parse(const std::string& text) {
    static const boost::regex optionPattern("-(\\w+)");
    m_words = SplitByPattern(text, "\\s+");
    std::string current;
    for (const std::string& word : m_words) {
        boost::smatch match;
        // The search matches anywhere in the word, and the rest of the word is dropped: "-res=5"
        // names the option "res" and "=5" is lost.
        if (boost::regex_search(word, match, optionPattern)) {
            current = match[1].str();
            continue;
        }
        // Words before the first option go under the empty name. A repeated option extends its
        // value: "-a 1 -a 2" gives "1 2".
        auto found = m_options.find(current);
        if (found == m_options.end())
            m_options[current] = word;
        else
            found->second += " " + word;
    }
}

const std::string& CommandLine::Get(const std::string& name) { return m_options[name]; }

bool CommandLine::Has(const std::string& name) { return !m_options[name].empty(); }

} // namespace QL
