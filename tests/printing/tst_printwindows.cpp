// The form preview window and the printer choice per document kind, used as
// a user uses them.
#include "CapturePrintTarget.h"
#include "data/AppState.h"
#include "data/modMainFunction.h"
#include "PdfPages.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "printing/FrmPrintPreview.h"
#include "printing/FrmPrn_selPRT.h"
#include "printing/modPrintForm.h"
#include "printing/modVBPrint.h"
#include "printing/PreviewPage.h"
#include "printing/Printer.h"
#include "printing/PrintTarget.h"
#include "TestEnv.h"

#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "ModalDriver.h"

namespace
{
QString stored(const QString &key)
{
    return GetSetting(g_sAppTitle, QStringLiteral("Config"), key, QStringLiteral("<none>"));
}

// Writes into the same section stored() reads, so a printer window opened afterwards finds the
// value as if an earlier session had saved it.
void store(const QString &key, const QString &value)
{
    SaveSetting(g_sAppTitle, QStringLiteral("Config"), key, value);
}

// Yields the text of the list's current item, or a null string when no item is current, so an
// empty selection fails the comparison instead of dereferencing null.
QString selectedPrinter(const FrmPrn_selPRT &window)
{
    return window.List1->currentItem() ? window.List1->currentItem()->text() : QString();
}

// Sends a wheel turn to a widget, as the mouse would.
void turnWheel(QWidget *widget, int delta)
{
    // The event is placed at the widget's centre, and the same point is mapped to screen
    // coordinates, so the widget receives it as if the pointer rested over it.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // Only the vertical angle delta is set; in Qt's units 120 is one wheel notch, and
    // previewScrolling shows -120 moves the bar one step down and +120 one step up.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
} // namespace

class TestPrintWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewFlag_data();
    void previewFlag();
    void previewScrolling();
    void previewNarrowWindow();

    void printerPreselection_data();
    void printerPreselection();
    void printerChoice_data();
    void printerChoice();
    void kindsKeptApart();
    void pdfPrinter();

private:
    // Recreated before and released after every slot; pdfPrinter uses its application folder for
    // output files and its prompt to answer the file-name question and record messages.
    std::unique_ptr<TestEnv> m_env;
    // Three fake printers with Office Laser as default; printerPreselection compares the window's
    // list with its names, and pdfPrinter releases it early to reach the system list.
    std::unique_ptr<FakePrinterService> m_printers;
};

void TestPrintWindows::initTestCase()
{
    // Runs once before all slots, while init and cleanup run around each slot and each data row.
    InstallFontSubstitutions();
}

void TestPrintWindows::init()
{
    // A new environment per row matters: printerChoice's Esc rows expect nothing stored although
    // earlier rows stored Invoice Dot.
    m_env = std::make_unique<TestEnv>(false, false);
    m_printers = std::make_unique<FakePrinterService>(QStringList{QStringLiteral("Office Laser"),
                                                                  QStringLiteral("Invoice Dot"),
                                                                  QStringLiteral("A4 Color")},
                                                      QStringLiteral("Office Laser"));
}

void TestPrintWindows::cleanup()
{
    // Ends any print job a failed slot left open before the print target and environment are
    // released, then frees the printers before the environment, the reverse of init's order.
    Printer().KillDoc();
    SetPrintTarget(nullptr);
    m_printers.reset();
    m_env.reset();
}

void TestPrintWindows::previewFlag_data()
{
    // Each row names one user action and the PrnOK value expected after the window closes: F7 from
    // any focus and the print button mean print, every way of closing means no print.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("prnOK");
    QTest::newRow("F7 on the page") << QStringLiteral("F7 page") << true;
    QTest::newRow("F7 on the close button") << QStringLiteral("F7 close") << true;
    QTest::newRow("print button") << QStringLiteral("print") << true;
    QTest::newRow("close button") << QStringLiteral("close") << false;
    QTest::newRow("Alt+C") << QStringLiteral("alt c") << false;
    QTest::newRow("close box") << QStringLiteral("close box") << false;
    // Esc must not close the window, so this row closes it afterwards with the close box and
    // expects no print.
    QTest::newRow("Esc, then close box") << QStringLiteral("esc") << false;
}

void TestPrintWindows::previewFlag()
{
    QFETCH(QString, action);
    QFETCH(bool, prnOK);
    // Built before exec so PrnOK can still be read after exec returns.
    FrmPrintPreview window;
    QCOMPARE(window.windowTitle(), QStringLiteral("인쇄 미리보기"));
    // A fresh window starts with printing not confirmed.
    QVERIFY(!window.PrnOK());
    QObject context;
    bool stillOpenAfterEsc = false;
    // The lambda runs while exec below shows the window modally, performing the row's action as a
    // user would.
    onModal<FrmPrintPreview>(&context, [&](FrmPrintPreview *w) {
        if (action == QLatin1String("F7 page")) {
            QTest::keyClick(w->picPaper, Qt::Key_F7);
        } else if (action == QLatin1String("F7 close")) {
            // Focus is put on the close button first, so this row proves F7 prints even with that
            // button focused.
            w->btnClose->setFocus();
            QTest::keyClick(w->btnClose, Qt::Key_F7);
        } else if (action == QLatin1String("print")) {
            QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        } else if (action == QLatin1String("close")) {
            QTest::mouseClick(w->btnClose, Qt::LeftButton);
        } else if (action == QLatin1String("alt c")) {
            QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
        } else if (action == QLatin1String("close box")) {
            w->close();
        } else {
            QTest::keyClick(w, Qt::Key_Escape);
            QTest::keyClick(w->btnPrint, Qt::Key_Escape);
            // Visibility is read before the close below, which is there only so exec returns and
            // the test does not wait forever.
            stillOpenAfterEsc = w->isVisible();
            w->close();
        }
    });
    window.exec();
    QCOMPARE(window.PrnOK(), prnOK);
    // The accessor and the field must both match the expected value.
    QCOMPARE(window.m_bPrnOK, prnOK);
    if (action == QLatin1String("esc"))
        QVERIFY(stillOpenAfterEsc);
}

void TestPrintWindows::previewScrolling()
{
    FrmPrintPreview window;
    // A normal window state lets the resize below take effect.
    window.setWindowState(Qt::WindowNoState);
    // A board 8000 twips high: the page (17280) is 9 steps of 1000 longer.
    window.resize(TwipsToPixelsX(13000), TwipsToPixelsY(8000 + 90 + 495));
    QVERIFY(showActive(&window));
    QScrollBar *bar = window.VScroll1;
    // The page is 17280 - 8000 = 9280 twips longer than the board; at 1000 twips a step that gives
    // a maximum of 9, the remaining 280 twips adding no step.
    QCOMPARE(bar->maximum(), 9);
    QCOMPARE(bar->value(), 0);
    // Scrolling moves the page widget inside the board, so its y position tracks the bar.
    auto pageTop = [&] { return window.picPaper->y(); };

    // One key press: the widget receiving it, the key, and the bar value expected afterwards;
    // spreading keys over page, print button, bar and close button shows the scroll keys work
    // wherever focus is.
    struct Step {
        QWidget *where;
        int key;
        int value;
    };
    // Down at 9 stays 9 and Up at 0 stays 0; PageDown and PageUp jump across this whole range,
    // from 0 to 9 and back.
    const QList<Step> steps = {
        {window.picPaper, Qt::Key_Up, 0},     {window.picPaper, Qt::Key_Down, 1},
        {window.btnPrint, Qt::Key_Down, 2},   {window.VScroll1, Qt::Key_End, 9},
        {window.VScroll1, Qt::Key_Down, 9},   {window.btnClose, Qt::Key_Up, 8},
        {window.picPaper, Qt::Key_Home, 0},   {window.picPaper, Qt::Key_PageDown, 9},
        {window.VScroll1, Qt::Key_PageUp, 0},
    };
    for (const Step &step : steps) {
        QTest::keyClick(step.where, Qt::Key(step.key));
        QCOMPARE(bar->value(), step.value);
        // The page rises 1000 twips per step, so at value 2 its top sits at -TwipsToPixelsY(2000)
        // pixels.
        QCOMPARE(pageTop(), -TwipsToPixelsY(step.value * 1000.0));
    }
    QVERIFY(window.isVisible()); // none of these keys closed it

    // The wheel, wherever the mouse is, and the public handler.
    turnWheel(window.picPaper, -120);
    QCOMPARE(bar->value(), 1);
    turnWheel(window.VScroll1, -120);
    QCOMPARE(bar->value(), 2);
    turnWheel(window.picBoard, 120);
    QCOMPARE(bar->value(), 1);
    // A zero delta leaves the bar alone; two notches up from 1 end at 0 because the bar stops at
    // its minimum.
    window.MouseWheel(0, 0, 0, 0);
    QCOMPARE(bar->value(), 1);
    window.MouseWheel(0, 120, 0, 0);
    window.MouseWheel(0, 120, 0, 0);
    QCOMPARE(bar->value(), 0);

    // A board taller than the page leaves nothing to scroll.
    window.resize(TwipsToPixelsX(13000), TwipsToPixelsY(20000));
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(pageTop(), 0);
}

void TestPrintWindows::previewNarrowWindow()
{
    FrmPrintPreview window;
    // Normal state so the too-small resize below is applied and then held at the minimum size.
    window.setWindowState(Qt::WindowNoState);
    window.resize(TwipsToPixelsX(2000), TwipsToPixelsY(3000));
    QVERIFY(showActive(&window));
    // Never smaller than 4635 x 5000 twips.
    QCOMPARE(window.width(), TwipsToPixelsX(4635));
    QCOMPARE(window.height(), TwipsToPixelsY(5000));
    // The page's middle part shows, clipped equally at both sides.
    const int board = window.picBoard->width();
    const int page = window.picPaper->width();
    QVERIFY(page > board);
    const int left = window.picPaper->x();
    QVERIFY(left < 0);
    QVERIFY(qAbs((board - page) / 2 - left) <= 1);
    // The board ends left of the vertical bar, so the clipped page never covers the bar.
    QVERIFY(window.picBoard->geometry().right() < window.VScroll1->geometry().left());
    // No horizontal scrolling: left and right keys leave the page where it is.
    QTest::keyClick(window.picPaper, Qt::Key_Right);
    QCOMPARE(window.picPaper->x(), left);

    // A wide window centres the whole page.
    window.resize(TwipsToPixelsX(16000), TwipsToPixelsY(9000));
    // The same centring formula now gives a positive offset, since the board is wider than the
    // page.
    QVERIFY(qAbs(window.picPaper->x() - (window.picBoard->width() - page) / 2) <= 1);
    QVERIFY(window.picPaper->x() > 0);
}

void TestPrintWindows::printerPreselection_data()
{
    // A null string stores nothing while the empty string stores what the default button writes;
    // both fall back to the current printer, as do a name missing from the list and one differing
    // only in case, so matching is exact.
    QTest::addColumn<QString>("storedValue"); // null: nothing stored
    QTest::addColumn<QString>("selected");
    QTest::newRow("nothing stored") << QString() << QStringLiteral("A4 Color");
    QTest::newRow("default stored") << QStringLiteral("") << QStringLiteral("A4 Color");
    QTest::newRow("stored printer")
        << QStringLiteral("Invoice Dot") << QStringLiteral("Invoice Dot");
    QTest::newRow("removed printer") << QStringLiteral("Old Inkjet") << QStringLiteral("A4 Color");
    QTest::newRow("case differs") << QStringLiteral("invoice dot") << QStringLiteral("A4 Color");
}

void TestPrintWindows::printerPreselection()
{
    QFETCH(QString, storedValue);
    QFETCH(QString, selected);
    if (!storedValue.isNull())
        store(QStringLiteral("세금계산서_Printer"), storedValue);
    // A4 Color is the current printer but not the fake default, so the fallback rows show the
    // window picks the current printer rather than the default.
    SetCurrentPrinterName(QStringLiteral("A4 Color")); // the current printer
    FrmPrn_selPRT window;
    // Kind 0 is the tax invoice; its name gives both the title and the key 세금계산서_Printer.
    window.InitForm(0, QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("세금계산서 프린터 드라이버 선택"));
    QStringList listed;
    for (int i = 0; i < window.List1->count(); ++i)
        listed.append(window.List1->item(i)->text());
    // The list shows every printer in the service's order.
    QCOMPARE(listed, m_printers->names);
    QCOMPARE(selectedPrinter(window), selected);

    // Leaving with Esc keeps the stored value, also that of a removed printer.
    QObject context;
    onModal<FrmPrn_selPRT>(&context,
                           [](FrmPrn_selPRT *w) { QTest::keyClick(w->List1, Qt::Key_Escape); });
    // Esc rejects and writes nothing, so the key keeps what the row stored, even a printer no
    // longer listed, and stays absent when nothing was stored.
    QCOMPARE(window.exec(), int(QDialog::Rejected));
    QCOMPARE(stored(QStringLiteral("세금계산서_Printer")),
             storedValue.isNull() ? QStringLiteral("<none>") : storedValue);
}

void TestPrintWindows::printerChoice_data()
{
    // Four ways of accepting store the highlighted Invoice Dot; the default button stores an empty
    // string; Esc and the close button leave the key unset.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("result"); // "<none>": nothing stored
    QTest::newRow("선택 button") << QStringLiteral("ok") << QStringLiteral("Invoice Dot");
    QTest::newRow("Alt+O") << QStringLiteral("alt o") << QStringLiteral("Invoice Dot");
    QTest::newRow("double-click") << QStringLiteral("double") << QStringLiteral("Invoice Dot");
    QTest::newRow("Enter") << QStringLiteral("enter") << QStringLiteral("Invoice Dot");
    QTest::newRow("default printer") << QStringLiteral("default") << QString(QLatin1String(""));
    QTest::newRow("Esc") << QStringLiteral("esc") << QStringLiteral("<none>");
    QTest::newRow("닫기 button") << QStringLiteral("close") << QStringLiteral("<none>");
}

void TestPrintWindows::printerChoice()
{
    QFETCH(QString, action);
    QFETCH(QString, result);
    FrmPrn_selPRT window;
    // Kind 1 stores under 거래명세표_Printer.
    window.InitForm(1, QString());
    QObject context;
    onModal<FrmPrn_selPRT>(&context, [&](FrmPrn_selPRT *w) {
        // Nothing is stored and no current printer is set in this slot, so the window selects
        // Office Laser, the fake default.
        QCOMPARE(selectedPrinter(*w), QStringLiteral("Office Laser"));
        // Down the list with the keyboard to the second printer.
        w->List1->setFocus();
        QTest::keyClick(w->List1, Qt::Key_Down);
        QCOMPARE(selectedPrinter(*w), QStringLiteral("Invoice Dot"));
        // The row rectangle is taken after the move, so the clicks below land on Invoice Dot.
        const QRect row = w->List1->visualItemRect(w->List1->currentItem());
        if (action == QLatin1String("ok"))
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        else if (action == QLatin1String("alt o"))
            QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        else if (action == QLatin1String("double")) {
            // A single click comes first, then the double-click, both at the row's centre.
            QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, row.center());
        } else if (action == QLatin1String("enter"))
            QTest::keyClick(w->List1, Qt::Key_Return);
        else if (action == QLatin1String("default"))
            QTest::mouseClick(w->btnDefaultPrn, Qt::LeftButton);
        else if (action == QLatin1String("esc"))
            QTest::keyClick(w->List1, Qt::Key_Escape);
        else
            QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        // A mnemonic clicks its button a moment later.
        if (!QTest::qWaitFor([w] { return !w->isVisible(); }, 2000)) {
            w->reject();
            QFAIL("the window stayed open");
        }
    });
    window.exec();
    QVERIFY(!window.isVisible());
    QCOMPARE(stored(QStringLiteral("거래명세표_Printer")), result);

    // After the default printer the next opening selects the current printer.
    if (action == QLatin1String("default")) {
        FrmPrn_selPRT again;
        again.InitForm(1, QString());
        QCOMPARE(selectedPrinter(again), QStringLiteral("Office Laser"));
    }
}

void TestPrintWindows::kindsKeptApart()
{
    // A tax-invoice printer is stored first so the kind-1 save below can be shown not to touch it.
    store(QStringLiteral("세금계산서_Printer"), QStringLiteral("A4 Color"));
    {
        FrmPrn_selPRT window;
        window.InitForm(1, QString());
        QVERIFY(showActive(&window));
        QCOMPARE(selectedPrinter(window), QStringLiteral("Office Laser"));
        // Row 1 is Invoice Dot in the fake list's order Office Laser, Invoice Dot, A4 Color.
        window.List1->setCurrentRow(1);
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
    }
    QCOMPARE(stored(QStringLiteral("거래명세표_Printer")), QStringLiteral("Invoice Dot"));
    QCOMPARE(stored(QStringLiteral("세금계산서_Printer")), QStringLiteral("A4 Color"));
    {
        FrmPrn_selPRT window;
        window.InitForm(0, QString());
        // The kind-0 window reads only its own key and selects A4 Color, not the printer just
        // chosen for kind 1.
        QCOMPARE(selectedPrinter(window), QStringLiteral("A4 Color"));
    }

    // Kind 10 takes its name from the opener; other kinds by their table.
    {
        FrmPrn_selPRT window;
        // Kind 10 takes its name from the second argument, which sets the title and forms the key
        // 라벨_Printer; row 2 is A4 Color.
        window.InitForm(10, QStringLiteral("라벨"));
        QCOMPARE(window.windowTitle(), QStringLiteral("라벨 프린터 드라이버 선택"));
        QVERIFY(showActive(&window));
        window.List1->setCurrentRow(2);
        QTest::mouseClick(window.btnOK, Qt::LeftButton);
    }
    QCOMPARE(stored(QStringLiteral("라벨_Printer")), QStringLiteral("A4 Color"));
    const QStringList names = {QStringLiteral("세금계산서"), QStringLiteral("거래명세표"),
                               QStringLiteral("DM"), QStringLiteral("A4일반"),
                               QStringLiteral("영수증")};
    // KindName maps kinds 0 to 4 to these names in order.
    for (int kind = 0; kind < names.size(); ++kind)
        QCOMPARE(FrmPrn_selPRT::KindName(kind), names[kind]);
}

void TestPrintWindows::pdfPrinter()
{
    // The system's list ends with the PDF writer, the default when the system
    // has no print queue.
    m_printers.reset();
    // With the fake service released, Printers() reports the system list, which must end with the
    // PDF entry.
    const QStringList system = Printers().printerNames();
    QCOMPARE(system.last(), QStringLiteral("PDF 파일"));
    // Only on a machine with no print queues is the PDF entry also the default.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        QCOMPARE(Printers().defaultPrinterName(), QStringLiteral("PDF 파일"));

    // Chosen for the tax invoice...
    {
        FrmPrn_selPRT window;
        window.InitForm(0, QString());
        QVERIFY(showActive(&window));
        // The last row is the PDF entry; Return accepts it like the OK button.
        window.List1->setCurrentRow(window.List1->count() - 1);
        QTest::keyClick(window.List1, Qt::Key_Return);
    }
    QCOMPARE(stored(QStringLiteral("세금계산서_Printer")), QStringLiteral("PDF 파일"));

    // ...printing asks for a file name and writes the PDF there.
    const QString file = m_env->appPath() + QStringLiteral("/계산서.pdf");
    // The queued path answers the file-name question PrnInit asks for the PDF printer.
    m_env->prompt.files.enqueue(file);
    SelectPrinter(QStringLiteral("세금계산서"));
    QVERIFY(PrnInit(nullptr, stored(QStringLiteral("세금계산서_Printer")), 0, 0));
    Print_Form_TaxBill(0, 0, false, 0);
    QVERIFY(Printer().EndDoc());
    RestorePrinter();
    QVERIFY(QFile::exists(file));
    // The words read back from the file, taking the one nearest the given page position, must
    // include the form's label, so the form text reached the PDF.
    const PdfWord word = NearestWord(ReadPdfWords(file), QStringLiteral("일련번호"), 5.765, 0.4875);
    QCOMPARE(word.text, QStringLiteral("일련번호"));
    // A successful print shows no message.
    QVERIFY(m_env->prompt.shown.isEmpty());

    // Cancelling the file name prints nothing and says nothing.
    SetCurrentPrinterName(QStringLiteral("PDF 파일"));
    // With no file name queued the question counts as cancelled: PrnInit fails, the form print
    // produces nothing and EndDoc reports failure, all without a message.
    QVERIFY(!PrnInit(nullptr, QString(), 0, 0));
    Print_Form_TaxBill(0, 0, false, 0);
    QVERIFY(!Printer().EndDoc());
    QVERIFY(m_env->prompt.shown.isEmpty());

    // A file that cannot be written says so and why, and nothing is sent.
    const QString missing = m_env->appPath() + QStringLiteral("/없는폴더");
    m_env->prompt.files.enqueue(missing + QStringLiteral("/계산서.pdf"));
    QVERIFY(!PrnInit(nullptr, QString(), 0, 0));
    QCOMPARE(m_env->prompt.shown.size(), 1);
    // The message names the file that failed and, after a line break, the missing folder as the
    // reason.
    QCOMPARE(m_env->prompt.lastText(), QStringLiteral("PDF 파일을 쓸 수 없습니다: ") + missing +
                                           QStringLiteral("/계산서.pdf\r\n폴더가 없습니다: ") +
                                           missing);
    Print_Form_TaxBill(0, 0, false, 0);
    // Nothing was started, so EndDoc fails as in the cancelled case.
    QVERIFY(!Printer().EndDoc());
}

QTEST_MAIN(TestPrintWindows)
#include "tst_printwindows.moc"
