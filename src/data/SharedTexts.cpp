#include "data/SharedTexts.h"

namespace
{
// Characters per buffer (1 kB). Kept small on purpose: a text that is later
// grown (joined with another for a grid cell) takes a block as large as its
// place in the buffer, so a large buffer would leave each grown text holding
// tens of kilobytes. A text of more than a quarter of it gets a block of its
// own, so that little room is left over at a buffer's end.
constexpr qsizetype kBufferChars = 512;
constexpr qsizetype kOwnBlockChars = kBufferChars / 4;
} // namespace

SharedTexts::SharedTexts() : m_decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless) {}

SharedTexts::~SharedTexts() = default;

void SharedTexts::newBuffer(qsizetype chars)
{
    m_buffer = QString::DataPointer(QTypedArrayData<char16_t>::allocate(chars));
    m_used = 0;
}

QString SharedTexts::fromUtf8(const char *utf8, qsizetype bytes)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes characters; one more
    // for the terminating zero that a QString keeps after its characters.
    const qsizetype need = bytes + 1;
    if (bytes <= 0 || need > kOwnBlockChars)
        return QString::fromUtf8(utf8, bytes);
    if (!m_buffer.d || m_buffer.d->constAllocatedCapacity() - m_used < need)
        newBuffer(kBufferChars);
    char16_t *first = m_buffer.ptr + m_used;
    QChar *end =
        m_decoder.appendToBuffer(reinterpret_cast<QChar *>(first), QByteArrayView(utf8, bytes));
    const qsizetype chars = reinterpret_cast<char16_t *>(end) - first;
    first[chars] = u'\0';
    m_used += chars + 1;
    QString::DataPointer text(m_buffer); // takes a reference to the buffer
    text.ptr = first;
    text.size = chars;
    return QString(std::move(text));
}
