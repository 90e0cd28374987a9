#pragma once

#include <QWidget>

// Sale and purchase entry, one instance as a child of the main window.
class FrmTrade : public QWidget
{
    Q_OBJECT
public:
    static FrmTrade *instance();
    static bool exists();

    // 1 sale, 0 purchase.
    void InitControl(int mode);
    int g_FormValue = 1;

private:
    FrmTrade();
    ~FrmTrade() override;
};
