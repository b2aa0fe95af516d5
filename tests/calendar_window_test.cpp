// The calendar window driven as a user would: the rows of a worked calendar, live updates from the form, dimming and
// marking, the patient's facts and the leave choice by keyboard, the birth date typed, Ctrl+P and Ctrl+S.
#include "window/calendar_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "fakes/memory_preferences.h"
#include "fakes/scripted_message_boxes.h"
#include "pdf_reading.h"
#include "qt_test_main.h"
#include "widget_lookup.h"
#include "window/date_field.h"
#include "window/legible_rows.h"

namespace ovalune {

namespace {

CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const char kMarker[] = "▶";

// Runs `act` on the next modal window of type T once it is up and active, from inside its
// own event loop, as the user would act on it; gives up ten seconds after the call, on the clock
// (the test then fails on what `act` should have done).
int g_testCase = 0;  // a driver left waiting by one test case never acts in the next

template <typename T>
void WhenModalOpens(std::function<void(T*)> act) {
    const QDeadlineTimer deadline(10000);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, deadline, poll, testCase = g_testCase]() {
        if (testCase != g_testCase) {
            *poll = nullptr;
            return;
        }
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal != nullptr && modal->isVisible() && modal->isActiveWindow()) {
            act(modal);
            *poll = nullptr;  // breaks the cycle of the shared state
            return;
        }
        if (!deadline.hasExpired()) {
            QTimer::singleShot(10, *poll);
        } else {
            *poll = nullptr;
        }
    };
    QTimer::singleShot(0, *poll);
}

}  // namespace

class CalendarWindowTest : public QObject {
    Q_OBJECT

private:
    RegionalSettings m_settings = FrenchFranceSettings();
    ScriptedMessageBoxes m_boxes;
    MemoryPreferences m_preferences;
    std::unique_ptr<QWidget> m_form;  // stands for Form1, the window's parent
    CalendarWindow* m_window = nullptr;
    // What Form1 does: the record's name, dates and facts, shown again after every change.
    std::string m_name = "Dupont";
    CalendarDate m_start = D(2027, 1, 15), m_reference = D(2027, 6, 15);
    PatientFacts m_facts;
    QList<PatientFacts> m_factsEmitted;

    void Show(const std::string& name, CalendarDate start, CalendarDate reference) {
        m_name = name;
        m_start = start;
        m_reference = reference;
        m_window->ShowConsultation(m_name, m_start, m_reference, m_facts, VaccinationCampaigns{});
    }
    void SetFacts(const PatientFacts& facts) {
        m_facts = facts;
        Show(m_name, m_start, m_reference);
    }

    template <typename W>
    W* Get(const char* name) {
        return NamedControl<W>(m_window, name);
    }
    QTableWidget* Table() { return Get<QTableWidget>("calendarTable"); }
    QString Cell(int row, int column) { return Table()->item(row, column)->text(); }
    // The event's label with its condition: the first line of its cell, above the row's note.
    QString LabelAt(int row) { return Cell(row, CalendarWindow::EventColumn).section(u'\n', 0, 0); }
    QString Label(const char* name) { return Get<QLabel>(name)->text(); }
    int RowOf(const char* label) {
        for (int r = 0; r < Table()->rowCount(); ++r)
            if (LabelAt(r) == U(label)) return r;
        return -1;
    }
    QStringList Labels() {
        QStringList labels;
        for (int r = 0; r < Table()->rowCount(); ++r) labels << LabelAt(r);
        return labels;
    }
    QString DatesOf(const char* label) {
        const int row = RowOf(label);
        return row < 0 ? QStringLiteral("(no row)") : Cell(row, CalendarWindow::DatesColumn);
    }
    // The window's whole-row look of one row: marked (marker, bold) and dimmed (the palette's disabled text).
    bool Marked(int row) {
        bool bold = true;
        for (int c = 0; c < CalendarWindow::ColumnCount; ++c) bold = bold && Table()->item(row, c)->font().bold();
        return bold && Cell(row, CalendarWindow::MarkerColumn) == U(kMarker);
    }
    bool Plain(int row) {
        for (int c = 0; c < CalendarWindow::ColumnCount; ++c)
            if (Table()->item(row, c)->font().bold()) return false;
        return Cell(row, CalendarWindow::MarkerColumn).isEmpty();
    }
    // Every cell in one colour other than the text's, that still reads on both row backgrounds.
    bool Dimmed(int row) {
        const QPalette p = Table()->palette();
        const QVariant first = Table()->item(row, 0)->data(Qt::ForegroundRole);
        if (!first.isValid()) return false;
        const QColor dimmed = first.value<QBrush>().color();
        if (dimmed == p.color(QPalette::Text)) return false;
        for (int c = 1; c < CalendarWindow::ColumnCount; ++c)
            if (Table()->item(row, c)->data(Qt::ForegroundRole).value<QBrush>().color() != dimmed) return false;
        return ContrastRatio(dimmed, p.color(QPalette::Base)) >= kLegibleContrast &&
               ContrastRatio(dimmed, p.color(QPalette::AlternateBase)) >= kLegibleContrast;
    }
    bool Undimmed(int row) {
        for (int c = 0; c < CalendarWindow::ColumnCount; ++c)
            if (Table()->item(row, c)->data(Qt::ForegroundRole).isValid()) return false;
        return true;
    }
    // Every text of the fitted columns shows whole, in its own font (bold when marked).
    bool EveryTextFits() {
        for (int r = 0; r < Table()->rowCount(); ++r) {
            for (int c : {int(CalendarWindow::DatesColumn), int(CalendarWindow::TermColumn)}) {
                const QTableWidgetItem* item = Table()->item(r, c);
                for (const QString& line : item->text().split(u'\n')) {
                    if (QFontMetrics(item->font()).horizontalAdvance(line) >= Table()->columnWidth(c)) {
                        qWarning("row %d: \"%s\" wider than its column", r, qPrintable(line));
                        return false;
                    }
                }
            }
        }
        return true;
    }

private slots:
    void init() {
        m_boxes.shown.clear();
        m_preferences = MemoryPreferences{};
        m_facts = {};
        m_factsEmitted.clear();
        m_form = std::make_unique<QWidget>();
        m_window = new CalendarWindow(m_settings, m_boxes, m_preferences, m_form.get());
        connect(m_window, &CalendarWindow::factsChanged, m_window, [this](const PatientFacts& facts) {
            m_factsEmitted << facts;
            SetFacts(facts);
        });
        Show("Dupont", D(2027, 1, 15), D(2027, 6, 15));
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanup() {
        m_form.reset();
        ++g_testCase;
    }

    // DDG 15/01/2027 (a Friday), last-period equivalent 01/01/2027, DPA 15/10/2027, every fact
    // unknown: 48 rows in date order, those a fact would rule out with their condition, those
    // that follow the birth with the assumed birth under their dates, the notes under the labels.
    void showsTheCalendarWithConditionsNotesAndTheAssumedBirth() {
        QCOMPARE(m_window->windowTitle(), U("Calendrier de la grossesse"));
        QVERIFY(m_window->isWindow());
        QCOMPARE(m_window->parentWidget(), m_form.get());
        QVERIFY(!m_window->isModal());
        QCOMPARE(Label("patientName"), U("Dupont"));
        QCOMPARE(Label("startDate"), U("15/01/2027"));
        QCOMPARE(Label("dueDate"), U("vendredi 15 octobre 2027"));
        QCOMPARE(Label("referenceDate"), U("15/06/2027"));
        QCOMPARE(Label("leaveWeeks"), U("Congé de maternité (grossesse unique) : 6 semaines avant la date prévue de "
                                        "l'accouchement et 10 semaines après la naissance."));
        QCOMPARE(Label("calendarNotes"),
                 U("Une partie du congé prénatal, trois semaines au plus, peut être reportée après la naissance, à la "
                   "demande de la salariée et sur avis favorable du professionnel de santé qui suit la grossesse (Code "
                   "du travail, art. L1225-17 et L1225-19).\nLes dates marquées « accouchement supposé à la DPA » sont "
                   "calculées pour une naissance à la date prévue ; elles suivent la date de naissance dès qu'elle est "
                   "saisie."));
        QCOMPARE(Get<QCheckBox>("atLeastTwoChildren")->text(),
                 U("Au moins deux enfants à charge, ou déjà deux enfants nés viables"));
        const QStringList headers = {Table()->horizontalHeaderItem(1)->text(), Table()->horizontalHeaderItem(2)->text(),
                                     Table()->horizontalHeaderItem(3)->text()};
        QCOMPARE(headers, (QStringList{U("Événement"), U("Dates"), U("Terme")}));
        QCOMPARE(Table()->rowCount(), 48);

        struct Row {
            const char* computation;
            const char* event;  // the label, its condition, and the row's note on a line of its own
            const char* dates;  // the dates, and the assumed birth on a line of its own
            const char* term;
        };
        const Row rows[] = {
            {"flu: DDG to the campaign's end 31/01/2027; before the declaration, which ends later",
             "Vaccination contre la grippe, campagne 2026-2027\nÀ tout terme de la grossesse.",
             "du vendredi 15 janvier 2027 au dimanche 31 janvier 2027", "2 SA + 0 j"},
            {"R2122-1: no later than DDG + 3 months - 1 = 14/04/2027; 01/01 + 103",
             "Déclaration de grossesse et 1er examen prénatal obligatoire", "au plus tard le mercredi 14 avril 2027",
             "14 SA + 5 j"},
            {"the immunity is not documented: at the first exam",
             "Sérologie de la toxoplasmose (1er examen, immunité non documentée)",
             "au plus tard le mercredi 14 avril 2027", "14 SA + 5 j"},
            {"11 SA + 0 j = 01/01 + 77 = 19/03, open; after the scan that ends",
             "Génotypage RhD fœtal sur sang maternel (si Rh négatif)\nSi le conjoint est RhD positif ou de groupe "
             "inconnu. Génotype RhD négatif : contrôle sur un second prélèvement après 15 SA, au moins 15 jours après "
             "le premier.",
             "à partir du vendredi 19 mars 2027", "11 SA + 0 j"},
            {"dental: DDG + 3 months = 15/04/2027 to B + 6 months - 1 = 14/04/2028",
             "Examen bucco-dentaire de prévention, du 4e mois de grossesse au 6e mois après l'accouchement",
             "du jeudi 15 avril 2027 au vendredi 14 avril 2028\n(accouchement supposé à la DPA)", "14 SA + 6 j"},
            {"27 SA + 0 j = 01/01 + 189 = 09/07; 29 SA + 6 j = 01/01 + 209 = 29/07",
             "Injection d'anti-D (300 µg) à 28 SA (si Rh négatif)\nSi le fœtus est RhD positif ou de génotype inconnu, "
             "après contrôle des RAI.",
             "du vendredi 09 juillet 2027 au jeudi 29 juillet 2027", "27 SA + 0 j"},
            {"month 8: 15/08 to 14/09/2027",
             "RAI (recherche d'agglutinines irrégulières), 8e mois (si Rh négatif ou antécédent de transfusion)\nAprès "
             "l'anti-D de 28 SA, un résultat positif est attendu (anti-D passif).",
             "du dimanche 15 août 2027 au mardi 14 septembre 2027", "32 SA + 2 j"},
            {"month 6: 15/06 to 14/07/2027", "Sérologie de la toxoplasmose (6e mois) (si non immunisée)",
             "du mardi 15 juin 2027 au mercredi 14 juillet 2027", "23 SA + 4 j"},
            {"100 %: DPA - 4 months = 15/06/2027 to B + 12 = 27/10/2027",
             "Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après l'accouchement",
             "du mardi 15 juin 2027 au mercredi 27 octobre 2027\n(accouchement supposé à la DPA)", "23 SA + 4 j"},
            {"DPA, with the program's own rule as its note",
             "Date prévue de l'accouchement\nDate de début de grossesse + 9 mois", "le vendredi 15 octobre 2027",
             "41 SA + 0 j"},
            {"R2122-3: B + 1 = 16/10 to B + 56 = 10/12/2027; after the birth, no term",
             "Examen postnatal obligatoire (dans les 8 semaines)",
             "du samedi 16 octobre 2027 au vendredi 10 décembre 2027\n(accouchement supposé à la DPA)", ""},
            {"L2122-1: B + 64 = 18/12/2027 to B + 98 = 21/01/2028; not known to be a first child",
             "Second entretien postnatal, peut être proposé (10e à 14e semaine) (si besoin : signes ou facteurs de "
             "risque de dépression du post-partum)",
             "du samedi 18 décembre 2027 au vendredi 21 janvier 2028\n(accouchement supposé à la DPA)", ""},
        };
        for (const Row& want : rows) {
            const QString event = U(want.event);
            const int r = RowOf(event.section(u'\n', 0, 0).toUtf8().constData());
            QVERIFY2(r >= 0, want.computation);
            QVERIFY2(Cell(r, CalendarWindow::EventColumn) == event, want.computation);
            QVERIFY2(Cell(r, CalendarWindow::DatesColumn) == U(want.dates), want.computation);
            QVERIFY2(Cell(r, CalendarWindow::TermColumn) == U(want.term), want.computation);
        }
        // Rows that tie keep the rules' order: the flu's season ends first; exam 4, the HBs, the
        // RAI, the toxoplasmosis test of month 6, then the 100 % cover that ends later.
        QCOMPARE(LabelAt(0), U("Vaccination contre la grippe, campagne 2026-2027"));
        const int exam4 = RowOf("4e examen prénatal obligatoire (6e mois)");
        QCOMPARE(
            Labels().mid(exam4, 5),
            (QStringList{U("4e examen prénatal obligatoire (6e mois)"), U("Ag HBs et numération globulaire (6e mois)"),
                         U("RAI (recherche d'agglutinines irrégulières), 6e mois (si Rh négatif ou antécédent de "
                           "transfusion)"),
                         U("Sérologie de la toxoplasmose (6e mois) (si non immunisée)"),
                         U("Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après "
                           "l'accouchement")}));
        QCOMPARE(Table()->item(exam4, CalendarWindow::EventColumn)->toolTip(),
                 U("Source : Code de la santé publique, art. R2122-1"));
    }

    void theTableIsReadOnlyWithWholeRowsAndNoSidewaysScrolling() {
        QCOMPARE(Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(Table()->selectionBehavior(), QAbstractItemView::SelectRows);
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Down);
        QTest::keyClick(Table(), Qt::Key_Down);
        QCOMPARE(Table()->selectionModel()->selectedIndexes().size(), int(CalendarWindow::ColumnCount));
        const QString before = Cell(Table()->currentRow(), CalendarWindow::EventColumn);
        QTest::keyClick(Table(), Qt::Key_F2);  // the usual edit key changes nothing
        QCOMPARE(Cell(Table()->currentRow(), CalendarWindow::EventColumn), before);
        QVERIFY(!Table()->horizontalScrollBar()->isVisible());
    }

    // Past rows dimmed, current rows marked; labelled by the reference day and the spans they hold.
    // The facts known (Rh positive, immune, a first child, one baby): 37 rows, none conditional
    // but the RAI's.
    void dimsWhatEndedAndMarksWhatHoldsTheReferenceDay_data() {
        QTest::addColumn<QDate>("reference");
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QStringList>("past");
        const QString flu = U("Vaccination contre la grippe, campagne 2026-2027");  // 15/01 - 31/01/2027
        const QString declaration = U("Déclaration de grossesse et 1er examen prénatal obligatoire");  // to 14/04
        const QString check = U(
            "Bilan prénatal de prévention (sage-femme), de préférence avant la 24e semaine d'aménorrhée");  // to 10/06
        const QString referent =
            U("Désignation d'une sage-femme référente (facultative), avant la fin du 5e mois");  // to 14/06
        const QString sickLeave =
            U("Congé pathologique prénatal possible, sur prescription : 14 jours au plus, en une ou plusieurs fois");
        const QString interview = U("Entretien prénatal précoce obligatoire, dès la déclaration de grossesse");
        const QString scan1 = U("Échographie du 1er trimestre et dépistage combiné");  // 19/03 - 08/04
        const QString exam2 = U("2e examen prénatal obligatoire (4e mois)");           // to 14/05
        const QString dental =
            U("Examen bucco-dentaire de prévention, du 4e mois de grossesse au 6e mois après l'accouchement");
        const QString limit = U("Limite légale de la déclaration de grossesse (14 semaines de grossesse)");  // 22/04
        const QString exam3 = U("3e examen prénatal obligatoire (5e mois)");                                 // to 14/06
        const QString scan2 = U("Échographie du 2e trimestre (vers 22 SA)");                                 // to 24/06
        const QString whoopingCough =
            U("Vaccination contre la coqueluche (dTcaP), de préférence entre 20 et 36 SA");  // 21/05 - 16/09
        const QString viability = U("Seuil de viabilité");                                   // 04/06
        const QString exam4 = U("4e examen prénatal obligatoire (6e mois)");                 // 15/06 - 14/07
        const QString hepatitisB = U("Ag HBs et numération globulaire (6e mois)");
        const QString rai6 = U("RAI (recherche d'agglutinines irrégulières), 6e mois (si antécédent de transfusion)");
        const QString cover =
            U("Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après l'accouchement");  // to 27/10
        const QString glucose = U("Dépistage du diabète gestationnel (HGPO 75 g), si facteurs de risque");  // to 22/07
        const QString exam5 = U("5e examen prénatal obligatoire (7e mois)");                                // to 14/08
        const QString scan3 = U("Échographie du 3e trimestre (vers 32 SA)");                                // to 02/09
        const QString exam6 = U("6e examen prénatal obligatoire (8e mois)");                                // to 14/09
        const QString rai8 = U("RAI (recherche d'agglutinines irrégulières), 8e mois (si antécédent de transfusion)");
        const QString anaesthesia = U("Consultation pré-anesthésique (8e mois)");
        const QString rsv = U("Vaccination contre le VRS (Abrysvo), entre 32 et 36 SA, campagne 2027-2028");  // 16/09
        const QString prenatal = U("Congé prénatal");                         // 03/09 - 14/10
        const QString exam7 = U("7e examen prénatal obligatoire (9e mois)");  // 15/09 - 14/10
        const QString rai9 = U("RAI (recherche d'agglutinines irrégulières), 9e mois (si antécédent de transfusion)");
        const QString term = U("Grossesse à terme");                                   // 17/09
        const QString due = U("Date prévue de l'accouchement");                        // 15/10
        const QString prolonged = U("Grossesse prolongée : surveillance rapprochée");  // 15/10
        const QString postnatal = U("Congé postnatal, à partir de l'accouchement");    // 15/10 - 23/12
        QTest::newRow("15/06/2027: the open rows, the dental exam, the 2nd scan, the whooping cough, month 6, 100 %")
            << QDate(2027, 6, 15)
            << QStringList{sickLeave, interview, dental, scan2, whoopingCough, exam4, hepatitisB, rai6, cover}
            << QStringList{flu, declaration, check, referent, scan1, exam2, limit, exam3, viability};
        QTest::newRow("14/01/2027, the day before DDG: nothing held, nothing past")
            << QDate(2027, 1, 14) << QStringList{} << QStringList{};
        QTest::newRow("15/01/2027, DDG: the rows that open on DDG")
            << QDate(2027, 1, 15) << QStringList{flu, declaration, check, referent, sickLeave, interview}
            << QStringList{};
        QTest::newRow("15/10/2027, DPA: the interview, the dental exam, 100 %, DPA, 41 SA, the postnatal leave")
            << QDate(2027, 10, 15) << QStringList{interview, dental, cover, due, prolonged, postnatal}
            << QStringList{flu,   declaration,   check,       referent, sickLeave,  scan1, exam2,   limit, exam3,
                           scan2, whoopingCough, viability,   exam4,    hepatitisB, rai6,  glucose, exam5, scan3,
                           exam6, rai8,          anaesthesia, rsv,      prenatal,   exam7, rai9,    term};
    }

    void dimsWhatEndedAndMarksWhatHoldsTheReferenceDay() {
        QFETCH(QDate, reference);
        QFETCH(QStringList, current);
        QFETCH(QStringList, past);
        m_facts = {Rhesus::Positive, ToxoplasmosisImmunity::Immune, true, Multiplicity::Single, std::nullopt};
        Show("Dupont", D(2027, 1, 15), D(reference.year(), unsigned(reference.month()), unsigned(reference.day())));
        QCOMPARE(Table()->rowCount(), 37);
        QStringList marked, dimmed;
        for (int r = 0; r < Table()->rowCount(); ++r) {
            const QString label = LabelAt(r);
            if (Marked(r))
                marked << label;
            else
                QVERIFY2(Plain(r), qPrintable(label));
            if (Dimmed(r))
                dimmed << label;
            else
                QVERIFY2(Undimmed(r), qPrintable(label));
        }
        QCOMPARE(marked, current);
        QCOMPARE(dimmed, past);
        QCOMPARE(Label("referenceDate"), reference.toString(QStringLiteral("dd/MM/yyyy")));
    }

    // The dimmed text follows the palette, so a theme change keeps it legible: a disabled text
    // that reads on the new backgrounds is taken as it is; one too faint is brightened only as
    // much as 4.5:1 needs (grey 127 reads at 3.6:1 on 42).
    void theDimmedColourFollowsAPaletteChange_data() {
        QTest::addColumn<QColor>("disabled");
        QTest::addColumn<bool>("takenAsItIs");
        QTest::newRow("legible: kept") << QColor(155, 155, 155) << true;
        QTest::newRow("too faint: brightened") << QColor(127, 127, 127) << false;
    }

    void theDimmedColourFollowsAPaletteChange() {
        QFETCH(QColor, disabled);
        QFETCH(bool, takenAsItIs);
        QPalette dark = m_window->palette();
        dark.setColor(QPalette::Base, QColor(42, 42, 42));
        dark.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Disabled, QPalette::Text, disabled);
        m_window->setPalette(dark);
        const int viability = RowOf("Seuil de viabilité");
        QVERIFY(Dimmed(viability));
        const QColor shown = Table()->item(viability, 1)->data(Qt::ForegroundRole).value<QBrush>().color();
        QCOMPARE(shown == disabled, takenAsItIs);
        QVERIFY(shown.lightness() >= disabled.lightness());
        QVERIFY2(ContrastRatio(shown, QColor(50, 50, 50)) < 5.5, qPrintable(shown.name()));  // still dim
    }

    // Form1 calls ShowConsultation after every change of the form.
    void followsTheFormLive() {
        // DDG 31/05/2003, last-period equivalent 17/05/2003, DPA 29/02/2004 (31/02 clamped, a leap
        // year); the facts known, as in the test above.
        m_facts = {Rhesus::Positive, ToxoplasmosisImmunity::Immune, true, Multiplicity::Single, std::nullopt};
        Show("Martin", D(2003, 5, 31), D(2003, 6, 1));
        QCOMPARE(Label("patientName"), U("Martin"));
        QCOMPARE(Label("startDate"), U("31/05/2003"));
        QCOMPARE(Label("dueDate"), U("dimanche 29 février 2004"));
        QCOMPARE(Label("referenceDate"), U("01/06/2003"));
        const QStringList order = {
            U("Déclaration de grossesse et 1er examen prénatal obligatoire"),  // by 30/08/2003, opens 31/05
            U("Bilan prénatal de prévention (sage-femme), de préférence avant la 24e semaine d'aménorrhée"),  // 24/10
            U("Désignation d'une sage-femme référente (facultative), avant la fin du 5e mois"),  // 30/10/2003
            U("Congé pathologique prénatal possible, sur prescription : 14 jours au plus, en une ou plusieurs fois"),
            U("Entretien prénatal précoce obligatoire, dès la déclaration de grossesse"),  // open
            U("Échographie du 1er trimestre et dépistage combiné"),                        // 17/05 + 77 = 02/08/2003
            U("2e examen prénatal obligatoire (4e mois)"),                                 // 31/08/2003
            U("Examen bucco-dentaire de prévention, du 4e mois de grossesse au 6e mois après l'accouchement"),
            U("Limite légale de la déclaration de grossesse (14 semaines de grossesse)"),    // 05/09/2003
            U("3e examen prénatal obligatoire (5e mois)"),                                   // 30/09/2003
            U("Échographie du 2e trimestre (vers 22 SA)"),                                   // 04/10/2003
            U("Vaccination contre la coqueluche (dTcaP), de préférence entre 20 et 36 SA"),  // the same day, longer
            U("Vaccination contre la grippe, campagne 2003-2004"),                           // 15/10/2003
            U("Seuil de viabilité"),                                                         // 18/10/2003
            U("Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après l'accouchement"),  // 29/10
            U("4e examen prénatal obligatoire (6e mois)"),   // 31/10/2003
            U("Ag HBs et numération globulaire (6e mois)"),  // month 6
            U("RAI (recherche d'agglutinines irrégulières), 6e mois (si antécédent de transfusion)"),
            U("Dépistage du diabète gestationnel (HGPO 75 g), si facteurs de risque"),        // 01/11/2003
            U("5e examen prénatal obligatoire (7e mois)"),                                    // 30/11/2003
            U("Échographie du 3e trimestre (vers 32 SA)"),                                    // 13/12/2003
            U("Vaccination contre le VRS (Abrysvo), entre 32 et 36 SA, campagne 2003-2004"),  // 17/05 + 224 = 27/12
            U("6e examen prénatal obligatoire (8e mois)"),                                    // 31/12/2003
            U("RAI (recherche d'agglutinines irrégulières), 8e mois (si antécédent de transfusion)"),
            U("Consultation pré-anesthésique (8e mois)"),   // the same span
            U("Congé prénatal"),                            // 29/02 - 42 = 18/01/2004
            U("Grossesse à terme"),                         // 31/01/2004, a single day
            U("7e examen prénatal obligatoire (9e mois)"),  // 31/01/2004 to 28/02/2004
            U("RAI (recherche d'agglutinines irrégulières), 9e mois (si antécédent de transfusion)"),
            U("Grossesse prolongée : surveillance rapprochée"),                      // 17/05 + 287 = 28/02/2004
            U("Date prévue de l'accouchement"),                                      // 29/02/2004
            U("Congé postnatal, à partir de l'accouchement"),                        // 29/02/2004, a range
            U("Examen postnatal obligatoire (dans les 8 semaines)"),                 // 01/03/2004
            U("Terme dépassé"),                                                      // 06/03/2004
            U("Entretien postnatal précoce obligatoire (4e à 8e semaine)"),          // 29/02 + 22 = 22/03/2004
            U("Second entretien postnatal, peut être proposé (10e à 14e semaine)"),  // 29/02 + 64 = 03/05/2004
            U("Congé pathologique postnatal possible, sur prescription : 4 semaines au plus, à la suite du congé "
              "postnatal"),  // 08/05 + 1 = 09/05/2004
        };
        QCOMPARE(Labels(), order);
        QCOMPARE(Cell(RowOf("Date prévue de l'accouchement"), CalendarWindow::DatesColumn),
                 U("le dimanche 29 février 2004"));
        QCOMPARE(Cell(RowOf("Date prévue de l'accouchement"), CalendarWindow::TermColumn), U("41 SA + 1 j"));
        QCOMPARE(DatesOf("7e examen prénatal obligatoire (9e mois)"),
                 U("du samedi 31 janvier 2004 au samedi 28 février 2004"));
        // 01/06/2003: only the rows opened on 31/05 hold it.
        for (int r = 0; r < 5; ++r) QVERIFY2(Marked(r), qPrintable(LabelAt(r)));
        QVERIFY(Plain(5));

        // A new reference day alone moves the marks, not the rows.
        Show("Martin", D(2003, 5, 31), D(2004, 2, 29));
        QCOMPARE(Labels(), order);
        QVERIFY(Marked(RowOf("Date prévue de l'accouchement")));
        QVERIFY(Dimmed(RowOf("Grossesse prolongée : surveillance rapprochée")));  // 28/02/2004, the day before
        QVERIFY(Dimmed(0));
        QVERIFY(Undimmed(RowOf("Terme dépassé")) && Plain(RowOf("Terme dépassé")));

        // Longer texts widen their columns: DDG 30/09/2027, last-period equivalent 16/09/2027.
        // On 25/12/2027 the 1st-trimester ultrasound (16/09 + 77 = 02/12/2027 to + 97 =
        // 22/12/2027) has just ended; the declaration, no later than DDG + 3 months - 1 =
        // 29/12/2027, holds the day and is bold; exam 2 (30/12/2027 to 29/01/2028) is ahead.
        m_facts = {};
        Show("Martin", D(2027, 9, 30), D(2027, 12, 25));
        QVERIFY(Marked(RowOf("Déclaration de grossesse et 1er examen prénatal obligatoire")));
        QCOMPARE(DatesOf("Déclaration de grossesse et 1er examen prénatal obligatoire"),
                 U("au plus tard le mercredi 29 décembre 2027"));
        QVERIFY(Dimmed(RowOf("Échographie du 1er trimestre et dépistage combiné")));
        QVERIFY(Undimmed(RowOf("2e examen prénatal obligatoire (4e mois)")));
        QVERIFY(EveryTextFits());
    }

    void anUpdateKeepsTheScrollPositionSelectionAndLeaveChoices() {
        m_window->resize(m_window->width(), 420);  // a small window: the table scrolls
        QScrollBar* bar = Table()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);  // once the layout has followed the new size
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Table(), Qt::Key_Up);
        const int scrolled = bar->value();
        const int selected = Table()->currentRow();
        QVERIFY(scrolled > 0);
        Get<QCheckBox>("atLeastTwoChildren")->setFocus();
        QTest::keyClick(Get<QCheckBox>("atLeastTwoChildren"), Qt::Key_Space);

        Show("Dupont", D(2027, 1, 16), D(2027, 6, 16));
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(Table()->currentRow(), selected);
        QVERIFY(Table()->selectionModel()->isRowSelected(selected, {}));
        QVERIFY(Get<QCheckBox>("atLeastTwoChildren")->isChecked());
        // 8 weeks kept: DPA 16/10/2027 - 56 = 21/08/2027 to 15/10/2027.
        QCOMPARE(DatesOf("Congé prénatal"), U("du samedi 21 août 2027 au vendredi 15 octobre 2027\n(accouchement "
                                              "supposé à la DPA)"));
    }

    // Code du travail L1225-17 to -19, DPA 15/10/2027 (a Friday), chosen with the keyboard. The
    // multiplicity is the patient's fact: the window tells it, the record brings it back.
    void theLeaveChoicesChangeTheLeaveRows_data() {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("downPresses");  // in the "Grossesse multiple" list: unique, gémellaire, triple ou plus
        QTest::addColumn<QString>("prenatal");
        QTest::addColumn<QString>("postnatal");
        QTest::addColumn<QString>("rowBefore");  // the row just above the prenatal leave
        QTest::addColumn<QString>("weeks");
        QTest::newRow("nothing chosen, 6 + 10: 15/10 - 42 = 03/09/2027, 15/10 + 69 = 23/12/2027; after RSV's 01/09")
            << false << 0 << U("du vendredi 03 septembre 2027 au jeudi 14 octobre 2027")
            << U("du vendredi 15 octobre 2027 au jeudi 23 décembre 2027")
            << U("Vaccination contre le VRS (Abrysvo), entre 32 et 36 SA, campagne 2027-2028")
            << U("Congé de maternité (grossesse unique) : 6 semaines avant la date prévue de l'accouchement et 10 "
                 "semaines après la naissance.");
        QTest::newRow(
            "the box, 8 + 18: 15/10 - 56 = 20/08/2027 (after the month 8 rows and the anaesthesia consultation "
            "of 15/08), 15/10 + 125 = 17/02/2028")
            << true << 0 << U("du vendredi 20 août 2027 au jeudi 14 octobre 2027")
            << U("du vendredi 15 octobre 2027 au jeudi 17 février 2028") << U("Consultation pré-anesthésique (8e mois)")
            << U("Congé de maternité (grossesse unique ; au moins deux enfants à charge, ou déjà deux enfants nés "
                 "viables) : 8 semaines avant la date prévue de l'accouchement et 18 semaines après la naissance.");
        QTest::newRow("twins, 12 + 22: 15/10 - 84 = 23/07/2027 (after month 7 of 15/07), 15/10 + 153 = 16/03/2028")
            << false << 1 << U("du vendredi 23 juillet 2027 au jeudi 14 octobre 2027")
            << U("du vendredi 15 octobre 2027 au jeudi 16 mars 2028")
            << U("Sérologie de la toxoplasmose (7e mois) (si non immunisée)")
            << U("Congé de maternité (grossesse gémellaire) : 12 semaines avant la date prévue de l'accouchement et "
                 "22 semaines après la naissance.");
        QTest::newRow(
            "triplets with the box, 24 + 22 (the multiple pregnancy prevails): 15/10 - 168 = 30/04/2027, "
            "after the legal limit of 22/04")
            << true << 2 << U("du vendredi 30 avril 2027 au jeudi 14 octobre 2027")
            << U("du vendredi 15 octobre 2027 au jeudi 16 mars 2028")
            << U("Limite légale de la déclaration de grossesse (14 semaines de grossesse)")
            << U("Congé de maternité (grossesse triple ou plus ; au moins deux enfants à charge, ou déjà deux enfants "
                 "nés viables) : 24 semaines avant la date prévue de l'accouchement et 22 semaines après la "
                 "naissance.");
    }

    void theLeaveChoicesChangeTheLeaveRows() {
        QFETCH(bool, tick);
        QFETCH(int, downPresses);
        QFETCH(QString, prenatal);
        QFETCH(QString, postnatal);
        QFETCH(QString, rowBefore);
        QFETCH(QString, weeks);
        const QString singletonTerm[] = {U("Grossesse prolongée : surveillance rapprochée"), U("Terme dépassé")};
        const auto others = [&] {
            QStringList rows;
            for (int r = 0; r < Table()->rowCount(); ++r) {
                const QString label = LabelAt(r);
                const bool singletonRow = label == singletonTerm[0] || label == singletonTerm[1];
                if (!label.startsWith(U("Congé")) && !(downPresses > 0 && singletonRow))
                    rows << label + Cell(r, CalendarWindow::DatesColumn);
            }
            return rows;
        };
        const QStringList othersBefore = others();
        if (tick) {
            Get<QCheckBox>("atLeastTwoChildren")->setFocus();
            QTest::keyClick(Get<QCheckBox>("atLeastTwoChildren"), Qt::Key_Space);
        }
        auto* multiplicity = Get<QComboBox>("multiplicity");
        multiplicity->setFocus();
        for (int i = 0; i < downPresses; ++i) QTest::keyClick(multiplicity, Qt::Key_Down);
        QCOMPARE(m_facts.multiplicity, Multiplicity(downPresses));  // the record's, through factsChanged

        const int prenatalRow = RowOf("Congé prénatal");
        QVERIFY(prenatalRow > 0);
        QCOMPARE(LabelAt(prenatalRow - 1), rowBefore);
        const QString assumed = U("\n(accouchement supposé à la DPA)");
        QCOMPARE(Cell(prenatalRow, CalendarWindow::DatesColumn), prenatal + assumed);
        QCOMPARE(DatesOf("Congé postnatal, à partir de l'accouchement"), postnatal + assumed);
        QCOMPARE(Label("leaveWeeks"), weeks);
        QCOMPARE(others(), othersBefore);  // only the leave rows move
        // A multiple pregnancy's term is the maternity's: one note instead of the singleton rows.
        for (const QString& row : singletonTerm) QCOMPARE(RowOf(row.toUtf8().constData()) >= 0, downPresses == 0);
        QCOMPARE(Label("calendarNotes")
                     .startsWith(U("Grossesse multiple : le terme et sa surveillance sont fixés par "
                                   "l'équipe de la maternité.")),
                 downPresses > 0);
    }

    // The facts' controls first, the birth date only once the birth is ticked.
    void tabGoesFromTopToBottom() {
        const auto walk = [this](int presses) {
            Get<QComboBox>("rhesus")->setFocus();
            QStringList seen{FocusedControl()};
            for (int i = 0; i < presses; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                seen << FocusedControl();
            }
            return seen;
        };
        QCOMPARE(walk(9),
                 (QStringList{"rhesus", "toxoplasmosis", "primipara", "multiplicity", "birthKnown",
                              "atLeastTwoChildren", "calendarTable", "printButton", "pdfButton", "closeButton"}));
        Get<QCheckBox>("birthKnown")->setFocus();
        QTest::keyClick(Get<QCheckBox>("birthKnown"), Qt::Key_Space);
        QCOMPARE(walk(6), (QStringList{"rhesus", "toxoplasmosis", "primipara", "multiplicity", "birthKnown",
                                       "birthDate", "atLeastTwoChildren"}));
    }

    // Each fact reached by Tab and changed with the arrows: the window tells the record, which
    // brings the facts back, and the rows follow.
    void eachFactChangesItsRowsByKeyboard_data() {
        QTest::addColumn<int>("tabs");       // from the Rhésus list
        QTest::addColumn<int>("upPresses");  // each list starts on its default, the last item but for Grossesse
        QTest::addColumn<QString>("shown");  // the list's text then
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("come");
        QTest::newRow("Rhésus: inconnu -> positif: no anti-D, no genotyping; RAI on a past transfusion")
            << 0 << 1 << U("positif")
            << QStringList{U("Génotypage RhD fœtal sur sang maternel (si Rh négatif)"),
                           U("Injection d'anti-D (300 µg) à 28 SA (si Rh négatif)"),
                           U("Anti-D après la naissance, si l'enfant est RhD positif (dans les 72 h) (si Rh négatif)"),
                           U("RAI (recherche d'agglutinines irrégulières), 6e mois (si Rh négatif ou antécédent de "
                             "transfusion)")}
            << QStringList{U("RAI (recherche d'agglutinines irrégulières), 6e mois (si antécédent de transfusion)")};
        QTest::newRow("Rhésus: inconnu -> négatif: the same rows, unconditional")
            << 0 << 2 << U("négatif") << QStringList{U("Injection d'anti-D (300 µg) à 28 SA (si Rh négatif)")}
            << QStringList{U("Génotypage RhD fœtal sur sang maternel"), U("Injection d'anti-D (300 µg) à 28 SA"),
                           U("Anti-D après la naissance, si l'enfant est RhD positif (dans les 72 h)"),
                           U("RAI (recherche d'agglutinines irrégulières), 9e mois")};
        QTest::newRow("Toxoplasmose: inconnue -> non immunisée: monthly tests without condition")
            << 1 << 1 << U("non immunisée")
            << QStringList{U("Sérologie de la toxoplasmose (5e mois) (si non immunisée)")}
            << QStringList{U("Sérologie de la toxoplasmose (5e mois)"),
                           U("Sérologie de la toxoplasmose à l'accouchement (sang maternel)")};
        QTest::newRow("Toxoplasmose: inconnue -> immunisée: no test at all")
            << 1 << 2 << U("immunisée")
            << QStringList{U("Sérologie de la toxoplasmose (1er examen, immunité non documentée)"),
                           U("Sérologie de la toxoplasmose (4e mois) (si non immunisée)"),
                           U("Sérologie de la toxoplasmose à l'accouchement (sang maternel) (si non immunisée)")}
            << QStringList{};
        QTest::newRow("primipare: non -> oui: the second postnatal interview is hers")
            << 2 << 1 << U("oui")
            << QStringList{U("Second entretien postnatal, peut être proposé (10e à 14e semaine) (si besoin : signes ou "
                             "facteurs de risque de dépression du post-partum)")}
            << QStringList{U("Second entretien postnatal, peut être proposé (10e à 14e semaine)")};
    }

    void eachFactChangesItsRowsByKeyboard() {
        QFETCH(int, tabs);
        QFETCH(int, upPresses);
        QFETCH(QString, shown);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, come);
        const QStringList before = Labels();
        for (const QString& label : gone) QVERIFY2(before.contains(label), qPrintable(label));
        Get<QComboBox>("rhesus")->setFocus();
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(list != nullptr);
        for (int i = 0; i < upPresses; ++i) QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(list->currentText(), shown);
        QCOMPARE(m_factsEmitted.size(), upPresses);  // one edit, one message
        const QStringList after = Labels();
        for (const QString& label : gone) QVERIFY2(!after.contains(label), qPrintable(label));
        for (const QString& label : come) QVERIFY2(after.contains(label), qPrintable(label));
        // The rows stay in date order whatever comes and goes: the flu of 15/01 first, the
        // pathological leave after the postnatal leave last.
        QCOMPARE(after.first(), U("Vaccination contre la grippe, campagne 2026-2027"));
        QVERIFY(after.last().startsWith(U("Congé pathologique postnatal possible")));
    }

    // "Né(e)(s) le" ticked with Space, the date typed: the rows that follow the birth move to it
    // and lose their "(accouchement supposé à la DPA)"; a day outside DDG .. DPA + 56 or one that
    // does not exist is shown with its reason and leaves the birth as it was.
    void theBirthDateIsTypedAndTheRowsFollowIt() {
        auto* known = Get<QCheckBox>("birthKnown");
        auto* field = Get<DateField>("birthDate");
        QVERIFY(!field->isVisible());
        known->setFocus();
        QTest::keyClick(known, Qt::Key_Space);
        QVERIFY(field->isVisible());
        // Ticked on 15/06/2027, the reference day: the calendar takes it until the real day is typed.
        QCOMPARE(m_facts.birth, std::optional(D(2027, 6, 15)));
        QCOMPARE(field->date(), QDate(2027, 6, 15));

        QTest::keyClick(known, Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("birthDate"));
        QTest::keyClicks(field, QStringLiteral("05102027"));  // B = 05/10/2027, DPA - 10
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(m_facts.birth, std::optional(D(2027, 10, 5)));
        // R2122-3: B + 1 = 06/10 to B + 56 = 30/11/2027; L1225-20: an early birth keeps the total,
        // the postnatal leave from B to DPA + 69 = 23/12/2027; 100 % to B + 12 = 17/10/2027.
        QCOMPARE(DatesOf("Examen postnatal obligatoire (dans les 8 semaines)"),
                 U("du mercredi 06 octobre 2027 au mardi 30 novembre 2027"));
        QCOMPARE(DatesOf("Congé postnatal, à partir de l'accouchement"),
                 U("du mardi 05 octobre 2027 au jeudi 23 décembre 2027"));
        QCOMPARE(DatesOf("Prise en charge à 100 % par l'assurance maternité, jusqu'à 12 jours après l'accouchement"),
                 U("du mardi 15 juin 2027 au dimanche 17 octobre 2027"));
        for (int r = 0; r < Table()->rowCount(); ++r)
            QVERIFY2(!Cell(r, CalendarWindow::DatesColumn).contains(U("supposé")), qPrintable(LabelAt(r)));
        QVERIFY(!Label("calendarNotes").contains(U("supposé")));
        QVERIFY(!Get<QLabel>("birthNotice")->isVisible());

        // 11/12/2027 is DPA + 57: refused, with its reason; the birth stays on 05/10.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("11122027"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(field->text(), QStringLiteral("11/12/2027"));
        QCOMPARE(m_facts.birth, std::optional(D(2027, 10, 5)));
        QVERIFY(Get<QLabel>("birthNotice")->isVisible());
        QCOMPARE(Label("birthNotice"), U("⚠ Naissance non prise en compte : la date doit se situer entre le 15/01/2027 "
                                         "(début de grossesse) et le 10/12/2027 (8 semaines après la date prévue)."));
        QCOMPARE(DatesOf("Examen postnatal obligatoire (dans les 8 semaines)"),
                 U("du mercredi 06 octobre 2027 au mardi 30 novembre 2027"));

        // 10/12/2027, DPA + 56, is taken.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("10122027"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(m_facts.birth, std::optional(D(2027, 12, 10)));
        QVERIFY(!Get<QLabel>("birthNotice")->isVisible());

        // 31/11/2027 does not exist: said so, the field keeps it, the birth stays.
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("31112027"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(field->text(), QStringLiteral("31/11/2027"));
        QCOMPARE(m_facts.birth, std::optional(D(2027, 12, 10)));
        QCOMPARE(Label("birthNotice"), U("⚠ Naissance non prise en compte : le 31/11/2027 n'existe pas."));

        // Unticked, the birth is unknown again and the rows go back to the DPA.
        known->setFocus();
        QTest::keyClick(known, Qt::Key_Space);
        QCOMPARE(m_facts.birth, std::nullopt);
        QVERIFY(!field->isVisible());
        QVERIFY(!Get<QLabel>("birthNotice")->isVisible());
        QCOMPARE(DatesOf("Examen postnatal obligatoire (dans les 8 semaines)"),
                 U("du samedi 16 octobre 2027 au vendredi 10 décembre 2027\n(accouchement supposé à la DPA)"));
    }

    // The record's facts come in from the form (a recall, a twin dating): the controls show them,
    // and tell nothing back, since the user did not change them.
    void theRecordsFactsShowInTheControls() {
        SetFacts({Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins, D(2027, 10, 20)});
        QCOMPARE(Get<QComboBox>("rhesus")->currentText(), U("négatif"));
        QCOMPARE(Get<QComboBox>("toxoplasmosis")->currentText(), U("non immunisée"));
        QCOMPARE(Get<QComboBox>("primipara")->currentText(), U("oui"));
        QCOMPARE(Get<QComboBox>("multiplicity")->currentText(), U("gémellaire"));
        QVERIFY(Get<QCheckBox>("birthKnown")->isChecked());
        QVERIFY(Get<DateField>("birthDate")->isVisible());
        QCOMPARE(Get<DateField>("birthDate")->date(), QDate(2027, 10, 20));
        QVERIFY(m_factsEmitted.isEmpty());
        QCOMPARE(DatesOf("Examen postnatal obligatoire (dans les 8 semaines)"),
                 U("du jeudi 21 octobre 2027 au mercredi 15 décembre 2027"));
        SetFacts({});
        QCOMPARE(Get<QComboBox>("rhesus")->currentText(), U("inconnu"));
        QCOMPARE(Get<QComboBox>("toxoplasmosis")->currentText(), U("inconnue"));
        QCOMPARE(Get<QComboBox>("primipara")->currentText(), U("non"));
        QCOMPARE(Get<QComboBox>("multiplicity")->currentText(), U("unique"));
        QVERIFY(!Get<QCheckBox>("birthKnown")->isChecked());
        QVERIFY(m_factsEmitted.isEmpty());
    }

    void ctrlPOpensThePrintPreviewOfOnePage() {
        Table()->setFocus();
        QString title;
        int pages = -1;
        WhenModalOpens<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
            title = preview->windowTitle();
            if (auto* view = preview->findChild<QPrintPreviewWidget*>()) pages = view->pageCount();
            preview->reject();
        });
        QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(pages, 1);
        QVERIFY(!title.isEmpty());
        QVERIFY(m_window->isVisible());
    }

    void ctrlSSavesThePdfWhereTheTypedPathSays() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pour la patiente.pdf"));
        QString focusedText, focusedClass;
        bool nativeAvoided = false;
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            nativeAvoided = dialog->testOption(QFileDialog::DontUseNativeDialog);
            QWidget* focused = QApplication::focusWidget();
            focusedClass = focused ? QString::fromLatin1(focused->metaObject()->className()) + QLatin1Char(' ') +
                                         focused->objectName()
                                   : QString();
            auto* field = qobject_cast<QLineEdit*>(focused);
            if (field == nullptr || !dialog->isAncestorOf(field)) {
                dialog->reject();
                return;
            }
            focusedText = field->text();
            // The default name is selected: what the user types replaces it.
            QTest::keyClicks(field, path);
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(nativeAvoided);
        QCOMPARE(focusedClass, QStringLiteral("QLineEdit fileNameEdit"));  // Qt's file name field
        QCOMPARE(focusedText, U("Calendrier de grossesse - Dupont - 2027-06-15.pdf"));
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(PdfInfo(path, "Pages"), QStringLiteral("1"));
        QVERIFY(PdfText(path).contains(U("Calendrier de grossesse Patiente : Dupont")));
        QVERIFY(Label("savedPdf").endsWith(path));

        // The next save opens in the folder of this one, in this run and the next (the preferences).
        QCOMPARE(QString::fromStdString(m_preferences.kept.lastDocumentFolder), QDir(dir.path()).absolutePath());
        m_window->activateWindow();  // what the window manager does when the dialog closes
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QString folder;
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
    }

    // A name of 300 letters: the proposed file name is cut so that the file system takes it, and
    // Enter saves there at once, in the folder of the last document of an earlier run. The
    // handout is signed by the preferences' practitioner.
    void aVeryLongNameStillSavesUnderTheProposedName() {
        QTemporaryDir dir;
        m_preferences.kept.lastDocumentFolder = dir.path().toStdString();
        m_preferences.kept.practitioner.name = "Claire Lemoine";
        m_preferences.kept.practitioner.profession = "Sage-femme";
        QString name;
        for (int i = 0; i < 30; ++i) name += U("Éloïse-Zoé ");  // 300 characters, 420 bytes in UTF-8
        Show(name.toStdString(), D(2027, 1, 15), D(2027, 6, 15));
        QString proposed, folder;
        bool acceptEnabled = false;
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (field == nullptr) {
                dialog->reject();
                return;
            }
            proposed = field->text();
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == U("Enregistrer")) acceptEnabled = b->isEnabled();
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(folder, QDir(dir.path()).absolutePath());
        QVERIFY(acceptEnabled);
        QVERIFY2(proposed.toUtf8().size() <= 255, qPrintable(proposed));
        QVERIFY2(proposed.startsWith(U("Calendrier de grossesse - Éloïse-Zoé Éloïse-Zoé")), qPrintable(proposed));
        QVERIFY2(proposed.endsWith(U(" - 2027-06-15.pdf")), qPrintable(proposed));
        const QString path = QDir(dir.path()).filePath(proposed);
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(PdfInfo(path, "Pages"), QStringLiteral("1"));
        QVERIFY2(PdfText(path).startsWith(U("Claire Lemoine Sage-femme Calendrier de grossesse Patiente : Éloïse-Zoé")),
                 qPrintable(PdfText(path).left(300)));
        QVERIFY(m_boxes.shown.empty());
    }

    // A file where the path wants a folder: no one can write there, not even root.
    void aFileThatCannotBeWrittenIsToldInFrench() {
        QTemporaryDir dir;
        QFile notAFolder(dir.filePath(QStringLiteral("notes")));
        QVERIFY(notAFolder.open(QIODevice::WriteOnly));
        notAFolder.close();
        const QString path = dir.filePath(QStringLiteral("notes/calendrier.pdf"));
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (field == nullptr) {
                dialog->reject();
                return;
            }
            QTest::keyClicks(field, path);
            QTest::keyClick(field, Qt::Key_Return);
        });
        QTest::mouseClick(Get<QPushButton>("pdfButton"), Qt::LeftButton);
        QCOMPARE(m_boxes.shown.size(), std::size_t(1));
        const QString title = QString::fromStdString(m_boxes.shown[0].title);
        const QString text = QString::fromStdString(m_boxes.shown[0].text);
        QCOMPARE(m_boxes.shown[0].icon, MessageIcon::Warning);
        QCOMPARE(title, U("Enregistrement impossible"));
        const QString told = U("Le calendrier n'a pas pu être enregistré dans « ") + path + U(" » :\n");
        QVERIFY2(text.startsWith(told), qPrintable(text));
        QVERIFY(text.size() > told.size());  // the system's reason follows
        QVERIFY(Label("savedPdf").isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }

    // Form1 may show the window before it hands it the first consultation.
    void beforeTheFirstConsultationThereIsNothingToPrint() {
        CalendarWindow empty(m_settings, m_boxes, m_preferences, m_form.get());
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        QVERIFY(!empty.findChild<QPushButton*>(QStringLiteral("printButton"))->isEnabled());
        QVERIFY(!empty.findChild<QPushButton*>(QStringLiteral("pdfButton"))->isEnabled());
        auto* box = empty.findChild<QCheckBox*>(QStringLiteral("atLeastTwoChildren"));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);  // a choice made early waits for the dates
        QCOMPARE(empty.findChild<QTableWidget*>(QStringLiteral("calendarTable"))->rowCount(), 0);

        empty.ShowConsultation("Dupont", D(2027, 1, 15), D(2027, 6, 15), PatientFacts{}, VaccinationCampaigns{});
        auto* table = empty.findChild<QTableWidget*>(QStringLiteral("calendarTable"));
        QCOMPARE(table->rowCount(), 48);
        QVERIFY(empty.findChild<QPushButton*>(QStringLiteral("pdfButton"))->isEnabled());
        // The early choice counts: 8 weeks before DPA 15/10/2027 = 20/08/2027.
        QString prenatal;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, CalendarWindow::EventColumn)->text() == U("Congé prénatal"))
                prenatal = table->item(r, CalendarWindow::DatesColumn)->text();
        QCOMPARE(prenatal, U("du vendredi 20 août 2027 au jeudi 14 octobre 2027\n(accouchement supposé à la DPA)"));
    }

    void fermerAndEscapeCloseTheWindowOnly() {
        QTest::mouseClick(Get<QPushButton>("closeButton"), Qt::LeftButton);
        QVERIFY(!m_window->isVisible());
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        // Reopened, it shows what it showed, choices and all.
        m_window->show();
        QCOMPARE(Table()->rowCount(), 48);
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::CalendarWindowTest)
#include "calendar_window_test.moc"
