// Property-list reading and writing against libplist's own parse and write of the same data:
// - reading a 5 MB binary property list (an array of record dictionaries) into Qt values, against
//   plist_from_bin alone;
// - writing the same tree as XML, against plist_to_xml of the tree libplist parsed.
// Both in paired rounds; the reading also with the peak memory of each side.

#include "BenchMemory.h"
#include "BenchTiming.h"

#include "WNPropertyListSerialization.h"

#include <QDateTime>
#include <QTimeZone>

#include <plist/plist.h>

#include <malloc.h>

#include <cstdlib>

namespace {

QVariantList recordTree(qsizetype approximateBytes)
{
    QVariantList rows;
    const QDateTime day(QDate(2024, 5, 1), QTime(9, 30), QTimeZone::utc());
    for (qsizetype bytes = 0; bytes < approximateBytes; bytes += 120) {
        const int row = int(rows.size());
        rows.append(QVariantMap{{QStringLiteral("id"), qint64(row)},
                                {QStringLiteral("name"), QStringLiteral("Printer queue %1").arg(row)},
                                {QStringLiteral("width"), 210.0 + row % 7},
                                {QStringLiteral("enabled"), row % 2 == 0},
                                {QStringLiteral("added"), day.addSecs(row)},
                                {QStringLiteral("tags"), QVariantList{QStringLiteral("photo"), qint64(row % 13)}}});
    }
    return rows;
}

// Before each timed run: a request past malloc's small sizes makes it merge the small blocks freed
// so far, which the next such request would do inside the timed run. Without this, whichever side
// first asks for a large block pays for merging what the other side freed before it.
void settleFreedBlocks()
{
    std::free(std::malloc(64 * 1024));
}

void readWithLibplist(const QByteArray& binary)
{
    plist_t root = nullptr;
    plist_from_bin(binary.constData(), uint32_t(binary.size()), &root);
    if (!root)
        qFatal("plist: libplist refused the data");
    plist_free(root);
}

}  // namespace

int main()
{
    const QVariantList tree = recordTree(5 << 20);
    const QByteArray binary
        = WNPropertyListSerialization::dataWithPropertyList(tree, WNPropertyListSerialization::Format::Binary);
    std::printf("plist binary data: %.1f MB\n", double(binary.size()) / 1e6);

    constexpr int rounds = 15;
    comparePaired(
        "plist binary read 5 MB (peer: plist_from_bin)", rounds,
        [&] {
            if (!WNPropertyListSerialization::propertyListWithData(binary).isValid())
                qFatal("plist: our reader refused the data");
        },
        [&] { readWithLibplist(binary); }, settleFreedBlocks);

    // Freed heap goes back to the system first, so that each side's growth counts every page it uses.
    malloc_trim(0);
    const long ourMemory = BenchSupport::peakGrowthKilobytes(
        [&] { const QVariant read = WNPropertyListSerialization::propertyListWithData(binary); });
    const long peerMemory = BenchSupport::peakGrowthKilobytes([&] { readWithLibplist(binary); });
    std::printf("plist binary read memory: project %ld KB, peer %ld KB, ratio %.2f\n", ourMemory, peerMemory,
                double(ourMemory) / double(std::max(peerMemory, 1L)));

    plist_t parsed = nullptr;
    plist_from_bin(binary.constData(), uint32_t(binary.size()), &parsed);
    comparePaired(
        "plist XML write (peer: plist_to_xml)", rounds,
        [&] { WNPropertyListSerialization::dataWithPropertyList(tree, WNPropertyListSerialization::Format::Xml); },
        [&] {
            char* xml = nullptr;
            uint32_t length = 0;
            plist_to_xml(parsed, &xml, &length);
            plist_to_xml_free(xml);
        });
    plist_free(parsed);
    return 0;
}
