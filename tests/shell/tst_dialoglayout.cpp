// Every dialog laid out at its own size in the program's font: no caption,
// box text or grid text is cut off and no two captions overlap; fixed
// dialogs open centred without minimise and maximise buttons; Enter on a
// focused button presses that button.
#include "controls/FrmCalendar.h"
#include "controls/FrmEasyDate.h"
#include "controls/FrmFindInSpread.h"
#include "controls/FrmSprRPTCol.h"
#include "controls/HCTerm.h"
#include "controls/HCText.h"
#include "controls/SpreadGrid.h"
#include "customers/FrmCStruct_sub.h"
#include "customers/FrmCustom_sub.h"
#include "data/modMDB_Func.h"
#include "invoices/FrmReceipt.h"
#include "metered/FrmTGiro.h"
#include "metered/FrmTVOption.h"
#include "metered/FrmVInCost.h"
#include "office/frmCashEditAcnt.h"
#include "office/frmCashEditSTL.h"
#include "office/frmMsgBackUp.h"
#include "office/FrmTool_SCED.h"
#include "office/FrmTool_SCED_sub.h"
#include "platform/Fonts.h"
#include "reports/FrmSafeList.h"
#include "shell/FrmLogin.h"
#include "shell/FrmMain.h"
#include "shell/FrmOptions.h"
#include "shell/FrmTool_NTSetup.h"
#include "TestEnv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QtTest>

#include "ListDriver.h"
#include "ModalDriver.h"

namespace
{
// Strips mnemonic markers so the caption is measured as it is drawn. A doubled "&&" stands for a
// literal ampersand, so it is first swapped for a \x01 placeholder. Otherwise removing every '&'
// would delete it too. Example: "Save && &Close" becomes "Save \x01 Close" and then "Save &
// Close".
QString plainCaption(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Texts of the shown cells of a grid that do not fit their column (2 px
// left and 3 px right of the text). Numbers are left out: one too wide
// shows "#" across its cell, never cut.
QStringList clippedCells(SpreadGrid *grid, const QString &name)
{
    // Matches an optional sign, digits with commas, an optional decimal part and an optional
    // percent sign. For example "-1,500", "3.25" and "40%" all match and are skipped, while "20kg"
    // does not match and is measured.
    static const QRegularExpression number(QStringLiteral("^[-+]?[\\d,]*\\.?\\d*%?$"));
    QStringList out;
    const QFontMetrics fm(grid->font());
    // Rows and columns are counted from 1. Only the first 40 rows are looked at, so a long list
    // costs no more than a screenful. Hidden rows are passed over whole.
    for (int r = 1; r <= std::min(grid->MaxRows(), 40); ++r) {
        if (grid->RowHidden(r))
            continue;
        for (int c = 1; c <= grid->MaxCols(); ++c) {
            const QString text = grid->GetText(c, r);
            // Multi-line texts and cells that are not plain edit cells are not measured. One
            // line's width says nothing about how those cells are drawn.
            if (grid->ColHidden(c) || text.isEmpty() || text.contains(QLatin1Char('\n')) ||
                grid->CellTypeAt(c, r) != CellTypeEdit || number.match(text).hasMatch())
                continue;
            // Five pixels are added for the 2 px left and 3 px right margins. columnWidth is given
            // c - 1 because the grid's own columns start at 1. Example: a 96 px text needs 101 px,
            // so a 100 px column reports it.
            if (fm.horizontalAdvance(text) + 5 > grid->columnWidth(c - 1))
                out << name + QStringLiteral("(%1,%2) \"").arg(c).arg(r) + text +
                           QStringLiteral("\"");
        }
    }
    // Each entry reads name(col,row) "text", so a failure names the exact cell.
    return out;
}

// Captions of the visible controls of the window that do not fit their box.
QStringList clipped(QWidget *window)
{
    QStringList out;
    // findChildren searches the whole tree, so controls inside group boxes and tab pages are
    // included. isVisibleTo skips those hidden by themselves or by an ancestor below the window,
    // such as the other tab pages.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        // Unnamed controls are reported by class name so the failure message still points
        // somewhere.
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Word-wrapped labels wrap instead of being cut. Empty labels and picture labels have
            // no caption to measure.
            if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const int need = fm.horizontalAdvance(plainCaption(label->text()));
            // The label's margin is taken off both sides of its contents rectangle before
            // comparing.
            if (need > label->contentsRect().width() - 2 * label->margin())
                out << name + QStringLiteral(" \"") + label->text() + QStringLiteral("\"");
        } else if (qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w)) {
            // The size hint of an option or check box already includes its indicator and spacing.
            // Any width below the hint cuts the caption.
            if (w->sizeHint().width() > w->width())
                out << name + QStringLiteral(" \"") + static_cast<QAbstractButton *>(w)->text() +
                           QStringLiteral("\"");
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // Blank buttons, for example icon-only ones, are skipped.
            const QString text = plainCaption(button->text()).trimmed();
            if (text.isEmpty())
                continue;
            // Eight pixels are allowed for the button's padding, and an icon adds its width plus
            // 4. Example: a 60 px caption with a 16 px icon needs 60 + 8 + 16 + 4 = 88 px.
            int need = fm.horizontalAdvance(text) + 8;
            if (!button->icon().isNull())
                need += button->iconSize().width() + 4;
            if (need > button->width())
                out << name + QStringLiteral(" \"") + button->text() + QStringLiteral("\"");
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // Only boxes that show text can be cut, so empty ones are skipped.
            if (edit->displayText().isEmpty())
                continue;
            // The text room is taken from the style the same way the box lays itself out: the
            // frame width when framed, then the contents rectangle, then the box's own text
            // margins.
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            opt.lineWidth =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
            room = room.marginsRemoved(edit->textMargins());
            // The box keeps 2 px free on either side of its text; blanks at
            // its end show nothing.
            QString shown = edit->displayText();
            while (shown.endsWith(QLatin1Char(' ')))
                shown.chop(1);
            // Four pixels are taken off for the 2 px the box keeps free on each side of its text.
            if (fm.horizontalAdvance(shown) > room.width() - 4)
                out << name + QStringLiteral(" \"") + edit->displayText() + QStringLiteral("\"");
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            QFontMetrics bold(box->font());
            // The title is measured in the box's own font with 16 px allowed for the frame around
            // it. A box with no title is never reported.
            if (!box->title().isEmpty() && bold.horizontalAdvance(box->title()) + 16 > box->width())
                out << name + QStringLiteral(" \"") + box->title() + QStringLiteral("\"");
        } else if (auto *grid = qobject_cast<SpreadGrid *>(w)) {
            // Grids are checked cell by cell, not as one caption.
            out << clippedCells(grid, name);
        }
    }
    return out;
}

// Pairs of visible captions (labels, option and check boxes) of one parent
// that lie on one another.
QStringList overlapping(QWidget *window)
{
    QStringList out;
    // The window itself is added so that its direct children are compared too.
    QList<QWidget *> parents = window->findChildren<QWidget *>();
    parents << window;
    for (QWidget *parent : parents) {
        QList<QWidget *> captions;
        // Only direct children of one parent are compared. Their geometries share that parent's
        // coordinates, so rectangles of different parents could not be compared this way.
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisibleTo(window) &&
                (qobject_cast<QLabel *>(w) || qobject_cast<QRadioButton *>(w) ||
                 qobject_cast<QCheckBox *>(w)))
                captions << w;
        }
        // Each unordered pair is tested once and reported as "first/second" by object name.
        for (int i = 0; i < captions.size(); ++i)
            for (int j = i + 1; j < captions.size(); ++j)
                if (captions[i]->geometry().intersects(captions[j]->geometry()))
                    out << captions[i]->objectName() + QStringLiteral("/") +
                               captions[j]->objectName();
    }
    return out;
}

using Factory = std::function<QWidget *()>;
} // namespace
// Registers the factory type so it can be a QtTest data column. Each row builds its window only
// when the test calls it, after the test's environment exists.
Q_DECLARE_METATYPE(Factory)

class TestDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs each _data slot to fill a table, then runs the matching slot once per row.
    void nothingClipped_data();
    void nothingClipped();
    void childWindowsNothingClipped_data();
    void childWindowsNothingClipped();
    void fixedDialogsOpenCentred_data();
    void fixedDialogsOpenCentred();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterMovesOnFromContinueBox_data();
    void enterMovesOnFromContinueBox();
    void exitBackupEnterKeys();
};

void TestDialogLayout::initTestCase()
{
    // The program's own font, as it starts.
    InstallFontSubstitutions();
    // The application font is set for the whole run, so every dialog created later is laid out and
    // measured in it. The substitutions are installed first so the named family resolves to an
    // installed font.
    QApplication::setFont(QFont(QStringLiteral("굴림"), 9));
}

void TestDialogLayout::nothingClipped_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("options") << Factory([] { return new FrmOptions; });
    QTest::newRow("network setting") << Factory([] {
        auto *w = new FrmTool_NTSetup;
        // Opened out, with the server part shown.
        if (auto *more = w->findChild<QPushButton *>(QStringLiteral("chkAdven")))
            more->setChecked(true);
        return w;
    });
    QTest::newRow("period presets") << Factory([] { return new FrmEasyDate; });
    QTest::newRow("report columns") << Factory([] { return new FrmSprRPTCol; });
    QTest::newRow("exit backup") << Factory([] { return new frmMsgBackUp; });
    QTest::newRow("find") << Factory([] { return new FrmFindInSpread; });
    QTest::newRow("login") << Factory([] { return new FrmLogin; });
    QTest::newRow("calendar") << Factory([] { return new FrmCalendar; });
    QTest::newRow("metered settings") << Factory([] {
        // The insert runs when the test calls the factory, so the row goes into that test's own
        // database before the dialog reads it.
        ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost, sname) VALUES "
                               "(2, '280', 1500, '280')"));
        return new FrmTVOption;
    });
    QTest::newRow("giro printing") << Factory([] { return new FrmTGiro(nullptr); });
    QTest::newRow("safety register") << Factory([] { return new FrmSafeList; });
    QTest::newRow("building") << Factory([] {
        ExecSQL(QStringLiteral("INSERT INTO volume (code, gover, cost, sname) VALUES "
                               "(2, '280', 1500, '280')"));
        auto *w = new FrmCStruct_sub;
        w->SetFormMode(1, nullptr, 0);
        return w;
    });
    QTest::newRow("customer, with mobile numbers") << Factory([] {
        auto *w = new FrmCustom_sub;
        w->SetFormMode(1, nullptr, 0, 0);
        // Fields 5 to 8 get a full-length mobile number so those boxes have text to measure.
        // clipped passes over line edits that show nothing.
        for (int i : {5, 6, 7, 8})
            w->htField[i]->setText(QStringLiteral("010-9876-5432"));
        return w;
    });
}

void TestDialogLayout::nothingClipped()
{
    QFETCH(Factory, make);
    TestEnv env;
    std::unique_ptr<QWidget> dialog(make());
    // Layouts give controls their sizes only once the window is shown, so measuring must come
    // after this.
    QVERIFY(showActive(dialog.get()));
    // Every page of a tabbed window in turn.
    QList<QTabWidget *> tabs = dialog->findChildren<QTabWidget *>();
    // Only the first tab widget's pages are walked. A window without tabs gets one pass.
    const int pages = tabs.isEmpty() ? 1 : tabs.first()->count();
    for (int page = 0; page < pages; ++page) {
        if (!tabs.isEmpty())
            tabs.first()->setCurrentIndex(page);
        const QStringList cut = clipped(dialog.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        const QStringList over = overlapping(dialog.get());
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral(", "))));
    }
}

void TestDialogLayout::childWindowsNothingClipped_data()
{
    QTest::addColumn<QString>("menu");
    // menu is the object name of the main-window menu entry to run. sql is a script run on the
    // database file first, and is empty when no data is needed.
    QTest::addColumn<QString>("sql");
    QTest::newRow("schedules, with the clock") << "mnuSched" << QString();
    QTest::newRow("metered collections, period") << "mnuVInCost" << QString();
    QTest::newRow("statement list, long product")
        << "mnuReceipt"
        << "INSERT INTO custom (code, company, f_staff) VALUES (2, '홍길동', '00');"
           "INSERT INTO progas (code, f_group, sname, isize, iea) VALUES "
           "(3, 1, 'LPG 프로판가스', '20kg 용기', '통');"
           "INSERT INTO sale (sdate, f_custom, f_progas, icount, basecost, tcost) VALUES "
           "('2026-12-14', 2, 3, 2, 30000, 60000)";
}

// The child windows of the main window at the size they open with.
void TestDialogLayout::childWindowsNothingClipped()
{
    QFETCH(QString, menu);
    QFETCH(QString, sql);
    TestEnv env;
    MainCloser closer;
    if (!sql.isEmpty())
        QVERIFY(ExecScriptOnFile(env.dbFile(), sql));
    FrmMain *main = FrmMain::instance();
    // The main window is given a fixed frame, so each child opens at the size it gets there
    // whatever the test screen is.
    main->setGeometry(QRect(0, 0, 1366, 768));
    QVERIFY(runMainMenu(menu));
    // The statement list is a window of its own; the others are children.
    const QList<QMdiSubWindow *> subs = main->mdiArea()->subWindowList();
    // The receipt window is checked first because it is not in the MDI area. Otherwise the last
    // sub-window in the list is taken, the newest in the default creation order.
    QWidget *child = FrmReceipt::exists() ? FrmReceipt::instance()
                     : subs.isEmpty()     ? nullptr
                                          : subs.last()->widget();
    QVERIFY(child && child->isVisible());
    if (auto *list = qobject_cast<FrmReceipt *>(child)) {
        // The customer's work list, as chosen by the lookup.
        list->htData->setText(QStringLiteral("홍길동"));
        list->htData->setTag(QStringLiteral("2"));
        list->Refresh_Sheet();
        QVERIFY(list->spList->MaxRows() >= 1);
    }
    // Lets pending layout and show events run, so geometries are final before measuring.
    settle();
    const QStringList cut = clipped(child);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    const QStringList over = overlapping(child);
    QVERIFY2(over.isEmpty(), qPrintable(over.join(QStringLiteral(", "))));
}

void TestDialogLayout::fixedDialogsOpenCentred_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("metered settings") << Factory([] { return new FrmTVOption; });
    QTest::newRow("giro printing") << Factory([] { return new FrmTGiro(nullptr); });
    QTest::newRow("safety register") << Factory([] { return new FrmSafeList; });
}

// Set up before their layout gives them their size, they still open in the
// middle of the screen (or at its top left when larger), with a title and a
// close button only.
void TestDialogLayout::fixedDialogsOpenCentred()
{
    QFETCH(Factory, make);
    TestEnv env;
    std::unique_ptr<QWidget> dialog(make());
    QVERIFY(showActive(dialog.get()));
    const Qt::WindowFlags flags = dialog->windowFlags();
    // Neither minimise nor maximise may be set, while both the title and the close button must be.
    QCOMPARE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint),
             Qt::WindowFlags());
    QVERIFY(flags.testFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint));
    const QRect area = dialog->screen()->availableGeometry();
    const QRect placed(dialog->pos(), dialog->size());
    // Centre of the available area, clamped so a larger window goes to the top left. Example: a
    // 600x400 dialog on a 1920x1040 area at 0,0 is expected at 660,320. A 2000 px wide one gets x
    // 0.
    const QPoint expected(area.x() + std::max(0, (area.width() - placed.width()) / 2),
                          area.y() + std::max(0, (area.height() - placed.height()) / 2));
    // Up to 2 px of total offset is allowed for the rounding of odd halvings and for the window
    // manager.
    QVERIFY2((placed.topLeft() - expected).manhattanLength() <= 2,
             qPrintable(QStringLiteral("placed %1,%2 %3x%4 on %5x%6")
                            .arg(placed.x())
                            .arg(placed.y())
                            .arg(placed.width())
                            .arg(placed.height())
                            .arg(area.width())
                            .arg(area.height())));
}

void TestDialogLayout::enterPressesFocusedButton_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("button");
    // closes tells whether the button should also hide its window. The save buttons keep it open.
    QTest::addColumn<bool>("closes");
    QTest::newRow("options, cancel")
        << Factory([] { return new FrmOptions; }) << "btnCancel" << true;
    QTest::newRow("network setting, close")
        << Factory([] { return new FrmTool_NTSetup; }) << "btnClose" << true;
    QTest::newRow("period presets, a preset")
        << Factory([] { return new FrmEasyDate; }) << "cmdTermCng_2" << true;
    QTest::newRow("period presets, close")
        << Factory([] { return new FrmEasyDate; }) << "cmdClose" << true;
    QTest::newRow("report columns, close")
        << Factory([] { return new FrmSprRPTCol; }) << "cmdClose" << true;
    QTest::newRow("find, close") << Factory([] { return new FrmFindInSpread; }) << "cmdClose"
                                 << true;
    QTest::newRow("metered settings, save")
        << Factory([] { return new FrmTVOption; }) << "btnSave" << false;
    QTest::newRow("metered settings, close")
        << Factory([] { return new FrmTVOption; }) << "btnClose" << true;
    QTest::newRow("schedule day, save")
        << Factory([] { return new FrmTool_SCED_sub; }) << "btnSave" << false;
    QTest::newRow("account, save")
        << Factory([] { return new frmCashEditAcnt; }) << "btnSave" << false;
}

void TestDialogLayout::enterPressesFocusedButton()
{
    // Enter on a focused button presses it, not another button; a closing
    // button just closes its window.
    QFETCH(Factory, make);
    QFETCH(QString, button);
    QFETCH(bool, closes);
    TestEnv env;
    std::unique_ptr<QWidget> dialog(make());
    QVERIFY(showActive(dialog.get()));
    auto *b = dialog->findChild<QPushButton *>(button);
    QVERIFY(b);
    int clicks = 0;
    // Counts the clicked signals, so a press that reached a different default button would leave
    // the count at 0.
    connect(b, &QPushButton::clicked, this, [&clicks] { ++clicks; });
    // Focus arrives as if by Tab, the way a user reaches the button.
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Return);
    // Exactly one click: the key must not press the button twice or another one instead.
    QCOMPARE(clicks, 1);
    if (!closes)
        return;
    QVERIFY(!dialog->isVisible());
    // A closing button closes quietly, without any message box.
    QVERIFY(env.prompt.shown.isEmpty());
}

void TestDialogLayout::enterMovesOnFromContinueBox_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<QString>("table");
    QTest::newRow("account") << Factory([] { return new frmCashEditAcnt; }) << "accounts";
    QTest::newRow("settlement type") << Factory([] { return new frmCashEditSTL; }) << "stltypes";
}

// Enter walks the cash-book edit dialogs as the other dialogs: from the name
// over the continue box, unchanged, to "저장", which saves.
void TestDialogLayout::enterMovesOnFromContinueBox()
{
    QFETCH(Factory, make);
    QFETCH(QString, table);
    TestEnv env;
    std::unique_ptr<QWidget> widget(make());
    auto *dialog = static_cast<CashEditDialog *>(widget.get());
    dialog->setMode(1);
    QVERIFY(showActive(dialog));
    // Row count before, to prove the save adds exactly one row.
    const long before = CountRows(table, QString()).value();
    dialog->htField->setFocus();
    dialog->htField->setText(QStringLiteral("새계정"));
    QTest::keyClick(dialog->htField, Qt::Key_Return);
    settle();
    // Enter on the name field must move focus to the continue box, not save at once.
    QCOMPARE(QApplication::focusWidget(), dialog->ChkContinueAdd);
    QTest::keyClick(dialog->ChkContinueAdd, Qt::Key_Return);
    settle();
    QCOMPARE(QApplication::focusWidget(), dialog->btnSave);
    // Enter on the check box moves on without toggling it. Staying unchecked means the dialog
    // closes after saving.
    QVERIFY(!dialog->ChkContinueAdd->isChecked());
    QTest::keyClick(dialog->btnSave, Qt::Key_Return);
    // One row added and the window closed, because the continue box was left unchecked.
    QCOMPARE(CountRows(table, QString()).value(), before + 1);
    QVERIFY(!dialog->isVisible());
}

// Each block makes its own window, which is destroyed at the end of the block before the next
// case.
void TestDialogLayout::exitBackupEnterKeys()
{
    TestEnv env;
    {
        // Enter as the window opens: the default, a local backup.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        // The default focus is the local-backup button, so an immediate Enter picks it.
        QCOMPARE(QApplication::focusWidget(), w.cmdResult(frmMsgBackUp::LocalBackup));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.result(), int(frmMsgBackUp::LocalBackup));
    }
    {
        // Tab to "백업 없이 종료", then Enter: no backup.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.cmdResult(frmMsgBackUp::ExitWithoutBackup));
        // Keypad Enter arrives as Key_Enter with KeypadModifier, unlike the main Return key used
        // above. Both must press the focused button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.result(), int(frmMsgBackUp::ExitWithoutBackup));
        QVERIFY(!w.isVisible());
    }
    {
        // Esc cancels.
        frmMsgBackUp w;
        QVERIFY(showActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Esc gives the cancel result, neither backup nor exit.
        QCOMPARE(w.result(), int(frmMsgBackUp::Cancel));
    }
}

QTEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
