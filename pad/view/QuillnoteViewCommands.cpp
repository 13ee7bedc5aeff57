// The view's DHTML editing command table and its two lookups.
#include "QuillnoteView.h"
#include "ViewCommands.h"

using namespace htmledit;

// Each row maps a frame command id to the editor's own command and to how its button shows, PLAIN
// for a push button and CHECK for a toggle; no row names a handler, so every command here is run
// by the editor itself.
const DHtmlEditCommandEntry<QuillnoteView> QuillnoteView::DHtmlEditCommandTable[] = {
    {ID_EDIT_SELECT_ALL, IDM_SELECTALL, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_EDIT_COPY, IDM_COPY, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_EDIT_CUT, IDM_CUT, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_EDIT_PASTE, IDM_PASTE, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_EDIT_UNDO, IDM_UNDO, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_INSERT_IMAGE, IDM_IMAGE, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_FORMAT_FONT, IDM_FONT, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_INSERT_HYPERLINK, IDM_HYPERLINK, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_FORMAT_BOLD, IDM_BOLD, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_ITALIC, IDM_ITALIC, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_UNDERLINE, IDM_UNDERLINE, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_INDENT, IDM_INDENT, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_FORMAT_OUTDENT, IDM_OUTDENT, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_FORMAT_JUSTIFYLEFT, IDM_JUSTIFYLEFT, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_JUSTIFYCENTER, IDM_JUSTIFYCENTER, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_JUSTIFYRIGHT, IDM_JUSTIFYRIGHT, DHTML_ELEMENT_CHECK, nullptr},
    {ID_INSERT_HORIZONTALLINE, IDM_HORIZONTALLINE, DHTML_ELEMENT_PLAIN, nullptr},
    {ID_FORMAT_UNORDEREDLIST, IDM_UNORDERLIST, DHTML_ELEMENT_CHECK, nullptr},
    {ID_FORMAT_ORDEREDLIST, IDM_ORDERLIST, DHTML_ELEMENT_CHECK, nullptr},
    {0, 0, 0, nullptr},
};

// Looks up the row for commandId and returns its editor command, reporting whether the row has a
// handler and its element type; returns -1 when no row matches, and hasHandler and elementType are
// then left unchanged.
long QuillnoteView::GetDHtmlCommandMapping(UINT commandId, BOOL& hasHandler, UINT& elementType)
{
    const auto* row = FindDHtmlEditCommand(DHtmlEditCommandTable, commandId);
    if (!row)
        return -1;
    hasHandler = row->handler != nullptr;
    elementType = row->elementType;
    return static_cast<long>(row->mshtmlCommand);
}

// Returns TRUE for every command in the table, even when the row has no handler and nothing runs;
// returns FALSE only for commands the table lacks.
BOOL QuillnoteView::ExecHandler(UINT commandId)
{
    const auto* row = FindDHtmlEditCommand(DHtmlEditCommandTable, commandId);
    if (!row)
        return FALSE;
    // The handler is a member of this view, called with the row's editor command.
    if (row->handler)
        (this->*row->handler)(row->mshtmlCommand);
    return TRUE;
}
