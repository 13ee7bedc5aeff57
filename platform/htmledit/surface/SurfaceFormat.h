// CharStyle, ParaStyle, SurfaceObject: what the surface shows of the model's formatting,
// and the CSS values it reads and writes.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace htmledit {

struct CharStyle {
    std::wstring face;             // empty: the surface's default face
    int halfPoints = 0;            // 0: the default size
    COLORREF color = CLR_INVALID;  // CLR_INVALID: automatic
    COLORREF back = CLR_INVALID;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int object = -1;  // index into the render's objects (link, image, rule), -1: none
    bool operator==(const CharStyle&) const = default;
};

enum class Align : int { Left, Center, Right, Justify };
enum class ListKind : int { None, Bullet, Number };

struct ParaStyle {
    Align align = Align::Left;
    int indentTwips = 0;
    ListKind list = ListKind::None;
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
constexpr COLORREF kLinkColor = RGB(0, 0, 255);
constexpr int kMaxHalfPoints = 3276;  // RichEdit's limit is 1638 pt

// CSS values. Each returns false (and leaves the output alone) for a value it does not know.
bool ParseCssColor(std::wstring_view value, COLORREF& color);
bool ParseCssFontSize(std::wstring_view value, int parentHalfPoints, int& halfPoints);
bool ParseCssLength(std::wstring_view value, int emHalfPoints, int& twips);
std::wstring CssFirstFamily(std::wstring_view value);
// <font size="1".."7"> and relative "+1"/"-2".
bool ParseFontSizeAttribute(std::wstring_view value, int& halfPoints);

}  // namespace htmledit
