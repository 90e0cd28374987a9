// Save and delete paths of customers, suppliers, products, staff, banks, groups and the settings.
#include "../trade/TradeFixture.h"

#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCustom.h"
#include "customers/FrmCustom_sub.h"
#include "frames/RegisterList.h"
#include "metered/FrmTVOption.h"
#include "office/frmCashFindSTL.h"
#include "registers/FrmBank.h"
#include "registers/FrmBank_sub.h"
#include "registers/FrmBStation.h"
#include "registers/FrmBStation_sub.h"
#include "registers/FrmGroup.h"
#include "registers/FrmProGas.h"
#include "registers/FrmProGas_Sub.h"
#include "registers/FrmStaff.h"
#include "registers/FrmStaff_sub.h"
#include "shell/FrmOptions.h"

#include "HeldSaves.h"
#include "ListDriver.h"

#include <memory>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "ModalDriver.h"
#include "Typing.h"

namespace
{
// The confirmation text that the list deletes, the customer delete and the group delete all
// expect, so every delete path names the same question.
const QString kDeleteQuestion = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");

// The window a path opened, until its close.
std::unique_ptr<QWidget> g_window;

// The caller must ask for the type it actually stored in g_window; static_cast does no check, so
// the T here has to match what the path's prepare created.
template <typename T> T *window()
{
    return static_cast<T *>(g_window.get());
}

// Destroys the window the path's prepare stored, and is set as close on every path that fills
// g_window; the customer delete uses the main-menu window instead and sets no close.
void closeWindow()
{
    g_window.reset();
}

// The first grid row that shows text in any column; 0 when none does.
int rowShowing(SpreadGrid *grid, const QString &text)
{
    // Scans row by row and, within a row, column by column, matching whole cell text only; if the
    // text sits in row 3 column 2 and in row 5 column 1, row 3 is returned.
    for (int r = 1; r <= grid->MaxRows(); ++r)
        for (int c = 1; c <= grid->MaxCols(); ++c)
            if (grid->GetText(c, r) == text)
                return r;
    // Grid rows start at 1, so 0 can mean that no row shows the text.
    return 0;
}

// Makes column 1 of the first matching row active; when nothing matches, the active cell is left
// as it was and false is returned.
bool select(SpreadGrid *grid, const QString &text)
{
    const int row = rowShowing(grid, text);
    if (row > 0)
        grid->SetActiveCell(1, row);
    return row > 0;
}

// A register dialog opened in new mode, shown active, then filled by fill
// with no lock held (the checks of the boxes left run then).
template <typename T>
bool openDialog(std::function<void(T *)> setMode, std::function<void(T *)> fill)
{
    // g_window takes the dialog before anything can fail, so an early false still leaves it for
    // closeWindow to delete.
    auto *d = new T;
    g_window.reset(d);
    // The mode is set before showing, so the dialog comes up already in that mode.
    setMode(d);
    if (!showActive(d))
        return false;
    // The filling runs only after the dialog is shown and active, since typing needs a visible
    // focused box.
    fill(d);
    // Lets the events queued by the typing run, including the check made when focus leaves a box,
    // before the path goes on.
    settle();
    // Succeeds only if some widget holds the focus, because pressF2 sends its key to the focused
    // widget.
    return QApplication::focusWidget() != nullptr;
}

// F2 where the focus is: the save of a register dialog.
void pressF2(TestEnv &)
{
    // Sends F2 to whatever widget has the focus when the path acts, which openDialog checked
    // exists.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
}

// A list window of the registers with the record showing text selected.
bool openList(RegisterList *list, const QString &text)
{
    // Ownership goes to g_window first, so closeWindow deletes the list even when showing or
    // selecting fails.
    g_window.reset(list);
    // The record is looked up only once the list is shown; a failed show skips the search.
    return showActive(list) && select(list->spList, text);
}

void deleteInList(TestEnv &)
{
    // g_window must hold the RegisterList that openList stored for this path.
    QTest::mouseClick(window<RegisterList>()->btnRecDel, Qt::LeftButton);
}

// Builds a path with no seed rows, answers or expected questions, so the F2 save is expected to
// run without any confirmation.
SavePath dialogSave(const QString &name, const QString &state, std::function<bool()> prepare)
{
    SavePath p;
    p.name = name;
    // The path's TestEnv is ignored; the captured prepare does all the work.
    p.prepare = [prepare](TestEnv &) { return prepare(); };
    p.act = pressF2;
    // The query is captured by value and run again each time the state is read, so the state shows
    // the table as it stands at that moment.
    p.state = [state] { return RowsText(state); };
    p.close = closeWindow;
    return p;
}

SavePath listDelete(const QString &name, const QString &rows, const QString &state,
                    std::function<RegisterList *()> make, const QString &shown)
{
    SavePath p;
    p.name = name;
    p.rows = rows;
    // make runs inside prepare, so each run of the path opens a new list window.
    p.prepare = [make, shown](TestEnv &) { return openList(make(), shown); };
    p.act = deleteInList;
    p.state = [state] { return RowsText(state); };
    // The single answer Yes goes to the delete question.
    p.answers = {vbYes};
    // Beside a reader the use check passes and the question is asked.
    p.beforeReader = QStringList{kDeleteQuestion};
    p.close = closeWindow;
    return p;
}

// The stored options of names, as "name=value" lines.
QString optionRows(const QStringList &names)
{
    // Each name is wrapped in single quotes; for {"a", "b"} the query ends in "IN ('a', 'b') ORDER
    // BY optname".
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('\'') + name + QLatin1Char('\'');
    return RowsText(QStringLiteral("SELECT optname, optvalue FROM options WHERE optname IN (") +
                    quoted.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY optname"));
}
} // namespace

// The paths are returned in the order they are appended: dialog saves, the group entry, deletes,
// then the two settings windows.
QList<SavePath> registerSavePaths()
{
    QList<SavePath> paths;

    // Saves: the record typed (its name checked on leaving the box), then F2.
    paths << dialogSave(
        QStringLiteral("고객등록, save"),
        QStringLiteral("SELECT code, company, nickname FROM custom ORDER BY code"), [] {
            return openDialog<FrmCustom_sub>(
                [](FrmCustom_sub *d) { d->SetFormMode(1, nullptr, 0, 0); },
                [](FrmCustom_sub *d) { typeInto(d->htField[1], QStringLiteral("새상회")); });
        });
    paths << dialogSave(
        QStringLiteral("매입처등록, save"),
        QStringLiteral("SELECT code, company, nickname FROM buystation ORDER BY code"), [] {
            return openDialog<FrmBStation_sub>(
                [](FrmBStation_sub *d) { d->SetFormMode(1, nullptr, 0); },
                [](FrmBStation_sub *d) { typeInto(d->htField[1], QStringLiteral("새가스")); });
        });
    paths << dialogSave(
        QStringLiteral("시설/자재등록, save"),
        QStringLiteral("SELECT code, f_group, sname FROM progas ORDER BY code"), [] {
            return openDialog<FrmProGas_Sub>(
                [](FrmProGas_Sub *d) { d->SetFormMode(1, nullptr, 0, 1); },
                [](FrmProGas_Sub *d) { typeInto(d->htField[0], QStringLiteral("밸브")); });
        });
    // The staff dialog needs two boxes filled, fields 1 and 3, before its save.
    paths << dialogSave(QStringLiteral("담당자등록, save"),
                        QStringLiteral("SELECT code, loginid, name FROM local_user ORDER BY code"),
                        [] {
                            return openDialog<FrmStaff_sub>(
                                [](FrmStaff_sub *d) { d->SetFormMode(1, nullptr, QString()); },
                                [](FrmStaff_sub *d) {
                                    typeInto(d->htField[1], QStringLiteral("PARK"));
                                    typeInto(d->htField[3], QStringLiteral("박민수"));
                                });
                        });
    // The bank dialog likewise fills two boxes, fields 0 and 1.
    paths << dialogSave(QStringLiteral("수납은행등록, save"),
                        QStringLiteral("SELECT code, bname, bno FROM bank ORDER BY code"), [] {
                            return openDialog<FrmBank_sub>(
                                [](FrmBank_sub *d) { d->SetFormMode(1, nullptr, 0); },
                                [](FrmBank_sub *d) {
                                    typeInto(d->htField[0], QStringLiteral("국민은행"));
                                    typeInto(d->htField[1], QStringLiteral("123-45"));
                                });
                        });

    // A group typed into the entry row: its name is checked, then stored.
    SavePath groupSave;
    groupSave.name = QStringLiteral("그룹관리, new group");
    groupSave.prepare = [](TestEnv &) {
        auto *w = new FrmGroup;
        g_window.reset(w);
        if (!showActive(w))
            return false;
        // Waits for the grid to finish loading, so MaxRows counts the listed groups and the last
        // row is the entry row.
        settle();
        w->spList->SetActiveCell(1, w->spList->MaxRows());
        return true;
    };
    groupSave.act = [](TestEnv &) {
        SpreadGrid *grid = window<FrmGroup>()->spList;
        // Types into the grid's focused child when one exists, such as an in-place editor,
        // otherwise into the grid itself; the focus is read again before Return because typing can
        // change it.
        typeText(grid->focusWidget() ? grid->focusWidget() : grid, QStringLiteral("부탄"));
        QTest::keyClick(grid->focusWidget() ? grid->focusWidget() : grid, Qt::Key_Return);
    };
    groupSave.state = [] {
        return RowsText(QStringLiteral("SELECT code, sgroup, isection FROM groups ORDER BY code"));
    };
    groupSave.close = closeWindow;
    paths << groupSave;

    // Deletes: each first checks that nothing refers to the record, then asks.
    SavePath customerDelete;
    customerDelete.name = QStringLiteral("고객관리, delete");
    // A customer with code 14 is seeded so that the delete has a record of its own to remove.
    customerDelete.rows = QStringLiteral(
        "INSERT INTO custom (code, mcode, company, hstyle, iselect, volume, f_staff, f_struct) "
        "VALUES (14, 'C014', '빈상회', 0, 2, 0, '01', 1)");
    customerDelete.prepare = [](TestEnv &) {
        if (!runMainMenu(QStringLiteral("mnuCustom")) || !FrmCustom::instance())
            return false;
        // The customer list is only filled by the query button, so it is clicked before searching
        // for the record.
        QTest::mouseClick(FrmCustom::instance()->btnQuery, Qt::LeftButton);
        settle();
        // The window belongs to the main menu, so this path sets no close.
        return select(FrmCustom::instance()->spList, QStringLiteral("빈상회"));
    };
    customerDelete.act = [](TestEnv &) {
        QTest::mouseClick(FrmCustom::instance()->btnRecDel, Qt::LeftButton);
    };
    customerDelete.state = [] {
        return RowsText(QStringLiteral("SELECT code, company FROM custom ORDER BY code"));
    };
    customerDelete.answers = {vbYes};
    customerDelete.beforeReader = QStringList{kDeleteQuestion};
    paths << customerDelete;

    paths << listDelete(
        QStringLiteral("매입처관리, delete"),
        QStringLiteral("INSERT INTO buystation (code, mcode, company, f_staff, ikind) VALUES "
                       "(21, 'B002', '새가스', '02', 0)"),
        QStringLiteral("SELECT code, company FROM buystation ORDER BY code"),
        [] { return new FrmBStation; }, QStringLiteral("새가스"));
    paths << listDelete(
        QStringLiteral("상품관리, delete"),
        QStringLiteral("INSERT INTO progas (code, f_group, sname, isize, gubun) "
                       "VALUES (6, 2, 'LPG', '50kg', 0)"),
        QStringLiteral("SELECT code, sname, isize FROM progas ORDER BY code"),
        [] { return new FrmProGas; }, QStringLiteral("50kg"));
    paths << listDelete(
        QStringLiteral("담당자관리, delete"),
        QStringLiteral("INSERT INTO local_user (code, name) VALUES ('03', '박민수')"),
        QStringLiteral("SELECT code, name FROM local_user ORDER BY code"),
        [] { return new FrmStaff; }, QStringLiteral("박민수"));
    // Banks are referred to by nothing: the question comes first.
    SavePath bankDelete = listDelete(
        QStringLiteral("수납은행관리, delete"),
        QStringLiteral("INSERT INTO bank (code, bname, bno, buser) VALUES (4, '농협', '1', '')"),
        QStringLiteral("SELECT code, bname FROM bank ORDER BY code"), [] { return new FrmBank; },
        QStringLiteral("농협"));
    // The bank delete expects the question in both cases, since here it is listed under before as
    // well as beforeReader.
    bankDelete.before = QStringList{kDeleteQuestion};
    paths << bankDelete;

    SavePath groupDelete;
    groupDelete.name = QStringLiteral("그룹관리, delete");
    groupDelete.prepare = [](TestEnv &) {
        auto *w = new FrmGroup;
        g_window.reset(w);
        if (!showActive(w))
            return false;
        // The section is set before the search, so the list that select scans is the one shown for
        // section 1.
        w->setSection(1);
        return select(w->spList, QStringLiteral("시설"));
    };
    // In the group list, F4 on the grid is the delete key.
    groupDelete.act = [](TestEnv &) { QTest::keyClick(window<FrmGroup>()->spList, Qt::Key_F4); };
    groupDelete.state = [] {
        return RowsText(QStringLiteral("SELECT code, sgroup FROM groups ORDER BY code"));
    };
    groupDelete.answers = {vbYes};
    groupDelete.beforeReader = QStringList{kDeleteQuestion};
    groupDelete.close = closeWindow;
    paths << groupDelete;

    SavePath typeDelete;
    typeDelete.name = QStringLiteral("결제구분 선택/관리, delete");
    typeDelete.rows =
        QStringLiteral("INSERT INTO stltypes (code, section, name) VALUES (38, 2, '신한통장')");
    typeDelete.prepare = [](TestEnv &) {
        auto *w = new frmCashFindSTL;
        g_window.reset(w);
        // The list fills after it is shown, so prepare waits until a row shows the type; a nonzero
        // row counts as true.
        return showActive(w) &&
               QTest::qWaitFor([w] { return rowShowing(w->spList, QStringLiteral("신한통장")); }) &&
               select(w->spList, QStringLiteral("신한통장"));
    };
    typeDelete.act = [](TestEnv &) {
        QTest::keyClick(window<frmCashFindSTL>()->spList, Qt::Key_F4);
    };
    typeDelete.state = [] {
        return RowsText(QStringLiteral("SELECT code, name FROM stltypes ORDER BY code"));
    };
    typeDelete.answers = {vbYes};
    // This question names the type in brackets instead of using the shared text.
    typeDelete.beforeReader = QStringList{QStringLiteral("[신한통장]를 정말로 삭제 하시겠습니까?")};
    typeDelete.close = closeWindow;
    paths << typeDelete;

    // Settings: several options changed, then one save.
    SavePath metered;
    metered.name = QStringLiteral("체적 환경설정, save");
    metered.prepare = [](TestEnv &) {
        auto *w = new FrmTVOption;
        g_window.reset(w);
        if (!showActive(w))
            return false;
        // The five changes cover the rate box, two radio groups and the closing-day box, all made
        // before the one save.
        w->htDRate->setText(QStringLiteral("2.5"));
        w->optMath[2]->click();
        w->optEndGiro[1]->click();
        w->htGiroEnd->setText(QStringLiteral("15"));
        return true;
    };
    metered.act = [](TestEnv &) {
        QTest::mouseClick(window<FrmTVOption>()->btnSave, Qt::LeftButton);
    };
    // The state reads back the five option rows by name, in optname order.
    metered.state = [] {
        return optionRows({QStringLiteral("연체료"), QStringLiteral("연체료사사오입"),
                           QStringLiteral("연체료적용방법"), QStringLiteral("납부마감선택"),
                           QStringLiteral("납부마감일")});
    };
    metered.close = closeWindow;
    paths << metered;

    SavePath options;
    options.name = QStringLiteral("환경설정, apply");
    options.prepare = [](TestEnv &) {
        auto *w = new FrmOptions;
        g_window.reset(w);
        if (!showActive(w))
            return false;
        typeInto(w->htField(1), QStringLiteral("새 상호"));
        // The second tab is made current and its events processed, so its radio buttons are shown
        // before they are clicked.
        w->tabs()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->optMath(2), Qt::LeftButton);
        QTest::mouseClick(w->optCur(1), Qt::LeftButton);
        // Prepare succeeds only if the changes enabled Apply; otherwise the act would click a
        // disabled button.
        return w->btnApply()->isEnabled();
    };
    options.act = [](TestEnv &) {
        QTest::mouseClick(window<FrmOptions>()->btnApply(), Qt::LeftButton);
    };
    options.state = [] {
        // The state is the company name of office 1 followed by the two option rows.
        return RowsText(QStringLiteral("SELECT compname FROM office WHERE code = 1")) +
               QLatin1Char('\n') +
               optionRows({QStringLiteral("부가세소수점이하"), QStringLiteral("다음커서위치")});
    };
    options.close = closeWindow;
    paths << options;

    return paths;
}
