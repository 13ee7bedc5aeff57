// DetailedPropertyPage ("詳細", template 147): the hot key, quotation stripping and
// start with Windows, edited in the DetailSettings it is given (not owned).
#pragma once
#include "HotKeyField.h"
#include "MfcDialogHelper.h"
#include "SettingsRecords.h"
#include "classlib.h"

class DetailedPropertyPage : public CPropertyPage, public MfcDialogHelper<DetailedPropertyPage> {
    DECLARE_DYNAMIC(DetailedPropertyPage)
public:
    explicit DetailedPropertyPage(DetailSettings* settings);
    ~DetailedPropertyPage() override;

protected:
    void OnOK() override;

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    void OnIdOk();
    void OnIgnoreQuotationClicked();
    LRESULT OnHotKeyTaken(WPARAM wParam, LPARAM lParam);

    void SetIgnoreQuotation(bool ignore);
    void InitStartupCheck();
    CString GetQuotationText() const;

    DECLARE_MESSAGE_MAP()

private:
    DetailSettings* m_settings;
    // The hot-key control, which tells of a combination another program holds.
    HotKeyField m_hotKeyField;
};
