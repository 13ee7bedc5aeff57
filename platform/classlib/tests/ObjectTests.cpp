/*
 * Checks runtime class records, IsKindOf and CreateObject, for library classes and for two local
 * classes. Shape has a record but cannot be created from it, while Circle can. It also checks
 * CString formatting and string loading, and the application's name, module handles and registry
 * key fields, through the shared App() object.
 */
#include "TestApp.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// DECLARE_DYNAMIC gives a class record with no factory, so CreateObject on it returns null.
class Shape : public CObject {
    DECLARE_DYNAMIC(Shape)
};
IMPLEMENT_DYNAMIC(Shape, CObject)

class Circle : public Shape {
    DECLARE_DYNCREATE(Circle)
};
IMPLEMENT_DYNCREATE(Circle, Shape)

TEST(RuntimeClass, NamesAndBasesOfTheLibraryAndItsUsers)
{
    // CObject's null base ends every chain of bases.
    const struct {
        const CRuntimeClass* cls;
        const char* name;
        const CRuntimeClass* base;
    } cases[] = {{RUNTIME_CLASS(CObject), "CObject", nullptr},
                 {RUNTIME_CLASS(CCmdTarget), "CCmdTarget", RUNTIME_CLASS(CObject)},
                 {RUNTIME_CLASS(CWnd), "CWnd", RUNTIME_CLASS(CCmdTarget)},
                 {RUNTIME_CLASS(CDialog), "CDialog", RUNTIME_CLASS(CWnd)},
                 {RUNTIME_CLASS(CWinApp), "CWinApp", RUNTIME_CLASS(CCmdTarget)},
                 {RUNTIME_CLASS(Circle), "Circle", RUNTIME_CLASS(Shape)}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        EXPECT_EQ(c.cls->m_pBaseClass, c.base) << c.name;
    }
}

TEST(RuntimeClass, ObjectsKnowTheirClassAndItsBases)
{
    Circle circle;
    const CObject& object = circle;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(Circle));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(Shape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CWnd)));
    // A null class is never matched.
    EXPECT_FALSE(object.IsKindOf(nullptr));
    EXPECT_TRUE(App().IsKindOf(RUNTIME_CLASS(CWinApp)));
}

TEST(RuntimeClass, OnlyDynCreateClassesAreMadeByTheirRecord)
{
    // CreateObject returns a new object that the caller owns, hence the unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(Circle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(Circle));
    EXPECT_EQ(RUNTIME_CLASS(Shape)->CreateObject(), nullptr);
}

struct FormatCase {
    const wchar_t* pattern;
    const wchar_t* first;
    const wchar_t* second;
    const wchar_t* expected;
};

class FormatMessageCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatMessageCases, InsertsAreTakenAsTheyStand)
{
    const FormatCase& c = GetParam();
    // Starts as "old" to show that FormatMessage replaces the earlier text instead of appending to
    // it.
    CString text(L"old");
    text.FormatMessage(c.pattern, c.first, c.second);
    EXPECT_EQ(text.str(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatMessageCases,
    ::testing::Values(FormatCase{L"%1 Version %2", L"クイルノート", L"1, 0, 2, 14",
                                 L"クイルノート Version 1, 0, 2, 14"},
                      FormatCase{L"%1 Version %2", L"100%2 Pad", L"1, 0", L"100%2 Pad Version 1, 0"},
                      FormatCase{L"%1 Version %2", L"", L"1, 0, 5, 3", L" Version 1, 0, 5, 3"},
                      FormatCase{L"%2 / %1", L"a", L"b", L"b / a"},
                      // An insert the caller did not give is empty, never read from elsewhere.
                      FormatCase{L"[%1|%3|%99]", L"x", L"y", L"[x||]"},
                      FormatCase{L"100%% sure", L"", L"", L"100% sure"}, FormatCase{L"", L"x", L"y", L""}));

TEST(CStringResources, LoadStringReadsTheProgramsStringTable)
{
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_PROMPT));
    EXPECT_EQ(text.str(), L"文字列資源の本文です。");
    // A failed load returns FALSE and leaves the string empty, not holding its old text.
    EXPECT_FALSE(text.LoadString(12345));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CWinAppTitle, ComesFromString57344WhenNoNameIsGiven)
{
    // The application name matches the title of the message boxes in MessageBoxTests.
    EXPECT_STREQ(AfxGetAppName(), L"試験アプリ");
    EXPECT_EQ(AfxGetApp(), &App());
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
}

TEST(CWinAppRegistry, SetRegistryKeyNamesCompanyAndApplication)
{
    // The key is stored as given, and the profile name is set to the application name.
    App().SetRegistryKey(L"KorvelDariroza");
    EXPECT_EQ(App().m_strRegistryKey.str(), L"KorvelDariroza");
    EXPECT_EQ(App().m_strProfileName.str(), L"試験アプリ");
    // Emptied so later tests see the application with no registry key.
    App().m_strRegistryKey.Empty();
    App().m_strProfileName.Empty();
}

}  // namespace
