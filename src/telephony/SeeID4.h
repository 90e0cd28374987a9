#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Our stand-in for the caller-ID library of the record kind: up to two boxes
// (slots 0 and 1) send records of the message-record layout, each record a
// message to the receiving window, which reads it with SeeID4GetMsg.
//
// Record layout (positions from 1): 2 the line that rang, 3 the record kind
// ("C" a call; anything else ignored, case-sensitive), 15 one byte n, the
// length of the number, 16 to 15 + n the number. A record is at most 256
// bytes, so n is at most 241.
constexpr int kSeeID4RecordSize = 256;
constexpr int kSeeID4MaxNumber = kSeeID4RecordSize - 15;

struct SeeID4Msg {
    char bytes[kSeeID4RecordSize] = {};
};

// Names the window that receives the messages; the boxes opened afterwards
// take slots 0 and 1 in the order they are opened.
void LoadSetDll(QObject *receiver);
// 1 when COM port `port` opened.
int SeeID4Open(int port);
// 0 when slot could not be closed (nothing open there).
int SeeID4Close(int slot);
// Copies the record of message wParam into buffer; 0 when there is none.
int SeeID4GetMsg(quintptr wParam, SeeID4Msg &buffer);
// Delivers the messages to the receiver (queued, on the user-interface
// thread) until UnhookSeeID4; unhooked, a record is dropped.
void HookSeeID4();
void UnhookSeeID4();
// One message: a call record is routed as a call of its line.
void ReadSeeID4Msg(quintptr wParam);
// The record a box sends for a call of number on line (tests, the fake box).
QByteArray SeeID4Record(char line, char kind, const QByteArray &number);
