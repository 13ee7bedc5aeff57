// Message maps: static tables of one-line entries with typed handlers, chained to the
// base class's table.
//
//   // In the class:            DECLARE_MESSAGE_MAP()
//   // In the .cpp:
//   BEGIN_MESSAGE_MAP(MyDlg, CDialog)
//       ON_WM_PAINT()                          // void OnPaint()
//       ON_BN_CLICKED(1003, OnClickedAbout)    // void OnClickedAbout()
//       ON_MESSAGE(WM_APP + 1, OnPing)         // LRESULT OnPing(WPARAM, LPARAM)
//   END_MESSAGE_MAP()
//
// A handler of the wrong signature does not compile. Handlers may be private or
// protected: the table is built inside a member function of the class.
#pragma once
#include <windows.h>

class CCmdTarget;
class CCmdUI;
class CWnd;

// Command codes of OnCmdMsg besides the control notification codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// One message as a handler invoker sees it, and the answer it gives.
struct MessageCall {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT id = 0;            // command or control id
    int code = 0;           // command, notification or update code
    void* extra = nullptr;  // NMHDR* of a notification, CCmdUI* of an update
    LRESULT result = 0;
};

// Reflect: a control's own notification, reflected back to it by its parent.
enum class MessageKind : unsigned char { End, Message, Command, Notify, Reflect };

struct MessageMapEntry {
    MessageKind kind;
    UINT message;            // Message: the window message (0 with `registered`)
    const UINT* registered;  // Message: the variable holding a registered message number
    UINT code;               // Command, Notify: the notification or update code
    UINT idFirst, idLast;    // Command, Notify: the id range
    void (*invoke)(CCmdTarget* target, MessageCall& call);
};

struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;  // ends with a MessageKind::End entry
};

// The first entry for a window message in the map chain, or nullptr.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message);
// The first command or notification entry for (code, id) of `kind` in the map chain.
const MessageMapEntry* FindCommandEntry(const MessageMap* map, MessageKind kind, UINT code, UINT id);

namespace msgmap {
// CWnd::FromHandle, reachable from here without including Wnd.h.
CWnd* CWndFromHandle(HWND hwnd);

template <class F>
struct Member;
template <class C, class R, class... A>
struct Member<R (C::*)(A...)> {
    using Class = C;
};
template <auto F>
using ClassOf = typename Member<decltype(F)>::Class;
template <auto F>
ClassOf<F>* Target(CCmdTarget* target)
{
    return static_cast<ClassOf<F>*>(target);
}

// One invoker per handler signature; the assignment to `f` checks the signature.
template <auto F>
void Void(CCmdTarget* t, MessageCall&)
{
    void (ClassOf<F>::*f)() = F;
    (Target<F>(t)->*f)();
}
template <auto F>
void Message(CCmdTarget* t, MessageCall& m)
{
    LRESULT (ClassOf<F>::*f)(WPARAM, LPARAM) = F;
    m.result = (Target<F>(t)->*f)(m.wParam, m.lParam);
}
template <auto F>
void CommandRange(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(UINT) = F;
    (Target<F>(t)->*f)(m.id);
}
template <auto F>
void UpdateUI(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(CCmdUI*) = F;
    (Target<F>(t)->*f)(static_cast<CCmdUI*>(m.extra));
}
template <auto F>
void Notify(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(NMHDR*, LRESULT*) = F;
    (Target<F>(t)->*f)(static_cast<NMHDR*>(m.extra), &m.result);
}
template <auto F>
void Mouse(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(UINT, POINT) = F;
    const POINT point{static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam))};
    (Target<F>(t)->*f)(static_cast<UINT>(m.wParam), point);
}
template <auto F>
void Create(CCmdTarget* t, MessageCall& m)
{
    int (ClassOf<F>::*f)(CREATESTRUCTW*) = F;
    m.result = (Target<F>(t)->*f)(reinterpret_cast<CREATESTRUCTW*>(m.lParam));
}
template <auto F>
void SysCommand(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(UINT, LPARAM) = F;
    (Target<F>(t)->*f)(static_cast<UINT>(m.wParam), m.lParam);
}
template <auto F>
void Size(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(UINT, int, int) = F;
    (Target<F>(t)->*f)(static_cast<UINT>(m.wParam), static_cast<short>(LOWORD(m.lParam)),
                       static_cast<short>(HIWORD(m.lParam)));
}
template <auto F>
void SetFocus(CCmdTarget* t, MessageCall& m)
{
    void (ClassOf<F>::*f)(HWND) = F;
    (Target<F>(t)->*f)(reinterpret_cast<HWND>(m.wParam));
}
template <auto F>
void QueryDragIcon(CCmdTarget* t, MessageCall& m)
{
    HCURSOR (ClassOf<F>::*f)() = F;
    m.result = reinterpret_cast<LRESULT>((Target<F>(t)->*f)());
}
template <auto F>
void CtlColor(CCmdTarget* t, MessageCall& m)
{
    HBRUSH (ClassOf<F>::*f)(HDC, CWnd*, UINT) = F;
    // The WM_CTLCOLOR... messages follow the CTLCOLOR_ codes in order.
    const UINT kind = m.message - WM_CTLCOLORMSGBOX;
    m.result = reinterpret_cast<LRESULT>((Target<F>(t)->*f)(
        reinterpret_cast<HDC>(m.wParam), CWndFromHandle(reinterpret_cast<HWND>(m.lParam)), kind));
}
template <auto F>
void QueryEndSession(CCmdTarget* t, MessageCall& m)
{
    BOOL (ClassOf<F>::*f)() = F;
    m.result = (Target<F>(t)->*f)();
}
}  // namespace msgmap

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const ::MessageMap* GetThisMessageMap();                                                          \
    const ::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const ::MessageMap* theClass::GetMessageMap() const                                                      \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const ::MessageMap* theClass::GetThisMessageMap()                                                        \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const ::MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        ::MessageKind::End, 0, nullptr, 0, 0, 0, nullptr                                                     \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const ::MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                             \
    return &map;                                                                                             \
    }

#define MSGMAP_ENTRY_(msg, invoker) {::MessageKind::Message, msg, nullptr, 0, 0, 0, invoker},
#define MSGMAP_COMMAND_(code, first, last, invoker)                                                          \
    {::MessageKind::Command, WM_COMMAND, nullptr, static_cast<UINT>(code), first, last, invoker},

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(msg, fn) MSGMAP_ENTRY_(msg, &::msgmap::Message<&ThisClass::fn>)
// LRESULT fn(WPARAM, LPARAM) for a message number registered at start-up into `var`.
#define ON_REGISTERED_MESSAGE(var, fn)                                                                       \
    {::MessageKind::Message, 0, &var, 0, 0, 0, &::msgmap::Message<&ThisClass::fn>},
// void fn()
#define ON_COMMAND(id, fn) MSGMAP_COMMAND_(CN_COMMAND, id, id, &::msgmap::Void<&ThisClass::fn>)
// void fn(UINT id)
#define ON_COMMAND_RANGE(first, last, fn)                                                                    \
    MSGMAP_COMMAND_(CN_COMMAND, first, last, &::msgmap::CommandRange<&ThisClass::fn>)
// void fn(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, fn)                                                                         \
    MSGMAP_COMMAND_(CN_UPDATE_COMMAND_UI, id, id, &::msgmap::UpdateUI<&ThisClass::fn>)
// void fn(): a control's notification through WM_COMMAND
#define ON_CONTROL(code, id, fn) MSGMAP_COMMAND_(code, id, id, &::msgmap::Void<&ThisClass::fn>)
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, fn)                                                                              \
    {::MessageKind::Notify,                                                                                  \
     WM_NOTIFY,                                                                                              \
     nullptr,                                                                                                \
     static_cast<UINT>(code),                                                                                \
     id,                                                                                                     \
     id,                                                                                                     \
     &::msgmap::Notify<&ThisClass::fn>},

// void fn(CCmdUI*) for every id of a range
#define ON_UPDATE_COMMAND_UI_RANGE(first, last, fn)                                                          \
    MSGMAP_COMMAND_(CN_UPDATE_COMMAND_UI, first, last, &::msgmap::UpdateUI<&ThisClass::fn>)
// void fn(NMHDR*, LRESULT*): the control's own notification, which its parent reflects
// to it first; a reflected notification that is handled does not reach the parent.
#define ON_NOTIFY_REFLECT(code, fn)                                                                          \
    {::MessageKind::Reflect,           WM_NOTIFY, nullptr, static_cast<UINT>(code), 0, 0xFFFFFFFFu,          \
     &::msgmap::Notify<&ThisClass::fn>},

// Window messages with cracked arguments.
#define ON_WM_CREATE()                                                                                       \
    MSGMAP_ENTRY_(WM_CREATE, &::msgmap::Create<&ThisClass::OnCreate>)  // int (CREATESTRUCTW*)
#define ON_WM_DESTROY() MSGMAP_ENTRY_(WM_DESTROY, &::msgmap::Void<&ThisClass::OnDestroy>)  // void ()
#define ON_WM_CLOSE() MSGMAP_ENTRY_(WM_CLOSE, &::msgmap::Void<&ThisClass::OnClose>)        // void ()
#define ON_WM_PAINT() MSGMAP_ENTRY_(WM_PAINT, &::msgmap::Void<&ThisClass::OnPaint>)        // void ()
#define ON_WM_NCPAINT() MSGMAP_ENTRY_(WM_NCPAINT, &::msgmap::Void<&ThisClass::OnNcPaint>)  // void ()
#define ON_WM_LBUTTONDOWN()                                                                                  \
    MSGMAP_ENTRY_(WM_LBUTTONDOWN, &::msgmap::Mouse<&ThisClass::OnLButtonDown>)  // void (UINT flags, POINT)
#define ON_WM_MOUSEMOVE()                                                                                    \
    MSGMAP_ENTRY_(WM_MOUSEMOVE, &::msgmap::Mouse<&ThisClass::OnMouseMove>)  // void (UINT flags, POINT)
#define ON_WM_SYSCOMMAND()                                                                                   \
    MSGMAP_ENTRY_(WM_SYSCOMMAND, &::msgmap::SysCommand<&ThisClass::OnSysCommand>)  // void (UINT, LPARAM)
#define ON_WM_QUERYDRAGICON()                                                                                \
    MSGMAP_ENTRY_(WM_QUERYDRAGICON, &::msgmap::QueryDragIcon<&ThisClass::OnQueryDragIcon>)  // HCURSOR ()
// HBRUSH (HDC, CWnd* control, UINT CTLCOLOR_ code): every WM_CTLCOLOR... message.
#define ON_WM_CTLCOLOR()                                                                                     \
    MSGMAP_ENTRY_(WM_CTLCOLORMSGBOX, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                            \
    MSGMAP_ENTRY_(WM_CTLCOLOREDIT, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                              \
    MSGMAP_ENTRY_(WM_CTLCOLORLISTBOX, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                           \
    MSGMAP_ENTRY_(WM_CTLCOLORBTN, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                               \
    MSGMAP_ENTRY_(WM_CTLCOLORDLG, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                               \
    MSGMAP_ENTRY_(WM_CTLCOLORSCROLLBAR, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)                         \
    MSGMAP_ENTRY_(WM_CTLCOLORSTATIC, &::msgmap::CtlColor<&ThisClass::OnCtlColor>)
#define ON_WM_QUERYENDSESSION()                                                                              \
    MSGMAP_ENTRY_(WM_QUERYENDSESSION, &::msgmap::QueryEndSession<&ThisClass::OnQueryEndSession>)  // BOOL ()
#define ON_WM_SIZE()                                                                                         \
    MSGMAP_ENTRY_(WM_SIZE, &::msgmap::Size<&ThisClass::OnSize>)  // void (UINT type, int cx, int cy)
#define ON_WM_SETFOCUS()                                                                                     \
    MSGMAP_ENTRY_(WM_SETFOCUS, &::msgmap::SetFocus<&ThisClass::OnSetFocus>)  // void (HWND old)
