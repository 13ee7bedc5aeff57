/*
 * Tests the client wrapper and the native property records against a scripted sample module. Each
 * WrapperTest loads the module as a library object and sets the module's script to choose what its
 * entry points return. It then runs the wrapper and checks the thrown TVXImpl_Exception and the
 * call log. The parameterized cases show when the wrapper asks the library for error text. The
 * plain tests cover argument checks, result checking, freeing of answers and the fixed byte layout
 * of each native property record.
 */
#include "ClientLibrary.h"
#include "ClientProperty.h"
#include "ComError.h"
#include "KorvelClient.h"
#include "KorvelClientLib.h"
#include "KorvelClientWrapper.h"
#include "ModuleTestFixture.h"
#include "TVXImpl_Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace korvel_client;

namespace {

// A library object of a sample module beside the program, released at the end.
class WrapperTest : public ModuleTest {
protected:
    // Returns library even if creation failed, since EXPECT_EQ lets the test go on with whatever
    // CreateClientLib left there.
    CKorvelClientLib* Load(const wchar_t* doubleName = L"Sample")
    {
        // Puts the sample named by doubleName in place as module Wrap; that name begins each line
        // of its call log, as in "Wrap TVX_FreeMemory".
        Install(L"Wrap", doubleName);
        EXPECT_EQ(CreateClientLib(ExeDir().c_str(), LibDir().c_str(), "Wrap", &library), S_OK);
        return library;
    }
    void TearDown() override
    {
        // Released only if Load ran, and before the base teardown runs.
        if (library)
            library->Release();
        ModuleTest::TearDown();
    }
    // Runs `body` and returns what it threw.
    static TVXImpl_Exception Thrown(const std::function<void()>& body)
    {
        // Only TVXImpl_Exception is caught; any other exception ends the test as an error.
        try {
            body();
        } catch (const TVXImpl_Exception& e) {
            return e;
        }
        // Nothing thrown is a failure; an S_OK exception is returned so that callers comparing
        // Result() also fail rather than crash.
        ADD_FAILURE() << "nothing thrown";
        return TVXImpl_Exception(S_OK, 0, nullptr);
    }
    CKorvelClientLib* library = nullptr;
};

// One case: the script, the expected result and message, and whether TVX_GetLastError must appear
// in the log.
struct ErrorTextCase {
    const char* name;
    const char* script;
    HRESULT hr;
    std::wstring message;
    bool asksForText;
};

class ErrorTexts : public WrapperTest, public ::testing::WithParamInterface<ErrorTextCase> {};

TEST_P(ErrorTexts, BecomeTheExceptionsMessage)
{
    const ErrorTextCase& c = GetParam();
    Load();
    clients.SetScript(c.script);
    const TVXImpl_Exception e = Thrown([&] {
        CKorvelClientWrapper wrapper;
        wrapper.Create("ja", L"Quillnote.exe", L"1", library);
    });
    // The code is always 0 here, whatever the result.
    EXPECT_EQ(e.Result(), c.hr);
    EXPECT_EQ(e.Code(), 0u);
    EXPECT_EQ(e.Message(), c.message);
    const std::vector<std::string> names = CallNames();
    // Checks by name only: the call must be present exactly when the case expects the wrapper to
    // ask for text.
    EXPECT_EQ(std::find(names.begin(), names.end(), "TVX_GetLastError") != names.end(), c.asksForText);
}

// Only an E_FAIL from TVX_SetProperties, once a client exists, makes the wrapper call
// TVX_GetLastError; its text becomes the message. A null text or a failing TVX_GetLastError leaves
// the message empty. E_OUTOFMEMORY, or a failing TVX_CreateClient, gives an empty message without
// asking.
INSTANTIATE_TEST_SUITE_P(
    Failures, ErrorTexts,
    ::testing::Values(
        ErrorTextCase{"LibraryText", "hr\tTVX_SetProperties\t0x80004005\nerror\t識別子が違います\n", E_FAIL,
                      L"識別子が違います", true},
        ErrorTextCase{"NullText", "hr\tTVX_SetProperties\t0x80004005\nerror-null\n", E_FAIL, L"", true},
        ErrorTextCase{"TextUnavailable",
                      "hr\tTVX_SetProperties\t0x80004005\nerror\tx\nhr\tTVX_GetLastError\t0x80004005\n",
                      E_FAIL, L"", true},
        ErrorTextCase{"NotEFail", "hr\tTVX_SetProperties\t0x8007000E\nerror\tx\n", E_OUTOFMEMORY, L"", false},
        ErrorTextCase{"NoClientYet", "hr\tTVX_CreateClient\t0x80004005\nerror\tx\n", E_FAIL, L"", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WrapperTest, FailedSetPropertiesStillDestroysTheClient)
{
    Load();
    clients.SetScript("hr\tTVX_SetProperties\t0x80004005\n");
    Thrown([&] {
        CKorvelClientWrapper wrapper;
        wrapper.Create("ja", L"a", L"b", library);
    });
    // The client is still destroyed after the failure. A count of 1 means the wrapper gave back
    // its hold on the library, leaving only the fixture's, released in TearDown.
    EXPECT_EQ(CallNames().back(), "TVX_DestroyClient");
    EXPECT_EQ(library->RefCount(), 1);
}

TEST_F(WrapperTest, CreateWithoutLanguageOrLibraryIsEPointer)
{
    Load();
    CKorvelClientWrapper wrapper;
    // A null language or a null library is refused with E_POINTER before any entry point is
    // called, so the log stays empty.
    EXPECT_EQ(Thrown([&] { wrapper.Create(nullptr, L"a", L"b", library); }).Result(), E_POINTER);
    EXPECT_EQ(Thrown([&] { wrapper.Create("ja", L"a", L"b", nullptr); }).Result(), E_POINTER);
    EXPECT_TRUE(clients.Calls().empty());
}

TEST_F(WrapperTest, CheckPassesSuccessesAndRemembersTheLastResult)
{
    CKorvelClientWrapper wrapper;
    // A success code such as S_FALSE passes through and Check returns the wrapper itself for
    // chaining; a failure throws with that result. Both are kept as LastResult.
    EXPECT_EQ(&wrapper.Check(S_FALSE), &wrapper);
    EXPECT_EQ(wrapper.LastResult(), S_FALSE);
    EXPECT_EQ(Thrown([&] { wrapper.Check(E_ACCESSDENIED); }).Result(), E_ACCESSDENIED);
    EXPECT_EQ(wrapper.LastResult(), E_ACCESSDENIED);
}

TEST_F(WrapperTest, TranslateHtmlWithoutTheEntryPointIsENotImpl)
{
    // RequiredOnly lacks the HTML translation entry point, so TranslateHtml throws E_NOTIMPL even
    // though Create succeeded.
    Load(L"RequiredOnly");
    CKorvelClientWrapper wrapper;
    wrapper.Create("ja", L"a", L"b", library);
    std::vector<BYTE> answer;
    const BYTE text[2] = {'x', 0};
    EXPECT_EQ(Thrown([&] {
                  wrapper.TranslateHtml("Unicode", "", "", 0, {{0, 0}}, text, 2, answer);
              }).Result(),
              E_NOTIMPL);
}

TEST_F(WrapperTest, EmptyAnswerIsStillFreed)
{
    Load();
    // The script makes the module hand back an answer with no bytes.
    clients.SetScript("answer-hex\t\n");
    CKorvelClientWrapper wrapper;
    wrapper.Create("ja", L"a", L"b", library);
    // Prefilled so the test shows TranslateHtml replaces old contents rather than keeping them.
    std::vector<BYTE> answer{1, 2};
    const BYTE text[2] = {'x', 0};
    wrapper.TranslateHtml("Unicode", "", "", 0, {}, text, 2, answer);
    EXPECT_TRUE(answer.empty());
    // Even a zero-length answer goes to TVX_FreeMemory; the call before it shows that an empty
    // range list is sent as a null pointer with count 0.
    EXPECT_EQ(clients.Calls().back(), "Wrap TVX_FreeMemory ptr=answer1");
    EXPECT_NE(clients.Calls().at(clients.Calls().size() - 2).find(" ranges=null count=0 "),
              std::string::npos);
}

TEST_F(WrapperTest, EmptyPropertyListCallsNothing)
{
    Load();
    CKorvelClientWrapper wrapper;
    wrapper.Create("ja", L"a", L"b", library);
    // Drops Create's calls so only those of SetProperties are counted.
    clients.ClearLog();
    wrapper.SetProperties({});
    EXPECT_TRUE(clients.Calls().empty());
}

TEST_F(WrapperTest, OverlongPropertyNameThrowsBeforeTheLibraryIsCalled)
{
    Load();
    CKorvelClientWrapper wrapper;
    wrapper.Create("ja", L"a", L"b", library);
    clients.ClearLog();
    ClientProperty fits, tooLong;
    // The name field holds 63 characters plus the terminator; 64 do not fit.
    fits.name = std::string(63, 'n');
    tooLong.name = std::string(64, 'n');
    wrapper.SetProperties({fits});
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"TVX_SetProperties"}));
    clients.ClearLog();
    // The whole list is converted before the library is called, so a bad second property stops the
    // call although the first one fits.
    const TVXImpl_Exception e = Thrown([&] { wrapper.SetProperties({fits, tooLong}); });
    EXPECT_EQ(e.Result(), E_INVALIDARG);
    EXPECT_EQ(e.Code(), 87u);
    EXPECT_TRUE(clients.Calls().empty());
}

// The native record, byte by byte.
std::vector<BYTE> Bytes(const NativeClientProperty& record)
{
    // Takes every byte, padding included, so the comparison also requires all unused bytes to be
    // zero.
    const auto* p = reinterpret_cast<const BYTE*>(&record);
    return std::vector<BYTE>(p, p + sizeof(record));
}

TEST(NativeClientProperty, RecordsHoldNameTypeValueAndFlagAtFixedOffsets)
{
    struct Case {
        std::int32_t type, value;
        bool flag;
        VARTYPE vt;
        std::vector<BYTE> valueBytes;  // at offset 72
    };
    // A Boolean with any nonzero value becomes VARIANT_TRUE, FF FF; types 1 and 7 become a
    // little-endian VT_I4, so -2 is FE FF FF FF and 0x01020304 is 04 03 02 01.
    const Case cases[] = {{ClientProperty::Boolean, 5, true, VT_BOOL, {0xFF, 0xFF, 0, 0}},
                          {ClientProperty::Boolean, 0, false, VT_BOOL, {0, 0, 0, 0}},
                          {1, -2, false, VT_I4, {0xFE, 0xFF, 0xFF, 0xFF}},
                          {7, 0x01020304, true, VT_I4, {4, 3, 2, 1}}};
    for (const Case& c : cases) {
        ClientProperty property;
        property.name = "Name";
        property.type = c.type;
        property.value = c.value;
        property.flag = c.flag;
        NativeClientPropertyArray native;
        MakeNativeClientProperties({property}, native.count, native.records);
        ASSERT_EQ(native.count, 1);
        // Expected 88-byte record: name from offset 0, VARTYPE at 64, value at 72, flag as a
        // 16-bit true or false at 80.
        std::vector<BYTE> expected(88, 0);
        std::memcpy(expected.data(), "Name", 4);
        expected[64] = static_cast<BYTE>(c.vt);
        std::copy(c.valueBytes.begin(), c.valueBytes.end(), expected.begin() + 72);
        expected[80] = expected[81] = c.flag ? 0xFF : 0;
        EXPECT_EQ(Bytes(native.records[0]), expected) << c.type << " " << c.value;
    }
}

TEST(NativeClientProperty, StringTypeCarriesAFreshBstrThatFreeingClears)
{
    ClientProperty property;
    property.name = "ClientId";
    property.type = ClientProperty::String;
    property.text = L"Quillnote.exe 1, 0, 2, 14";
    std::int32_t count = 0;
    NativeClientProperty* records = nullptr;
    MakeNativeClientProperties({property, ClientProperty{}}, count, records);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(records[0].value.vt, VT_BSTR);
    ASSERT_NE(records[0].value.bstrVal, nullptr);
    // The BSTR is a new allocation, not the wstring's buffer, and its length matches the text
    // exactly.
    EXPECT_NE(records[0].value.bstrVal, property.text.c_str());
    EXPECT_EQ(std::wstring(records[0].value.bstrVal, SysStringLen(records[0].value.bstrVal)), property.text);
    EXPECT_EQ(records[1].value.vt, VT_I4);  // the default type 1 is an integer
    EXPECT_EQ(records[1].name[0], '\0');
    FreeNativeClientProperties(count, records);

    // An empty list yields count 0 and a null pointer, and freeing that pair is accepted.
    MakeNativeClientProperties({}, count, records);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(records, nullptr);
    FreeNativeClientProperties(0, nullptr);
}

TEST(CopyPropertyName, FitsWithItsTerminatorOrThrows)
{
    char field[8];
    // Filled with 'z' so the check below proves the copy writes its own terminator.
    std::memset(field, 'z', sizeof(field));
    CopyPropertyName("1234567", field, sizeof(field));
    EXPECT_STREQ(field, "1234567");
    try {
        // Eight characters need nine bytes, one more than the field, so this throws E_INVALIDARG
        // with code 87 and no message.
        CopyPropertyName("12345678", field, sizeof(field));
        ADD_FAILURE();
    } catch (const TVXImpl_Exception& e) {
        EXPECT_EQ(e.Result(), E_INVALIDARG);
        EXPECT_EQ(e.Code(), 87u);
        EXPECT_TRUE(e.Message().empty());
    }
}

}  // namespace
