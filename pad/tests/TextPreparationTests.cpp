#include "QuoteCharacterMap.h"
#include "SettingsFixture.h"
#include "TextPreparation.h"

#include <optional>

namespace {

std::vector<std::wstring> Texts(const std::vector<CString>& pieces)
{
    std::vector<std::wstring> texts;
    for (const CString& piece : pieces)
        texts.push_back(piece.str());
    return texts;
}

TEST(SplitText, CutsAtEveryMatchAndDropsEmptyPiecesButTheLast)
{
    const struct {
        const wchar_t* text;
        const wchar_t* delimiter;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"", L"\n\n", {}},
        {nullptr, L"\n\n", {}},
        {L"abc", L"", {}},
        {L"abc", nullptr, {}},
        {L"abc", L"\n\n", {L"abc"}},
        {L"A\n\nB\n\nC", L"\n\n", {L"A", L"B", L"C"}},
        {L"\n\nA", L"\n\n", {L"A"}},
        {L"A\n\n", L"\n\n", {L"A", L""}},
        {L"\n\n", L"\n\n", {L""}},
        {L"A\n\n\nB", L"\n\n", {L"A", L"\nB"}},
        {L"A\n\n\n\nB", L"\n\n", {L"A", L"B"}},
        {L"A\n \nB", L"\n\n", {L"A\n \nB"}},  // a line of blanks separates nothing
        {L"xABxabY", L"ab", {L"xABx", L"Y"}},
        {L"\U0001F600\n\n\U0001F600", L"\n\n", {L"\U0001F600", L"\U0001F600"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(SplitText(c.text, c.delimiter)), c.pieces) << (c.text ? c.text : L"(null)");
}

TEST(SplitText, LeavesItsInputAlone)
{
    const CString text(L"A\n\nB");
    SplitText(text, L"\n\n");
    EXPECT_EQ(text, L"A\n\nB");
}

struct TextCase {
    std::wstring in, out;
};

TEST(ReflowParagraph, EndsEveryLineInCrLfWithABlankAfterSentenceMarks)
{
    const TextCase cases[] = {
        {L"", L""},
        {L"Hello\nworld", L"Hello \r\nworld\r\n"},
        {L"Hello\r\nworld", L"Hello \r\nworld\r\n"},
        {L"Hello\rworld", L"Hello \r\nworld\r\n"},
        {L"a\rb\r\nc\n", L"a \r\nb \r\nc\r\n"},
        {L"Hi,\nthere.", L"Hi, \r\nthere. \r\n"},
        // A number broken after its separator stays one number.
        {L"12,\n345", L"12,\r\n345\r\n"},
        {L"1.\n5", L"1.\r\n5\r\n"},
        {L"12,\nabc", L"12, \r\nabc\r\n"},
        {L"a.\n5", L"a. \r\n5\r\n"},
        {L"4,\n\n5", L"4,\r\n5\r\n"},  // the next line is the next non-empty one
        {L"end 9.", L"end 9. \r\n"},   // the last line always gets its blank
        {L".", L".\r\n"},
        {L",\nx", L",\r\nx\r\n"},
        {L"\n\r\n\r", L""},
        {L"a\n\n\nb", L"a \r\nb\r\n"},
        {L"  \nx", L"  \r\nx\r\n"},  // blanks are a line
        {L">1,\n>2", L">1, \r\n>2\r\n"},
        // Only ASCII marks and digits count.
        {L"あ，\nい", L"あ，\r\nい\r\n"},
        {L"１,\n２", L"１, \r\n２\r\n"},
        {L"3。\n4", L"3。\r\n4\r\n"},
        {std::wstring(L"a\0b", 3), std::wstring(L"a\0b\r\n", 5)},
        {L"\U0001F600.\n\U0001F600", L"\U0001F600. \r\n\U0001F600\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReflowParagraph(c.in).str(), c.out) << c.in;
}

// A line broken between two words of a script that writes blanks between words gets the
// blank back, also where a word ends or begins in a quote, a bracket or a mark; where
// either side is Japanese, Chinese, full-width or a blank, or the line ends in a hyphen,
// the lines join directly.
TEST(ReflowParagraph, KeepsTheBlankBetweenWordsOfBlankSeparatedScripts)
{
    const TextCase cases[] = {
        {L"The meeting\nis at ten", L"The meeting \r\nis at ten\r\n"},
        {L"I\nthink so", L"I \r\nthink so\r\n"},
        {L"room 12\nat noon", L"room 12 \r\nat noon\r\n"},
        {L"at\n10 o'clock", L"at \r\n10 o'clock\r\n"},
        {L"caf\u00E9\n\u00E0 deux", L"caf\u00E9 \r\n\u00E0 deux\r\n"},
        {L"\u03BA\u03B1\u03BB\u03B7\n\u03BC\u03AD\u03C1\u03B1",
         L"\u03BA\u03B1\u03BB\u03B7 \r\n\u03BC\u03AD\u03C1\u03B1\r\n"},
        {L"\u0434\u043E\u0431\u0440\u044B\u0439\n\u0434\u0435\u043D\u044C",
         L"\u0434\u043E\u0431\u0440\u044B\u0439 \r\n\u0434\u0435\u043D\u044C\r\n"},
        {L"Stra\u00DFe\n\u0160koda", L"Stra\u00DFe \r\n\u0160koda\r\n"},
        // Quotes, brackets and marks beside a line end are Latin text too.
        {L"He said \u201Cyes\u201D\nand left.", L"He said \u201Cyes\u201D \r\nand left. \r\n"},
        {L"Are you coming?\nYes.", L"Are you coming? \r\nYes. \r\n"},
        {L"Great!\nSee you.", L"Great! \r\nSee you. \r\n"},
        {L"it is\n(maybe) fine.", L"it is \r\n(maybe) fine. \r\n"},
        {L"Agenda:\nbudget", L"Agenda: \r\nbudget\r\n"},
        {L"one;\ntwo", L"one; \r\ntwo\r\n"},
        {L"(see\n(this)", L"(see \r\n(this)\r\n"},
        {L"say \"hi\"\n'there'", L"say \"hi\" \r\n'there'\r\n"},
        {L"cost\n\u20AC5", L"cost \r\n\u20AC5\r\n"},
        {L"a\u00D7\nb", L"a\u00D7 \r\nb\r\n"},
        {L"\u03BA\u037E\nb", L"\u03BA\u037E \r\nb\r\n"},
        {L"wait\u2026\nthen", L"wait\u2026 \r\nthen\r\n"},
        // Japanese and Chinese lines join without a blank, also beside Latin text.
        {L"来週の打ち合わせは\n十時からです", L"来週の打ち合わせは\r\n十時からです\r\n"},
        {L"会议在\n十点", L"会议在\r\n十点\r\n"},
        {L"Quillnote\nで翻訳", L"Quillnote\r\nで翻訳\r\n"},
        {L"翻訳は\nQuillnote", L"翻訳は\r\nQuillnote\r\n"},
        {L"\u201Cはい\u201D\nと言った", L"\u201Cはい\u201D\r\nと言った\r\n"},
        {L"Quillnote:\n「翻訳」", L"Quillnote:\r\n「翻訳」\r\n"},
        {L"（注）\nnote", L"（注）\r\nnote\r\n"},
        {L"ＡＢＣ\nＤＥＦ", L"ＡＢＣ\r\nＤＥＦ\r\n"},
        {L"１２\n３４", L"１２\r\n３４\r\n"},
        // A word broken at its hyphen, and blanks on either side: joined directly.
        {L"well-\nknown", L"well-\r\nknown\r\n"},
        {L"e\u2010\nmail", L"e\u2010\r\nmail\r\n"},
        {L"end \nnext", L"end \r\nnext\r\n"},
        {L"end\n next", L"end\r\n next\r\n"},
        // The number rule after a full stop or comma is unchanged.
        {L"12,\n345", L"12,\r\n345\r\n"},
        {L"3,\n000", L"3,\r\n000\r\n"},
        // The last line gets no blank of this kind.
        {L"last word", L"last word\r\n"},
        {L"(maybe)", L"(maybe)\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReflowParagraph(c.in).str(), c.out) << c.in;
}

// Quoted lines are stripped after the re-flow: the word test looks past the quotation
// characters the stripping will remove, and only past those.
TEST(ReflowParagraph, TheWordTestLooksPastTheQuotationToStrip)
{
    const struct {
        std::wstring in;
        const wchar_t* quotation;
        std::wstring out;
    } cases[] = {
        {L"> The meeting\n> is at ten", L">", L"> The meeting \r\n> is at ten\r\n"},
        {L"> The meeting\n>>  > is", L" > ", L"> The meeting \r\n>>  > is\r\n"},
        {L"> The meeting\n＃ is", L">", L"> The meeting\r\n＃ is\r\n"},
        // A full-width mark is no Latin text: the test sees it unless it is stripped.
        {L"＞ The meeting\n＞ is", nullptr, L"＞ The meeting\r\n＞ is\r\n"},
        {L"＞ The meeting\n＞ is", L"＞", L"＞ The meeting \r\n＞ is\r\n"},
        {L"> The meeting\n>", L">", L"> The meeting\r\n>\r\n"},
        {L"The meeting\n  is", L">", L"The meeting \r\n  is\r\n"},
        // The number rule still sees the quotation character.
        {L"> 1,\n> 000", L">", L"> 1, \r\n> 000\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReflowParagraph(c.in, c.quotation).str(), c.out) << c.in;
}

TEST(StripQuotationPrefixes, RemovesTheLeadingRunOfSetCharactersAndBlanks)
{
    const struct {
        std::wstring in;
        const wchar_t* characters;
        std::wstring out;
    } cases[] = {
        {L"", L">", L""},
        {L"> a\n", nullptr, L"> a\n"},
        {L"> a\r\n", L"", L"> a\r\n"},
        {L"> > a\n  c", L">", L"a\r\nc\r\n"},
        {L">>", L">", L"\r\n"},
        {L"a > b", L">", L"a > b\r\n"},
        {L"> > a", L" > ", L"a\r\n"},
        {L"#>#> a\n>#b", L"#>", L"a\r\nb\r\n"},
        {L"a\n\nb", L">", L"a\r\nb\r\n"},
        {L"> a\r> b\r\n> c", L">", L"a\r\nb\r\nc\r\n"},
        {L">   \n  ", L">", L"\r\n\r\n"},
        {L"\t> a", L">", L"\t> a\r\n"},    // a tab is not in the set
        {L"\t> a", L"\t>", L"\t> a\r\n"},  // white space at the characters' edges is trimmed
        {L"\t> a", L">\t>", L"a\r\n"},     // ... and kept inside them
        {L"  > a", L"  ", L"> a\r\n"},     // blanks only: just the blanks go
        {L"｜＞ a", L"＞｜", L"a\r\n"},
        {L"\U0001F600\U0001F600a", L"\U0001F600", L"a\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripQuotationPrefixes(c.in, c.characters).str(), c.out) << c.in;
}

// The two quotation settings as stored; nullopt leaves a value missing.
struct PrepareCase {
    std::optional<DWORD> ignore;
    std::optional<std::wstring> characters;
    std::wstring in, out;
};

using PrepareParagraphTest = EmptySettings;

TEST_F(PrepareParagraphTest, ReflowsThenStripsAsTheSettingsSay)
{
    const std::vector<PrepareCase> cases = {
        {std::nullopt, std::nullopt, L"", L""},
        {std::nullopt, std::nullopt, L"\n\r\n", L""},
        // Missing settings: stripping on, with ">".
        {std::nullopt, std::nullopt, L"> Hello,\n> world.", L"Hello, \r\nworld. \r\n"},
        // The re-flow saw ">" at the next line's start, so the comma keeps its blank.
        {std::nullopt, std::nullopt, L"> 1,\n> 000", L"1, \r\n000\r\n"},
        {std::nullopt, std::nullopt, L"1,\n000", L"1,\r\n000\r\n"},
        {0, std::nullopt, L"> quoted\n> text", L"> quoted \r\n> text\r\n"},
        {1, L"", L"> a", L"> a\r\n"},
        {1, L"  ", L"  > a", L"> a\r\n"},
        {2, L"#", L"# a\n> b", L"a \r\n> b\r\n"},
        {2, L"#", L"# a\n＞ b", L"a\r\n＞ b\r\n"},
        {1, L"  >  ", L">> a", L"a\r\n"},
        {1, L">", L">\n>\nx", L"\r\n\r\nx\r\n"},
        {std::nullopt, std::nullopt, L"> The meeting\n> is at ten", L"The meeting \r\nis at ten\r\n"},
        {0, std::nullopt, L"The meeting\nis at ten", L"The meeting \r\nis at ten\r\n"},
        {1, L"|", L"| The meeting\n| is at ten", L"The meeting \r\nis at ten\r\n"},
    };
    for (const auto& c : cases) {
        DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, L"IsIgnoreQuotationText");
        DeleteRawValue(HKEY_CURRENT_USER, kProgramKey, L"IgnoreQuotationText");
        if (c.ignore)
            StoreDword(L"IsIgnoreQuotationText", *c.ignore);
        if (c.characters)
            StoreText(L"IgnoreQuotationText", *c.characters);
        EXPECT_EQ(PrepareParagraph(c.in).str(), c.out) << c.in;
    }
}

TEST_F(PrepareParagraphTest, ReadsTheSettingsOnEveryCall)
{
    const CString text(L"> a\n＃ b");
    EXPECT_EQ(PrepareParagraph(text), L"a\r\n＃ b\r\n");
    StoreText(L"IgnoreQuotationText", L"＃");
    EXPECT_EQ(PrepareParagraph(text), L"> a \r\nb\r\n");
    StoreDword(L"IsIgnoreQuotationText", 0);
    EXPECT_EQ(PrepareParagraph(text), L"> a\r\n＃ b\r\n");
    // Settings of the wrong type read as their defaults.
    StoreText(L"IsIgnoreQuotationText", L"0");
    StoreDword(L"IgnoreQuotationText", 0x23);
    EXPECT_EQ(PrepareParagraph(text), L"a\r\n＃ b\r\n");
}

TEST(LineBreaks, NormalizeAndRemoveInOnePass)
{
    const struct {
        std::wstring in, normalized, removed;
    } cases[] = {
        {L"", L"", L""},
        {L"a\r\nb\rc\nd", L"a\nb\nc\nd", L"abcd"},
        {L"\r\r\n\n\r", L"\n\n\n\n", L""},
        {L"\n\r", L"\n\n", L""},
        {L"Hello, \r\nworld. \r\n", L"Hello, \nworld. \n", L"Hello, world. "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeLineBreaks(c.in).str(), c.normalized) << c.in;
        EXPECT_EQ(RemoveLineBreaks(c.in).str(), c.removed) << c.in;
    }
}

TEST(QuoteCharacterMap, HoldsTheTwentyNineLookAlikes)
{
    const wchar_t apostrophes[] = {0x0060, 0x00B4, 0x02B9, 0x02BC, 0x02BD, 0x02C8, 0x02CA, 0x0301, 0x0374,
                                   0x055B, 0x2018, 0x2019, 0x201A, 0x201B, 0x2032, 0xA78C, 0xFF07};
    const wchar_t quotationMarks[] = {0x02BA, 0x02DD, 0x030B, 0x030E, 0x030F, 0x201C,
                                      0x201D, 0x201E, 0x2033, 0x3003, 0x301D, 0x301F};
    QuoteCharacterMap map;
    EXPECT_EQ(map.size(), 29u);
    for (const wchar_t ch : apostrophes)
        EXPECT_EQ(map.at(ch), L'\'') << std::hex << static_cast<int>(ch);
    for (const wchar_t ch : quotationMarks)
        EXPECT_EQ(map.at(ch), L'"') << std::hex << static_cast<int>(ch);
    // Ascending by unsigned value, and no value is a key, so order cannot matter.
    EXPECT_EQ(map.begin()->first, 0x0060);
    EXPECT_EQ(map.rbegin()->first, 0xFF07);
    EXPECT_EQ(map.count(L'\''), 0u);
    EXPECT_EQ(map.count(L'"'), 0u);
}

TEST(QuoteCharacterMap, FillStartsAfresh)
{
    QuoteCharacterMap map;
    map[L'x'] = L'y';
    map.erase(0x2019);
    map.Fill();
    EXPECT_EQ(map.size(), 29u);
    EXPECT_EQ(map.count(L'x'), 0u);
    EXPECT_EQ(map.at(0x2019), L'\'');
}

std::wstring ApplyMap(std::wstring text)
{
    for (const auto& [from, to] : QuoteCharacterMap())
        for (wchar_t& ch : text)
            if (ch == from)
                ch = to;
    return text;
}

TEST(QuoteCharacterMap, AppliedCharacterForCharacter)
{
    const TextCase cases[] = {
        {L"\u201CHi\u201D", L"\"Hi\""},
        {L"it\u2019s", L"it's"},
        {L"cafe\u0301", L"cafe'"},
        {L"<p class=\u201Cx\u201D>\u3003</p>", L"<p class=\"x\">\"</p>"},
        {L"plain 'text' \"here\" 日本", L"plain 'text' \"here\" 日本"},
    };
    for (const auto& c : cases) {
        const std::wstring mapped = ApplyMap(c.in);
        EXPECT_EQ(mapped, c.out);
        EXPECT_EQ(mapped.size(), c.in.size());
    }
}

}  // namespace
