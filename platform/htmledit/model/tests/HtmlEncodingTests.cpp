// HTML file bytes: which encoding is read, and what is written.
#include "HtmlDocument.h"
#include "HtmlEncoding.h"

#include <gtest/gtest.h>

#include <string>

using namespace htmledit;

namespace {

std::wstring BodyText(const std::string& bytes)
{
    DocumentRef doc = Document::Create();
    doc->LoadBytes(bytes);
    return doc->Body()->InnerText();
}

template <class String>
String Repeat(const String& s, size_t n)
{
    String out;
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// テスト in each encoding.
const std::string kSjis = "\x83\x65\x83\x58\x83\x67";
const std::string kUtf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
const std::string kEuc = "\xA5\xC6\xA5\xB9\xA5\xC8";
const std::string kJis = "\x1B$B%F%9%H\x1B(B";
const std::wstring kTest = L"\x30C6\x30B9\x30C8";
const std::string kUtf16le("\xC6\x30\xB9\x30\xC8\x30", 6);
const std::string kUtf16be("\x30\xC6\x30\xB9\x30\xC8", 6);

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring text;
};

class LoadBytes : public ::testing::TestWithParam<DecodeCase> {};

// What was read is what a save keeps: the saved file reads back as the same text.
TEST_P(LoadBytes, ReadsTheRightEncoding)
{
    DocumentRef doc = Document::Create();
    doc->LoadBytes(GetParam().bytes);
    EXPECT_EQ(doc->Body()->InnerText(), GetParam().text);
    EXPECT_EQ(BodyText(doc->SaveBytes()), GetParam().text);
}

const DecodeCase kDecodeCases[] = {
    {"utf8Bom", "\xEF\xBB\xBF<p>" + kUtf8, kTest},
    {"utf16leBom", std::string("\xFF\xFE<\0b\0>\0\xC6\x30\xB9\x30\xC8\x30", 14), kTest},
    {"utf16beBom", std::string("\xFE\xFF\0<\0b\0>\x30\xC6\x30\xB9\x30\xC8", 14), kTest},
    {"bomBeatsMeta", "\xEF\xBB\xBF<meta charset=shift_jis>" + kUtf8, kTest},
    {"metaCharset", "<meta charset=\"Shift_JIS\">" + kSjis, kTest},
    {"metaHttpEquiv", "<META HTTP-EQUIV=Content-Type CONTENT='text/html; charset=shift_jis'>" + kSjis, kTest},
    {"metaUtf8", "<meta charset=utf-8>" + kUtf8, kTest},
    {"metaLatin1", "<meta charset=iso-8859-1>caf\xE9 \x93q\x94", L"caf\xE9 \x201Cq\x201D"},
    {"plainUtf8", "<b>" + kUtf8 + "</b>", kTest},
    {"systemCodePage", "<b>" + kSjis + "</b>", kTest},  // the tests run with code page 932
    {"invalidUtf8InUtf8", "<meta charset=utf-8>a\xC3(\xED\xA0\x80z", L"a\xFFFD(\xFFFD\xFFFD\xFFFDz"},
    {"unpairedSurrogateInUtf16", std::string("\xFF\xFE\x00\xD8x\0", 6), L"\xFFFDx"},
    {"oddUtf16Length", std::string("\xFF\xFEx\0y", 5), L"x\xFFFD"},
    {"empty", "", L""},
    // UTF-8 but for a few bad bytes: each bad sequence is one U+FFFD, the rest is read
    {"utf8WithABadByte", "<p>" + kUtf8 + "\xFF" + kUtf8, kTest + L"\xFFFD" + kTest},
    {"utf8CutInItsLastCharacter", "<p>" + kUtf8 + "\xE3\x83", kTest + L"\xFFFD"},
    {"utf8BadSequencesOfEveryKind",
     "<p>" + Repeat(kUtf8, 7) + "\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80|\xE3\x83(" + Repeat(kUtf8, 7),
     Repeat(kTest, 7) + L"\xFFFD\xFFFD|\xFFFD\xFFFD\xFFFD|\xFFFD\xFFFD\xFFFD\xFFFD|\xFFFD(" +
         Repeat(kTest, 7)},
    // Shift_JIS whose half-width katakana happen to form UTF-8 stays Shift_JIS: ﾃﾞｰﾀのテスト
    {"shiftJisWithBytesThatLookLikeUtf8", "<p>\xC3\xDE\xB0\xC0\x82\xCC" + kSjis,
     L"\xFF83\xFF9E\xFF70\xFF80\x306E" + kTest},
    // Japanese encodings
    {"iso2022jp", "<meta charset=iso-2022-jp><p>" + kJis, kTest},
    {"iso2022jpKanaRomanAndJisX0212",
     "<meta charset=ISO-2022-JP><p>\x1B(I1\x0E"
     "2\x0F\x1B(J\\~\x1B$(D0!\x1B(B\\~",
     L"\xFF71\xFF72\xA5\x203E\x4E02\\~"},
    {"iso2022jpLineEndReturnsToAscii", "<meta charset=iso-2022-jp><pre>\x1B$B%F\nab</pre>", L"\x30C6\r\nab"},
    {"iso2022jpBrokenSequences", "<meta charset=iso-2022-jp><p>\x1B$Z\x1B$B%F%\x80\x1B(Bz\x1B$B%",
     L"\xFFFD$Z\x30C6\xFFFD\xFFFDz\xFFFD"},
    {"eucJp", "<meta charset=euc-jp><p>" + kEuc, kTest},
    {"eucJpJisX0212AndKana", "<meta charset=euc-jp><p>\x8F\xB0\xA1\x8E\xB1" + kEuc, L"\x4E02\xFF71" + kTest},
    {"eucJpBrokenSequences", "<meta charset=euc-jp><p>\xA5z\x8F\xB0z\x80\x8E\xE0\xA5\xC6\xA5",
     L"\xFFFDz\xFFFDz\xFFFD\xFFFD\x30C6\xFFFD"},
    // the meta prescan as browsers do it
    {"metaInACommentIsSkipped", "<!-- <meta charset=shift_jis> --><meta charset=utf-8><p>" + kUtf8, kTest},
    {"charsetAfterAnAttributeThatNamesIt", "<meta name=\"x-charset\" charset=\"euc-jp\"><p>" + kEuc, kTest},
    {"httpEquivAfterContent", "<meta content='text/html; charset=euc-jp' http-equiv=Content-Type><p>" + kEuc,
     kTest},
    {"contentWithoutHttpEquivNamesNoCharset", "<meta content='text/html; charset=euc-jp'><p>" + kUtf8, kTest},
    {"metaInAnotherTagsAttributeIsSkipped", "<div title='<meta charset=euc-jp>'><p>" + kUtf8, kTest},
    {"unknownCharsetGivesWayToTheNext", "<meta charset=x-unknown><meta charset=euc-jp><p>" + kEuc, kTest},
    // UTF-16 without a byte-order mark, where its NUL bytes leave no doubt
    {"utf16leWithoutBom", std::string("<\0p\0>\0", 6) + kUtf16le, kTest},
    {"utf16beWithoutBom", std::string("\0<\0p\0>", 6) + kUtf16be, kTest},
    {"utf16leWithoutBomWithNulLowBytes", std::string("<\0p\0>\0\0N\0N\0N", 12), L"\x4E00\x4E00\x4E00"},
    {"nulInEightBitText", std::string("<p>ab\0c", 7),
     L"ab\xFFFD"
     L"c"},
};

INSTANTIATE_TEST_SUITE_P(Bytes, LoadBytes, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A Shift_JIS file cut inside its last character is still read as Shift_JIS; what the
// cut character becomes is the system converter's choice.
TEST(LoadBytesCut, ShiftJisCutInItsLastCharacterStaysShiftJis)
{
    for (const std::string& text : {kSjis, "\xC3\xDE\xB0\xC0" + kSjis}) {
        const std::wstring read = BodyText("<p>" + text + "\x83");
        EXPECT_EQ(read.substr(0, read.size() - 1), BodyText("<p>" + text));
        EXPECT_EQ(read.size(), BodyText("<p>" + text).size() + 1);
    }
}

TEST(SaveBytes, WritesUtf8WithByteOrderMarkAndReadsBack)
{
    DocumentRef doc = Document::Create();
    doc->LoadBytes("<meta charset=shift_jis><p class=x>" + kSjis + "</p>");
    const std::string saved = doc->SaveBytes();
    EXPECT_EQ(saved, "\xEF\xBB\xBF<html><head><meta charset=\"shift_jis\"></head><body><p class=\"x\">" +
                         kUtf8 + "</p></body></html>");
    DocumentRef reopened = Document::Create();
    reopened->LoadBytes(saved);
    EXPECT_EQ(reopened->Html(), doc->Html());
}

TEST(SaveBytes, UnpairedSurrogatesAreWrittenAsReplacementCharacters)
{
    DocumentRef doc = Document::Create();
    doc->Body()->SetInnerText(std::wstring(L"a\xD800"
                                           L"b\xDC00\xD83D\xDE00",
                                           6));
    const std::string saved = doc->SaveBytes();
    EXPECT_NE(saved.find("a\xEF\xBF\xBD"
                         "b\xEF\xBF\xBD\xF0\x9F\x98\x80"),
              std::string::npos);
}

// The bytes are written as the markup goes, a piece at a time: a pair of surrogates
// that falls on the edge of a piece still makes one character, wherever it falls.
TEST(SaveBytes, LongMarkupIsTheMarkupInUtf8WhereverPairsFall)
{
    DocumentRef doc = Document::Create();
    for (size_t lead = 8120; lead < 8200; ++lead) {
        doc->Body()->SetInnerText(std::wstring(lead, L'a') + L"\xD83D\xDE00" + std::wstring(lead, L'\x30C6') +
                                  std::wstring(L"\xD800z", 2));
        const std::string saved = doc->SaveBytes();
        ASSERT_EQ(saved, EncodeUtf8(doc->Html(), true)) << lead;
        ASSERT_NE(saved.find("a\xF0\x9F\x98\x80\xE3\x83\x86"), std::string::npos) << lead;
    }
}

}  // namespace
