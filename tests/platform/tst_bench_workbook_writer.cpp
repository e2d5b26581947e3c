/*
 * Benchmarks saving a 2000-row, 20-column sheet in two ways: into a new workbook, and into a
 * workbook reopened from a file that already holds a 5000-row sheet. Both fill their cells through
 * the same helper.
 */
#include "platform/workbook_writer.h"

#include <QTemporaryDir>
#include <QTest>

// Writing an export-sized sheet: a new workbook, and the same sheet written
// into a workbook that already holds a large sheet (which is copied, not
// re-encoded).
class BenchWorkbookWriter : public QObject {
    Q_OBJECT
private slots:
    void newWorkbook();
    void intoExistingWorkbook();

private:
    static void fill(platform::Worksheet& ws, int rows, int cols)
    {
        // Rows and columns count from 1. Odd columns get text and even columns a number, so row 2
        // gives 3.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                ws.enterValue(r, c, c % 2 ? QStringLiteral("名称%1").arg(r) : QString::number(r * 1.5));
        ws.formatRange({1, 1, rows, cols}, [](platform::CellStyle& s) {
            s.border = true;
            s.fontSize = 10.5;
        });
    }
    QTemporaryDir m_dir;
};

void BenchWorkbookWriter::newWorkbook()
{
    const QString path = m_dir.filePath("new.xlsx");
    QBENCHMARK {
        platform::Workbook book;
        fill(book.addSheet("S"), 2000, 20);
        book.save(path);
    }
}

void BenchWorkbookWriter::intoExistingWorkbook()
{
    const QString path = m_dir.filePath("existing.xlsx");
    {
        platform::Workbook book;
        fill(book.addSheet("Big"), 5000, 20);
        book.save(path);
    }
    QBENCHMARK {
        platform::Workbook book = platform::Workbook::open(path);
        fill(book.sheetForWriting("S"), 2000, 20);
        book.save(path);
    }
}

QTEST_GUILESS_MAIN(BenchWorkbookWriter)
#include "tst_bench_workbook_writer.moc"
