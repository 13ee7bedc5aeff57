/*
 * Ids for the document/view tests; ID_APP_CMD equals kAppCommand (403).
 */
#pragma once

#define IDR_TESTFRAME 500
#define ID_VIEW_CMD 601
#define ID_DOC_CMD 602
#define ID_FRAME_CMD 603
#define ID_APP_CMD 403
#define ID_NOBODY_CMD 604
#define ID_CHECKED_CMD 605
