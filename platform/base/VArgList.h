#pragma once

#include <string>
#include <vector>

// The arguments of a console command. Argument 0 is the command itself, arguments 1 to GetArgCount()
// are the words after it (blank-separated; a double-quoted group counts as one word, without quotes).
class VArgList {
public:
    VArgList() = default;
    VArgList(const char* command, const char* rawArgs);

    const char* GetCommand() const { return m_command.c_str(); }
    // Everything after the command, without leading and trailing blanks.
    const char* GetRawArgs() const { return m_rawArgs.c_str(); }
    int GetArgCount() const { return static_cast<int>(m_args.size()); }
    // "" for an index outside 0..GetArgCount().
    const char* GetArg(int index) const;

    // T/F, true/false or 1/0, in any case.
    bool IsBool(int index) const;
    bool GetBool(int index) const;
    // A decimal integer with an optional sign that fits an int.
    bool IsInt(int index) const;
    int GetInt(int index) const;

private:
    std::string m_command;
    std::string m_rawArgs;
    std::vector<std::string> m_args;
};
