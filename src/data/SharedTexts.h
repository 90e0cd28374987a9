#pragma once

#include <QString>
#include <QStringDecoder>

// Texts read in bulk (the values of one recordset) decoded side by side into
// shared buffers instead of one heap block per text. Each text is an ordinary
// QString that holds a reference to its buffer, so it may be copied, kept and
// changed like any other (a change copies it out first); a buffer goes when
// its last text goes.
class SharedTexts
{
public:
    SharedTexts();
    ~SharedTexts();
    SharedTexts(const SharedTexts &) = delete;
    SharedTexts &operator=(const SharedTexts &) = delete;

    // The text of bytes UTF-8 bytes, decoded as QString::fromUtf8 does.
    QString fromUtf8(const char *utf8, qsizetype bytes);

private:
    void newBuffer(qsizetype chars);

    QString::DataPointer m_buffer; // this collector's own reference
    qsizetype m_used = 0;
    QStringDecoder m_decoder;
};
