#include "LauncherTestSupport.h"

#include <cstring>

namespace launcher_test {

namespace {

// Wine's mount-manager request that defines or removes a drive letter.
struct MountmgrUnixDrive {
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDev;
    WCHAR letter;
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};
constexpr DWORD kDefineUnixDrive = 0x6DC080;  // CTL_CODE('m', 32, METHOD_BUFFERED, read and write)
constexpr wchar_t kDrivesKey[] = L"Software\\Wine\\Drives";

bool DefineDrive(wchar_t letter, const char* unixPath)
{
    std::vector<char> request(sizeof(MountmgrUnixDrive) + (unixPath ? std::strlen(unixPath) + 1 : 0));
    auto* drive = reinterpret_cast<MountmgrUnixDrive*>(request.data());
    drive->size = static_cast<ULONG>(request.size());
    drive->letter = static_cast<WCHAR>(letter - L'A' + L'a');
    drive->type = DRIVE_NO_ROOT_DIR;
    if (unixPath) {
        drive->type = DRIVE_FIXED;
        drive->mountPointOffset = sizeof(MountmgrUnixDrive);
        std::strcpy(request.data() + sizeof(MountmgrUnixDrive), unixPath);
    }
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE)
        return false;
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, request.data(),
                                    static_cast<DWORD>(request.size()), nullptr, 0, &returned, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}

}  // namespace

AutoWineDrive::AutoWineDrive(const std::wstring& folder)
{
    using UnixName = char*(CDECL*)(const wchar_t*);
    // Wine's own export; a plain Windows has no such function and no such drives.
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return;
    char* unixPath = unixName(folder.c_str());
    if (!unixPath)
        return;
    m_hadDrivesKey = KeyExists(HKEY_LOCAL_MACHINE, kDrivesKey);
    for (wchar_t letter = L'Q'; letter <= L'Y' && !m_letter; ++letter) {
        const wchar_t root[] = {letter, L':', L'\\', L'\0'};
        if (GetDriveTypeW(root) == DRIVE_NO_ROOT_DIR && DefineDrive(letter, unixPath))
            m_letter = letter;
    }
    HeapFree(GetProcessHeap(), 0, unixPath);
}

AutoWineDrive::~AutoWineDrive()
{
    if (!m_letter)
        return;
    DefineDrive(m_letter, nullptr);
    if (!m_hadDrivesKey)
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, kDrivesKey);
}

}  // namespace launcher_test
