#pragma once

#include "office/CashEditDialog.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The pick-and-manage window of the cash book's accounts or settlement
// types: a section choice, a list filtered by the typed word, choosing a
// row, and adding (F2), editing (F3) and deleting (F4) rows.
class CashFindDialog : public QDialog, public CashListLink
{
    Q_OBJECT
public:
    ~CashFindDialog() override;

    // Name filter of the next query, as the user typed it.
    void setFindWord(const QString &word) { m_findWord = word; }
    QString findWord() const { return m_findWord; }
    // The chosen row ("" when none): code, blank, then the window's own form.
    QString result() const { return m_result; }

    void ActionAdd();
    void ActionEdit();
    virtual void ActionDelete() = 0;
    void LinkUpdateRecord(qint64 code, const QString &name, int section, bool bAdd) override;
    // Runs the query with the chosen section and the word.
    void RefreshSheet();

    QRadioButton *optGubun[4] = {};
    QPushButton *btnSelect = nullptr;
    QPushButton *btnClose = nullptr;
    SpreadGrid *spList = nullptr;

protected:
    struct Kind {
        QString windowName;
        QString caption;
        QString table;
        QStringList options; // section options, the last one "전체(&A)"
        QList<int> sections; // section of each option but the last
        QString orderBy;
        QString selectMessage; // "리스트에서 ...을 선택하세요."
        QString editMessage;   // "수정할 ...을 선택하세요."
        QString deleteMessage; // "삭제할 ...을 선택하세요."
        QString deleteTitle;
        int widthTwips;
        int heightTwips;
    };
    CashFindDialog(const Kind &kind, QWidget *parent);

    // Columns of the grid, then one row filled from the record at rs's row.
    virtual void InitSheet() = 0;
    virtual void fillRow(int row, qint64 code, const QString &name, int section) = 0;
    virtual int codeCol() const = 0;
    virtual int nameCol() const = 0;
    // The result text of a row.
    virtual void chooseRow(int row) = 0;
    // The list came back empty.
    virtual void emptyList() = 0;
    virtual CashEditDialog *newEditDialog() = 0;

    void choose(int row);
    int chosenSection() const; // -1 for all
    void deleteRow(int row, qint64 code, const QString &name);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    Kind m_kind;
    QString m_findWord;
    QString m_result;
    bool m_firstActivation = true;
};
