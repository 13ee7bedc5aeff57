// CSS values as the surface understands them: colours, sizes, lengths, families.
#include "SurfaceFormat.h"

#include <cwchar>
#include <cwctype>

namespace htmledit {

namespace {

// Strips leading and trailing white space and lowercases the rest, so every comparison below
// against keywords, units, colour names and hex digits ignores case, e.g. "  Red " becomes "red".
std::wstring Trim(std::wstring_view v)
{
    size_t b = 0, e = v.size();
    while (b < e && iswspace(v[b]))
        ++b;
    while (e > b && iswspace(v[e - 1]))
        --e;
    std::wstring s(v.substr(b, e - b));
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(towlower(c));
    return s;
}

// A decimal number and its unit; bounded so that huge texts cannot overflow.
bool SplitNumber(const std::wstring& s, double& number, std::wstring& unit)
{
    if (s.empty() || s.size() > 64)
        return false;
    wchar_t* end = nullptr;
    // wcstod reads the longest numeric prefix and leaves `end` at the unit; `number != number`
    // rejects NaN, e.g. "12.5PT" gives 12.5 and "pt".
    number = wcstod(s.c_str(), &end);
    if (end == s.c_str() || number != number || number > 1e6 || number < -1e6)
        return false;
    unit = Trim(end);
    return true;
}

// Only lowercase letters are accepted, which suffices because callers pass text already lowercased
// by Trim.
int Hex(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

struct NamedColor {
    const wchar_t* name;
    Color color;
};
constexpr NamedColor kNamed[] = {
    {L"black", Rgb(0, 0, 0)},        {L"white", Rgb(255, 255, 255)}, {L"red", Rgb(255, 0, 0)},
    {L"green", Rgb(0, 128, 0)},      {L"blue", Rgb(0, 0, 255)},      {L"yellow", Rgb(255, 255, 0)},
    {L"navy", Rgb(0, 0, 128)},       {L"gray", Rgb(128, 128, 128)},  {L"grey", Rgb(128, 128, 128)},
    {L"silver", Rgb(192, 192, 192)}, {L"maroon", Rgb(128, 0, 0)},    {L"purple", Rgb(128, 0, 128)},
    {L"fuchsia", Rgb(255, 0, 255)},  {L"lime", Rgb(0, 255, 0)},      {L"olive", Rgb(128, 128, 0)},
    {L"teal", Rgb(0, 128, 128)},     {L"aqua", Rgb(0, 255, 255)},    {L"orange", Rgb(255, 165, 0)},
};

// Rounds half up inside the range, e.g. 22.5 gives 23; values outside it become the bound itself.
int Clamp(double v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : static_cast<int>(v + 0.5);
}

}  // namespace

bool ParseCssColor(std::wstring_view value, Color& color)
{
    const std::wstring s = Trim(value);
    // Accepts "#rgb" and "#rrggbb"; a short digit times 17 repeats it, so "#f80" gives 255, 136, 0
    // and "#a52a00" gives 165, 42, 0.
    if (s.size() == 7 || s.size() == 4) {
        if (s[0] == L'#') {
            int d[6];
            const size_t n = s.size() - 1;
            for (size_t i = 0; i < n; ++i)
                if ((d[i] = Hex(s[i + 1])) < 0)
                    return false;
            if (n == 3)
                color = Rgb(d[0] * 17, d[1] * 17, d[2] * 17);
            else
                color = Rgb(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
            return true;
        }
    }
    // The spaces in the format let blanks stand before each comma and the closing parenthesis;
    // out-of-range components are clamped, so rgb(300, -5, 10) gives 255, 0, 10.
    if (s.rfind(L"rgb(", 0) == 0 && s.size() < 64 && s.back() == L')') {
        int c[3];
        if (swscanf(s.c_str(), L"rgb(%d ,%d ,%d )", &c[0], &c[1], &c[2]) != 3)
            return false;
        for (int& v : c)
            v = v < 0 ? 0 : v > 255 ? 255 : v;
        color = Rgb(c[0], c[1], c[2]);
        return true;
    }
    for (const NamedColor& n : kNamed)
        if (s == n.name) {
            color = n.color;
            return true;
        }
    // An unknown value leaves `color` as the caller had it.
    return false;
}

bool ParseCssFontSize(std::wstring_view value, int parentHalfPoints, int& halfPoints)
{
    const std::wstring s = Trim(value);
    // Keywords give fixed sizes whatever the parent's size is.
    static const struct {
        const wchar_t* name;
        int half;
    } kKeywords[] = {{L"xx-small", 15}, {L"x-small", 20}, {L"small", 26},   {L"medium", 24},
                     {L"large", 36},    {L"x-large", 48}, {L"xx-large", 72}};
    for (const auto& k : kKeywords)
        if (s == k.name) {
            halfPoints = k.half;
            return true;
        }
    double n;
    std::wstring unit;
    if (!SplitNumber(s, n, unit))
        return false;
    double half;
    // A pixel counts as three quarters of a point, hence 1.5 half points; em and % scale the
    // parent, so "150%" with a parent of 24 gives 36.
    if (unit == L"pt")
        half = n * 2;
    else if (unit == L"px")
        half = n * 1.5;
    else if (unit == L"em")
        half = n * parentHalfPoints;
    else if (unit == L"%")
        half = n * parentHalfPoints / 100;
    else
        return false;
    if (half < 1)
        return false;  // a size of nothing or less keeps what the text had
    // Caps the size at the control's limit, e.g. "5000pt" becomes 3276.
    halfPoints = Clamp(half, 1, kMaxHalfPoints);
    return true;
}

bool ParseCssLength(std::wstring_view value, int emHalfPoints, int& twips)
{
    double n;
    std::wstring unit;
    if (!SplitNumber(Trim(value), n, unit))
        return false;
    double t;
    // Twips are a twentieth of a point: half points times 10 for em, 15 a pixel, 1440 an inch, 567
    // a centimetre; a bare number passes only when it is zero. "1.5em" with 24 half points gives
    // 360.
    if (unit == L"pt")
        t = n * 20;
    else if (unit == L"px" || (unit.empty() && n == 0))
        t = n * 15;
    else if (unit == L"em")
        t = n * emHalfPoints * 10;
    else if (unit == L"in")
        t = n * 1440;
    else if (unit == L"cm")
        t = n * 567;
    else
        return false;
    // Negative lengths become 0.
    twips = Clamp(t, 0, 31680);  // at most 22 inches
    return true;
}

// Takes the first name of a comma list without its quotes or blanks, e.g. "'Segoe UI', serif"
// gives Segoe UI, keeping its case.
std::wstring CssFirstFamily(std::wstring_view value)
{
    std::wstring_view v = value.substr(0, value.find(L','));
    std::wstring s(v);
    size_t b = 0, e = s.size();
    while (b < e && (iswspace(s[b]) || s[b] == L'"' || s[b] == L'\''))
        ++b;
    while (e > b && (iswspace(s[e - 1]) || s[e - 1] == L'"' || s[e - 1] == L'\''))
        --e;
    s = s.substr(b, e - b);
    if (s.size() >= kFaceChars)
        return {};  // RichEdit could not hold it
    // Control characters and the characters that RTF or CSS treat specially make the family
    // unusable, so the default face is kept.
    for (wchar_t c : s)
        if (c < L' ' || c == L';' || c == L'{' || c == L'}' || c == L'\\')
            return {};
    // The generic families are compared lowercased and replaced by a concrete face.
    const std::wstring lower = Trim(s);
    if (lower == L"serif")
        return L"Times New Roman";
    if (lower == L"sans-serif")
        return L"Arial";
    if (lower == L"monospace")
        return L"Courier New";
    return s;
}

bool ParseFontSizeAttribute(std::wstring_view value, int& halfPoints)
{
    static const int kSizes[] = {15, 20, 24, 27, 36, 48, 72};  // sizes 1..7 in half points
    const std::wstring s = Trim(value);
    if (s.empty() || s.size() > 8)
        return false;
    // A signed value counts from size 3, so "+2" gives index 5, 36 half points, and "-9" clamps to
    // 1, 15 half points.
    const bool relative = s[0] == L'+' || s[0] == L'-';
    const int n = static_cast<int>(std::wcstol(s.c_str(), nullptr, 10));
    int index = relative ? 3 + n : n;
    // wcstol yields 0 for text without digits; only a literal leading "0" may stand for zero,
    // which then clamps to size 1.
    if (!relative && (n == 0 && s[0] != L'0'))
        return false;
    index = index < 1 ? 1 : index > 7 ? 7 : index;
    halfPoints = kSizes[index - 1];
    return true;
}

}  // namespace htmledit
