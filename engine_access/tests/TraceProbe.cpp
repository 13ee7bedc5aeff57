// Runs one library-loading step in a process of its own, so that a test running it under
// a debug loop sees its trace lines. Exit code: the HRESULT.
//   TraceProbe bind <library path>
//   TraceProbe create <program folder> <library folder> <module>
//   TraceProbe trace <text>      (trace-nl: the text and a line break)
#include "AnsiText.h"
#include "ClientLibTrace.h"
#include "ClientLibrary.h"
#include "KorvelClientLib.h"

#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    const std::wstring command = argv[1];
    if (command == L"bind") {
        auto* library = new CKorvelClientLib;
        library->AddRef();
        const HRESULT hr = library->Bind(argv[2], "Probe");
        library->Release();
        return hr;
    }
    if (command == L"create" && argc >= 5) {
        CKorvelClientLib* library = nullptr;
        const HRESULT hr = CreateClientLib(argv[2], argv[3], WideToAnsi(argv[4]).c_str(), &library);
        if (library)
            library->Release();
        return hr;
    }
    if (command == L"trace" || command == L"trace-nl") {
        const std::string text = WideToAnsi(argv[2]) + (command == L"trace-nl" ? "\n" : "");
        ClientLibTrace("%s", text.c_str());
        return 0;
    }
    return 2;
}
