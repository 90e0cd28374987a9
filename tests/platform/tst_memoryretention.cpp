// Memory that a list frees stays with the program for the next list: large
// blocks come from the heap, not from mappings of their own that are handed
// back (and touched afresh) every time.
#include "platform/MemoryRetention.h"

#include <QtTest>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TstMemoryRetention : public QObject
{
    Q_OBJECT

private slots:
    void largeBlocksStayInTheHeap();
    void heapReserveAsksForLargePages();
};

void TstMemoryRetention::largeBlocksStayInTheHeap()
{
#if defined(__GLIBC__)
    KeepFreedMemory();
    const size_t mappedBefore = mallinfo2().hblkhd;
    void *block = std::malloc(8 << 20);
    QVERIFY(block);
    static_cast<volatile char *>(block)[0] = 1;
    QCOMPARE(mallinfo2().hblkhd, mappedBefore);
    const size_t heap = mallinfo2().arena;
    std::free(block);
    QCOMPARE(mallinfo2().arena, heap);
#else
    QSKIP("the C library has no such setting");
#endif
}

void TstMemoryRetention::heapReserveAsksForLargePages()
{
#if defined(__GLIBC__)
    QFile thp(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!thp.open(QIODevice::ReadOnly) || thp.readAll().contains("[never]"))
        QSKIP("the system gives no large pages");
    KeepFreedMemory();
    // The heap's mapping carries the request ("hg" among its flags), also
    // when the heap had room left at its top before.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    QVERIFY(smaps.open(QIODevice::ReadOnly));
    bool inHeap = false, advised = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.contains(" [heap]"))
            inHeap = true;
        else if (line.startsWith("VmFlags:"))
            advised = advised || (inHeap && line.contains(" hg"));
        if (line.startsWith("VmFlags:"))
            inHeap = false;
    }
    QVERIFY(advised);
#else
    QSKIP("the C library has no such setting");
#endif
}

QTEST_MAIN(TstMemoryRetention)
#include "tst_memoryretention.moc"
