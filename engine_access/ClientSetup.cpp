/*
 * Supplies each new client's language code and identity, read from the user's default language and
 * the running program's version resource.
 */
#include "ClientSetup.h"

#include "ModuleVersionInfo.h"
#include "ProgramFolders.h"

const char* DisplayLanguageFor(LANGID language)
{
    return language == 0x0411 ? "ja" : "en";
}

const char* GetDisplayLanguage()
{
    return DisplayLanguageFor(GetUserDefaultLangID());
}

ClientIdentity ReadClientIdentity()
{
    const ModuleVersionInfo info(ProgramInstance());
    return {info.GetInternalName(), info.GetProductVersion()};
}
