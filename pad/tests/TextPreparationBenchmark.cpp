// Throughput of the text preparation on a synthetic quoted mail of 1 and 4 MiB
// (UTF-16), against one plain copy pass over the same text; medians of seven runs. Not a
// test: run it by hand.
#include "SampleMail.h"
#include "TextPreparation.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

struct Result {
    double prepare, readingEveryTime, copy;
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

    // As the translation command does it: the settings read once.
    const CString text = NormalizeLineBreaks(CString(mail));
    const PreparationSettings settings = ReadPreparationSettings();
    size_t paragraphs = 0, characters = 0;
    for (const CString& paragraph : SplitText(text, L"\n\n")) {
        if (paragraph.IsEmpty())
            continue;
        const CString prepared = PrepareParagraph(paragraph, settings);
        if (prepared.IsEmpty())
            continue;
        characters += RemoveLineBreaks(prepared).GetLength();
        ++paragraphs;
    }
    QueryPerformanceCounter(&t2);

    // For comparison: the settings read from the registry for every paragraph.
    size_t check = 0;
    for (const CString& paragraph : SplitText(NormalizeLineBreaks(CString(mail)), L"\n\n")) {
        if (!paragraph.IsEmpty())
            check += RemoveLineBreaks(PrepareParagraph(paragraph)).GetLength();
    }
    LARGE_INTEGER t3;
    QueryPerformanceCounter(&t3);
    if (copy.size() != mail.size() || characters == 0 || check != characters)
        std::printf("unexpected result\n");
    return {Seconds(t1, t2), Seconds(t2, t3), Seconds(t0, t1), paragraphs};
}

}  // namespace

int main()
{
    double first = 0;
    for (const size_t mib : {1, 4}) {
        const std::wstring mail = MakeMail(mib * 1024 * 1024);
        // The median of seven runs of each part: the machine may be busy.
        std::vector<Result> runs;
        for (int i = 0; i < 7; ++i)
            runs.push_back(Measure(mail));
        Result r = runs[0];
        const auto median = [&](double Result::*part) {
            std::vector<double> times;
            for (const Result& run : runs)
                times.push_back(run.*part);
            std::nth_element(times.begin(), times.begin() + 3, times.end());
            return times[3];
        };
        r.prepare = median(&Result::prepare);
        r.readingEveryTime = median(&Result::readingEveryTime);
        r.copy = median(&Result::copy);
        if (mib == 1)
            first = r.prepare;
        std::printf("%zu MiB: %zu paragraphs, prepare %.4f s (%.1f MiB/s), copy %.4f s, ratio %.1f; "
                    "reading the settings per paragraph %.3f s, ratio %.0f",
                    mib, r.paragraphs, r.prepare, mib / r.prepare, r.copy, r.prepare / r.copy,
                    r.readingEveryTime, r.readingEveryTime / r.copy);
        if (mib == 4)
            std::printf(", 4 MiB / 1 MiB time %.2f", r.prepare / first);
        std::printf("\n");
    }
    return 0;
}
