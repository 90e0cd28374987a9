#include "controls/modFormIni.h"

#include "controls/modFrmCtrl.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace
{

const QString kPosition = QStringLiteral("FormPosition");

QString folder()
{
    return AppFile(QStringLiteral("FormIni"));
}

bool makeFolder()
{
    return QDir().mkpath(folder());
}

// Layout values were always read into a ten-character buffer, so only the
// first nine characters of a stored value count; then blanks are trimmed.
QString readValue(QSettings &ini, const QString &section, const QString &key)
{
    const QVariant v = ini.value(section + QLatin1Char('/') + key);
    // A comma in a hand-edited value makes QSettings return a list.
    const QString text = v.userType() == QMetaType::QStringList
                             ? v.toStringList().join(QLatin1Char(','))
                             : v.toString();
    return text.left(9).trimmed();
}

bool readNumber(QSettings &ini, const QString &section, const QString &key, double *value)
{
    const QString text = readValue(ini, section, key);
    if (text.isEmpty())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    // "inf" and "nan" read as numbers but are no size or position.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// Limits of a layout as the grid and the screen can show it; a hand-edited or
// damaged file cannot make a window unreachable or a grid unreadable.
constexpr double kMaxColWidth = 255; // characters
constexpr double kMinRowHeight = 8;  // points, as the grid menu offers
constexpr double kMaxRowHeight = 100;
constexpr double kMinFontSize = 8;
constexpr double kMaxFontSize = 60;
constexpr double kMaxTwips = 1.0e6; // far beyond any screen, still a valid pixel count
const QSize kMinWindow(160, 100);   // pixels: a title bar and some content

// Twips read from the file, bounded so that the pixel count stays an int.
double boundedTwips(double v)
{
    return qBound(-kMaxTwips, v, kMaxTwips);
}

// Puts the window on a visible screen (a child window inside its main
// window's area) at a size between a usable minimum and that area.
void keepReachable(QWidget *w)
{
    QRect area;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
        if (sub->mdiArea())
            area = sub->mdiArea()->viewport()->rect();
    } else {
        QScreen *screen = QGuiApplication::screenAt(w->geometry().center());
        if (!screen)
            screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (screen)
            area = screen->availableGeometry();
    }
    if (area.width() <= 0 || area.height() <= 0)
        return;
    const QSize low = w->minimumSizeHint().expandedTo(kMinWindow).boundedTo(area.size());
    const QSize size = w->size().expandedTo(low).boundedTo(area.size());
    if (size != w->size())
        w->resize(size);
    const int x = qBound(area.left(), w->x(), area.left() + area.width() - w->width());
    const int y = qBound(area.top(), w->y(), area.top() + area.height() - w->height());
    if (x != w->x() || y != w->y())
        w->move(x, y);
}

// Twips are single-precision values (seven significant digits), column widths
// double-precision ones (fifteen), written without separators.
QString singleText(double v)
{
    return QString::number(double(float(v)), 'g', 7);
}

QString doubleText(double v)
{
    return QString::number(v, 'g', 15);
}

int windowStateCode(const QWidget *w)
{
    if (w->isMinimized())
        return 1;
    if (w->isMaximized())
        return 2;
    return 0;
}

void applyWindowState(QWidget *w, int code)
{
    Qt::WindowStates state = w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (code == 1)
        state |= Qt::WindowMinimized;
    else if (code == 2)
        state |= Qt::WindowMaximized;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
        if (code == 2)
            sub->showMaximized();
        else if (code == 1)
            sub->showMinimized();
        else
            sub->showNormal();
        return;
    }
    w->setWindowState(state);
}

} // namespace

QString FormIniName(const QWidget *frm)
{
    const QString name = frm->objectName();
    return name.isEmpty() ? QString::fromLatin1(frm->metaObject()->className()) : name;
}

QWidget *FormIniFrame(QWidget *frm)
{
    if (!frm)
        return nullptr;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(frm->parentWidget()))
        return sub;
    return frm;
}

QString FormIniFile(const QString &layoutName)
{
    return folder() + QLatin1Char('/') + layoutName + QStringLiteral(".ini");
}

int SpreadArrayIndex(const SpreadGrid *grid)
{
    if (!IsControlArrayMember(grid))
        return -1;
    bool ok = false;
    const int index = grid->property("Index").toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

QString SpreadIniPrefix(const SpreadGrid *grid, int index)
{
    QString prefix = grid->objectName();
    if (index >= 0)
        prefix += QLatin1Char('_') + QString::number(index);
    return prefix;
}

namespace
{
// What LoadFormIni leaves on a window for the frame it may be put in later:
// the size the window was built with and how its layout file was read.
const char *const kDesignSize = "formIniDesignSize";
const char *const kLoadedSuffix = "formIniSuffix";
const char *const kLoadedKeepSize = "formIniKeepSize";

void applyWindowLayout(QWidget *w, QSettings &ini, bool keepSize)
{
    double v = 0;
    if (readNumber(ini, kPosition, QStringLiteral("Left"), &v) && v > 0)
        w->move(TwipsToPixelsX(boundedTwips(v), w), w->y());
    if (readNumber(ini, kPosition, QStringLiteral("Top"), &v) && v > 0)
        w->move(w->x(), TwipsToPixelsY(boundedTwips(v), w));
    if (!keepSize) {
        if (readNumber(ini, kPosition, QStringLiteral("Width"), &v))
            w->resize(TwipsToPixelsX(boundedTwips(v), w), w->height());
        if (readNumber(ini, kPosition, QStringLiteral("Height"), &v))
            w->resize(w->width(), TwipsToPixelsY(boundedTwips(v), w));
    }
    // Before the state: a maximised window returns to this geometry later.
    keepReachable(w);
    if (!keepSize && readNumber(ini, kPosition, QStringLiteral("WindowState"), &v)) {
        // A window never opens minimised: only normal and maximised count.
        const int code = qRound(qBound(0.0, v, 2.0)) == 2 ? 2 : 0;
        if (code != windowStateCode(w))
            applyWindowState(w, code);
    }
}
} // namespace

void LoadFormIni(QWidget *frm, bool keepSize, const QString &suffix)
{
    if (!frm)
        return;
    const QString file = FormIniFile(FormIniName(frm) + suffix);
    if (!QFileInfo(file).isFile())
        return;

    QSettings ini(file, QSettings::IniFormat);
    if (!frm->property(kDesignSize).isValid())
        frm->setProperty(kDesignSize, frm->size());
    frm->setProperty(kLoadedSuffix, suffix);
    frm->setProperty(kLoadedKeepSize, keepSize);
    applyWindowLayout(FormIniFrame(frm), ini, keepSize);

    for (SpreadGrid *grid : frm->findChildren<SpreadGrid *>())
        LoadSpreadIni(grid, file, SpreadArrayIndex(grid));
}

QSize FormDesignSize(const QWidget *frm)
{
    const QVariant design = frm->property(kDesignSize);
    return design.isValid() ? design.toSize() : frm->size();
}

void LoadFormFrameIni(QWidget *frm)
{
    auto *sub = frm ? qobject_cast<QMdiSubWindow *>(frm->parentWidget()) : nullptr;
    const QVariant suffix = frm ? frm->property(kLoadedSuffix) : QVariant();
    if (!sub || !suffix.isValid())
        return;
    const QString file = FormIniFile(FormIniName(frm) + suffix.toString());
    if (!QFileInfo(file).isFile())
        return;
    QSettings ini(file, QSettings::IniFormat);
    applyWindowLayout(sub, ini, frm->property(kLoadedKeepSize).toBool());
}

void LoadSpreadIni(SpreadGrid *grid, const QString &iniFile, int index)
{
    if (!grid)
        return;
    QSettings ini(iniFile, QSettings::IniFormat);
    const QString prefix = SpreadIniPrefix(grid, index);
    const QString widths = prefix + QStringLiteral("_ColsWidth");
    const QString general = prefix + QStringLiteral("_General");

    const int cols = grid->MaxCols();
    double v = 0;
    for (int c = 1; c <= cols; ++c) {
        if (readNumber(ini, widths, QString::number(c), &v) && v >= 0)
            grid->SetColWidth(c, qMin(v, kMaxColWidth));
    }
    if (readNumber(ini, general, QStringLiteral("FontSize"), &v) && v > 0) {
        v = qBound(kMinFontSize, v, kMaxFontSize);
        grid->SetFontSize(-1, -1, v);
        grid->SetFontSize(-1, 0, v);
    }
    if (readNumber(ini, general, QStringLiteral("RowHeight"), &v) && v > 0) {
        v = qBound(kMinRowHeight, v, kMaxRowHeight);
        grid->SetRowHeight(-1, v);
        grid->SetRowHeight(0, v + 2);
    }
}

void SaveFormIni(QWidget *frm, const QString &suffix)
{
    if (!frm)
        return;
    QWidget *w = FormIniFrame(frm);
    if (!w->isVisible() || !frm->isVisible() || w->isMinimized())
        return;
    if (!makeFolder())
        return;

    QSettings ini(FormIniFile(FormIniName(frm) + suffix), QSettings::IniFormat);
    ini.beginGroup(kPosition);
    const bool maximised = w->isMaximized();
    ini.setValue(QStringLiteral("WindowState"), QString::number(maximised ? 2 : 0));
    // A maximised window keeps the geometry of its last normal state, so that
    // restoring it after the next opening brings that back.
    if (!maximised) {
        ini.setValue(QStringLiteral("Left"), singleText(PixelsToTwipsX(w->x(), w)));
        ini.setValue(QStringLiteral("Top"), singleText(PixelsToTwipsY(w->y(), w)));
        ini.setValue(QStringLiteral("Width"), singleText(PixelsToTwipsX(w->width(), w)));
        ini.setValue(QStringLiteral("Height"), singleText(PixelsToTwipsY(w->height(), w)));
    }
    ini.endGroup();
    ini.sync();
}

void SaveSpreadColWidth(QWidget *frm, SpreadGrid *grid, long col, const QString &suffix, int index)
{
    if (!frm || !grid || !grid->isVisibleTo(frm->window()))
        return;
    if (!makeFolder())
        return;
    QSettings ini(FormIniFile(FormIniName(frm) + suffix), QSettings::IniFormat);
    ini.setValue(SpreadIniPrefix(grid, index) + QStringLiteral("_ColsWidth/") +
                     QString::number(col),
                 doubleText(grid->ColWidth(int(col))));
    ini.sync();
}

void SaveSpreadIni_Gn(QWidget *frm, SpreadGrid *grid, const QString &key, const QString &value,
                      const QString &suffix)
{
    if (!frm || !grid)
        return;
    if (!makeFolder()) {
        ReportProcError(QStringLiteral("75"), QStringLiteral("Path/File access error"),
                        QStringLiteral("SaveSpreadIni_Gn"), QStringLiteral("modFormIni"));
        return;
    }
    QSettings ini(FormIniFile(FormIniName(frm) + suffix), QSettings::IniFormat);
    ini.setValue(SpreadIniPrefix(grid, SpreadArrayIndex(grid)) + QStringLiteral("_General/") + key,
                 value);
    ini.sync();
    if (ini.status() != QSettings::NoError)
        ReportProcError(QStringLiteral("75"), QStringLiteral("Path/File access error"),
                        QStringLiteral("SaveSpreadIni_Gn"), QStringLiteral("modFormIni"));
}

void DelFormIni(const QString &layoutName)
{
    const QString file = FormIniFile(layoutName);
    if (!QFileInfo::exists(file))
        return;
    if (!QFile::remove(file))
        ReportProcError(QStringLiteral("75"), QStringLiteral("Path/File access error"),
                        QStringLiteral("DelFormIni"), QStringLiteral("modFormIni"));
}
