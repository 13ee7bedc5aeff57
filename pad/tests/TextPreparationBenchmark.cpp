// Throughput of the text preparation on a synthetic quoted mail of 1 and 4 MiB
// (UTF-16), against one plain copy pass over the same text. Not a test: run it by hand.
#include "TextPreparation.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

// Paragraphs of quoted, hard-wrapped lines with numbers broken across lines, CRLF line ends.
std::wstring MakeMail(size_t bytes)
{
    std::wstring mail;
    const size_t units = bytes / sizeof(wchar_t);
    mail.reserve(units + 256);
    for (int paragraph = 0; mail.size() < units; ++paragraph) {
        for (int line = 0; line < 5 && mail.size() < units; ++line) {
            mail += paragraph % 3 ? L"> > " : L"";
            mail += L"This is line " + std::to_wstring(line) + L" of paragraph " + std::to_wstring(paragraph);
            mail += line % 2 ? L" costs 1," : L", with 日本語 text.";
            mail += L"\r\n";
        }
        mail += L"\r\n";
    }
    mail.resize(units);
    return mail;
}

struct Result {
    double prepare, routinesOnly, copy;
    size_t paragraphs;
};

Result Measure(const std::wstring& mail)
{
    LARGE_INTEGER t0, t1, t2;
    QueryPerformanceCounter(&t0);
    std::wstring copy;
    copy.reserve(mail.size());
    for (const wchar_t ch : mail)
        copy += ch;
    QueryPerformanceCounter(&t1);

    // As the translation command does it.
    const CString text = NormalizeLineBreaks(CString(mail));
    size_t paragraphs = 0, characters = 0;
    for (const CString& paragraph : SplitText(text, L"\n\n")) {
        if (paragraph.IsEmpty())
            continue;
        const CString prepared = PrepareParagraph(paragraph);
        if (prepared.IsEmpty())
            continue;
        characters += RemoveLineBreaks(prepared).GetLength();
        ++paragraphs;
    }
    QueryPerformanceCounter(&t2);

    // The same without the two settings reads of every PrepareParagraph call.
    size_t check = 0;
    for (const CString& paragraph : SplitText(NormalizeLineBreaks(CString(mail)), L"\n\n")) {
        const CString reflowed = ReflowParagraph(paragraph);
        check += RemoveLineBreaks(StripQuotationPrefixes(reflowed, L">")).GetLength();
    }
    LARGE_INTEGER t3;
    QueryPerformanceCounter(&t3);
    if (copy.size() != mail.size() || characters == 0 || check != characters)
        std::printf("unexpected result\n");
    return {Seconds(t1, t2), Seconds(t2, t3), Seconds(t0, t1), paragraphs};
}

} // namespace

int main()
{
    double first = 0;
    for (const size_t mib : {1, 4}) {
        const std::wstring mail = MakeMail(mib * 1024 * 1024);
        const Result r = Measure(mail);
        if (mib == 1)
            first = r.prepare;
        std::printf("%zu MiB: %zu paragraphs, prepare %.3f s (%.1f MiB/s), copy %.4f s, ratio %.0f; "
                    "without the settings reads %.3f s, ratio %.0f",
                    mib, r.paragraphs, r.prepare, mib / r.prepare, r.copy, r.prepare / r.copy, r.routinesOnly,
                    r.routinesOnly / r.copy);
        if (mib == 4)
            std::printf(", 4 MiB / 1 MiB time %.2f", r.prepare / first);
        std::printf("\n");
    }
    return 0;
}
