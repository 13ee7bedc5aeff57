// GetProgIdFromUserChoiceCU, GetProgIdFromUserChoiceLM, GetProgIdFromClassesRoot,
// GetProgId, GetShellKey, HasFileClass, HasVerbCommand: the file class (ProgID) the shell
// uses for an extension, and where its verbs live. Every extension here has its dot.
#pragma once
#include <windows.h>

#include <string>

std::wstring GetProgIdFromUserChoiceCU(const std::wstring& extension);
std::wstring GetProgIdFromUserChoiceLM(const std::wstring& extension);
// The class named below HKEY_CLASSES_ROOT, or the one its "CurVer" names (taken once).
std::wstring GetProgIdFromClassesRoot(const std::wstring& extension);
// The first class named by the per-user choice, the per-machine choice, the classes root.
std::wstring GetProgId(const std::wstring& extension);

// HKEY_CLASSES_ROOT and "<class>\shell" (with a final backslash when `trailing`);
// E_FAIL, with an empty key, when the extension has no class.
HRESULT GetShellKey(const std::wstring& extension, HKEY& root, std::wstring& key, bool trailing);
bool HasFileClass(const std::wstring& extension);
// True when the verb's "command" key has a non-empty default value.
bool HasVerbCommand(const std::wstring& extension, const std::wstring& verbKey);
