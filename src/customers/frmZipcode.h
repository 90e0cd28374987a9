#pragma once

#include "data/Recordset.h"

#include <QDialog>

class HCText;
class QPushButton;
class SpreadGrid;

// The postal-code search: finds a code and its address in the postal
// database DBS/dbPost.mdb by code or by the start of a town's name, on a
// read-only connection of its own, and can replace that database by a tested
// download.
class frmZipcode : public QDialog
{
    Q_OBJECT
public:
    explicit frmZipcode(QWidget *parent = nullptr);
    ~frmZipcode() override;

    // 2: empty text or several rows (show the window for a choice); 1: one row
    // taken (Post, Addr set); 0: nothing found, or the one row held no code.
    int InitForm(const QString &sData);
    QString Post() const { return m_post; }
    QString Addr() const { return m_addr; }

    // Queries the current search text into the grid.
    void RefreshSheet();
    // Fetches url into localFileName, showing progress; true when complete.
    bool DownloadFile(const QString &Url, const QString &LocalFileName);
    // The replacement behind "최신 우편번호 업그레이드".
    void UpdatePostDatabase();

    // The postal database file of the local program folder.
    static QString PostDatabasePath();
    // Takes the top-level dbPost.mdb out of the archive into the database
    // folder, checks that it is a postal database and puts it in place of the
    // old file; false leaves the old file untouched.
    static bool ReplaceFromArchive(const QString &archive);
    // The lookup behind FindZipcode: searches, lets the user choose when
    // there are several, and tells when nothing was found.
    static bool Find(const QString &text, QString &zip, QString &addr);

    HCText *txtInput = nullptr;
    SpreadGrid *spList = nullptr;
    QPushButton *btnSel = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnDBUpdate = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void openDatabase();
    void closeDatabase();
    bool takeRow(int row);
    void search();
    void choose();

    QString m_connection;
    Recordset m_rs;
    QString m_post;
    QString m_addr;
};
