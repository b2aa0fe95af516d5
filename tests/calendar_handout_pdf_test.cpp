// The calendar handout rendered to PDF and read back with poppler's tools: one A4 page for every combination of the
// patient's facts, the leave choice and the birth, the patient's words (the "SA" line, plain labels, no term
// thresholds, one declaration row, "1er"), the notes, the disclaimer, sources that are only sources.
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "dating/dating_rules.h"
#include "documents/calendar_handout.h"
#include "pdf_reading.h"
#include "qt_test_main.h"

namespace ovalune {

namespace {

CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct TableRow {
    QString label;  // the label, its condition and the row's note, each line joined with one space
    QString dates;
    QString term;
    int fontSize = 0;
};

// The table as the page shows it: the columns start at the header's boxes; a row starts at each
// box of the dates column that opens a date text ("le ", "du ", "au plus tard le ", "à partir
// du ", "de préférence"), since a range on two lines goes on with "au …" and the declaration's
// with "limite légale …"; the lines of a wrapped text join with one space. The table ends at
// the leave line under it.
QList<TableRow> ReadTable(const QList<TextBox>& boxes) {
    const auto find = [&](const QString& start) {
        const auto it =
            std::find_if(boxes.begin(), boxes.end(), [&](const TextBox& b) { return b.text.startsWith(start); });
        return it == boxes.end() ? TextBox{-1, -1, 0, false, {}} : *it;
    };
    const TextBox event = find(U("Événement")), dates = find(U("Dates")), term = find(U("Terme"));
    const int end = find(U("Congé de maternité (")).top;
    if (event.top < 0 || dates.top < 0 || term.top < 0 || end < 0) return {};
    const auto inDates = [&](const TextBox& b) { return b.left >= dates.left - 2 && b.left < term.left - 2; };
    const auto opens = [](const QString& text) {
        for (const char* opener : {"le ", "du ", "au plus tard le ", "à partir du ", "de préférence"})
            if (text.startsWith(U(opener))) return true;
        return false;
    };
    QList<int> rowTops;
    for (const TextBox& b : boxes)
        if (b.top > dates.top && b.top < end && inDates(b) && opens(b.text)) rowTops << b.top;
    std::sort(rowTops.begin(), rowTops.end());
    rowTops << end;

    QList<TableRow> rows;
    for (qsizetype r = 0; r + 1 < rowTops.size(); ++r) {
        QList<TextBox> cells;
        for (const TextBox& b : boxes)
            if (b.top >= rowTops[r] - 2 && b.top < rowTops[r + 1] - 2) cells << b;
        std::sort(cells.begin(), cells.end(), [](const TextBox& a, const TextBox& b) { return a.top < b.top; });
        TableRow row;
        const auto add = [](QString& text, const QString& more) { text += (text.isEmpty() ? "" : " ") + more; };
        for (const TextBox& b : cells) {
            if (b.left >= term.left - 2) {
                add(row.term, b.text);
            } else if (inDates(b)) {
                add(row.dates, b.text);
                row.fontSize = b.fontSize;
            } else {
                add(row.label, b.text);
            }
        }
        rows << row;
    }
    return rows;
}

CalendarHandout HandoutOf(const std::string& name, CalendarDate ddg, CalendarDate reference,
                          const CalendarInputs& inputs, const Practitioner& practitioner = {}) {
    return {name, reference, inputs.Leave(),
            BuildPregnancyCalendar(ddg, inputs, FrenchFranceSettings(), Audience::Patient), practitioner};
}

// The fullest block the preferences take: the longest profession offered, three address lines.
Practitioner Lemoine() {
    return {"Claire Lemoine-Castelnau",
            "Gynécologue-obstétricien",
            "10101234567",
            "Maison de santé pluriprofessionnelle des Pentes\nBâtiment B, 2e étage\n12 rue des Capucins, 69001 Lyon",
            "04 78 00 00 00",
            "Lyon"};
}

// DDG 15/01/2027, seen on 15/06/2027, every fact unknown.
CalendarHandout Dupont(const CalendarInputs& inputs = {}) {
    return HandoutOf("Dupont", D(2027, 1, 15), D(2027, 6, 15), inputs);
}

QString Saved(const QTemporaryDir& dir, const char* name, const CalendarHandout& handout) {
    const QString pdf = dir.filePath(QString::fromLatin1(name));
    const PdfSaveOutcome outcome = SaveCalendarHandoutPdf(pdf, handout, FrenchFranceSettings());
    if (!outcome.saved) qWarning("not saved: %s", qPrintable(outcome.reason));
    return pdf;
}

const char kA4[] = "595 x 842 pts (A4)";

// The facts, the leave choice and the birth of one handout, and their description.
struct Combination {
    CalendarInputs inputs;
    QString name;
};

// Every combination the window can set for one start of pregnancy: 3 rhesus x 3 immunities x
// primipara or not x 3 multiplicities x the check box x the birth unknown, 40 days before the
// DPA or 56 days after it (the latest the calendar takes).
QList<Combination> EveryCombination(CalendarDate ddg) {
    QList<Combination> all;
    const CalendarDate dpa = DueDateFromConception(ddg);
    const std::pair<std::optional<CalendarDate>, const char*> births[] = {{std::nullopt, "naissance inconnue"},
                                                                          {AddDays(dpa, -40), "née à DPA - 40"},
                                                                          {AddDays(dpa, 56), "née à DPA + 56"}};
    for (const Rhesus rhesus : kRhesusChoices)
        for (const ToxoplasmosisImmunity toxoplasmosis : kToxoplasmosisChoices)
            for (const bool primipara : kPrimiparaChoices)
                for (const Multiplicity multiplicity : kMultiplicityChoices)
                    for (const bool twoChildren : {false, true})
                        for (const auto& [birth, birthText] : births) {
                            Combination c;
                            c.inputs.facts = {rhesus, toxoplasmosis, primipara, multiplicity, birth};
                            c.inputs.atLeastTwoChildren = twoChildren;
                            c.name = U("DDG ") + QString::fromStdString(FormatShortDate(ddg, FrenchFranceSettings())) +
                                     U(", Rh ") + QString::fromStdString(std::string(RhesusText(rhesus))) +
                                     U(", toxoplasmose ") +
                                     QString::fromStdString(std::string(ToxoplasmosisText(toxoplasmosis))) +
                                     U(", primipare ") + QString::fromStdString(std::string(PrimiparaText(primipara))) +
                                     U(", grossesse ") + QString::fromStdString(MultiplicityText(multiplicity)) +
                                     (twoChildren ? U(", deux enfants à charge, ") : U(", ")) + U(birthText);
                            all << c;
                        }
    return all;
}

}  // namespace

class CalendarHandoutPdfTest : public QObject {
    Q_OBJECT
private slots:
    // DDG 15/01/2027 (a Friday), last-period equivalent 01/01/2027, DPA 15/10/2027, every fact
    // unknown, read back row by row where the patient's words differ from the window's.
    void thePatientsWordsReadBackFromTheTable() {
        QTemporaryDir dir;
        const QString pdf = Saved(dir, "dupont.pdf", Dupont());
        QCOMPARE(PdfInfo(pdf, "Pages"), QStringLiteral("1"));
        QCOMPARE(PdfInfo(pdf, "Page size"), QString::fromLatin1(kA4));

        const QList<TableRow> rows = ReadTable(PdfTextBoxes(pdf));
        const CalendarHandout handout = Dupont();
        QCOMPARE(rows.size(), qsizetype(handout.calendar.rows.size()));
        const auto row = [&](const char* labelStart) {
            for (const TableRow& r : rows)
                if (r.label.startsWith(U(labelStart))) return r;
            return TableRow{};
        };
        struct Want {
            const char* computation;
            const char* labelStart;
            const char* label;
            const char* dates;
            const char* term;
        };
        const Want wanted[] = {
            {"one declaration row: R2122-1 by DDG + 3 months - 1 = 14/04; D532-1 DDG + 97 = 22/04", "1er examen",
             "1er examen prénatal et déclaration de grossesse",
             "de préférence au plus tard le mercredi 14 avril 2027 limite légale le jeudi 22 avril 2027",
             "14 SA + 5 j"},
            {"the glucose test named, HGPO in brackets: 24 SA + 0 j = 18/06, 28 SA + 6 j = 22/07", "Test de tolérance",
             "Test de tolérance au glucose (HGPO) : diabète de grossesse, si facteurs de risque",
             "du vendredi 18 juin 2027 au jeudi 22 juillet 2027", "24 SA + 0 j"},
            {"RSV in the campaign from the 1st: \"1er\", 32 SA + 0 j = 13/08 to 36 SA + 6 j = 16/09",
             "Vaccin contre le VRS",
             "Vaccin contre le VRS (virus de la bronchiolite), entre 32 et 36 SA, campagne 2027-2028 Sinon, un "
             "anticorps protecteur peut être donné au bébé après la naissance.",
             "du mercredi 1er septembre 2027 au jeudi 16 septembre 2027", "34 SA + 5 j"},
            {"the monthly exams as one row: months 4 to 9, 15/04 to 14/10", "Examens prénataux",
             "Examens prénataux (obligatoires), un chaque mois du 4e au 9e mois",
             "du jeudi 15 avril 2027 au jeudi 14 octobre 2027", "14 SA + 6 j"},
            {"anti-D, rhesus unknown: 27 SA + 0 j = 09/07 to 29 SA + 6 j = 29/07, no leading zero",
             "Injection d'anti-D (",
             "Injection d'anti-D (prévention de l'incompatibilité rhésus) (si vous êtes de rhésus négatif)",
             "du vendredi 9 juillet 2027 au jeudi 29 juillet 2027", "27 SA + 0 j"},
            {"100 %: DPA - 4 months = 15/06 to B + 12 = 27/10, the birth assumed", "Prise en charge",
             "Prise en charge à 100 % de vos frais médicaux remboursables",
             "du mardi 15 juin 2027 au mercredi 27 octobre 2027 *", "23 SA + 4 j"},
            {"after the birth, no term: B + 1 = 16/10 to B + 56 = 10/12", "Consultation postnatale",
             "Consultation postnatale (dans les 8 semaines après la naissance)",
             "du samedi 16 octobre 2027 au vendredi 10 décembre 2027 *", ""},
        };
        for (const Want& w : wanted) {
            const TableRow r = row(w.labelStart);
            QVERIFY2(r.label == U(w.label), w.computation + QByteArray(" / ") + r.label.toUtf8());
            QVERIFY2(r.dates == U(w.dates), w.computation + QByteArray(" / ") + r.dates.toUtf8());
            QVERIFY2(r.term == U(w.term), w.computation + QByteArray(" / ") + r.term.toUtf8());
        }
        // No threshold, no separate legal limit, one row for the monthly tests.
        for (const TableRow& r : rows) {
            for (const char* practitionerOnly : {"Seuil de viabilité", "Grossesse à terme", "Grossesse prolongée",
                                                 "Terme dépassé", "Limite légale", "HGPO 75 g", "4e examen prénatal"})
                QVERIFY2(!r.label.contains(U(practitionerOnly)), qPrintable(r.label));
        }
        QCOMPARE(std::count_if(rows.begin(), rows.end(),
                               [](const TableRow& r) { return r.label.contains(U("déclaration de grossesse")); }),
                 1);
    }

    void theHeaderNotesDisclaimerAndSourcesAreRealText() {
        QTemporaryDir dir;
        const QString pdf = Saved(dir, "dupont.pdf", Dupont());
        const QString text = PdfText(pdf);
        const char* expected[] = {
            "Patiente : Dupont",
            "Date de début de grossesse : 15/01/2027",
            "Date prévue de l'accouchement : vendredi 15 octobre 2027",
            "Date de la consultation : 15/06/2027",
            "Congé de maternité (grossesse unique) : 6 semaines avant la date prévue de l'accouchement et 10 "
            "semaines après la naissance.",
            "SA : semaines d'aménorrhée, comptées depuis le premier jour des dernières règles.",
            "Une partie du congé prénatal, trois semaines au plus, peut être reportée après la naissance, à la demande "
            "de la salariée et sur avis favorable du professionnel de santé qui suit la grossesse (Code du travail, "
            "art. L1225-17 et L1225-19).",
            "* Dates calculées pour une naissance à la date prévue : elles changeront selon la date réelle de la "
            "naissance.",
            "Dates indicatives, calculées à partir de la date de début de grossesse ; l'avis de votre sage-femme ou "
            "de votre médecin prévaut.",
        };
        for (const char* e : expected) QVERIFY2(text.contains(U(e)), e);
        QVERIFY2(text.startsWith(U("Calendrier de grossesse")), qPrintable(text.left(80)));
        // Only sources, each once: the due date's rule is not one. pdftotext joins a word cut at
        // a line's end without its hyphen ("bucco-" "dentaire").
        const QString sourcesText = text.mid(text.indexOf(U("Sources : ")));
        const std::vector<std::string> distinct = DistinctSources(Dupont().calendar);
        QCOMPARE(distinct.size(), std::size_t(21));
        QCOMPARE(sourcesText.count(U(" ; ")), qsizetype(distinct.size() - 1));
        for (const std::string& source : distinct) {
            const QString name = QString::fromStdString(source);
            QVERIFY2(sourcesText.contains(name) || sourcesText.contains(QString(name).remove(u'-')), source.c_str());
        }
        for (const char* notASource : {"+ 9 mois", "Date de début de grossesse +", "OMS", "Circulaire"})
            QVERIFY2(!text.contains(U(notASource)), notASource);
        QVERIFY(sourcesText.endsWith(U("Code de la santé publique, art. R2122-3.")));
        QVERIFY(!text.contains(U("Naissance :")));  // the birth is not known

        // The title is bold and largest; the sources close the page, below the disclaimer, in the smallest type.
        const QList<TextBox> boxes = PdfTextBoxes(pdf);
        QVERIFY(boxes.first().bold);
        QCOMPARE(boxes.first().text, U("Calendrier de grossesse"));
        const auto top = [&](const char* start) {
            for (const TextBox& b : boxes)
                if (b.text.startsWith(U(start))) return b;
            return TextBox{-1, -1, 0, false, {}};
        };
        const TextBox disclaimer = top("Dates indicatives"), sources = top("Sources : ");
        QVERIFY(disclaimer.top > 0);
        QVERIFY(sources.top > disclaimer.top);
        for (const TextBox& b : boxes) {
            QVERIFY2(b.fontSize <= boxes.first().fontSize, qPrintable(b.text));
            QVERIFY2(b.top <= sources.top || b.fontSize == sources.fontSize, qPrintable(b.text));
            QVERIFY2(b.fontSize >= sources.fontSize, qPrintable(b.text));
        }
    }

    // Once the birth is known: its day in the header, no star, and the multiple pregnancy's note.
    void aKnownBirthIsInTheHeaderAndTheDatesFollowIt() {
        CalendarInputs inputs;
        inputs.facts = {Rhesus::Negative, ToxoplasmosisImmunity::Immune, true, Multiplicity::Twins, D(2027, 9, 1)};
        QTemporaryDir dir;
        const QString pdf = Saved(dir, "born.pdf", Dupont(inputs));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(U("Naissance : mercredi 1er septembre 2027")), qPrintable(text));
        QVERIFY(!text.contains(U("*")));
        QVERIFY(text.contains(
            U("Grossesse multiple : la date et le suivi de la fin de la grossesse sont fixés par l'équipe de la "
              "maternité.")));
        // R2122-3: B + 1 = 02/09 to B + 56 = 27/10/2027.
        bool found = false;
        for (const TableRow& r : ReadTable(PdfTextBoxes(pdf)))
            if (r.label.startsWith(U("Consultation postnatale")))
                found = r.dates == U("du jeudi 2 septembre 2027 au mercredi 27 octobre 2027");
        QVERIFY(found);
    }

    // Every combination of the facts, the leave choice and the birth, for starts of pregnancy
    // whose pages are among the fullest (a sweep over the 1st, 15th and last days of every month
    // of 2027 found DDG 30/01/2027 the fullest; see docs/user-guide.md): laid out on an A4 page,
    // each fits after at most four of the type's 5 % steps, at 80 % (a table in 8 points); the
    // fullest is then saved and read back whole on one page.
    void everyCombinationFitsOnePage_data() {
        QTest::addColumn<QDate>("ddg");
        QTest::addColumn<bool>("withPractitioner");
        QTest::addColumn<double>("smallest");
        QTest::newRow("DDG 30/01/2027: two influenza seasons with a late birth, the fullest page")
            << QDate(2027, 1, 30) << false << 0.80;
        QTest::newRow("DDG 15/01/2027: the worked calendar") << QDate(2027, 1, 15) << false << 0.80;
        QTest::newRow("the fullest page under the fullest practitioner's block") << QDate(2027, 1, 30) << true << 0.70;
    }

    void everyCombinationFitsOnePage() {
        QFETCH(QDate, ddg);
        QFETCH(bool, withPractitioner);
        QFETCH(double, smallest);
        const Practitioner practitioner = withPractitioner ? Lemoine() : Practitioner{};
        const CalendarDate start = D(ddg.year(), unsigned(ddg.month()), unsigned(ddg.day()));
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath(QStringLiteral("layout.pdf")));
        UseA4Page(writer);
        QPainter painter(&writer);
        const QRectF page(0, 0, writer.width(), writer.height());
        // The fullest: the smallest type, then the least room left.
        Combination fullest;
        HandoutFit fullestFit{2, true, 0};
        for (const Combination& c : EveryCombination(start)) {
            const HandoutFit fit = FitCalendarHandout(
                painter, page, HandoutOf("Dupont", start, start, c.inputs, practitioner), FrenchFranceSettings());
            QVERIFY2(fit.fits, qPrintable(c.name));
            QVERIFY2(fit.scale >= smallest - 1e-9, qPrintable(c.name + U(": ") + QString::number(fit.scale)));
            if (fit.scale < fullestFit.scale || (fit.scale == fullestFit.scale && fit.spare < fullestFit.spare))
                fullestFit = fit, fullest = c;
        }
        painter.end();
        qInfo("the fullest page: %s, at %.0f %%, %.1f mm left", qPrintable(fullest.name), fullestFit.scale * 100,
              fullestFit.spare * 25.4 / writer.logicalDpiY());

        const CalendarHandout handout = HandoutOf("Dupont", start, start, fullest.inputs, practitioner);
        const QString pdf = Saved(dir, "fullest.pdf", handout);
        QCOMPARE(PdfInfo(pdf, "Pages"), QStringLiteral("1"));
        const QList<TableRow> rows = ReadTable(PdfTextBoxes(pdf));
        QCOMPARE(rows.size(), qsizetype(handout.calendar.rows.size()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const CalendarRow& want = handout.calendar.rows[std::size_t(i)];
            QCOMPARE(rows[i].label.left(20), QString::fromStdString(LabelWithCondition(want)).left(20));
            QCOMPARE(rows[i].dates.section(U(" "), 0, 1), QString::fromStdString(want.datesText).section(U(" "), 0, 1));
        }
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(U("l'avis de votre sage-femme ou de votre médecin prévaut.")));
        if (withPractitioner) {  // the block heads the page, above the title
            QVERIFY2(text.startsWith(
                         U("Claire Lemoine-Castelnau Gynécologue-obstétricien RPPS : 10101234567 Maison de santé")),
                     qPrintable(text.left(200)));
            const qsizetype telephone = text.indexOf(U("Tél. : 04 78 00 00 00"));
            QVERIFY(telephone > 0 && telephone < text.indexOf(U("Calendrier de grossesse")));
        } else {
            QVERIFY(text.startsWith(U("Calendrier de grossesse")));
        }
        QVERIFY(text.contains(U("Code de la santé publique, art. R2122-3.")));  // the sources' end, not cut

        // A very long name on the fullest page: the type shrinks further, the page stays one.
        const QString longName =
            U("Marie-Christine de La Rochefoucauld-Montmorency épouse Dupont-Aignan, dite « Maïté », née "
              "Castelnau-Magnoac de Saint-Exupéry");
        const QString named =
            Saved(dir, "named.pdf", HandoutOf(longName.toStdString(), start, start, fullest.inputs, practitioner));
        QCOMPARE(PdfInfo(named, "Pages"), QStringLiteral("1"));
        QVERIFY(PdfText(named).contains(U("Code de la santé publique, art. R2122-3.")));
        // pdftotext joins a word cut at a hyphen without it.
        QVERIFY(PdfText(named).remove(u'-').contains(QString(longName).remove(u'-')));
    }

    // The print dialog's printer goes through the same page.
    void aPrinterGetsTheSamePage() {
        QTemporaryDir dir;
        const QString written = Saved(dir, "written.pdf", Dupont());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        UseA4Page(printer);
        QVERIFY(PrintCalendarHandout(printer, Dupont(), FrenchFranceSettings()));
        QCOMPARE(PdfInfo(printer.outputFileName(), "Pages"), QStringLiteral("1"));
        QCOMPARE(PdfText(printer.outputFileName()), PdfText(written));
    }

    void aFailedSaveSaysWhyAndLeavesNoFile_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("a folder that does not exist") << QStringLiteral("missing/calendrier.pdf");
        QTest::newRow("a folder no one may write, even root") << QStringLiteral("/proc/calendrier.pdf");
        QTest::newRow("a file where the folder should be") << QStringLiteral("certificat.pdf/calendrier.pdf");
    }

    void aFailedSaveSaysWhyAndLeavesNoFile() {
        QFETCH(QString, path);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("certificat.pdf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QString target = path.startsWith(QLatin1Char('/')) ? path : dir.filePath(path);
        const PdfSaveOutcome outcome = SaveCalendarHandoutPdf(target, Dupont(), FrenchFranceSettings());
        QVERIFY(!outcome.saved);
        QVERIFY(!outcome.reason.isEmpty());
        QVERIFY(!QFileInfo::exists(target));
    }

    void theFileNameHoldsThePatientAndTheDay_data() {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("a plain name") << U("Dupont") << U("Calendrier de grossesse - Dupont - 2027-06-15.pdf");
        QTest::newRow("accents and spaces kept")
            << U("Élise Lefèvre") << U("Calendrier de grossesse - Élise Lefèvre - 2027-06-15.pdf");
        QTest::newRow("separators and refused characters become one space")
            << U("Dupont/Durand: \"Zoé\" <a|b>*?\\")
            << U("Calendrier de grossesse - Dupont Durand Zoé a b - 2027-06-15.pdf");
        QTest::newRow("a line break and a tab")
            << U("Dupont\n\tMarie") << U("Calendrier de grossesse - Dupont Marie - 2027-06-15.pdf");
        QTest::newRow("no name: the part is dropped") << U("") << U("Calendrier de grossesse - 2027-06-15.pdf");
        QTest::newRow("only refused characters: dropped")
            << U(" / : ") << U("Calendrier de grossesse - 2027-06-15.pdf");
        // 255 bytes a name: 43 for the title, the separators and the day; 212 for the patient.
        QTest::newRow("300 letters: cut to the bytes a name may hold")
            << QString(300, u'a') << U("Calendrier de grossesse - ") + QString(212, u'a') + U(" - 2027-06-15.pdf");
        QTest::newRow("two-byte letters: never half of one")
            << QString(150, u'é') << U("Calendrier de grossesse - ") + QString(106, u'é') + U(" - 2027-06-15.pdf");
        QTest::newRow("a letter with its combining accent stays whole, the space before the cut dropped")
            << QString(105, u'é') + U(" e\u0301")
            << U("Calendrier de grossesse - ") + QString(105, u'é') + U(" - 2027-06-15.pdf");
        QTest::newRow("exactly 255 bytes: kept")
            << QString(212, u'b') << U("Calendrier de grossesse - ") + QString(212, u'b') + U(" - 2027-06-15.pdf");
    }

    void theFileNameHoldsThePatientAndTheDay() {
        QFETCH(QString, patient);
        QFETCH(QString, fileName);
        const QString name = HandoutFileName(patient.toStdString(), D(2027, 6, 15));
        QCOMPARE(name, fileName);
        QVERIFY(name.toUtf8().size() <= 255);
        QTemporaryDir dir;  // the file system takes it
        QFile file(dir.filePath(name));
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::CalendarHandoutPdfTest)
#include "calendar_handout_pdf_test.moc"
