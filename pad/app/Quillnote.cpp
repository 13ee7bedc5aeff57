// The pad's one application object; the class library's entry point drives it.
#include "QuillnoteApp.h"

QuillnoteApp theApp;
