// PrintSurface: the control's content laid out on printer pages with EM_FORMATRANGE.
#include "SurfaceImpl.h"

namespace htmledit {

bool PrintSurface(HWND edit, HDC dc, const wchar_t* docName)
{
    DOCINFOW di{};
    di.cbSize = sizeof di;
    di.lpszDocName = docName;
    if (StartDocW(dc, &di) <= 0)
        return false;
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    FORMATRANGE fr{};
    fr.hdc = fr.hdcTarget = dc;
    if (dpiX <= 0 || dpiY <= 0) {
        AbortDoc(dc);
        return false;
    }
    // The printable area in twips, with a margin of half an inch.
    fr.rcPage = {0, 0, MulDiv(GetDeviceCaps(dc, PHYSICALWIDTH), 1440, dpiX),
                 MulDiv(GetDeviceCaps(dc, PHYSICALHEIGHT), 1440, dpiY)};
    if (fr.rcPage.right <= 0)
        fr.rcPage = {0, 0, MulDiv(GetDeviceCaps(dc, HORZRES), 1440, dpiX),
                     MulDiv(GetDeviceCaps(dc, VERTRES), 1440, dpiY)};
    fr.rc = {720, 720, fr.rcPage.right - 720, fr.rcPage.bottom - 720};
    GETTEXTLENGTHEX gtl{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LONG length =
        static_cast<LONG>(SendMessageW(edit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
    fr.chrg = {0, -1};
    bool ok = true;
    LONG done = 0;
    do {
        if (StartPage(dc) <= 0) {
            ok = false;
            break;
        }
        fr.chrg.cpMin = done;
        const LONG next =
            static_cast<LONG>(SendMessageW(edit, EM_FORMATRANGE, TRUE, reinterpret_cast<LPARAM>(&fr)));
        if (EndPage(dc) <= 0) {
            ok = false;
            break;
        }
        if (next <= done)
            break;  // nothing more fits: a page that cannot hold anything ends the job
        done = next;
    } while (done < length);
    SendMessageW(edit, EM_FORMATRANGE, FALSE, 0);
    if (ok)
        EndDoc(dc);
    else
        AbortDoc(dc);
    return ok;
}

}  // namespace htmledit
