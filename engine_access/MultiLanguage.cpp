/*
 * Converts stream contents between code pages through the system's MLang service.
 * CreateMultiLanguage creates the COM object, runs it and asks for IMultiLanguage.
 * ConvertStreamCodePage queries IMultiLanguage2 from that object, then either copies the stream as
 * it is or has MLang convert it.
 */
#include "MultiLanguage.h"

#include "MultiLanguageIds.h"
#include "StreamHelpers.h"

ComPtr<IMultiLanguage> CreateMultiLanguage()
{
    ComPtr<IMultiLanguage> result;
    ComPtr<IUnknown> unknown;
    constexpr DWORD context =
        CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
    static_assert(context == 23);
    // IUnknown is requested first so that the object can be run with OleRun before the interface
    // query.
    if (FAILED(CoCreateInstance(kClsidCMultiLanguage, nullptr, context, IID_IUnknown, unknown.put_void())))
        return result;
    // If OleRun fails, the result stays null.
    if (SUCCEEDED(OleRun(unknown.get()))) {
        if (FAILED(unknown->QueryInterface(kIidIMultiLanguage, result.put_void())))
            result.detach();  // a failed query leaves no reference
    }
    return result;
}

HRESULT ConvertStreamCodePage(DWORD* state, DWORD flags, wchar_t* fallback, DWORD sourceCodePage,
                              DWORD destinationCodePage, IStream* source, IStream* destination)
{
    try {
        ComPtr<IStream> holdSource(source), holdDestination(destination);
        const ComPtr<IMultiLanguage> language = CreateMultiLanguage();
        const auto language2 = ComPtr<IMultiLanguage2>::QueryFrom(language.get(), kIidIMultiLanguage2);
        if (!language2)
            return E_FAIL;
        // Equal code pages are copied unchanged, but only once MLang was found; without MLang even
        // a plain copy returns E_FAIL.
        if (sourceCodePage == destinationCodePage) {
            const HRESULT hr = CopyStream(source, destination);
            return FAILED(hr) ? hr : S_OK;
        }
        return language2->ConvertStringInIStream(state, flags, fallback, sourceCodePage, destinationCodePage,
                                                 source, destination);
    } catch (...) {
        return E_FAIL;
    }
}
