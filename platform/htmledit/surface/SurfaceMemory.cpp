#include "SurfaceMemory.h"

#include "HtmlTextWalk.h"
#include "RtfWriter.h"

#include <windows.h>

#include <algorithm>

namespace htmledit {

namespace {

// What the process needs beside a long text in the control: painting, messages, a
// message box. A short text needs no more than its own share (the heaps have room for
// it that the address space does not show).
constexpr unsigned long long kReserveBytes = 64ull * 1024 * 1024;

// Counts what the text walk would write, every blank of the text included, and the
// markers that stand for images and rules.
struct LengthBound {
    size_t length = 0;
    void Break(int lines) { length += 2 * static_cast<size_t>(lines); }
    void Tab() { ++length; }
    void LineBreak(const Element*) { length += 2; }
    void Open(const Element* e, bool)
    {
        ++length;
        if (e->Is(HtmlTag::Hr))
            length += RuleMarkerText().size();
        if (e->Is(HtmlTag::Img))
            for (const wchar_t* name : {L"alt", L"src"})
                if (const std::wstring* value = e->FindAttribute(name))
                    length += value->size() + 2;
    }
    void Close(const Element*) {}
    void Content(const Text* text) { length += text->Data().size(); }
};

// The free part of the process's address space, in stretches the system can hand out.
// (Wine's GlobalMemoryStatusEx counts reserved space as available.)
unsigned long long FreeAddressSpace()
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    unsigned long long free = 0;
    auto* at = static_cast<const char*>(info.lpMinimumApplicationAddress);
    const auto* end = static_cast<const char*>(info.lpMaximumApplicationAddress);
    MEMORY_BASIC_INFORMATION region{};
    while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region && region.RegionSize) {
        if (region.State == MEM_FREE && region.RegionSize >= info.dwAllocationGranularity)
            free += region.RegionSize;
        at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    }
    return free;
}

}  // namespace

bool ControlCanHold(size_t characters, size_t freed)
{
    // The heap keeps what a control lets go for the next one, so the freed text counts
    // as room although the address space does not show it free.
    const unsigned long long need = static_cast<unsigned long long>(characters) * kControlBytesPerChar;
    const unsigned long long given = static_cast<unsigned long long>(freed) * kControlBytesPerChar;
    return need + std::min(need, kReserveBytes) <= FreeAddressSpace() + given;
}

size_t ShownLengthBound(const Element* root)
{
    LengthBound bound;
    if (root)
        textrules::WalkText(root, bound);
    return bound.length;
}

}  // namespace htmledit
