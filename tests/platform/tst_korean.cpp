// The program speaks Korean also in Qt's own dialogs, and every Windows font
// name the forms use lands on an installed font.
#include "platform/Fonts.h"
#include "platform/QtTranslation.h"
#include "platform/WidgetPromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputDialog>
#include <QTimer>
#include <QtTest>

namespace
{
// Runs action on the next modal dialog of type T.
template <typename T> void whenShown(QObject *context, std::function<void(T *)> action)
{
    // The timer is parented to context, so it is deleted with the test object even if no dialog of
    // type T ever appears. It polls every 5 ms because the dialog is modal: the code that opens it
    // does not return until the dialog closes.
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        // Only a modal widget of type T fires the action, and any other modal widget leaves the
        // timer polling. The timer is stopped and scheduled for deletion before action runs, so a
        // later tick cannot run action a second time while the dialog is still open.
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(d);
        }
    });
    timer->start();
}

QStringList buttonTexts(QWidget *dialog)
{
    QStringList out;
    // Only visible buttons with text count. The '&' mnemonic markers are removed, so "&Cancel"
    // compares as "Cancel".
    for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
        if (b->isVisible() && !b->text().isEmpty())
            out << b->text().remove(QLatin1Char('&'));
    return out;
}
} // namespace

class TestKorean : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void inputBoxButtons();
    void colourDialogTitle();
    void substitutedFontsInstalled();
};

void TestKorean::initTestCase()
{
    // The translation is installed once, before any dialog opens. Without it the Qt dialogs keep
    // their untranslated button texts, and the button checks below fail.
    QVERIFY(InstallQtTranslation());
    InstallFontSubstitutions();
}

void TestKorean::inputBoxButtons()
{
    // The box the grid menu asks row heights and font sizes with.
    WidgetPromptService prompt;
    QStringList texts;
    // The handler is registered before inputBox blocks. It reads the buttons and then rejects the
    // dialog, so inputBox returns the empty string compared below.
    whenShown<QInputDialog>(this, [&texts](QInputDialog *d) {
        texts = buttonTexts(d);
        d->reject();
    });
    QCOMPARE(prompt.inputBox(nullptr, QStringLiteral("변경할 그리드의 줄높이를 입력하세요."),
                             QStringLiteral("그리드의 줄높이 변경"), QStringLiteral("20")),
             QString());
    QVERIFY2(texts.contains(QStringLiteral("확인")), qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY2(texts.contains(QStringLiteral("취소")), qPrintable(texts.join(QLatin1Char(','))));
}

void TestKorean::colourDialogTitle()
{
    WidgetPromptService prompt;
    QString title;
    QStringList texts;
    whenShown<QColorDialog>(this, [&title, &texts](QColorDialog *d) {
        title = d->windowTitle();
        texts = buttonTexts(d);
        d->reject();
    });
    // Rejecting the colour dialog gives an invalid colour. The title check shows that the title
    // passed to color() is the window title used.
    QVERIFY(!prompt.color(nullptr, Qt::white, QStringLiteral("배경색상 선택")).isValid());
    QCOMPARE(title, QStringLiteral("배경색상 선택"));
    QVERIFY2(texts.contains(QStringLiteral("취소")), qPrintable(texts.join(QLatin1Char(','))));
}

void TestKorean::substitutedFontsInstalled()
{
    const QStringList installed = QFontDatabase::families();
    const QStringList names = QFont::substitutions();
    // At least this name must be among the substitutions, so the loop below cannot pass on an
    // empty list.
    QVERIFY(names.contains(QStringLiteral("OCR-B-1"), Qt::CaseInsensitive));
    for (const QString &name : names) {
        const QString target = QFont::substitute(name);
        QVERIFY2(installed.contains(target, Qt::CaseInsensitive),
                 qPrintable(name + QStringLiteral(" -> ") + target));
        // The font actually drawn is the one mapped to, not a fallback.
        QCOMPARE(QFontInfo(QFont(name)).family().toLower(), target.toLower());
    }
}

QTEST_MAIN(TestKorean)
#include "tst_korean.moc"
