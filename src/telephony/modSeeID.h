#pragma once

#include <QString>

#include <functional>

class QAction;
class QWidget;

// Where a caller's number goes. A number is placed in the empty partner cell
// of the sale entry when that window is the active one with its cursor on
// the cell; otherwise it waits in the waiting list, from which the sale entry
// pulls the oldest number when the user starts a new partner. Every request
// is written to the call log.

// One incoming call from a box (line or port as text).
void InputFromSeeID(const QString &telNum, const QString &sPortNum, bool bDirect);
// Routes one number; an empty one pulls the oldest waiting number. True when
// the number was placed in the sale entry.
bool InputFromSeeIDQue(const QString &Telno);
// A waiting-list entry: the number, " [", date and time, "]".
QString StandbyEntry(const QString &number);
// The number of a waiting-list entry (everything before its " [" date part).
QString StandbyNumber(const QString &entry);
void AddStandbyTelNo(const QString &number);
// Takes the oldest waiting entry; its number, "" when none waits.
QString PopStandbyTelNo();
// A number typed by the user as a test: routed, or else queued.
void InputTestTelNo(const QString &number);
// The test input of the user panel: asks for a number while the feature is
// available.
void AskTestTelNo(QWidget *owner);

// The main window's caller-ID menu items, handed over when it builds them.
struct SeeIDMenuItems {
    QWidget *mainWindow = nullptr;
    QAction *enabled = nullptr;   // "자동 발신번호 사용"
    QAction *telFormat = nullptr; // "고객 전화번호 형식 자동 변경"
    QAction *standby = nullptr;   // "발신번호 처리 대기 목록"
};
void SetSeeIDMenuItems(const SeeIDMenuItems &items);
// Makes the feature available (or not), sets the items and, when the box is
// switched on in the settings, opens it.
void SetSeeIDMenus(bool enabled);
// The toggle "자동 발신번호 사용", after its check mark has flipped.
void mnu_SeeIDEnabled_Click();
// "사용 COM포트 설정": the port dialog over owner.
void mnu_SeeIDComPort_Click(QWidget *owner);

// Opens and closes the boxes of the configured kind and ports.
void OpenSeeID();
void CloseSeeID();
// The kind the boxes were last opened as.
int OpenedSeeIDKind();
// Status panel picture: 3 switched off, 4 open. The main window shows it.
void SetSeeIDImageHandler(std::function<void(int)> handler);

// The waiting list behind the sale entry's button, installed at start-up.
void InstallTelephonyHooks();
// At shutdown: the boxes are closed and the waiting list and call log go
// for good (the waiting list keeps its position).
void ShutdownSeeID();
