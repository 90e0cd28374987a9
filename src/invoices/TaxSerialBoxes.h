#pragma once

#include <QObject>

class HCText;
class QHBoxLayout;
class QWidget;

// The three number boxes of a tax invoice (serial, book, number in the
// book), shared by the work list and the free-form window: the proposal of
// the next number, a serial that begins with "-" emptied and one that is no
// number proposed again, each box padded when it is left (six digits for the
// serial, three for book and number; a longer number is shown whole), and the
// check that no invoice carries the numbers yet.
class TaxSerialBoxes : public QObject
{
public:
    TaxSerialBoxes(HCText *serial, HCText *book, HCText *number, QObject *parent);
    // Makes the three boxes (named htSerial_0..2) after "일련번호 : " at the
    // end of row, with "권" and "호" after book and number, into boxes.
    static TaxSerialBoxes *AddTo(QHBoxLayout *row, HCText *boxes[3], QWidget *parent);

    // Proposes the next number; false when it could not be read: the boxes
    // are then empty and the serial box says so.
    bool propose();
    // Before an issue: a proposal that could not be read is read now, unless
    // the user has typed numbers of his own since. False when there is
    // still no number (the read's box said why).
    bool ensureProposal();
    // The first box that holds no whole number (nullptr when all do); the
    // numbers of the boxes go into numbers.
    HCText *firstNotNumber(qint64 numbers[3]) const;
    // False, after the message (the free-form window's wording with
    // freeForm) and a new proposal, when an invoice carries the numbers;
    // false after the busy message alone when that could not be read.
    bool checkUnique(bool freeForm);

private:
    void serialChanged();
    void boxLeft(int index);
    void showWhole(int index, const QString &text);

    HCText *m_boxes[3];
    bool m_setting = false;
    bool m_unread = false; // the last proposal could not be read
};
