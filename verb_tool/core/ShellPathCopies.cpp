/*
 * Each function copies its text into a zeroed MAX_PATH buffer, runs the shell function in place
 * and returns the result as a new string. The caller's text is never changed. A text that does not
 * fit gives "".
 */
#include "ShellPathCopies.h"

#include <windows.h>

#include <shlwapi.h>

#include <array>

namespace {

using PathBuffer = std::array<wchar_t, MAX_PATH>;

bool CopyIn(const std::wstring& text, PathBuffer& buffer)
{
    // Zeroed first, because std::wstring::copy writes no terminating NUL.
    buffer.fill(L'\0');
    // One unit stays free for the NUL: 259 characters fit, 260 do not.
    if (text.size() >= buffer.size())
        return false;
    text.copy(buffer.data(), text.size());
    return true;
}

}  // namespace

std::wstring PathQuoteSpacesCopy(const std::wstring& text)
{
    PathBuffer buffer;
    if (!CopyIn(text, buffer))
        return L"";
    PathQuoteSpacesW(buffer.data());
    // The shell leaves a text unquoted when the quotes do not fit; a path with a blank
    // must never go out bare.
    const std::wstring quoted = buffer.data();
    // Example: "C:\a b" (6 characters) must come back as 8, with its two quotes.
    if (text.find(L' ') != std::wstring::npos && quoted.size() != text.size() + 2)
        return L"";
    return quoted;
}

std::wstring PathUnquoteSpacesCopy(const std::wstring& text)
{
    PathBuffer buffer;
    if (!CopyIn(text, buffer))
        return L"";
    PathUnquoteSpacesW(buffer.data());
    return buffer.data();
}

std::wstring PathGetArgsCopy(const std::wstring& commandLine)
{
    PathBuffer buffer;
    if (!CopyIn(commandLine, buffer))
        return L"";
    const wchar_t* args = PathGetArgsW(buffer.data());
    // The result points into the local buffer, so it is copied into the returned string before the
    // buffer goes away.
    return args ? args : L"";
}

std::wstring PathRemoveArgsCopy(const std::wstring& commandLine)
{
    PathBuffer buffer;
    if (!CopyIn(commandLine, buffer))
        return L"";
    PathRemoveArgsW(buffer.data());
    return buffer.data();
}
