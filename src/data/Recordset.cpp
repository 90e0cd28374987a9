#include "data/Recordset.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>

namespace
{
// Names remembered per recordset; a window reads a few dozen at most.
constexpr size_t kMaxLookups = 64;

// Characters per shared text buffer (1 kB). Kept small on purpose: a text
// that is later grown (joined with another for a grid cell) takes a block as
// large as its place in the buffer, so a large buffer would leave each grown
// text holding tens of kilobytes. A text of more than a quarter of it gets a
// buffer of its own.
constexpr qsizetype kBufferChars = 512;
constexpr qsizetype kOwnBlockChars = kBufferChars / 4;
// The buffer of an empty text: none.
constexpr quint32 kNoBuffer = 0xffffffffu;

// A text read out is a QString made from a buffer's own data pointer, its
// start moved to the text's first character: the buffers are what a QString
// keeps (an array of UTF-16 units behind a shared header), the decoder writes
// QChars into them, and an offset into a buffer fits a value's 32 bits.
static_assert(std::is_same_v<QString::DataPointer, QArrayDataPointer<char16_t>>);
static_assert(std::is_same_v<decltype(QString::DataPointer::ptr), char16_t *> &&
              std::is_same_v<decltype(QString::DataPointer::size), qsizetype>);
static_assert(sizeof(QChar) == sizeof(char16_t) && alignof(QChar) == alignof(char16_t));
static_assert(kBufferChars <= qsizetype(std::numeric_limits<quint32>::max()));

} // namespace

const RecordsetCells::Value RecordsetCells::kNull = [] {
    Value v{};
    v.type = Null;
    return v;
}();

RecordsetCells::RecordsetCells(int columns)
    : m_columns(std::max(0, columns)),
      m_decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless)
{
}

RecordsetCells::~RecordsetCells()
{
    for (Value *block : m_blocks)
        ::operator delete(block);
}

void RecordsetCells::addBlock()
{
    // The room is taken but not written: a block's rows are touched only as
    // they are read, so the unused end of the last block costs nothing.
    const size_t values = size_t(blockRows(m_blocks.size())) * size_t(std::max(1, m_columns));
    m_next = static_cast<Value *>(::operator new(values * sizeof(Value)));
    m_blocks.push_back(m_next);
    m_free = values;
}

char16_t *RecordsetCells::textRoom(qsizetype chars, Value &v)
{
    const qsizetype need = chars + 1;
    if (need > kOwnBlockChars) {
        // A long text gets a buffer of its own, so that little room is left
        // over at a shared buffer's end.
        m_buffers.emplace_back(QTypedArrayData<char16_t>::allocate(need));
        v.at = {quint32(m_buffers.size() - 1), 0};
        return m_buffers.back().ptr;
    }
    if (m_current < 0 || m_buffers[size_t(m_current)].d->constAllocatedCapacity() - m_used < need) {
        m_buffers.emplace_back(QTypedArrayData<char16_t>::allocate(kBufferChars));
        m_current = qsizetype(m_buffers.size() - 1);
        m_used = 0;
    }
    v.at = {quint32(m_current), quint32(m_used)};
    m_used += need; // the unused end of a decoded text is given back by the caller
    return m_buffers[size_t(m_current)].ptr + v.at.offset;
}

namespace
{
// Decodes well-formed UTF-8 of one, two and three byte sequences (the
// program's texts: Korean and ASCII) straight into out; false for anything
// else (four-byte sequences, a byte order mark at the start, ill-formed
// bytes), which the general decoder then reads as QString::fromUtf8 does.
// Returns the characters written.
qsizetype decodeCommonUtf8(const unsigned char *in, qsizetype bytes, char16_t *out, bool *ok)
{
    *ok = false;
    const unsigned char *const end = in + bytes;
    char16_t *o = out;
    while (in < end) {
        const unsigned b = *in;
        if (b < 0x80) {
            *o++ = char16_t(b);
            ++in;
        } else if (b >= 0xC2 && b <= 0xDF) {
            if (end - in < 2 || (in[1] & 0xC0) != 0x80)
                return 0;
            *o++ = char16_t(((b & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            if (end - in < 3 || (in[1] & 0xC0) != 0x80 || (in[2] & 0xC0) != 0x80)
                return 0;
            // No overlong forms, no surrogates; the byte order mark and the
            // noncharacters of this range are left to the general decoder.
            if ((b == 0xE0 && in[1] < 0xA0) || (b == 0xED && in[1] > 0x9F))
                return 0;
            if (b == 0xEF &&
                ((in[1] == 0xBB && in[2] == 0xBF) || (in[1] == 0xBF && in[2] >= 0xBE) ||
                 (in[1] == 0xB7 && in[2] >= 0x90 && in[2] <= 0xAF)))
                return 0;
            *o++ = char16_t(((b & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F));
            in += 3;
        } else {
            return 0;
        }
    }
    *ok = true;
    return o - out;
}
} // namespace

void RecordsetCells::appendUtf8(const char *utf8, qsizetype bytes)
{
    Value &v = next();
    v.type = Text;
    v.size = 0;
    v.at = {kNoBuffer, 0};
    if (bytes <= 0)
        return;
    // UTF-8 never takes fewer bytes than UTF-16 takes characters.
    char16_t *first = textRoom(bytes, v);
    bool common = false;
    qsizetype chars =
        decodeCommonUtf8(reinterpret_cast<const unsigned char *>(utf8), bytes, first, &common);
    if (!common) {
        QChar *end =
            m_decoder.appendToBuffer(reinterpret_cast<QChar *>(first), QByteArrayView(utf8, bytes));
        chars = reinterpret_cast<char16_t *>(end) - first;
    }
    first[chars] = u'\0';
    v.size = qint32(chars);
    if (qsizetype(v.at.buffer) == m_current)
        m_used = qsizetype(v.at.offset) + chars + 1;
}

void RecordsetCells::appendText(const QString &text)
{
    Value &v = next();
    v.type = Text;
    v.size = qint32(text.size());
    v.at = {kNoBuffer, 0};
    if (text.isEmpty())
        return;
    char16_t *first = textRoom(text.size(), v);
    std::copy_n(reinterpret_cast<const char16_t *>(text.constData()), text.size(), first);
    first[text.size()] = u'\0';
}

void RecordsetCells::appendBlob(const QByteArray &bytes)
{
    Value &v = next();
    v.type = Blob;
    v.size = 0;
    v.at = {quint32(m_blobs.size()), 0};
    m_blobs.push_back(bytes);
}

void RecordsetCells::append(const QVariant &value)
{
    if (value.isNull()) {
        appendNull();
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        appendInteger(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        appendReal(value.toDouble());
        break;
    case QMetaType::QByteArray:
        appendBlob(value.toByteArray());
        break;
    default:
        appendText(value.toString());
        break;
    }
}

QString RecordsetCells::textOf(const Value &v) const
{
    if (v.at.buffer == kNoBuffer)
        return QString(QLatin1String(""));
    QString::DataPointer text(m_buffers[v.at.buffer]); // takes a reference to the buffer
    text.ptr += v.at.offset;
    text.size = v.size;
    return QString(std::move(text));
}

QString RecordsetCells::text(const Value &v) const
{
    return visit(v, Overloaded{[](qint64 i) { return QString::number(i); },
                               [](double d) { return QVariant(d).toString(); },
                               [](QString &&t) { return std::move(t); },
                               [](const QByteArray &b) { return QVariant(b).toString(); },
                               [](std::nullptr_t) { return QString(); }});
}

double RecordsetCells::number(const Value &v) const
{
    return visit(v, Overloaded{[](qint64 i) { return double(i); }, [](double d) { return d; },
                               [](std::nullptr_t) { return 0.0; },
                               [](const auto &other) { return QVariant(other).toDouble(); }});
}

QVariant RecordsetCells::variant(const Value &v) const
{
    return visit(v,
                 Overloaded{[](std::nullptr_t) { return QVariant(QMetaType::fromType<QString>()); },
                            [](const auto &x) { return QVariant(x); }});
}

int Recordset::FieldIndex(const QString &name) const
{
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::lookup(const QString &name) const
{
    // A loop asks for the same names in the same order on every row, mostly
    // as literals whose characters never move: the next remembered entry is
    // tried first, by the address of the characters. An entry holds its name,
    // so no other text can take that address while it is remembered.
    const size_t n = m_lookups.size();
    if (n > 0) {
        const size_t at = m_nextLookup < n ? m_nextLookup : 0;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = at + k < n ? at + k : at + k - n;
            const Lookup &e = m_lookups[i];
            if (e.name.constData() == name.constData() && e.name.size() == name.size()) {
                m_nextLookup = i + 1;
                return e.index;
            }
        }
    }
    const int index = FieldIndex(name);
    if (n < kMaxLookups) {
        m_lookups.push_back(Lookup{name, index});
        m_nextLookup = n + 1;
    }
    return index;
}

QVariant Recordset::Fields(int index) const
{
    if (m_pos < 0 || m_pos >= m_rowCount || index < 0 || index >= m_names.size())
        return QVariant();
    return value(m_pos, index);
}

QVariant Recordset::Fields(const QString &name) const
{
    return Fields(lookup(name));
}

void Recordset::Close()
{
    m_open = false;
    m_pos = 0;
    m_rowCount = 0;
    m_names.clear();
    m_cells.reset();
    m_lookups.clear();
    m_nextLookup = 0;
}

void Recordset::assign(const QStringList &names, std::shared_ptr<const RecordsetCells> cells)
{
    m_names = names;
    m_cells = std::move(cells);
    m_rowCount = m_cells && !names.isEmpty() ? m_cells->rows() : 0;
    m_lookups.clear();
    m_nextLookup = 0;
    m_pos = 0;
    m_open = true;
}

void Recordset::assign(const QStringList &names, std::vector<QVariant> &&cells)
{
    auto store = std::make_shared<RecordsetCells>(int(names.size()));
    if (!names.isEmpty()) {
        for (const QVariant &v : cells)
            store->append(v);
    }
    cells.clear();
    assign(names, std::move(store));
}
