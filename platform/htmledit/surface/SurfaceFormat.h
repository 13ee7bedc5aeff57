// CharStyle, ParaStyle, SurfaceObject: what the surface shows of the model's formatting,
// and the CSS values it reads and writes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace htmledit {

// A colour as 0x00bbggrr, the layout the control's colours have.
using Color = uint32_t;
constexpr Color kNoColor = 0xFFFFFFFF;  // automatic
constexpr Color Rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}
constexpr int RedOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c)
{
    return static_cast<int>(c >> 8 & 0xFF);
}
constexpr int BlueOf(Color c)
{
    return static_cast<int>(c >> 16 & 0xFF);
}

// The most characters of a face name the control holds, its terminating zero included.
constexpr size_t kFaceChars = 32;

inline bool IsHighSurrogate(wchar_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(wchar_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

struct CharStyle {
    std::wstring face;       // empty: the surface's default face
    int halfPoints = 0;      // 0: the default size
    Color color = kNoColor;  // kNoColor: automatic
    Color back = kNoColor;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int object = -1;  // index into the render's objects (link, image, rule), -1: none
    // The writer's SameFormat compares the same members, for every character.
    bool operator==(const CharStyle&) const = default;
};

enum class Align : int { Left, Center, Right, Justify };
enum class ListKind : int { None, Bullet, Number };
// How a numbered list counts (the type attribute of ol: 1, a, A, i, I).
enum class NumberStyle : int { Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman };

struct ParaStyle {
    Align align = Align::Left;
    int indentTwips = 0;
    ListKind list = ListKind::None;
    NumberStyle numbering = NumberStyle::Decimal;
    int number = 1;  // of a numbered item: the number it shows
    bool operator==(const ParaStyle&) const = default;
};

// Something the RichEdit text cannot carry by itself: its text is marked CFE_LINK.
struct SurfaceObject {
    enum class Kind { Link, Image, Rule } kind = Kind::Link;
    std::wstring target;  // href or src
    std::wstring text;    // the text shown for it
};

constexpr int kListIndentTwips = 360;
constexpr int kIndentStepTwips = 720;
constexpr Color kLinkColor = Rgb(0, 0, 255);
constexpr int kMaxHalfPoints = 3276;  // RichEdit's limit is 1638 pt

// CSS values. Each returns false (and leaves the output alone) for a value it does not know.
bool ParseCssColor(std::wstring_view value, Color& color);
bool ParseCssFontSize(std::wstring_view value, int parentHalfPoints, int& halfPoints);
bool ParseCssLength(std::wstring_view value, int emHalfPoints, int& twips);
std::wstring CssFirstFamily(std::wstring_view value);
// <font size="1".."7"> and relative "+1"/"-2".
bool ParseFontSizeAttribute(std::wstring_view value, int& halfPoints);

}  // namespace htmledit
