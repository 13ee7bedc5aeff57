// What every client is created with: the display language and the program's identity.
#pragma once
#include <windows.h>

#include <string>

// "ja" for Japanese as used in Japan (0x0411), "en" for every other language id.
const char* DisplayLanguageFor(LANGID language);
// The user's default language, read anew at each call.
const char* GetDisplayLanguage();

struct ClientIdentity {
    std::wstring internalName;
    std::wstring productVersion;
};
// From the running program's version resource.
ClientIdentity ReadClientIdentity();
