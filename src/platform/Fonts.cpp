/*
 * Registers font family substitutions with Qt's font matching: the gothic Windows names map to one
 * Korean gothic family, their fixed-width variants to its coding family, and the serif and brush
 * names to a myeongjo family. It affects lookups made after it runs.
 */
#include "platform/Fonts.h"

#include <QFont>

void InstallFontSubstitutions()
{
    const QString gothic = QStringLiteral("NanumGothic");
    const QString coding = QStringLiteral("NanumGothicCoding");
    const QString myeongjo = QStringLiteral("NanumMyeongjo");
    // Proportional gothic names, in Korean and in Latin spelling, go to the gothic family.
    QFont::insertSubstitution(QStringLiteral("굴림"), gothic);
    QFont::insertSubstitution(QStringLiteral("돋움"), gothic);
    QFont::insertSubstitution(QStringLiteral("맑은 고딕"), gothic);
    QFont::insertSubstitution(QStringLiteral("Gulim"), gothic);
    QFont::insertSubstitution(QStringLiteral("Dotum"), gothic);
    // The fixed-width variants get the coding family, so column layouts in forms keep their
    // widths.
    QFont::insertSubstitution(QStringLiteral("굴림체"), coding);
    QFont::insertSubstitution(QStringLiteral("돋움체"), coding);
    QFont::insertSubstitution(QStringLiteral("GulimChe"), coding);
    QFont::insertSubstitution(QStringLiteral("DotumChe"), coding);
    QFont::insertSubstitution(QStringLiteral("바탕"), myeongjo);
    QFont::insertSubstitution(QStringLiteral("궁서"), myeongjo);
    QFont::insertSubstitution(QStringLiteral("Batang"), myeongjo);
    // The family name of Debian's fonts-ocr-b.
    QFont::insertSubstitution(QStringLiteral("OCR-B-1"), QStringLiteral("OCR B"));
}
