// EnsureFileClass, WriteVerb, DeleteVerb: the registry entries of one shell verb below an
// extension's file class, all under HKEY_CLASSES_ROOT. Extensions carry their dot.
#pragma once
#include <windows.h>

#include <string>

// Gives an extension without any class the class `className` with an Open verb that runs
// `program` with `arguments`; S_OK without writing when the extension has a class. When
// `className` exists already with an Open command, only the link is written.
HRESULT EnsureFileClass(const std::wstring& extension, const std::wstring& className,
                        const std::wstring& program, const std::wstring& arguments);

// Writes the verb's menu text and its command below the extension's class.
HRESULT WriteVerb(const std::wstring& extension, const std::wstring& verbKey, const std::wstring& menuText,
                  const std::wstring& program, const std::wstring& arguments);

// Removes the verb's key tree; S_OK without deleting when the verb has no command.
HRESULT DeleteVerb(const std::wstring& extension, const std::wstring& verbKey);
