// CCmdTarget: an object with a message map that commands can be routed to.
#pragma once
#include "MessageMap.h"
#include "Object.h"

// Passed as `extra` with CN_COMMAND to ask whether a handler exists without running it.
struct CommandProbe {};
extern CommandProbe kCommandProbe;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    // Runs the handler of command `id` with `code` (CN_COMMAND, a control notification
    // code or CN_UPDATE_COMMAND_UI with a CCmdUI* in `extra`) from this object's map
    // chain; TRUE when one ran (or, with CN_COMMAND and &kCommandProbe, exists).
    // Frames override it to route view -> document -> frame -> app.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra);

    static const ::MessageMap* GetThisMessageMap();
    virtual const ::MessageMap* GetMessageMap() const;
};
