// Measures the answer path of a translation (memory streams, MLang, page buffer) against
// one MultiByteToWideChar of the same UTF-8 bytes, for answers of growing size.
#include "AnswerConversion.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// QueryPerformanceFrequency is fixed at system boot, so asking it on each call gives the same
// divisor.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

// Whole units are added while they fit, and the rest is padded with 'x', so multibyte characters
// are never cut. Each unit is 41 bytes: 256 KiB (262144 bytes) holds 6393 units, 262113 bytes,
// plus 31 'x'.
std::vector<BYTE> Answer(size_t bytes)
{
    // Mixed ASCII markup and three-byte Japanese characters, as an HTML answer holds.
    const std::string unit = "<span class=\"ZLHTML_TXN\">\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88</span>";
    std::vector<BYTE> answer;
    while (answer.size() + unit.size() <= bytes)
        answer.insert(answer.end(), unit.begin(), unit.end());
    answer.resize(bytes, 'x');
    return answer;
}

}  // namespace

int main()
{
    // COM is started because the answer path uses MLang.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const int runs = 5;
    for (size_t size : {256u << 10, 1u << 20, 4u << 20}) {
        const std::vector<BYTE> answer = Answer(size);
        // The fastest of five runs is kept for each size, to damp noise from other work.
        double path = 1e9, direct = 1e9;
        std::wstring text;
        for (int i = 0; i < runs; ++i) {
            LARGE_INTEGER a, b, c;
            QueryPerformanceCounter(&a);
            // The program exits with 1 when conversion fails and with 2 when the two results
            // differ, so a wrong result is never timed.
            if (FAILED(ConvertUtf8Answer(answer, text)))
                return 1;
            QueryPerformanceCounter(&b);
            // The first call with no buffer returns the needed length; the second fills the
            // string.
            const int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(answer.data()),
                                              static_cast<int>(answer.size()), nullptr, 0);
            std::wstring plain(n, L'\0');
            MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(answer.data()),
                                static_cast<int>(answer.size()), plain.data(), n);
            QueryPerformanceCounter(&c);
            if (plain != text)
                return 2;
            path = std::min(path, Seconds(a, b));
            direct = std::min(direct, Seconds(b, c));
        }
        std::printf("%7zu KiB: answer path %.2f ms, MultiByteToWideChar %.2f ms, ratio %.1f\n", size >> 10,
                    path * 1e3, direct * 1e3, path / direct);
    }
    CoUninitialize();
    return 0;
}
