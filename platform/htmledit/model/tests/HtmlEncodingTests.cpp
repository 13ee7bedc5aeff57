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

// テスト in each encoding.
const std::string kSjis = "\x83\x65\x83\x58\x83\x67";
const std::string kUtf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
const std::wstring kTest = L"\x30C6\x30B9\x30C8";

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring text;
};

class LoadBytes : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(LoadBytes, ReadsTheRightEncoding)
{
    EXPECT_EQ(BodyText(GetParam().bytes), GetParam().text);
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
};

INSTANTIATE_TEST_SUITE_P(Bytes, LoadBytes, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
