// SurfaceTest: a real top-level window with an EditSurface filling it.
#pragma once
#include "EditSurface.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <richedit.h>

#include <string>

namespace surface_test {

void Pump();
std::wstring SurfaceText(HWND edit);  // EM_GETTEXTEX with CRLF
CHARFORMAT2W CharAt(HWND edit, LONG cp);
PARAFORMAT2 ParaAt(HWND edit, LONG cp);
void Select(HWND edit, LONG a, LONG b);
using testing_support::PutClipboardText;

class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Sets the body's HTML and renders it.
    void Show(const std::wstring& html);
    HWND Edit() const { return surface.GetHwnd(); }

    HWND top = nullptr;
    htmledit::EditSurface surface;
    htmledit::DocumentRef doc;
};

}  // namespace surface_test
