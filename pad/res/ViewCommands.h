// Command ids of the editing view's table besides the standard edit ids (ID_EDIT_*);
// the status-bar prompt and tool tip of each are string resources of the same id.
#pragma once

#define ID_INSERT_IMAGE 32825
#define ID_FORMAT_FONT 32833
#define ID_INSERT_HYPERLINK 32830
#define ID_FORMAT_BOLD 32803
#define ID_FORMAT_ITALIC 32802
#define ID_FORMAT_UNDERLINE 32801
#define ID_FORMAT_INDENT 32796
#define ID_FORMAT_OUTDENT 32797
#define ID_FORMAT_JUSTIFYLEFT 32800
#define ID_FORMAT_JUSTIFYCENTER 32799
#define ID_FORMAT_JUSTIFYRIGHT 32798
#define ID_INSERT_HORIZONTALLINE 32794
#define ID_FORMAT_UNORDEREDLIST 32829
#define ID_FORMAT_ORDEREDLIST 32828
