// The language files: the list (language.xml) and the texts (XMLData\i18n.xml), both from the input.
#include "fuzz/GameFuzzSupport.h"

#include "settings/localization/Localization.h"

TL_FUZZ_TARGET(language) {
    static const std::string folder = tlfuzz::MakeTempDir("language");
    tlfuzz::MountedFile list(folder, "language.xml", data, size);
    tlfuzz::WriteFile(folder + "/XMLData/i18n.xml", data, size);
    QL::Localization* localization = QL::Localization::GetInstance();
    for (const auto& [code, name] : localization->GetLanguages())
        localization->Translate(code + name);
    QL::Localization::DestroyInstance();
    QL::ProblemReporter::GetInstance().ResetAll();
    return 0;
}
