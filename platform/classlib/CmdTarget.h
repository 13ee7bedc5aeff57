// CCmdTarget: an object with a message map that commands can be routed to.
#pragma once
#include "MessageMap.h"
#include "Object.h"

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of command `id` with `code` (CN_COMMAND, a control notification
    // code or CN_UPDATE_COMMAND_UI with a CCmdUI* in `extra`) from this object's map
    // chain; TRUE when one ran. Frames override it to route view -> document -> frame -> app.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

    static const ::MessageMap* GetThisMessageMap();
    virtual const ::MessageMap* GetMessageMap() const;
};
