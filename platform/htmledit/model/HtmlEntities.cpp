/*
 * Decodes the HTML character reference that follows an '&'. Named references are looked up by
 * binary search in one sorted table, built on first use from the Latin-1, Greek and other name
 * lists. Numeric references read decimal or hex digits, send the 0x80–0x9F range through the
 * Windows-1252 table, and turn invalid values into U+FFFD. DecodeReference returns how many
 * characters it consumed so the caller can skip them. AppendUtf16 splits code points above U+FFFF
 * into surrogate pairs.
 */
#include "HtmlEntities.h"

#include <algorithm>
#include <array>
#include <vector>

namespace htmledit {

namespace {

// A name with its code point, as written in kOthers; Names() adds the legacy flag when it copies
// these into NamedEntry.
struct Entity {
    std::wstring_view name;
    uint16_t code;
};

// Latin-1 names, U+00A0 to U+00FF in order, eight a row; these are also accepted without ';'.
// clang-format off
constexpr std::wstring_view kLatin1[96] = {
    L"nbsp",   L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",
    L"uml",    L"copy",   L"ordf",   L"laquo",  L"not",    L"shy",    L"reg",    L"macr",
    L"deg",    L"plusmn", L"sup2",   L"sup3",   L"acute",  L"micro",  L"para",   L"middot",
    L"cedil",  L"sup1",   L"ordm",   L"raquo",  L"frac14", L"frac12", L"frac34", L"iquest",
    L"Agrave", L"Aacute", L"Acirc",  L"Atilde", L"Auml",   L"Aring",  L"AElig",  L"Ccedil",
    L"Egrave", L"Eacute", L"Ecirc",  L"Euml",   L"Igrave", L"Iacute", L"Icirc",  L"Iuml",
    L"ETH",    L"Ntilde", L"Ograve", L"Oacute", L"Ocirc",  L"Otilde", L"Ouml",   L"times",
    L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",   L"Yacute", L"THORN",  L"szlig",
    L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",  L"ccedil",
    L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",
    L"eth",    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide",
    L"oslash", L"ugrave", L"uacute", L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml",
};
// clang-format on

constexpr std::wstring_view kGreekUpper[] = {L"Alpha", L"Beta",  L"Gamma",   L"Delta", L"Epsilon", L"Zeta",
                                             L"Eta",   L"Theta", L"Iota",    L"Kappa", L"Lambda",  L"Mu",
                                             L"Nu",    L"Xi",    L"Omicron", L"Pi",    L"Rho"};
// kGreekUpper ends at 913 + 16 = 929 (Rho), and this list starts at 931, so code 930 gets no name.
constexpr std::wstring_view kGreekUpper2[] = {L"Sigma", L"Tau", L"Upsilon", L"Phi", L"Chi", L"Psi", L"Omega"};
// Numbered from 945 without a gap, so sigmaf is 945 + 17 = 962 and omega is 945 + 24 = 969.
constexpr std::wstring_view kGreekLower[] = {
    L"alpha", L"beta",   L"gamma",   L"delta", L"epsilon", L"zeta",    L"eta",  L"theta", L"iota",
    L"kappa", L"lambda", L"mu",      L"nu",    L"xi",      L"omicron", L"pi",   L"rho",   L"sigmaf",
    L"sigma", L"tau",    L"upsilon", L"phi",   L"chi",     L"psi",     L"omega"};

// Codes are decimal. Names() marks only quot, amp, lt and gt of this list as usable without ';';
// apos needs it.
constexpr Entity kOthers[] = {
    {L"quot", 34},     {L"amp", 38},      {L"apos", 39},      {L"lt", 60},        {L"gt", 62},
    {L"OElig", 338},   {L"oelig", 339},   {L"Scaron", 352},   {L"scaron", 353},   {L"Yuml", 376},
    {L"fnof", 402},    {L"circ", 710},    {L"tilde", 732},    {L"thetasym", 977}, {L"upsih", 978},
    {L"piv", 982},     {L"ensp", 8194},   {L"emsp", 8195},    {L"thinsp", 8201},  {L"zwnj", 8204},
    {L"zwj", 8205},    {L"lrm", 8206},    {L"rlm", 8207},     {L"ndash", 8211},   {L"mdash", 8212},
    {L"lsquo", 8216},  {L"rsquo", 8217},  {L"sbquo", 8218},   {L"ldquo", 8220},   {L"rdquo", 8221},
    {L"bdquo", 8222},  {L"dagger", 8224}, {L"Dagger", 8225},  {L"bull", 8226},    {L"hellip", 8230},
    {L"permil", 8240}, {L"prime", 8242},  {L"Prime", 8243},   {L"lsaquo", 8249},  {L"rsaquo", 8250},
    {L"oline", 8254},  {L"frasl", 8260},  {L"euro", 8364},    {L"image", 8465},   {L"weierp", 8472},
    {L"real", 8476},   {L"trade", 8482},  {L"alefsym", 8501}, {L"larr", 8592},    {L"uarr", 8593},
    {L"rarr", 8594},   {L"darr", 8595},   {L"harr", 8596},    {L"crarr", 8629},   {L"lArr", 8656},
    {L"uArr", 8657},   {L"rArr", 8658},   {L"dArr", 8659},    {L"hArr", 8660},    {L"forall", 8704},
    {L"part", 8706},   {L"exist", 8707},  {L"empty", 8709},   {L"nabla", 8711},   {L"isin", 8712},
    {L"notin", 8713},  {L"ni", 8715},     {L"prod", 8719},    {L"sum", 8721},     {L"minus", 8722},
    {L"lowast", 8727}, {L"radic", 8730},  {L"prop", 8733},    {L"infin", 8734},   {L"ang", 8736},
    {L"and", 8743},    {L"or", 8744},     {L"cap", 8745},     {L"cup", 8746},     {L"int", 8747},
    {L"there4", 8756}, {L"sim", 8764},    {L"cong", 8773},    {L"asymp", 8776},   {L"ne", 8800},
    {L"equiv", 8801},  {L"le", 8804},     {L"ge", 8805},      {L"sub", 8834},     {L"sup", 8835},
    {L"nsub", 8836},   {L"sube", 8838},   {L"supe", 8839},    {L"oplus", 8853},   {L"otimes", 8855},
    {L"perp", 8869},   {L"sdot", 8901},   {L"lceil", 8968},   {L"rceil", 8969},   {L"lfloor", 8970},
    {L"rfloor", 8971}, {L"lang", 9001},   {L"rang", 9002},    {L"loz", 9674},     {L"spades", 9824},
    {L"clubs", 9827},  {L"hearts", 9829}, {L"diams", 9830},
};

// Numeric references to C1 controls mean the Windows-1252 characters there.
constexpr uint16_t kC1[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                              0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// One row of the lookup table. legacy is true for the 96 Latin-1 names and for quot, amp, lt, gt.
struct NamedEntry {
    std::wstring_view name;
    uint16_t code;
    bool legacy;  // accepted without ';'
};

// Built once by the static initializer, then shared. Sorting uses wstring_view's case-sensitive
// order, so "Alpha" and "alpha" are separate entries.
const std::vector<NamedEntry>& Names()
{
    static const std::vector<NamedEntry> names = [] {
        std::vector<NamedEntry> v;
        // Position gives the code: index 9 is "copy", so it maps to 0xA0 + 9 = 0xA9.
        for (size_t i = 0; i < 96; ++i)
            v.push_back({kLatin1[i], static_cast<uint16_t>(0xA0 + i), true});
        for (size_t i = 0; i < std::size(kGreekUpper); ++i)
            v.push_back({kGreekUpper[i], static_cast<uint16_t>(913 + i), false});
        for (size_t i = 0; i < std::size(kGreekUpper2); ++i)
            v.push_back({kGreekUpper2[i], static_cast<uint16_t>(931 + i), false});
        for (size_t i = 0; i < std::size(kGreekLower); ++i)
            v.push_back({kGreekLower[i], static_cast<uint16_t>(945 + i), false});
        for (const Entity& e : kOthers)
            v.push_back({e.name, e.code, e.code == 34 || e.code == 38 || e.code == 60 || e.code == 62});
        std::sort(v.begin(), v.end(),
                  [](const NamedEntry& a, const NamedEntry& b) { return a.name < b.name; });
        return v;
    }();
    return names;
}

// Depends on Names() being sorted by the same comparison. Only an exact, case-sensitive match
// counts; a prefix of a name finds nothing.
const NamedEntry* FindName(std::wstring_view name)
{
    const auto& v = Names();
    auto it = std::lower_bound(v.begin(), v.end(), name,
                               [](const NamedEntry& e, std::wstring_view n) { return e.name < n; });
    return it != v.end() && it->name == name ? &*it : nullptr;
}

bool IsAlnum(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Returns -1 for any character that is not a hex digit, which ends the digit loop in
// DecodeReference.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

}  // namespace

// Zero is also replaced, so "&#0;" gives U+FFFD.
void AppendCodePoint(std::wstring& out, uint32_t cp)
{
    if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = 0xFFFD;
    AppendUtf16(out, cp);
}

// Example: U+1F600 minus 0x10000 is 0xF600; the high unit is 0xD800 + 0x3D = 0xD83D and the low
// unit is 0xDC00 + 0x200 = 0xDE00.
void AppendUtf16(std::wstring& out, uint32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<wchar_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    }
}

size_t DecodeReference(std::wstring_view in, size_t pos, bool inAttribute, std::wstring& out)
{
    const size_t n = in.size();
    if (pos >= n)
        return 0;
    if (in[pos] == L'#') {
        size_t i = pos + 1;
        const bool hex = i < n && (in[i] == L'x' || in[i] == L'X');
        if (hex)
            ++i;
        const size_t digitsStart = i;
        uint32_t value = 0;
        for (; i < n; ++i) {
            const int d = hex ? HexValue(in[i]) : (in[i] >= L'0' && in[i] <= L'9' ? in[i] - L'0' : -1);
            if (d < 0)
                break;
            // Saturate: any value past U+10FFFF is replaced anyway.
            value = value > 0x10FFFF ? value : value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        if (i == digitsStart)
            return 0;
        // For numeric references the ';' is optional, and it is counted when present.
        if (i < n && in[i] == L';')
            ++i;
        // Example: "&#150;" gives 0x96, and kC1[0x16] is 0x2013. The result still passes through
        // AppendCodePoint.
        if (value >= 0x80 && value <= 0x9F)
            value = kC1[value - 0x80];
        AppendCodePoint(out, value);
        // Counts '#', any 'x', the digits and the ';': "#38;" returns 4.
        return i - pos;
    }
    size_t end = pos;
    // Takes the longest alphanumeric run, up to 32 characters, with no shorter fallback. "&copyx"
    // looks up "copyx", finds nothing and returns 0.
    while (end < n && end - pos < 32 && IsAlnum(in[end]))
        ++end;
    if (end == pos)
        return 0;
    const std::wstring_view name = in.substr(pos, end - pos);
    const NamedEntry* e = FindName(name);
    if (!e)
        return 0;
    if (end < n && in[end] == L';') {
        // Every table code is below 0x10000, so one UTF-16 unit always holds it.
        out.push_back(static_cast<wchar_t>(e->code));
        return end + 1 - pos;
    }
    // Names outside the legacy set need their ';'. "&alpha " is left as text.
    if (!e->legacy)
        return 0;
    // Inside an attribute, "&lt=x" returns 0 and stays literal. In text, the same input yields '<'
    // and consumes 2.
    if (inAttribute && end < n && (IsAlnum(in[end]) || in[end] == L'='))
        return 0;
    // Legacy name without ';': "&copy 2" appends U+00A9 and returns 4, leaving the blank for the
    // caller.
    out.push_back(static_cast<wchar_t>(e->code));
    return end - pos;
}

}  // namespace htmledit
