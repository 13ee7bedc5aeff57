/*
 * Builds a Script from the tab-separated directive file named by KORVEL_CLIENT_SCRIPT, and tells
 * which HRESULT an entry point returns on a given call. LoadScript reads the file line by line and
 * tracks whether the current section names this module. It passes each line that applies, split at
 * tabs, to Apply, which fills the Script. Later directives overwrite single values, while engine
 * directives append. When the variable is unset or too long, or the file cannot be opened, the
 * result holds just the two sample engines.
 */
#include "Script.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

// An hr-from entry wins once the call number reaches its start. For example, "hr-from X 3 E" gives
// the hr value (or S_OK) for calls 1 and 2 and E from call 3 on. Without any entry the result is
// S_OK.
HRESULT Script::ResultOf(const char* entryPoint, int call) const
{
    const auto later = laterResults.find(entryPoint);
    if (later != laterResults.end() && call >= later->second.first)
        return later->second.second;
    const auto it = results.find(entryPoint);
    return it == results.end() ? S_OK : it->second;
}

namespace {

// Empty fields are kept: "a\t\tb" gives {"a", "", "b"}, and a line without tabs gives one field.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t at = line.find('\t', start);
        fields.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return fields;
        start = at + 1;
    }
}

// Reads two characters per byte, and an odd trailing character is ignored, so "abc" gives the
// single byte 0xAB.
std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<BYTE>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

EngineInfo MakeEngine(const std::wstring& id, const std::wstring& name, const std::wstring& tag)
{
    EngineInfo e{};
    // Engine ids are ANSI text of the thread's locale.
    WideCharToMultiByte(CP_THREAD_ACP, 0, id.c_str(), -1, e.engineId, sizeof(e.engineId) - 1, nullptr,
                        nullptr);
    // The conversion is given one byte less than the buffer, so this last byte always ends the id
    // even when the text is cut.
    e.engineId[sizeof(e.engineId) - 1] = '\0';
    wcsncpy(e.engineName, name.c_str(), 255);
    wcsncpy(e.engineTag, tag.c_str(), 31);
    return e;
}

void AddSampleEngines(std::vector<EngineInfo>& engines)
{
    engines.push_back(MakeEngine(L"EJ-STD", L"英語 - 英日 標準", L"EJ"));
    engines.push_back(MakeEngine(L"JE-STD", L"日本語 - 日英 標準", L"JE"));
}

// Unknown directives are ignored and missing fields read as empty, so strtoul and atoi give 0.
// HRESULTs are parsed with base 0, so a 0x prefix works.
void Apply(Script& s, const std::vector<std::string>& f)
{
    const std::string& d = f[0];
    auto arg = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (d == "hr")
        s.results[arg(1)] = static_cast<HRESULT>(std::strtoul(arg(2).c_str(), nullptr, 0));
    else if (d == "hr-from")
        s.laterResults[arg(1)] = {std::atoi(arg(2).c_str()),
                                  static_cast<HRESULT>(std::strtoul(arg(3).c_str(), nullptr, 0))};
    else if (d == "error")
        s.errorText = Utf8ToWide(arg(1));
    else if (d == "error-null")
        s.errorNull = true;
    else if (d == "engine")
        s.engines.push_back(MakeEngine(Utf8ToWide(arg(1)), Utf8ToWide(arg(2)), Utf8ToWide(arg(3))));
    else if (d == "engine-unterminated") {
        EngineInfo e;
        // Every byte of the id and every character of the name and tag get the same character, so
        // none of the three holds a NUL.
        const char c = arg(1).empty() ? 'X' : arg(1)[0];
        std::memset(e.engineId, c, sizeof(e.engineId));
        e.filter = 0;
        for (wchar_t& ch : e.engineName)
            ch = static_cast<wchar_t>(c);
        for (wchar_t& ch : e.engineTag)
            ch = static_cast<wchar_t>(c);
        s.engines.push_back(e);
    } else if (d == "engines-repeat") {
        // Appends the counter from 0 to the id and name. For example, "engines-repeat 2 E N T"
        // yields ids E0 and E1 with names N0 and N1, all with tag T.
        const int n = std::atoi(arg(1).c_str());
        for (int i = 0; i < n; ++i) {
            const std::wstring number = std::to_wstring(i);
            s.engines.push_back(
                MakeEngine(Utf8ToWide(arg(2)) + number, Utf8ToWide(arg(3)) + number, Utf8ToWide(arg(4))));
        }
    } else if (d == "engines-sample")
        AddSampleEngines(s.engines);
    else if (d == "engines-null") {
        s.enginesNull = true;
        s.nullEngineCount = std::atoi(arg(1).c_str());
    } else if (d == "answer-hex") {
        s.hasAnswer = true;
        s.answer = FromHex(arg(1));
    } else if (d == "answer-text") {
        s.hasAnswer = true;
        const std::string text = arg(1);
        s.answer.assign(text.begin(), text.end());
    } else if (d == "answer-repeat") {
        s.hasAnswer = true;
        const std::vector<BYTE> unit = FromHex(arg(2));
        const long n = std::atol(arg(1).c_str());
        s.answer.clear();
        s.answer.reserve(unit.size() * n);
        for (long i = 0; i < n; ++i)
            s.answer.insert(s.answer.end(), unit.begin(), unit.end());
    } else if (d == "answer-null") {
        s.hasAnswer = true;
        s.answerNull = true;
        s.nullAnswerCount = std::atoi(arg(1).c_str());
    }
}

}  // namespace

Script LoadScript(const std::wstring& moduleName)
{
    Script s;
    wchar_t path[MAX_PATH] = {};
    // The call returns 0 when the variable is unset and a size of at least MAX_PATH when the value
    // does not fit; either case leaves the stream unopened.
    const DWORD n = GetEnvironmentVariableW(L"KORVEL_CLIENT_SCRIPT", path, MAX_PATH);
    std::ifstream in;
    if (n > 0 && n < MAX_PATH)
        in.open(path, std::ios::binary);
    if (!in) {
        AddSampleEngines(s.engines);
        return s;
    }
    const std::string self = WideToUtf8(moduleName);
    bool applies = true;
    std::string line;
    while (std::getline(in, line)) {
        // Drops a trailing CR so files with CRLF line ends parse the same.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        // A "[Name]" line turns application on only when Name equals this module's name; lines
        // before the first header apply to every module.
        if (line[0] == '[' && line.back() == ']') {
            applies = line.substr(1, line.size() - 2) == self;
            continue;
        }
        if (applies)
            Apply(s, SplitTabs(line));
    }
    return s;
}
