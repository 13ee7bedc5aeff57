/*
 * Turns a failing HRESULT into a thrown ComError that carries that code.
 */
#include "ComError.h"

void RaiseComError(HRESULT hr)
{
    throw ComError(hr);
}
