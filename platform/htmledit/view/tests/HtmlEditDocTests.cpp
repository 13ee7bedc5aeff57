// The HTML editing document with real files: which charset is read, what is written,
// and files that are refused.
#include "HtmlEditDoc.h"
#include "UiWatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Makes a folder under the temp path for each process. When destroyed, it deletes the plain files
// in the folder and then the folder itself. Copying is deleted so that only one object ever cleans
// up the folder.
class TestFolder {
public:
    TestFolder()
    {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // The process id in the name keeps test processes that run at the same time from sharing a
        // folder.
        m_path = std::wstring(temp) + L"htmleditdoc-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~TestFolder()
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((m_path + L"\\*").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do
                DeleteFileW((m_path + L"\\" + found.cFileName).c_str());
            while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Writes the bytes unchanged, in binary mode, and returns the full path. The temporary
    // ofstream is closed by the end of the statement, so the file is complete before the path is
    // used.
    std::wstring Write(const wchar_t* name, const std::string& bytes) const
    {
        const std::wstring path = m_path + L"\\" + name;
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
        return path;
    }
    std::wstring Path(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// テスト in each encoding.
const std::string kSjis = "\x83\x65\x83\x58\x83\x67";
const std::string kUtf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
// Every OpenHtmlFile case must decode to this text, whatever the file's encoding.
const std::wstring kTest = L"\x30C6\x30B9\x30C8";

struct OpenCase {
    const char* name;
    std::string bytes;
};

class OpenHtmlFile : public ::testing::TestWithParam<OpenCase> {};

// Each case writes its bytes as mail.html and opens it. It expects the body text to be kTest, with
// the document not marked modified after loading.
TEST_P(OpenHtmlFile, ReadsTheFilesCharset)
{
    TestFolder folder;
    CHtmlEditDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder.Write(L"mail.html", GetParam().bytes).c_str()));
    EXPECT_EQ(doc.GetHtmlDocument()->Body()->InnerText(), kTest);
    EXPECT_FALSE(doc.IsModified());
}

// The cases cover a charset meta in either form, a file with no declaration and no BOM, UTF-8 with
// and without a BOM (the BOM wins over a shift_jis meta), UTF-16 without a BOM, and two more
// declared charsets. The UTF-16 bytes are given with a length of 12 so that the string keeps its
// NULs.
INSTANTIATE_TEST_SUITE_P(
    Charsets, OpenHtmlFile,
    ::testing::Values(
        OpenCase{"shiftJisMeta",
                 "<html><head><meta charset=\"shift_jis\"></head><body>" + kSjis + "</body></html>"},
        OpenCase{"shiftJisHttpEquiv",
                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"><p>" + kSjis},
        OpenCase{"ansiCodePage", "<p>" + kSjis}, OpenCase{"utf8Bom", "\xEF\xBB\xBF<p>" + kUtf8},
        OpenCase{"utf8BomOverridesMeta", "\xEF\xBB\xBF<meta charset=\"shift_jis\"><p>" + kUtf8},
        OpenCase{"utf8MetaNoBom", "<meta charset=\"utf-8\"><p>" + kUtf8},
        OpenCase{"utf8NoBomNoMeta", "<p>" + kUtf8},
        OpenCase{"utf16NoBom", std::string("<\0p\0>\0\xC6\x30\xB9\x30\xC8\x30", 12)},
        OpenCase{"iso2022jpMeta", "<meta charset=\"iso-2022-jp\"><p>\x1B$B%F%9%H\x1B(B"},
        OpenCase{"eucJpMeta", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\"><p>"
                              "\xA5\xC6\xA5\xB9\xA5\xC8"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens a file whose head declares shift_jis and saves it to another name. The saved file must
// start with the UTF-8 BOM, keep the doctype and comment but drop the CR LF line breaks, and hold
// exactly one utf-8 meta and no shift_jis. Reopened, it must give the same body markup, and saved
// again it must give the same bytes.
TEST(HtmlEditDocFiles, SavedFileIsUtf8WithOneMetaCharsetAndReopensToTheSameModel)
{
    TestFolder folder;
    CHtmlEditDoc doc;
    const std::string original = "<!DOCTYPE html>\r\n<!-- kept -->\r\n<html><head><title>" + kSjis +
                                 "</title><meta charset=\"shift_jis\"></head><body>"
                                 "<p style=\"color: #a52a00; font-weight: bold\">" +
                                 kSjis + " &amp; &lt;b&gt;</p><ul><li>一</li></ul></body></html>";
    ASSERT_TRUE(doc.OnOpenDocument(folder.Write(L"in.html", original).c_str()));
    const std::wstring body = doc.GetHtmlDocument()->Body()->InnerHtml();
    const std::wstring saved = folder.Path(L"out.html");
    ASSERT_TRUE(doc.OnSaveDocument(saved.c_str()));

    const std::string bytes = ReadAll(saved);
    // rfind with position 0 can only match at the start, so this checks that the file begins with
    // the BOM and this prefix.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF<!DOCTYPE html><!-- kept --><html><head>", 0), 0u) << bytes;
    const std::string meta = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
    const size_t at = bytes.find(meta);
    ASSERT_NE(at, std::string::npos) << bytes;
    // A second search from at + 1 would find another copy of the meta.
    EXPECT_EQ(bytes.find(meta, at + 1), std::string::npos);
    EXPECT_EQ(bytes.find("shift_jis"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("<title>" + kUtf8 + "</title>"), std::string::npos);

    CHtmlEditDoc again;
    ASSERT_TRUE(again.OnOpenDocument(saved.c_str()));
    EXPECT_EQ(again.GetHtmlDocument()->Body()->InnerHtml(), body);
    // Saving what was read back gives the same bytes.
    const std::wstring savedAgain = folder.Path(L"again.html");
    ASSERT_TRUE(again.OnSaveDocument(savedAgain.c_str()));
    EXPECT_EQ(ReadAll(savedAgain), bytes);
}

// A file that the document must refuse, and the text its message box shows after the path.
struct RefusedCase {
    const char* name;
    std::string bytes;   // empty name: the file does not exist
    const wchar_t* why;  // the message after the path
};

class RefusedFile : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, IsRefusedWithAMessageAndTheDocumentKeepsItsText)
{
    TestFolder folder;
    CHtmlEditDoc doc;
    // good.html is opened first, so the last check can show that a refused open keeps the text
    // already loaded.
    ASSERT_TRUE(doc.OnOpenDocument(folder.Write(L"good.html", "<p>" + kUtf8).c_str()));
    // The case whose name starts with 'm' uses a path that is never written, so the open fails on
    // a missing file. Every other case writes its bytes as bad.html.
    const std::wstring path =
        *GetParam().name == 'm' ? folder.Path(L"missing.html") : folder.Write(L"bad.html", GetParam().bytes);
    std::wstring shown;
    // The callback records the box's text and posts OK. This closes the modal box so that
    // OnOpenDocument can return.
    DialogWatch watch(L"試験", [&](HWND box) {
        shown = ItemText(box, 0xFFFF);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_TRUE(watch.Finish());
    EXPECT_EQ(shown, path + GetParam().why);
    EXPECT_EQ(doc.GetHtmlDocument()->Body()->InnerText(), kTest);
}

// The binary and NUL cases give lengths of 16 and 14 because their bytes contain NULs. The last
// case holds BOM-like bytes in the middle and NULs, and it must still be refused as binary.
INSTANTIATE_TEST_SUITE_P(Files, RefusedFile,
                         ::testing::Values(RefusedCase{"missing", "", L" を開けませんでした。"},
                                           RefusedCase{"binary",
                                                       std::string("MZ\x90\0\3\0\0\0\4\0\0\0\xFF\xFF\0\0", 16),
                                                       L" は HTML ファイルではないため開けません。"},
                                           RefusedCase{"nulInText", std::string("<p>abc\0def</p>", 14),
                                                       L" は HTML ファイルではないため開けません。"},
                                           RefusedCase{"nulsAsInUtf16ButControlCharacters",
                                                       std::string("\0\x01\x02\xFF\xFE\0\0\x10", 8),
                                                       L" は HTML ファイルではないため開けません。"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot create its temporary file must report the failure and leave the old bytes at
// the path.
TEST(HtmlEditDocFiles, AFailedSaveSaysSoAndLeavesTheOldFile)
{
    TestFolder folder;
    CHtmlEditDoc doc;
    const std::wstring path = folder.Write(L"keep.html", "<p>old");
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    // A folder of the same name as the temporary file makes the write fail.
    CreateDirectoryW((path + L".saving").c_str(), nullptr);
    std::wstring shown;
    DialogWatch watch(L"試験", [&](HWND box) {
        shown = ItemText(box, 0xFFFF);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    // CreateFileW cannot open a folder for writing, so WriteFileReplacing fails before keep.html
    // is touched.
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(watch.Finish());
    // Removed here because the TestFolder destructor deletes only files, and would otherwise leave
    // the folder behind.
    RemoveDirectoryW((path + L".saving").c_str());
    EXPECT_EQ(shown, path + L" に保存できませんでした。");
    // The old bytes show that the move over the target never took place.
    EXPECT_EQ(ReadAll(path), "<p>old");
}

}  // namespace
