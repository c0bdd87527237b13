#pragma once

#include <string>

// An engine clipboard buffer of one format (the game uses "CF_TEXT").
class VClipboard {
public:
    explicit VClipboard(const char* szFormat = "CF_TEXT") : m_format(szFormat ? szFormat : "") {}

    const std::string& GetFormat() const { return m_format; }
    void SetText(const std::string& text) { m_text = text; }
    const std::string& GetText() const { return m_text; }

private:
    std::string m_format;
    std::string m_text;
};
