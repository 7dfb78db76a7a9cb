// Export Report through the report library: a PDF written whole, or nothing and why.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "rooms/report_export.h"
#include "rooms/room_schedule.h"
#include "rooms/schedule_file.h"

namespace rooms {

class ReportExportTest : public QObject {
  Q_OBJECT

 private slots:
  void writesThePdfWholeOrNotAtAll() {
    auto read = ReadScheduleFile(VENTORIX_GOLDEN_DIR "/systems.csv");
    const RoomSchedule schedule(std::get<schedule::ScheduleDocument>(std::move(read)));
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("systems.pdf"));
    const QString sha256 = QStringLiteral("0123456789abcdef") + QString(48, QLatin1Char('0'));
    QCOMPARE(
        WriteReportPdf(schedule.Document(), {QStringLiteral("systems.csv"), sha256, nullptr}, path),
        std::optional<QString>());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.read(5) == "%PDF-");
    QVERIFY(written.size() > 1000);
    // The title block names the file by the first 12 hex digits of the digest it is given.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    QVERIFY2(text.readAllStandardOutput().contains("systems.csv (5 rooms, SHA-256 0123456789ab)"),
             "the title block's schedule line");

    const QString nowhere = work.filePath(QStringLiteral("no-such-folder/systems.pdf"));
    const auto error = WriteReportPdf(schedule.Document(),
                                      {QStringLiteral("systems.csv"), sha256, nullptr}, nowhere);
    QVERIFY(error.has_value() && !error->isEmpty());
    QVERIFY(!QFile::exists(nowhere));
  }
};

}  // namespace rooms

QTEST_MAIN(rooms::ReportExportTest)
#include "report_export_test.moc"
