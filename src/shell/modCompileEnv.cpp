/*
 * Keeps the main window's background in the settings and in one file-level state. LoadMainBG reads
 * the colour, logo path and layout and decodes the logo. ReDrawMainBG composes colour and logo
 * into a pixmap the size of the MDI viewport and sets it as the area's brush, and ReleaseMainBG
 * drops the image. The menu handler writes a setting first and then reloads or redraws from the
 * settings. The shared file-open and colour dialogs live here too; the file-open dialog remembers
 * the last chosen folder.
 */
#include "shell/modCompileEnv.h"

#include "data/modMsgBox.h"
#include "platform/AppContext.h"
#include "platform/PromptService.h"
#include "platform/SettingsStore.h"
#include "shell/FrmMain.h"
#include "shell/modMain.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>

namespace
{
const QString kApp = QStringLiteral("벨카공통");
const QString kSection = QStringLiteral("메인배경");
const QString kColourKey = QStringLiteral("배경색상");
const QString kLogoKey = QStringLiteral("로고파일경로");
const QString kLayoutKey = QStringLiteral("로고배치형태");
// Stored as red + green*256 + blue*65536; with 241 for each this is 241 + 61696 + 15794176 =
// 15856113.
constexpr long kDefaultColour = 15856113; // RGB(241, 241, 241)

// Held as an image: a pixmap may not exist before the application does.
struct Background {
    // False whenever the logo could not be read. ReDrawMainBG then leaves the plain colour brush
    // set by applyColour.
    bool logoLoaded = false;
    QImage logo;
    // Only 0 (tiled) or 1 (centred); any other stored value is taken as 0.
    int layout = 0;
} g_bg;

QString g_openFolder; // folder of the last file chosen in ChooseOpenFile

QString storedLogoPath()
{
    return GetSetting(kApp, kSection, kLogoKey, DefaultMainBGLogo());
}

long storedColour()
{
    // A stored value that does not start with a number reads as 0, which is black. Fractions are
    // rounded, so "255.6" gives 256, which is green 1.
    return LeadingNumber(GetSetting(kApp, kSection, kColourKey, QString::number(kDefaultColour)));
}

void applyColour(FrmMain *window, long colour)
{
    if (window && window->mdiArea())
        window->mdiArea()->setBackground(QBrush(ColorFromRGBNumber(colour)));
}

void reload(FrmMain *window)
{
    // The old image is dropped before the new path is read, so a logo that fails to load leaves
    // only the colour.
    ReleaseMainBG();
    LoadMainBG(window);
    ReDrawMainBG(window);
}

void tiledLayoutNotice()
{
    // Only the tiled layout warns, because its tiles cover the whole area; the centred layout
    // shows the colour around the logo.
    if (g_bg.layout == 0)
        MsgInfo(
            QStringLiteral("로고가 타일형으로 배치되어 있으면 배경색이 적용되지 않습니다.\r\n\r\n"
                           "가운데 배치 또는 로고를 없앨 경우만 적용됩니다."));
}

// "Pictures (*.bmp;*.jpg)|*.bmp;*.jpg" to the dialog's "Pictures (*.bmp *.jpg)".
QString dialogFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2)
        return QString(filter).replace(QLatin1Char(';'), QLatin1Char(' '));
    QStringList out;
    // Entries are read in pairs, and a trailing description with no patterns is dropped. A
    // description's own parenthesised part is cut, so the patterns do not appear twice.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i);
        const int paren = description.indexOf(QLatin1Char('('));
        if (paren > 0)
            description = description.left(paren).trimmed();
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out.append(description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

QColor ColorFromRGBNumber(long value)
{
    // For example, 15856113 is 0xF1F1F1, giving 241 for red, green and blue. Bits above the third
    // byte are ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long RGBNumberFromColor(const QColor &colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

QString DefaultMainBGLogo()
{
    return QDir::toNativeSeparators(AppFile(QStringLiteral("Image/mainbg.jpg")));
}

bool MainBGLogoLoaded()
{
    return g_bg.logoLoaded;
}

int MainBGLayout()
{
    return g_bg.layout;
}

long MainBGColour()
{
    return storedColour();
}

void LoadMainBG(FrmMain *window)
{
    applyColour(window, storedColour());
    g_bg.logoLoaded = false;
    const QString path = QDir::fromNativeSeparators(storedLogoPath());
    // An empty or missing path is not an error: the colour is already applied and the layout is
    // left as it was.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        ReportProcError(QStringLiteral("481"), QStringLiteral("그림 파일이 올바르지 않습니다"),
                        QStringLiteral("LoadMainBG"), QStringLiteral("modCompileEnv"));
    } else {
        g_bg.logo = image;
        g_bg.logoLoaded = true;
    }
    // The layout is read only when the logo file exists, whether or not it decoded.
    const long layout = LeadingNumber(GetSetting(kApp, kSection, kLayoutKey, QStringLiteral("0")));
    g_bg.layout = (layout == 1) ? 1 : 0;
}

void ReDrawMainBG(FrmMain *window)
{
    // Nothing is composed while the window is minimised, before the viewport has a size, or with
    // no logo. The brush set by applyColour stays.
    if (!window || !window->mdiArea() || window->isMinimized() || !g_bg.logoLoaded)
        return;
    QWidget *area = window->mdiArea()->viewport();
    const QSize size = area->size();
    if (size.isEmpty())
        return;
    QPixmap canvas(size);
    canvas.fill(ColorFromRGBNumber(storedColour()));
    {
        QPainter painter(&canvas);
        const QSize logo = g_bg.logo.size();
        if (g_bg.layout == 1) {
            // A logo larger than the area shows its middle part.
            painter.drawImage((size.width() - logo.width()) / 2,
                              (size.height() - logo.height()) / 2, g_bg.logo);
        } else if (!logo.isEmpty()) {
            // Tiles start at the top-left and repeat until they pass the right and bottom edges.
            // For example, a 300-wide area with a 128-wide logo draws at x 0, 128 and 256, and the
            // last tile is cut off.
            for (int x = 0; x <= size.width(); x += logo.width())
                for (int y = 0; y <= size.height(); y += logo.height())
                    painter.drawImage(x, y, g_bg.logo);
        }
    }
    window->mdiArea()->setBackground(QBrush(canvas));
    area->update();
}

void ReleaseMainBG()
{
    if (!g_bg.logoLoaded)
        return;
    g_bg.logoLoaded = false;
    g_bg.logo = QImage();
}

void SetMainBGLayout(int layout, FrmMain *window)
{
    g_bg.layout = (layout == 1) ? 1 : 0;
    if (window && window->isVisible())
        ReDrawMainBG(window);
}

void RunMainBGMenu(int action, FrmMain *window)
{
    const QString current = storedLogoPath();
    switch (action) {
    case 1:
    case 2: {
        // Action 1 stores layout 0 (tiled) and action 2 stores layout 1 (centred). Choosing the
        // current layout does nothing.
        const int layout = action - 1;
        if (g_bg.layout == layout)
            return;
        SaveSetting(kApp, kSection, kLayoutKey, QString::number(layout));
        SetMainBGLayout(layout, window);
        return;
    }
    case 3: {
        const QString chosen =
            ChooseOpenFile(window, QStringLiteral("메인 Logo이미지 선택"), current, QString());
        if (chosen.isEmpty())
            return;
        SaveSetting(kApp, kSection, kLogoKey, QDir::toNativeSeparators(chosen));
        reload(window);
        return;
    }
    case 4:
        if (current.isEmpty())
            return;
        SaveSetting(kApp, kSection, kLogoKey, QString());
        reload(window);
        return;
    case 5:
        if (current == DefaultMainBGLogo())
            return;
        SaveSetting(kApp, kSection, kLogoKey, DefaultMainBGLogo());
        reload(window);
        return;
    case 6: {
        const long colour = ChooseColour(window, QStringLiteral("배경색상 선택"), storedColour());
        if (colour < 0)
            return;
        SaveSetting(kApp, kSection, kColourKey, QString::number(colour));
        // The warning comes first. With a tiled logo, the new colour is still stored and set, but
        // the redraw covers it.
        tiledLayoutNotice();
        applyColour(window, colour);
        ReDrawMainBG(window);
        return;
    }
    case 7:
        if (storedColour() == kDefaultColour)
            return;
        SaveSetting(kApp, kSection, kColourKey, QString::number(kDefaultColour));
        tiledLayoutNotice();
        applyColour(window, kDefaultColour);
        ReDrawMainBG(window);
        return;
    default:
        return;
    }
}

QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &fileName,
                       const QString &filter)
{
    if (g_openFolder.isEmpty() || !QFileInfo(g_openFolder).isDir())
        g_openFolder = AppPath();
    // Only the file name of the suggested path is used, placed in the remembered folder rather
    // than its own folder.
    const QString name = QFileInfo(QDir::fromNativeSeparators(fileName)).fileName();
    const QString start = name.isEmpty() ? g_openFolder : QDir(g_openFolder).filePath(name);
    const QString dialogFilterText = dialogFilter(
        filter.isEmpty() ? QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif")
                         : filter);
    const QString chosen = Prompt().openFileName(parent, title, start, dialogFilterText);
    if (chosen.isEmpty())
        return QString();
    g_openFolder = QFileInfo(chosen).absolutePath();
    return QDir::toNativeSeparators(chosen);
}

QString ChooseOpenFileFolder()
{
    return g_openFolder;
}

long ChooseColour(QWidget *parent, const QString &title, long colour)
{
    // An invalid colour from the prompt means cancel and becomes -1, which no chosen colour can
    // equal, since chosen colours run from 0 to 16777215.
    const QColor chosen = Prompt().color(parent, ColorFromRGBNumber(colour), title);
    if (!chosen.isValid())
        return -1;
    return RGBNumberFromColor(chosen);
}
