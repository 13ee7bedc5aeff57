#include "ComError.h"

void RaiseComError(HRESULT hr)
{
    throw ComError(hr);
}

HRESULT CheckComResult(HRESULT hr)
{
    if (FAILED(hr))
        RaiseComError(hr);
    return hr;
}
