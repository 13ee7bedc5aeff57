// PathQuoteSpacesCopy, PathUnquoteSpacesCopy, PathGetArgsCopy, PathRemoveArgsCopy: the
// shell's in-place path functions as functions of a copy, to take a command line apart.
#pragma once
#include <string>

// Each works on a copy of MAX_PATH units: a text of MAX_PATH characters or more gives "",
// and so does a text with a blank that has no room for its quotes.
std::wstring PathQuoteSpacesCopy(const std::wstring& text);
std::wstring PathUnquoteSpacesCopy(const std::wstring& text);
// The arguments behind the program part; "" when there are none.
std::wstring PathGetArgsCopy(const std::wstring& commandLine);
// The program part, still quoted if it was.
std::wstring PathRemoveArgsCopy(const std::wstring& commandLine);
