// The common open and save dialogs for a document template's files.
#pragma once
#include "CString.h"

class CDocTemplate;

// Asks for a file to open (save FALSE) or to save to (save TRUE); `path` holds the
// proposed name and receives the choice. The filter and default extension come from
// the template's document string. FALSE when the user cancelled.
BOOL AfxDoPromptFileName(CString& path, BOOL save, const CDocTemplate* docTemplate);
