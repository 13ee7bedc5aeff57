// Prints the ANSI code page and the user's default language, for the locale test.
#include <windows.h>

#include <cstdio>

int main()
{
    std::printf("%u %04x\n", GetACP(), GetUserDefaultUILanguage());
    return 0;
}
