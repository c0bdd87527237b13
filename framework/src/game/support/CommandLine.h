#pragma once

#include "game/support/SingletonGuard.h"

#include <map>
#include <string>
#include <vector>

namespace QL {

// The program's options: a word containing a dash followed by word characters names an option (those word
// characters after its first such dash); the words that follow, joined by single blanks, are its value.
class CommandLine : public Singleton<CommandLine> {
    friend class Singleton<CommandLine>;

public:
    // The command-line text without the program name.
    void Parse(const std::string& text);

    // The option's value; an absent option is entered with the empty value.
    const std::string& Get(const std::string& name);
    // True when the option's value is not empty (also enters an absent option).
    bool Has(const std::string& name);

    const std::vector<std::string>& GetWords() const { return m_words; }
    const std::map<std::string, std::string>& GetOptions() const { return m_options; }

private:
    CommandLine() = default;
    ~CommandLine() = default;

    std::map<std::string, std::string> m_options;
    std::vector<std::string> m_words;
};

} // namespace QL
