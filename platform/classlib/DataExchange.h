// CDataExchange and the DDX_ routines: what a dialog's DoDataExchange works with.
#pragma once
#include <windows.h>

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;  // TRUE: controls -> members; FALSE: members -> controls

    // Marks the exchange as failed; UpdateData then answers FALSE.
    void Fail() { m_failed = true; }
    bool Failed() const { return m_failed; }

private:
    bool m_failed = false;
};

// Binds `control` to the dialog's control `id` by subclassing it, once; the exchange
// fails when there is no such control.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
