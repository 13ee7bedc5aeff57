/*
 * Implements CString's searching, slicing, replacing, trimming and formatting over the wrapped
 * std::wstring. Searches answer -1 instead of npos. Out-of-range starts and counts are clamped or
 * give an empty result instead of throwing.
 */
#include "CString.h"

#include "ScopeExit.h"
#include "WinApp.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

int CString::CompareNoCase(const wchar_t* other) const
{
    return _wcsicmp(m_text.c_str(), other ? other : L"");
}

int CString::Find(wchar_t ch, int start) const
{
    // A start equal to the length finds nothing; a negative start or one past the length answers
    // -1 without searching.
    if (start < 0 || start > GetLength())
        return -1;
    const auto at = m_text.find(ch, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const auto at = m_text.find(sub, start);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    const auto at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const
{
    return m_text.substr(0, count < 0 ? 0 : count);
}

CString CString::Mid(int first, int count) const
{
    // A negative start counts as 0, and a start at or past the end returns empty before substr
    // could throw.
    if (first < 0)
        first = 0;
    if (first >= GetLength())
        return {};
    // A negative count means to the end: Mid(2) of "hello" is "llo", Mid(1, 2) is "el".
    return m_text.substr(first, count < 0 ? std::wstring::npos : static_cast<size_t>(count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return {};
    // Right(2) of "hello" starts at 5 - 2 = 3, giving "lo"; counts at or above the length return
    // the whole string.
    return count >= GetLength() ? *this : CString(m_text.substr(m_text.size() - count));
}

int CString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty needle would match at every position, so it replaces nothing.
    if (!from || !*from)
        return 0;
    const std::wstring needle(from), replacement(to ? to : L"");
    int count = 0;
    // Each search resumes after the inserted text, so the replacement is never rescanned: "a" to
    // "aa" in "aa" gives "aaaa" and a count of 2.
    for (size_t at = m_text.find(needle); at != std::wstring::npos;
         at = m_text.find(needle, at + replacement.size())) {
        m_text.replace(at, needle.size(), replacement);
        ++count;
    }
    return count;
}

CString& CString::Trim()
{
    const auto first = m_text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) {
        m_text.clear();
        return *this;
    }
    m_text = m_text.substr(first, m_text.find_last_not_of(L" \t\r\n") - first + 1);
    return *this;
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list count;
    // The measuring pass walks its own copy, because a va_list can be walked only once; `args`
    // stays unread for the write.
    va_copy(count, args);
    const int length = _vscwprintf(format, count);
    va_end(count);
    if (length < 0) {
        va_end(args);
        m_text.clear();
        return;
    }
    // One extra slot for the terminator _vsnwprintf writes; only `length` characters are kept.
    std::vector<wchar_t> buffer(length + 1);
    _vsnwprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    m_text.assign(buffer.data(), length);
}

BOOL CString::LoadString(UINT id)
{
    const wchar_t* text = nullptr;
    // With a zero buffer size the call returns a pointer to the resource text itself.
    const int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0 || !text) {
        m_text.clear();
        return FALSE;
    }
    // The resource text is not terminated, so the returned length bounds the copy.
    m_text.assign(text, length);
    return TRUE;
}

BOOL CString::FormatMessageList(const wchar_t* pattern, const wchar_t* const* inserts, size_t count)
{
    m_text.clear();
    if (!pattern)
        return FALSE;
    // The formatter reads an insert for every %1 to %99 in the pattern: each one it may
    // ask for exists, the ones not given are empty.
    constexpr size_t kMaxInserts = 99;
    DWORD_PTR arguments[kMaxInserts];
    for (size_t i = 0; i < kMaxInserts; ++i)
        arguments[i] = reinterpret_cast<DWORD_PTR>(i < count && inserts[i] ? inserts[i] : L"");
    wchar_t* formatted = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY, pattern,
        0, 0, reinterpret_cast<wchar_t*>(&formatted), 0, reinterpret_cast<va_list*>(arguments));
    // The guard runs on every return, including when the call failed and `formatted` is still
    // null.
    const ScopeExit freeText([formatted] { LocalFree(formatted); });
    if (!formatted)
        return FALSE;
    m_text.assign(formatted, length);
    return length > 0;
}
