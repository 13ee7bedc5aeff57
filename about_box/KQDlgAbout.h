// KQDlgAbout: the about box, showing the program's icon, product name, file version and
// legal notice from the program's own version resource.
#pragma once
#include "classlib.h"

// The control ids of the box's two text lines in dialog template 100; each program
// names its own in its res/resource.h.
struct AboutLineIds {
    int versionLine;  // initial text: the pattern "%1 Version %2"
    int legalNotice;
};

class KQDlgAbout : public CDialog {
public:
    static constexpr UINT IDD = 100;

    explicit KQDlgAbout(AboutLineIds ids, CWnd* parent = nullptr);
    ~KQDlgAbout() override;

    BOOL OnInitDialog() override;

private:
    AboutLineIds m_ids;
};
