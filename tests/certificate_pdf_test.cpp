// The real certificate printer rendering to PDF: the page's text line by line, bold where asked, blank lines kept.
#include <QTemporaryDir>
#include <QtTest>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_profile_writer.h"
#include "fakes/recording_viewer.h"
#include "fakes/scripted_message_boxes.h"
#include "pdf_reading.h"
#include "platform/qt_certificate_printer.h"
#include "qt_test_main.h"
#include "records/records_commands.h"

namespace ovalune {

namespace {

Consultation Dupont(const std::string& name = "Dupont") {
    const RegionalSettings fr = FrenchFranceSettings();
    Consultation c;
    StartConsultation(c, FixedClock(CalendarDate::FromYmd(2024, 3, 15)), fr);
    c.patientName = name;
    c.lastPeriodDate = CalendarDate::FromYmd(2002, 12, 10);
    LastPeriodChanged(c, fr);
    return c;
}

// Prints a certificate (Dupont's by default) into a PDF file through the real printer, on
// 15/03/2024, signed by the practitioner of the preferences if any; returns the boxes shown.
std::vector<ShownBox> PrintToPdf(const QString& pdf, const Preferences& preferences = {},
                                 const Consultation& consultation = Dupont()) {
    const RegionalSettings fr = FrenchFranceSettings();
    QtCertificatePrinter printer(pdf);
    ScriptedMessageBoxes boxes;
    RecordingProfileWriter writer;
    RecordingViewer viewer;
    const FixedClock clock(CalendarDate::FromYmd(2024, 3, 15));
    const MemoryPreferences kept(preferences);
    RecordsCommands(writer, boxes, viewer, printer, fr, clock, kept).PrintCertificate(consultation);
    return boxes.shown;
}

// The page and every word's box, in points, as pdftotext -bbox gives them.
struct WordBoxes {
    QSizeF page;
    QRectF words;  // the smallest rectangle holding every word
};
WordBoxes ReadWordBoxes(const QString& pdf) {
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    WordBoxes read;
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const auto p = page.match(html);
    read.page = QSizeF(p.captured(1).toDouble(), p.captured(2).toDouble());
    static const QRegularExpression word(
        QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\""));
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                         QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
        read.words = read.words.isNull() ? box : read.words.united(box);
    }
    return read;
}

// 15 mm in points.
constexpr double kMarginPt = 15.0 / 25.4 * 72.0;

Preferences MidwifePreferences() {
    Preferences p;
    p.practitioner = {"Claire Martin",  "Sage-femme", "10101234567", "12 rue des Lilas\n69003 Lyon",
                      "04 78 00 00 00", "Lyon"};
    return p;
}

}  // namespace

class CertificatePdfTest : public QObject {
    Q_OBJECT
private slots:
    void thePageReadsAsTheCertificate() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("certificat.pdf"));
        QVERIFY(PrintToPdf(pdf).empty());

        const QList<TextBox> lines = PdfTextBoxes(pdf);
        QStringList texts;
        for (const TextBox& l : lines) texts << l.text;
        QCOMPARE(texts,
                 (QStringList{"OVALUNE", "NOM :Dupont", "Date des Dernières Règles :10/12/2002",
                              "Date de la conception :24/12/2002", "Accouchement le mercredi 24 septembre 2003"}));
        const QList<bool> bold = {lines[0].bold, lines[1].bold, lines[2].bold, lines[3].bold, lines[4].bold};
        QCOMPARE(bold, (QList<bool>{true, false, false, false, true}));

        // Blank lines (poppler rounds each top to a whole unit, and the bold title sits a little higher):
        // two after the title, one after the name and the last period, none before the due date.
        const int step = lines[4].top - lines[3].top;
        QVERIFY(step > 0);
        const auto gap = [&](int a, int b) { return double(lines[b].top - lines[a].top) / step; };
        QVERIFY2(qAbs(gap(0, 1) - 3) < 0.35, qPrintable(QString::number(gap(0, 1))));
        QVERIFY(qAbs(gap(1, 2) - 2) < 0.35);
        QVERIFY(qAbs(gap(2, 3) - 2) < 0.35);
    }

    // Most printers cannot print within a few millimetres of the edge: every word lies at
    // least 15 mm inside the page, with a practitioner and without, and with lines wider than
    // the page, which go on over the next lines whole.
    void everyWordLiesAtLeast15mmFromTheEdges_data() {
        QTest::addColumn<bool>("withPractitioner");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::newRow("no practitioner") << false << QStringLiteral("Dupont") << QString();
        QTest::newRow("a practitioner") << true << QStringLiteral("Dupont") << QString();
        QString longName;
        for (int i = 0; i < 12; ++i) longName += QStringLiteral("Marie-Christine de La Rochefoucauld ");
        QTest::newRow("a name and an address wider than the page")
            << true << longName.trimmed()
            << QStringLiteral(
                   "Maison de santé pluriprofessionnelle universitaire des Pentes de la Croix-Rousse, "
                   "bâtiment B, escalier C, 12 rue des Capucins\n69001 Lyon");
        QTest::newRow("one word wider than the page") << false << QString(160, u'M') << QString();
    }

    void everyWordLiesAtLeast15mmFromTheEdges() {
        QFETCH(bool, withPractitioner);
        QFETCH(QString, name);
        QFETCH(QString, address);
        Preferences preferences = withPractitioner ? MidwifePreferences() : Preferences{};
        if (!address.isEmpty()) preferences.practitioner.address = address.toStdString();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("certificat.pdf"));
        QVERIFY(PrintToPdf(pdf, preferences, Dupont(name.toStdString())).empty());
        const WordBoxes read = ReadWordBoxes(pdf);
        QVERIFY(!read.words.isNull());
        QVERIFY2(read.words.left() >= kMarginPt && read.words.top() >= kMarginPt,
                 qPrintable(QStringLiteral("%1, %2").arg(read.words.left()).arg(read.words.top())));
        QVERIFY2(read.words.right() <= read.page.width() - kMarginPt, qPrintable(QString::number(read.words.right())));
        QVERIFY(read.words.bottom() <= read.page.height() - kMarginPt);
        // Nothing of the lines is lost in the wrapping.
        const QString text = PdfText(pdf).simplified().remove(u' ');
        QVERIFY(text.contains(QString(QStringLiteral("NOM :") + name).remove(u' ')));
        if (!address.isEmpty()) QVERIFY(text.contains(address.section(u'\n', 0, 0).remove(u' ')));
    }

    // The practitioner's block heads the page; the certificate's lines follow unchanged; then
    // where and when it was made, and room for the signature.
    void aPractitionerHeadsThePageAndSignsIt() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("certificat.pdf"));
        QVERIFY(PrintToPdf(pdf, MidwifePreferences()).empty());
        QStringList texts;
        for (const TextBox& l : PdfTextBoxes(pdf)) texts << l.text;
        QCOMPARE(texts, (QStringList{"Claire Martin", "Sage-femme", "RPPS : 10101234567", "12 rue des Lilas",
                                     "69003 Lyon", "Tél. : 04 78 00 00 00", "OVALUNE", "NOM :Dupont",
                                     "Date des Dernières Règles :10/12/2002", "Date de la conception :24/12/2002",
                                     "Accouchement le mercredi 24 septembre 2003", "Fait à Lyon, le 15 mars 2024"}));
    }

    void twoPrintsGiveTheSamePage() {
        QTemporaryDir dir;
        QList<QStringList> pages;
        for (const char* name : {"a.pdf", "b.pdf"}) {
            QVERIFY(PrintToPdf(dir.filePath(QString::fromLatin1(name))).empty());
            QStringList page;
            for (const TextBox& l : PdfTextBoxes(dir.filePath(QString::fromLatin1(name))))
                page << QStringLiteral("%1 %2 %3").arg(l.top).arg(l.bold).arg(l.text);
            pages << page;
        }
        QCOMPARE(pages[0], pages[1]);
        QVERIFY(!pages[0].isEmpty());
    }

    // A name holding the characters that XML escapes, and one that looks like an escape itself, comes
    // back from the page as typed.
    void aNameWithMarkupCharactersReadsBackAsTyped() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("certificat.pdf"));
        const std::string name = "Dupont & \"Fils\" <&lt;> &#34;";
        QVERIFY(PrintToPdf(pdf, {}, Dupont(name)).empty());
        const QList<TextBox> lines = PdfTextBoxes(pdf);
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[1].text, QStringLiteral("NOM :") + QString::fromStdString(name));
    }

    // The reader of poppler's XML undoes each entity once, whatever the order they come in.
    void theReaderUndoesEachEntityOnce_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("NOM :Dupont") << QStringLiteral("NOM :Dupont");
        QTest::newRow("named") << QStringLiteral("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;")
                               << QStringLiteral("a & b <c> \"d\" 'e'");
        QTest::newRow("decimal and hexadecimal") << QStringLiteral("&#34;&#233;&#xE9;") << QStringLiteral("\"éé");
        QTest::newRow("an escaped less-than") << QStringLiteral("&amp;lt;") << QStringLiteral("&lt;");
        QTest::newRow("an escaped reference") << QStringLiteral("&amp;#34;") << QStringLiteral("&#34;");
        QTest::newRow("an escaped ampersand") << QStringLiteral("&amp;amp;") << QStringLiteral("&amp;");
        QTest::newRow("not an entity") << QStringLiteral("R&D &unknown; & ;") << QStringLiteral("R&D &unknown; & ;");
    }
    void theReaderUndoesEachEntityOnce() {
        QFETCH(QString, xml);
        QFETCH(QString, text);
        QCOMPARE(XmlText(xml), text);
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::CertificatePdfTest)
#include "certificate_pdf_test.moc"
