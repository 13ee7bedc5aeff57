// The fixture of the tests that run with the program's own folders: this test program
// lies in bin\engine_*\A\B\, so its library folder is bin\engine_*\Lib\, both private to it.
#pragma once
#include "ScriptedClients.h"
#include "ProgramFolders.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <vector>

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }

    static std::wstring ExeDir() { return GetModuleDirectory().str(); }
    static std::wstring LibDir() { return GetLibraryDirectory().str(); }
    // Installs a sample module beside the program.
    void Install(const std::wstring& module, const wchar_t* doubleName = L"Sample")
    {
        clients.Install(doubleName, ExeDir(), module);
    }
    // The entry-point names of the logged calls, in order.
    std::vector<std::string> CallNames() const
    {
        std::vector<std::string> names;
        for (const std::string& line : clients.Calls()) {
            const size_t start = line.find(' ') + 1;
            names.push_back(line.substr(start, line.find(' ', start) - start));
        }
        return names;
    }

    korvel_client::ScriptedClients clients;
};
