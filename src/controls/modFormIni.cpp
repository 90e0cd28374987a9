#include "controls/modFormIni.h"

#include "controls/modFrmCtrl.h"
#include "controls/SpreadGrid.h"
#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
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
    if (ok)
        *value = v;
    return ok;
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

void LoadFormIni(QWidget *frm, bool keepSize, const QString &suffix)
{
    if (!frm)
        return;
    const QString file = FormIniFile(FormIniName(frm) + suffix);
    if (!QFileInfo(file).isFile())
        return;

    QSettings ini(file, QSettings::IniFormat);
    QWidget *w = FormIniFrame(frm);
    double v = 0;
    if (readNumber(ini, kPosition, QStringLiteral("Left"), &v) && v > 0)
        w->move(TwipsToPixelsX(v, w), w->y());
    if (readNumber(ini, kPosition, QStringLiteral("Top"), &v) && v > 0)
        w->move(w->x(), TwipsToPixelsY(v, w));
    if (!keepSize) {
        if (readNumber(ini, kPosition, QStringLiteral("Width"), &v))
            w->resize(TwipsToPixelsX(v, w), w->height());
        if (readNumber(ini, kPosition, QStringLiteral("Height"), &v))
            w->resize(w->width(), TwipsToPixelsY(v, w));
        if (readNumber(ini, kPosition, QStringLiteral("WindowState"), &v)) {
            const int code = qRound(v);
            if (code != windowStateCode(w))
                applyWindowState(w, code);
        }
    }

    for (SpreadGrid *grid : frm->findChildren<SpreadGrid *>())
        LoadSpreadIni(grid, file, SpreadArrayIndex(grid));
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
        if (readNumber(ini, widths, QString::number(c), &v))
            grid->SetColWidth(c, v);
    }
    if (readNumber(ini, general, QStringLiteral("FontSize"), &v) && v > 0) {
        grid->SetFontSize(-1, -1, v);
        grid->SetFontSize(-1, 0, v);
    }
    if (readNumber(ini, general, QStringLiteral("RowHeight"), &v) && v > 0) {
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
