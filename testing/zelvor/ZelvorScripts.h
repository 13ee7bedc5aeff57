// What each sample library answers; the library is built with ZELVOR_SCRIPT naming one.
#pragma once

struct ZelvorScript {
    const wchar_t* answer;                                    // copied with its terminator
    int result;                                               // what GetSupportedExtensions returns
    bool makeInstance;                                        // false: FTL_CreateInstance returns NULL
    enum class Fill { None, Terminated, Unterminated } fill;  // fill the whole buffer instead
};

using Fill = ZelvorScript::Fill;
constexpr ZelvorScript kAlpha{L"doc;txt", 0, true, Fill::None};
constexpr ZelvorScript kBravo{L"TXT;Html;", 0, true, Fill::None};    // capitals, closing ';'
constexpr ZelvorScript kCharlie{L";rtf;;Pdf", 0, true, Fill::None};  // leading and doubled ';'
constexpr ZelvorScript kDotted{L".XLS;.ppt", 0, true, Fill::None};   // dots stay
constexpr ZelvorScript kTwice{L"doc;doc", 0, true, Fill::None};      // duplicates
constexpr ZelvorScript kSemicolon{L";", 0, true, Fill::None};        // one empty piece
constexpr ZelvorScript kEmpty{L"", 0, true, Fill::None};             // empty list
constexpr ZelvorScript kRefusing{L"exe;bat", 5, true, Fill::None};   // failure, text written
constexpr ZelvorScript kNullInstance{L"doc", 0, false, Fill::None};
constexpr ZelvorScript kNoExport{L"doc", 0, true, Fill::None};           // built without the export
constexpr ZelvorScript kFull{L"", 0, true, Fill::Terminated};            // 127 letters and NUL
constexpr ZelvorScript kUnterminated{L"", 0, true, Fill::Unterminated};  // 128 letters, no NUL
