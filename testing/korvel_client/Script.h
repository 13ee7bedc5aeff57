// What a sample client module answers, read from the script file named by the
// environment variable KORVEL_CLIENT_SCRIPT at every call. Without that variable (or
// file) the module is the sample engine: two engines and a marked echo of each sentence.
//
// The script is UTF-8 text, one directive per line, fields separated by TABs. Lines
// before any "[Name]" line apply to every module; lines after "[Name]" only to the module
// whose file is KorvelClient2<Name>.dll. Empty lines and lines starting with "#" are skipped.
//   hr <entry point> <HRESULT>     the result of that entry point (e.g. 0x80004005)
//   hr-from <entry point> <n> <HRESULT>   ... from its n-th call (counted per load) on
//   error <text>                   the text TVX_GetLastError gives
//   error-null                     TVX_GetLastError gives a null BSTR
//   engine <id> <name> <tag>       one more engine in TVX_GetEngineList
//   engine-unterminated <c>        one engine whose three fields are filled with <c>, no NUL
//   engines-repeat <n> <id> <name> <tag>   n engines, each field followed by its number
//   engines-sample                 the two sample engines
//   engines-null <count>           a count with a null list
//   answer-hex <hex>               TVX_TranslateHtml answers these bytes
//   answer-text <text>             ... the UTF-8 bytes of the text
//   answer-repeat <n> <hex>        ... the bytes repeated n times
//   answer-null <count>            ... a count with a null answer
#pragma once
#include <windows.h>

#include "TestSupport.h"
#include "TvxRecords.h"

#include <map>
#include <string>
#include <vector>

struct Script {
    std::map<std::string, HRESULT> results;
    std::map<std::string, std::pair<int, HRESULT>> laterResults;
    bool errorNull = false;
    std::wstring errorText;
    std::vector<EngineInfo> engines;
    bool enginesNull = false;
    int nullEngineCount = 0;
    bool hasAnswer = false;  // else the sample translation of the input
    std::vector<BYTE> answer;
    bool answerNull = false;
    int nullAnswerCount = 0;

    // The result of the call numbered `call` (from 1) of the entry point.
    HRESULT ResultOf(const char* entryPoint, int call = 1) const;
};

Script LoadScript(const std::wstring& moduleName);
using testing_support::Utf8ToWide;
using testing_support::WideToUtf8;
