// The one application object; the class library's entry point drives it.
#include "VerbsmithApp.h"

CVerbsmithApp theApp;
