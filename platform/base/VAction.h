#pragma once

#include <platform/base/VActionManager.h>
#include <platform/base/VArgList.h>
#include <platform/base/VTypedObject.h>

#include <cstdio>
#include <string>
#include <type_traits>

// A console action. Its command is its class name while its module is registered with the action
// manager; V_IMPLEMENT_ACTION gives it another command and a help text:
//
//     class EnableHUD : public VAction {
//         V_DECLARE_DYNCREATE(EnableHUD)
//         int Execute(VArgList& args) override;
//     };
//     V_IMPLEMENT_DYNCREATE(EnableHUD, VAction, &g_actionModule)                       // command "EnableHUD"
//     V_IMPLEMENT_ACTION(StartDialogAction, VAction, &g_actionModule, "StartDialog", "arg 1: dialog id")
class VAction : public VTypedObject {
    V_DECLARE_DYNAMIC(VAction)

    // The action's result; the game's actions return 1 for success.
    virtual int Execute(VArgList& args) = 0;

    // Prints the text as it is.
    void Print(const char* text);
    // Prints printf-formatted text (numbers, characters and C strings only).
    template <class First, class... Rest> void Print(const char* format, First first, Rest... rest) {
        static_assert(IsPrintable<First>() && (IsPrintable<Rest>() && ...), "Print takes numbers and C strings");
        int length = std::snprintf(nullptr, 0, format, first, rest...);
        if (length < 0)
            return;
        std::string text(static_cast<size_t>(length), '\0');
        std::snprintf(&text[0], text.size() + 1, format, first, rest...);
        Print(text.c_str());
    }

private:
    template <class T> static constexpr bool IsPrintable() {
        return std::is_arithmetic<T>::value || std::is_pointer<T>::value;
    }
};

#define V_IMPLEMENT_ACTION(ClassName, BaseClass, pModule, szCommand, szHelpText)                                       \
    V_IMPLEMENT_DYNCREATE(ClassName, BaseClass, pModule)                                                               \
    static VActionRegistration s_vActionRegistration_##ClassName(ClassName::GetClassTypeId(), szCommand, szHelpText);
