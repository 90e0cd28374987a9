#pragma once

#include "controls/InputControl.h"

#include <QColor>
#include <QComboBox>
#include <QStringList>

// A drop-down list to choose one row by its shown text, keeping beside every
// row a hidden code (the database code of what the row shows). Rows keep the
// order in which they were added. Enter and the right arrow move the focus on,
// the left arrow back (AutoTab); the list opens when the control gets the
// focus (AutoShowItem).
class HCCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit HCCombo(QWidget *parent = nullptr);

    // Inserts a row shown as item with the hidden code item2 at index (-1:
    // at the end). A code that reads as a whole-number-sized number also
    // becomes the row's item number. False, and nothing changes, for an index
    // outside 0 ... ListCount.
    bool AddItem(const QString &item, int index = -1, const QString &item2 = QString());
    // No rows, no selection, an empty current code.
    void Clear();
    // The first row whose code equals code exactly, -1 when none; selected
    // (with Click) when moveListIndex.
    int FindCODE(const QString &code, bool moveListIndex = false);
    // The first row with that item number, -1 when none; selects nothing.
    int FindItemData(int item) const;
    // Height of the closed box and its opened list together, and the least
    // width of the opened list, in twips.
    void SetListSize(int twipWidth, int twipHeight);

    // The shown text of the selected row ("" for none); writing selects the
    // row that shows it (false, and nothing changes, when none does).
    QString Text() const;
    bool setText(const QString &text);
    // The current code: the selected row's code, or what was written to it.
    // Writing selects nothing and raises nothing.
    QString Text2() const { return m_currentCode; }
    void setText2(const QString &code) { m_currentCode = code; }
    int ListIndex() const { return currentIndex(); }
    // -1 selects nothing; false, and nothing changes, outside -1 ... ListCount - 1.
    bool setListIndex(int index);
    int ListCount() const { return count(); }
    // The row most recently added; -1 when none was since the list was emptied.
    int NewIndex() const { return m_newIndex; }
    QString List(int index) const { return itemText(index); }
    void setList(int index, const QString &text) { setItemText(index, text); }
    QString List2(int index) const { return m_codes.value(index); }
    void setList2(int index, const QString &code);
    // -2 stands for the selected row.
    int ItemData(int index = -2) const;
    void setItemData(int index, int item);

    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on) { m_autoTab = on; }
    bool AutoShowItem() const { return m_autoShowItem; }
    void setAutoShowItem(bool on) { m_autoShowItem = on; }
    bool FocusEffect() const { return m_focus.effect; }
    void setFocusEffect(bool on) { m_focus.effect = on; }
    QColor FocusEffectParam() const { return m_focus.effectColour; }
    void setFocusEffectParam(const QColor &colour) { m_focus.effectColour = colour; }
    // The background shown now.
    QColor BackColor() const;
    void setBackColor(const QColor &colour);
    QColor ForeColor() const;
    void setForeColor(const QColor &colour);

signals:
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    // After each change of the selection, by the user or by code, once the
    // current code has followed.
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onIndexChanged(int index);
    bool handleKey(QKeyEvent *event);

    QStringList m_codes;
    QString m_currentCode;
    int m_newIndex = -1;
    bool m_adding = false;
    bool m_autoTab = true;
    bool m_autoShowItem = true;
    InputFocus m_focus{this};
};
