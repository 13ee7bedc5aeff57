// Finding the manual viewer's full path in the registry, in three tries, and the
// helpers they share. Nothing is written; "" means not found.
#pragma once
#include <string>
#include <vector>

// The viewer is in the user's Open-with list of `extension` and has a command for `verb`.
std::wstring FindProgramInOpenWithList(const std::wstring& extension, const std::wstring& program,
                                       const std::wstring& verb);

// The default "open" command of `extension`'s file class starts a path containing `program`.
std::wstring FindProgramByDefaultAssociation(const std::wstring& extension, const std::wstring& program);

// `program` has a registered application command for `verb`.
std::wstring FindProgramByApplicationsKey(const std::wstring& program, const std::wstring& verb);

// The user's Open-with list of `extension`, in the order of its "MRUList" letters.
std::vector<std::wstring> ReadOpenWithMruList(const std::wstring& extension);

// The command line under HKEY_CLASSES_ROOT\Applications\<program>\shell\<verb>\command.
std::wstring ReadApplicationVerbCommand(const std::wstring& program, const std::wstring& verb);

// The text between the first two double quotes of `commandLine`, or "".
std::wstring ExtractFirstQuotedPart(const std::wstring& commandLine);
