// The MLang class and interface ids, which MinGW's import libraries lack (or lack in part).
#pragma once
#include <windows.h>

extern const CLSID kClsidCMultiLanguage;
extern const IID kIidIMultiLanguage;
extern const IID kIidIMultiLanguage2;
