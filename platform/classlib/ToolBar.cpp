/*
 * Builds a toolbar from a toolbar resource. ReadToolBarResource yields the image size and command
 * ids, LoadMaskedImageList turns the bitmap of the same id into a masked image list, and
 * SetButtons adds one button per id. Image indexes are counted over non-zero ids only. The bar
 * owns the image list it sets and destroys it on replacement, on WM_DESTROY and in the destructor.
 * During idle updates, CToolCmdUI reads a button's state bits by index and writes them by command
 * id.
 */
#include "ToolBar.h"

#include "WinApp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Pixels of this colour become transparent in the masked images.
constexpr COLORREF kTransparentGrey = RGB(192, 192, 192);

struct ToolBarResource {
    WORD width = 0, height = 0;
    std::vector<UINT> ids;
};

bool ReadToolBarResource(HINSTANCE instance, UINT id, ToolBarResource& out)
{
    HRSRC found = FindResourceW(instance, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(RT_TOOLBAR_TYPE));
    if (!found)
        return false;
    HGLOBAL loaded = LoadResource(instance, found);
    const auto* words = static_cast<const WORD*>(loaded ? LockResource(loaded) : nullptr);
    const DWORD bytes = SizeofResource(instance, found);
    // The resource is words: a version that must be 1, the image width and height, a count, then
    // that many command ids with 0 for a separator.
    if (!words || bytes < 4 * sizeof(WORD) || words[0] != 1)
        return false;
    const WORD count = words[3];
    // Rejects a count that overruns the resource and a zero image size; a count of 5 needs at
    // least 9 words, 18 bytes.
    if (bytes < (4u + count) * sizeof(WORD) || words[1] == 0 || words[2] == 0)
        return false;
    out.width = words[1];
    out.height = words[2];
    out.ids.assign(words + 4, words + 4 + count);
    return true;
}
}  // namespace

UniqueImageList LoadMaskedImageList(UINT bitmapId, SIZE imageSize, UINT colourFlags, int initialCount,
                                    COLORREF maskColour)
{
    // ILC_MASK is always added, and the list is sized for initialCount images with no growth step.
    UniqueImageList list(
        ImageList_Create(imageSize.cx, imageSize.cy, colourFlags | ILC_MASK, initialCount, 0));
    if (!list)
        return list;
    // The list keeps its own copy of the images.
    const UniqueBitmap bitmap(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId)));
    // A failed load or add empties the list, so callers test only the returned handle.
    if (!bitmap || ImageList_AddMasked(list.get(), bitmap.get(), maskColour) < 0)
        list.reset();
    return list;
}

CToolBar::~CToolBar()
{
    // Frees the bar's image list while the control still exists.
    if (m_hWnd)
        SetImageList(nullptr);
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, RECT, UINT id)
{
    if (!CreateControl(TOOLBARCLASSNAMEW, style, controlStyle, parent, id))
        return FALSE;
    // Sent before any button is added, so the control knows the TBBUTTON layout.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Defaults for a bar with no resource: 16 by 15 images in 23 by 22 buttons.
    SetSizes({23, 22}, {16, 15});
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const HINSTANCE instance = AfxGetResourceHandle();
    ToolBarResource resource;
    if (!m_hWnd || !ReadToolBarResource(instance, id, resource))
        return FALSE;
    // Separators take no image, so the list is sized for the non-zero ids.
    const int images = static_cast<int>(
        std::count_if(resource.ids.begin(), resource.ids.end(), [](UINT command) { return command != 0; }));
    UniqueImageList list =
        LoadMaskedImageList(id, {resource.width, resource.height}, ILC_COLOR24, images, kTransparentGrey);
    if (!list)
        return FALSE;
    // The control now holds the list; a previous one is destroyed by SetImageList.
    SetImageList(list.release());
    // Buttons are 7 pixels wider and taller than their images; 16 by 15 images give 23 by 22
    // buttons.
    SetSizes({resource.width + 7, resource.height + 7}, {resource.width, resource.height});
    return SetButtons(resource.ids.data(), static_cast<int>(resource.ids.size()));
}

BOOL CToolBar::SetButtons(const UINT* ids, int count)
{
    // Deletes index 0 once per button, emptying the bar before the new set.
    for (int n = GetCount(); n > 0; --n)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(ids[i]);
        button.iString = -1;
        if (ids[i] == 0) {
            button.fsStyle = TBSTYLE_SEP;
            // For a separator, iBitmap is its width in pixels.
            button.iBitmap = 8;
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            // Images are numbered over buttons only, in the bitmap's order.
            button.iBitmap = image++;
        }
        buttons.push_back(button);
    }
    // An empty set counts as success.
    return buttons.empty() ||
           SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != 0;
}

void CToolBar::SetSizes(SIZE button, SIZE image)
{
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
}

int CToolBar::GetCount() const
{
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON button{};
    return GetButton(index, &button) ? static_cast<UINT>(button.idCommand) : 0;
}

void CToolBar::GetItemRect(int index, RECT* rect) const
{
    if (!SendMessage(TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)))
        SetRectEmpty(rect);
}

BOOL CToolBar::GetButton(int index, TBBUTTON* button) const
{
    *button = TBBUTTON{};
    // A negative index fails without asking the control, leaving the zeroed button.
    return index >= 0 && SendMessage(TB_GETBUTTON, index, reinterpret_cast<LPARAM>(button)) != 0;
}

CString CToolBar::GetButtonText(int index) const
{
    TBBUTTON button{};
    if (!GetButton(index, &button))
        return {};
    // Without a buffer the message returns the length; one more character holds the terminator.
    const LRESULT length = SendMessage(TB_GETBUTTONTEXTW, button.idCommand);
    if (length <= 0)
        return {};
    std::vector<wchar_t> text(length + 1, L'\0');
    SendMessage(TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

void CToolBar::SetImageList(HIMAGELIST list)
{
    auto old = reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    // The old list is destroyed only when a different one replaces it, so setting the same list
    // twice keeps it.
    if (old && old != list)
        ImageList_Destroy(old);
}

void CToolBar::OnDestroy()
{
    // The list is detached and destroyed before the default handling destroys the control.
    SetImageList(nullptr);
    Default();
}

SIZE CToolBar::CalcFixedLayout(BOOL, BOOL)
{
    SIZE size{};
    SendMessage(TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size));
    // When the maximum size has no height, one button's height is used; 4 pixels are then added
    // either way.
    if (size.cy <= 0)
        size.cy = HIWORD(SendMessage(TB_GETBUTTONSIZE));
    size.cy += 4;
    return size;
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler)
{
    CToolCmdUI state;
    state.m_hOther = m_hWnd;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (UINT i = 0; i < state.m_nIndexMax; ++i) {
        TBBUTTON button{};
        // Separators are not command elements and are skipped.
        if (!GetButton(static_cast<int>(i), &button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        state.m_nIndex = i;
        state.m_nID = static_cast<UINT>(button.idCommand);
        // The bar's own update handlers come before the frame's.
        if (CControlBar::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state))
            continue;
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CToolCmdUI::ChangeState(BYTE clear, BYTE set)
{
    TBBUTTON button{};
    if (!m_hOther || !SendMessageW(m_hOther, TB_GETBUTTON, m_nIndex, reinterpret_cast<LPARAM>(&button)))
        return;
    // ENABLED|PRESSED with clear ENABLED|PRESSED and set 0 gives 0: the button is disabled and
    // released.
    const BYTE state = static_cast<BYTE>((button.fsState & ~clear) | set);
    // TB_GETBUTTON takes the index, while TB_SETSTATE addresses the button by command id.
    if (state != button.fsState)
        SendMessageW(m_hOther, TB_SETSTATE, button.idCommand, MAKELPARAM(state, 0));
}

void CToolCmdUI::Enable(BOOL on)
{
    m_bEnableChanged = TRUE;
    if (on)
        ChangeState(0, TBSTATE_ENABLED);
    else
        ChangeState(TBSTATE_ENABLED | TBSTATE_PRESSED, 0);
}

void CToolCmdUI::SetCheck(int check)
{
    // 1 checks, 2 makes the button indeterminate, and any other value clears both.
    ChangeState(TBSTATE_CHECKED | TBSTATE_INDETERMINATE, check == 1   ? TBSTATE_CHECKED
                                                         : check == 2 ? TBSTATE_INDETERMINATE
                                                                      : 0);
}
