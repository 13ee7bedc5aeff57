/*
 * Holds one MSG per thread, handed out by address.
 */
#include "CurrentMessage.h"

namespace {
thread_local MSG t_currentMessage{};
}  // namespace

MSG* AfxGetCurrentMessage()
{
    return &t_currentMessage;
}
