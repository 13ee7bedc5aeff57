/*
 * Looks up handlers in message maps and runs command handlers for CCmdTarget. Each map links to
 * its base class's map through `base`. Both lookups scan each map up to its End entry, from the
 * derived map to the base maps, and stop at the first match, so an entry in a derived map hides a
 * matching entry in a base map.
 */
#include "CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CommandProbe kCommandProbe;

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message)
{
    for (; map; map = map->base ? map->base() : nullptr)
        for (const MessageMapEntry* e = map->entries; e->kind != MessageKind::End; ++e) {
            if (e->kind != MessageKind::Message)
                continue;
            // A registered message whose registration failed (0) matches nothing.
            const UINT wanted = e->registered ? *e->registered : e->message;
            // A plain entry compares its fixed message; a registered one compares the value its
            // pointer holds.
            if (wanted == message && (wanted != 0 || !e->registered))
                return e;
        }
    return nullptr;
}

const MessageMapEntry* FindCommandEntry(const MessageMap* map, MessageKind kind, UINT code, UINT id)
{
    for (; map; map = map->base ? map->base() : nullptr)
        for (const MessageMapEntry* e = map->entries; e->kind != MessageKind::End; ++e)
            if (e->kind == kind && e->code == code && id >= e->idFirst && id <= e->idLast)
                return e;
    return nullptr;
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root of every chain: an empty map with no base, so lookups end here.
    static const MessageMapEntry entries[] = {{MessageKind::End, 0, nullptr, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    const MessageMapEntry* entry =
        FindCommandEntry(GetMessageMap(), MessageKind::Command, static_cast<UINT>(code), id);
    if (!entry)
        return FALSE;
    // The probe is answered only after a matching entry is found, so TRUE means a handler exists
    // and none is run.
    if (code == CN_COMMAND && extra == &kCommandProbe)
        return TRUE;
    MessageCall call;
    call.message = WM_COMMAND;
    call.id = id;
    call.code = code;
    call.extra = extra;
    entry->invoke(this, call);
    return TRUE;
}
