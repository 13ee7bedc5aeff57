// CString: the UTF-16 string of the user-interface code, a value type over std::wstring.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(const wchar_t* text, int length) : m_text(text ? text : L"", text ? length : 0) {}
    CString(const std::wstring& text) : m_text(text) {}
    CString(std::wstring&& text) : m_text(std::move(text)) {}
    CString(wchar_t ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    const std::wstring& str() const { return m_text; }
    wchar_t GetAt(int index) const { return m_text.at(index); }

    CString& operator=(const wchar_t* text)
    {
        m_text = text ? text : L"";
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const wchar_t* text)
    {
        if (text)
            m_text += text;
        return *this;
    }
    CString& operator+=(wchar_t ch)
    {
        m_text += ch;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend CString operator+(CString a, const wchar_t* b) { return a += b; }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString(a) += b; }
    friend CString operator+(CString a, wchar_t b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    int CompareNoCase(const wchar_t* other) const;
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    CString Left(int count) const;
    CString Mid(int first, int count = -1) const;
    CString Right(int count) const;
    int Replace(const wchar_t* from, const wchar_t* to);
    CString& Trim();

    // printf-style formatting with the wide conversions of the C run time (%s is wide).
    void Format(const wchar_t* format, ...);
    // Formats `pattern` with the system message formatter (%1, %2, ... are the given
    // texts in order, %n with no text given is empty); the inserted texts are not read
    // as patterns again. FALSE and an empty text when the pattern cannot be formatted.
    template <class... Texts>
    BOOL FormatMessage(const wchar_t* pattern, const Texts&... inserts)
    {
        const wchar_t* list[] = {static_cast<const wchar_t*>(inserts)..., nullptr};
        return FormatMessageList(pattern, list, sizeof...(Texts));
    }
    BOOL FormatMessageList(const wchar_t* pattern, const wchar_t* const* inserts, size_t count);
    // Loads string resource `id` from the program's resources; false when there is none.
    BOOL LoadString(UINT id);

private:
    std::wstring m_text;
};
