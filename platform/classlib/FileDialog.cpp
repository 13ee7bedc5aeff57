/*
 * Shows the common open or save dialog for a template's files and returns the chosen path. The
 * filter name and extension list come from the template's document string. PatternOf turns the
 * list into a wildcard pattern, and the first extension becomes the default extension. An
 * all-files entry always follows.
 */
#include "FileDialog.h"

#include "DocTemplate.h"
#include "Wnd.h"

#include <commdlg.h>

#include <vector>

namespace {

// ".html;.htm" -> "*.html;*.htm"
CString PatternOf(const CString& extensions)
{
    CString pattern;
    int start = 0;
    // Using `<=` processes the segment after the last ';'. For ".html; .htm" the segments are
    // trimmed to ".html" and ".htm", giving "*.html;*.htm"; empty segments, as in ";;", are
    // skipped.
    while (start <= extensions.GetLength()) {
        int end = extensions.Find(L';', start);
        if (end < 0)
            end = extensions.GetLength();
        CString ext = extensions.Mid(start, end - start).Trim();
        if (!ext.IsEmpty()) {
            if (!pattern.IsEmpty())
                pattern += L';';
            pattern += L'*';
            pattern += ext;
        }
        start = end + 1;
    }
    return pattern;
}

}  // namespace

BOOL AfxDoPromptFileName(CString& path, BOOL save, const CDocTemplate* docTemplate)
{
    // The filter is a list of name/pattern pairs ending in an empty pair.
    std::wstring filter;
    CString defaultExt;
    CString name, extensions;
    if (docTemplate && docTemplate->GetDocString(name, CDocTemplate::filterName) &&
        docTemplate->GetDocString(extensions, CDocTemplate::filterExt)) {
        const CString pattern = PatternOf(extensions);
        if (!pattern.IsEmpty()) {
            // Each filter entry is a name, a NUL, a pattern and a NUL.
            filter += name.str() + L'\0' + pattern.str() + L'\0';
            // For ".html;.htm", Find gives 0, so the result is "html;.htm", which is cut at ';' to
            // "html". With no '.', Find gives -1 and the whole list is kept.
            defaultExt = extensions.Mid(extensions.Find(L'.') + 1);
            if (const int semicolon = defaultExt.Find(L';'); semicolon >= 0)
                defaultExt = defaultExt.Left(semicolon);
        }
    }
    // The all-files entry is followed by one extra NUL, which ends the list.
    filter += std::wstring(L"*.*") + L'\0' + L"*.*" + L'\0' + L'\0';

    std::vector<wchar_t> buffer(32768, L'\0');
    // The buffer starts zeroed and at most size-1 characters are copied, so the proposed name
    // always ends in a NUL.
    wcsncpy(buffer.data(), path, buffer.size() - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = CWnd::GetSafeOwner(nullptr);
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : defaultExt.GetString();
    // Saving asks before overwriting a file; opening requires the file to exist.
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!chosen)
        return FALSE;
    path = buffer.data();
    return TRUE;
}
