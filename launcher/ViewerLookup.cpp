/*
 * Reads three registry routes to a viewer's path, each giving "" on any missing key, value or
 * quote. The Open-with route matches the program name in the user's list, then takes the path from
 * that program's Applications command for the verb. The association route follows extension to
 * file class to open command, and keeps the path only if it contains the program name.
 */
#include "ViewerLookup.h"

#include "HandleTraits.h"
#include "RegistryText.h"

// Example: a command `"C:\v\x.exe" "%1"` gives C:\v\x.exe. An unquoted command, an unclosed quote
// or a quote as the last character gives "".
std::wstring ExtractFirstQuotedPart(const std::wstring& commandLine)
{
    const size_t open = commandLine.find(L'"');
    if (open == std::wstring::npos || open + 1 >= commandLine.size())
        return std::wstring();
    const size_t close = commandLine.find(L'"', open + 1);
    if (close == std::wstring::npos)
        return std::wstring();
    return commandLine.substr(open + 1, close - open - 1);
}

std::vector<std::wstring> ReadOpenWithMruList(const std::wstring& extension)
{
    std::vector<std::wstring> list;
    const std::wstring path =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + extension + L"\\OpenWithList";
    UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return list;
    std::wstring order;
    if (!QueryLookupText(key.get(), L"MRUList", order))
        return list;
    // Each MRUList letter names the value holding one entry, so "ab" lists value a, then value b.
    // The first letter whose value cannot be read ends the list, and the entries before it are
    // kept.
    for (const wchar_t letter : order) {
        const wchar_t name[2] = {letter, L'\0'};
        std::wstring entry;
        if (!QueryLookupText(key.get(), name, entry))
            break;
        list.push_back(entry);
    }
    return list;
}

std::wstring ReadApplicationVerbCommand(const std::wstring& program, const std::wstring& verb)
{
    std::wstring command;
    if (!ReadLookupText(HKEY_CLASSES_ROOT, L"Applications\\" + program + L"\\shell\\" + verb + L"\\command",
                        nullptr, command))
        return std::wstring();
    return command;
}

std::wstring FindProgramByApplicationsKey(const std::wstring& program, const std::wstring& verb)
{
    const std::wstring command = ReadApplicationVerbCommand(program, verb);
    return command.empty() ? std::wstring() : ExtractFirstQuotedPart(command);
}

std::wstring FindProgramInOpenWithList(const std::wstring& extension, const std::wstring& program,
                                       const std::wstring& verb)
{
    // Names are compared exactly, case included.
    for (const std::wstring& entry : ReadOpenWithMruList(extension)) {
        // The first entry naming the program decides, even when it has no command.
        if (entry == program)
            return FindProgramByApplicationsKey(program, verb);
    }
    return std::wstring();
}

std::wstring FindProgramByDefaultAssociation(const std::wstring& extension, const std::wstring& program)
{
    std::wstring fileClass;
    if (!ReadLookupText(HKEY_CLASSES_ROOT, extension, nullptr, fileClass))
        return std::wstring();
    std::wstring command;
    if (!ReadLookupText(HKEY_CLASSES_ROOT, fileClass + L"\\shell\\open\\command", nullptr, command))
        return std::wstring();
    const std::wstring path = ExtractFirstQuotedPart(command);
    // The name may appear anywhere in the path, folder part included, and the match is
    // case-sensitive.
    if (path.empty() || path.find(program) == std::wstring::npos)
        return std::wstring();
    return path;
}
