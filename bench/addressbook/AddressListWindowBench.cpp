// The address list window over a store of 10,000 addresses, against the bare operation beneath it
// (the same rows read by QSqlQueryModel into a plain QTableView):
// - time from opening the window to the table's first paint (median of five), and the part of it
//   the store's kana-sorted list takes;
// - page-down scrolling from the first row to the last, each step to its paint (median and worst
//   step of one pass).
// Runs offscreen.

#include "BenchTiming.h"
#include "GeneratedAddresses.h"
#include "KRAddressDataManager.h"
#include "KRAddressListWindowController.h"
#include "KRAddressStore.h"
#include "KRAddressStoreSchema.h"
#include "KRApplicationShell.h"
#include "KRApplicationShellStandIn.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <cstdio>
#include <vector>

namespace {

constexpr int addressCount = 10000;

// Counts the paints of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void waitForPaint(const PaintCounter& counter, int before)
{
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void fillStore(const QUrl& folder)
{
    KRAddressDataManager book(folder);
    if (!book.registerAddressDataWithAddressInfoList(generatedAddresses(addressCount, false)))
        qFatal("cannot fill the store");
}

// The bare operation: the store's address rows read by QSqlQueryModel into a plain table.
class BareTable
{
public:
    explicit BareTable(const QString& storeFile)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(storeFile);
        db.open();
        model = std::make_unique<QSqlQueryModel>();
        model->setQuery(QStringLiteral("SELECT * FROM ") + KRAddressStoreSchema::addressTable, db);
        while (model->canFetchMore())
            model->fetchMore();
        table.resize(1100, 640);
        table.setModel(model.get());
    }
    ~BareTable()
    {
        table.setModel(nullptr);
        model.reset();
        QSqlDatabase::removeDatabase(connectionName);
    }

    QTableView table;

private:
    static inline const QString connectionName = QStringLiteral("bare");
    std::unique_ptr<QSqlQueryModel> model;
};

struct ScrollFigures
{
    double medianMilliseconds = 0;
    double worstMilliseconds = 0;
};

// Page-down from the top to the end of the table; each step timed to its paint.
ScrollFigures scrollToTheEnd(QTableView* table)
{
    PaintCounter counter(table->viewport());
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QCoreApplication::processEvents();
    std::vector<double> steps;
    QScrollBar* bar = table->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        const int before = counter.paints;
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &press);
        waitForPaint(counter, before);
        steps.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(steps.begin(), steps.end());
    return {steps[steps.size() / 2], steps.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto shell = std::make_shared<KRApplicationShellStandIn>();
    KRApplicationShell::install(shell);
    shell->mainWindow()->resize(1200, 800);
    shell->mainWindow()->show();
    QTemporaryDir folder;
    const QUrl storeFolder = QUrl::fromLocalFile(folder.filePath(QStringLiteral("Database")));
    fillStore(storeFolder);
    const QString storeFile = folder.filePath(QStringLiteral("Database/") + KRAddressStore::storeFileName);

    // Each run reads the list from the store afresh, as the window does when the edit screen opens it.
    const double windowPaint = medianMilliseconds(5, [&] {
        KRAddressDataManager book(storeFolder);
        KRAddressListWindowController list(book);
        list.window()->resize(1100, 640);
        auto* table = list.window()->findChild<QTableView*>();
        PaintCounter counter(table->viewport());
        list.showAddressList([](bool) {});
        waitForPaint(counter, 0);
        list.closeDidClick();
    });
    const double barePaint = medianMilliseconds(5, [&] {
        BareTable bare(storeFile);
        PaintCounter counter(bare.table.viewport());
        bare.table.show();
        waitForPaint(counter, 0);
    });
    printComparison("10,000 addresses, window to first paint", windowPaint, barePaint);
    // The part of it the store takes: the records read, kana-sorted and grouped under index heads.
    const double storeRead = medianMilliseconds(5, [&] { KRAddressDataManager(storeFolder).registeredAddressList(); });
    printComparison("of which the store's sorted list", storeRead, barePaint);

    KRAddressDataManager book(storeFolder);
    KRAddressListWindowController list(book);
    list.window()->resize(1100, 640);
    list.showAddressList([](bool) {});
    QCoreApplication::processEvents();
    const ScrollFigures window = scrollToTheEnd(list.window()->findChild<QTableView*>());

    BareTable bareTable(storeFile);
    bareTable.table.show();
    QCoreApplication::processEvents();
    const ScrollFigures bare = scrollToTheEnd(&bareTable.table);
    printComparison("page-down step, median", window.medianMilliseconds, bare.medianMilliseconds);
    printComparison("page-down step, worst", window.worstMilliseconds, bare.worstMilliseconds);
    list.closeDidClick();
    // The shell's main window goes before the application does.
    KRApplicationShell::install(nullptr);
    return 0;
}
