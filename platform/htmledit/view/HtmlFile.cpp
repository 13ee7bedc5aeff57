/*
 * Reads and writes the editor's HTML files through Win32 file calls, and prepares a document for
 * saving as UTF-8. Reading refuses a file over the size limit, and a file that has NUL bytes but
 * does not look like UTF-16. Writing goes to a sibling ".saving" file, which is flushed and then
 * moved over the target. The UTF-8 form works on a reparsed copy, so the caller's document stays
 * as it was.
 */
#include "HtmlFile.h"

#include "HandleTraits.h"
#include "HtmlEncoding.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace htmledit {

namespace {

// With or without a byte-order mark: UTF-16 text has NUL bytes, other text has none.
bool IsUtf16(const std::string& bytes)
{
    // A byte-order mark in either order settles it at once; without one, SniffUtf16 decides.
    if (bytes.size() >= 2 &&
        ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        return true;
    return SniffUtf16(bytes) != Utf16Order::None;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towlower(ch));
    return text;
}

// A meta element that names a charset, in either form.
bool DeclaresCharset(Element& element)
{
    if (element.LocalName() != L"meta")
        return false;
    if (element.FindAttribute(L"charset"))
        return true;
    return Lower(element.GetAttribute(L"http-equiv")) == L"content-type";
}

}  // namespace

ReadResult ReadHtmlFile(const wchar_t* path, std::string& bytes)
{
    bytes.clear();
    // Write sharing lets the file open while another program still holds it for writing, which is
    // also why the loop below accepts a file that got shorter.
    const UniqueFile file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return ReadResult::Failed;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return ReadResult::Failed;
    // The size is checked before any buffer is made, so an oversized file returns TooLarge with
    // `bytes` still empty.
    if (static_cast<unsigned long long>(size.QuadPart) > kMaxHtmlFileBytes)
        return ReadResult::TooLarge;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        // Each read asks for everything that remains. The size is at most kMaxHtmlFileBytes, so it
        // fits in a DWORD.
        const DWORD want = static_cast<DWORD>(bytes.size() - done);
        if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr))
            return ReadResult::Failed;
        if (got == 0)
            break;  // the file shrank while we read it
        done += got;
    }
    bytes.resize(done);
    // A NUL anywhere in text that is not UTF-16 marks the file as binary. For example,
    // "<p>abc\0def</p>" gives Binary, and `bytes` is cleared so the caller never sees the content.
    if (!IsUtf16(bytes) && bytes.find('\0') != std::string::npos) {
        bytes.clear();
        return ReadResult::Binary;
    }
    return ReadResult::Ok;
}

DWORD WriteFileReplacing(const wchar_t* path, const std::string& bytes)
{
    const std::wstring temporary = std::wstring(path) + L".saving";
    {
        UniqueFile file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file)
            return GetLastError();
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD written = 0;
            // Each call is capped at 1 << 20 bytes, that is 1 MiB.
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
            // A write that succeeds with zero bytes would loop forever, so it counts as a failure.
            // ERROR_WRITE_FAULT is returned when GetLastError reports 0.
            if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
                const DWORD error = GetLastError();
                // The handle is closed before DeleteFileW, because the file was opened with no
                // sharing.
                file.reset();
                DeleteFileW(temporary.c_str());
                return error ? error : ERROR_WRITE_FAULT;
            }
            done += written;
        }
        // The data is flushed before the move, so the bytes are on disk before they replace the
        // old file.
        if (!FlushFileBuffers(file.get())) {
            const DWORD error = GetLastError();
            file.reset();
            DeleteFileW(temporary.c_str());
            return error;
        }
    }
    // The scope above has closed the handle, so the file can be moved. On failure the target keeps
    // its old bytes and the temporary file is removed.
    if (!MoveFileExW(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        DeleteFileW(temporary.c_str());
        return error;
    }
    return 0;
}

std::string SaveAsUtf8WithMetaCharset(Document& document)
{
    // The work is done on a copy reparsed from the markup, so the caller's model is never changed.
    DocumentRef copy = Document::Create();
    copy->LoadHtml(document.Html());
    Element* head = copy->Head();
    // Without a head there is nowhere to put the meta, so the copy is saved as it is.
    if (!head)
        return copy->SaveBytes();
    // Keeps, in order, every head child that does not declare a charset, so they can be put back
    // after the head is emptied.
    std::vector<NodeRef> kept;
    for (Node* child = head->FirstChild(); child; child = child->NextSibling()) {
        Element* element = child->AsElement();
        if (!element || !DeclaresCharset(*element))
            kept.emplace_back(child);
    }
    head->RemoveChildren();
    // The new meta comes first in the head. For example, a head holding a title and then a
    // shift_jis meta becomes the utf-8 meta followed by the title.
    ElementRef meta = copy->CreateElement(L"meta");
    meta->SetAttribute(L"http-equiv", L"Content-Type");
    meta->SetAttribute(L"content", L"text/html; charset=utf-8");
    head->AppendChild(meta);
    for (const NodeRef& child : kept)
        head->AppendChild(child);
    return copy->SaveBytes();
}

}  // namespace htmledit
