// The dating window driven as a user would: keys typed into the real widgets, results read off the screen.
#include "window/dating_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "qt_test_main.h"
#include "widget_lookup.h"
#include "window/date_field.h"

namespace ovalune {

namespace {
CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
QDate QD(int y, int m, int d) { return QDate(y, m, d); }
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The worked example of the rules' tests: Robinson, 62,5 mm on 12/01/2027 is 87 days,
// last-period equivalent 17/10/2026, start of pregnancy 17/10 + 14 = 31/10/2026.
// Compared with a last period on 10/10/2026: 24/10/2026, the scan 7 days later, the
// exam at 13 SA + 3 j by the dates, where the ACOG threshold is 7 days.
const CalendarDate kExam = D(2027, 1, 12);
const CalendarDate kLastPeriod = D(2026, 10, 10);
// After every date the tests type, unless a test is about today.
const CalendarDate kToday = D(2028, 6, 30);

// The method list's rows.
enum Row { kScanRow, kHeadRow, kReportRow, kCycleRow, kTransferRow, kInseminationRow, kTemperatureRow };
}  // namespace

#define EXPECT_KEPT_SIZE_AND_NOTHING_CUT(when)     \
    do {                                           \
        ExpectKeptSizeAndNothingCut(opened, when); \
        if (QTest::currentTestFailed()) return;    \
    } while (false)

class DatingWindowTest : public QObject {
    Q_OBJECT

private:
    RegionalSettings m_settings = FrenchFranceSettings();
    std::unique_ptr<QWidget> m_form;  // stands for Form1, the window's parent
    DatingWindow* m_window = nullptr;
    std::vector<DatingResult> m_applied;

    template <typename W>
    W* Get(const char* name) {
        return NamedControl<W>(m_window, name);
    }
    // Every page names its result labels alike: look inside the page.
    QLabel* Label(const char* page, const char* name) {
        auto* l = Get<QWidget>(page)->findChild<QLabel*>(QString::fromLatin1(name));
        if (l == nullptr) qFatal("no label %s on %s", name, page);
        return l;
    }
    QString Text(const char* page, const char* name) { return Label(page, name)->text(); }
    QString Scan(const char* name) { return Text("ultrasoundPage", name); }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }

    // From the method list, as at opening: Tab into the LCC field and type it.
    void TypeCrownRumpLength(const QString& keys) {
        QCOMPARE(FocusedControl(), QStringLiteral("methodList"));
        Press(Qt::Key_Tab);  // exam date
        Press(Qt::Key_Tab);  // LCC
        QCOMPARE(FocusedControl(), QStringLiteral("crownRumpLength"));
        Type(keys);
    }
    bool Applicable() { return Get<QPushButton>("applyButton")->isEnabled(); }

    void ExpectWorkedExampleOnScreen() {
        QCOMPARE(Scan("ageAtExam"), U("12 SA + 3 j"));
        QCOMPARE(Scan("conception"), U("31/10/2026"));
        QCOMPARE(Scan("due"), U("Accouchement le samedi 31 juillet 2027"));
        QCOMPARE(Scan("formula"), U("Robinson"));
        QCOMPARE(Scan("fromLastPeriod"), U("Début de grossesse selon les règles : 24/10/2026"));
        QCOMPARE(Scan("fromScan"), U("Début de grossesse selon l'échographie : 31/10/2026"));
        QCOMPARE(Scan("difference"), U("Écart : 7 jours plus tard selon l'échographie"));
        QCOMPARE(Scan("datingRule"),
                 U("Datation par la LCC au 1er trimestre : c'est elle qui est retenue (CNGOF 2011)"));
        QCOMPARE(Scan("termAtExam"), U("Terme à l'examen selon les règles : 13 SA + 3 j"));
        QCOMPARE(Scan("acogThreshold"), U("Pour information, ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : "
                                          "redater si l'écart dépasse 7 jours à ce terme"));
        QCOMPARE(Scan("acogVerdict"), U("Selon ce seuil, cet écart ne conduirait pas à redater"));
        QVERIFY(Label("ultrasoundPage", "conception")->isVisible());
        QVERIFY(Label("ultrasoundPage", "acogVerdict")->isVisible());
        QVERIFY(!Label("ultrasoundPage", "reason")->isVisible());
        QVERIFY(Applicable());
    }

    void ExpectNoResultOnScreen(const char* page, const QString& reason) {
        QCOMPARE(Text(page, "reason"), reason);
        QVERIFY(Label(page, "reason")->isVisible());
        QVERIFY(!Label(page, "conception")->isVisible());
        QVERIFY(!Label(page, "due")->isVisible());
        if (auto* box = Get<QWidget>(page)->findChild<QWidget*>(QStringLiteral("comparisonBox"))) {
            QVERIFY(!Label(page, "ageAtExam")->isVisible());
            QVERIFY(!box->isVisible());
        }
        QVERIFY(!Applicable());
    }

    // The window's size as opened, and every visible text whole.
    void ExpectKeptSizeAndNothingCut(const QSize& opened, const char* when) {
        QVERIFY2(m_window->size() == opened, when);
        for (const QLabel* l : m_window->findChildren<QLabel*>()) {
            if (!l->isVisible()) continue;
            QVERIFY2(l->width() >= l->sizeHint().width(),
                     qPrintable(QString::fromLatin1(when) + ": " + l->objectName() + " is cut: " + l->text()));
        }
    }

    QLabel* SecondLengthCaption() {
        for (QLabel* l : Get<QWidget>("ultrasoundPage")->findChildren<QLabel*>())
            if (l->text() == U("2e LCC :")) return l;
        qFatal("no caption for the second length");
    }

    // From the method list, as at opening: down to the row, then Tab into each field and type in it.
    void TypeFields(int row, const QStringList& fields) {
        QCOMPARE(FocusedControl(), QStringLiteral("methodList"));
        for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
        for (const QString& keys : fields) {
            Press(Qt::Key_Tab);
            Type(keys);
        }
    }
    // Types a whole date into a date field, from its first part.
    void TypeDate(const char* field, const QString& digits) {
        auto* edit = Get<DateField>(field);
        edit->setFocus();
        edit->SelectPart(0);
        QTest::keyClicks(edit, digits);
    }

private slots:
    void init() {
        m_applied.clear();
        m_form = std::make_unique<QWidget>();
        m_form->show();
        m_window = new DatingWindow(m_settings, m_form.get());
        connect(m_window, &DatingWindow::applied, this, [this](const DatingResult& r) { m_applied.push_back(r); });
        m_window->Start(kExam, kLastPeriod, kToday);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanup() { m_form.reset(); }

    void opensOnTheScanWithTheFocusOnTheMethodList() {
        QCOMPARE(m_window->windowTitle(), U("Datation de la grossesse"));
        QCOMPARE(m_window->parentWidget(), m_form.get());
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowModality(), Qt::WindowModal);
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        auto* methods = Get<QListWidget>("methodList");
        QStringList items;
        for (int i = 0; i < methods->count(); ++i) items << methods->item(i)->text();
        QCOMPARE(items, (QStringList{U("Échographie (LCC)"), U("Échographie du 2e trimestre (PC, LF)"),
                                     U("Terme d'un compte rendu"), U("Cycles d'une autre durée"),
                                     U("FIV : transfert d'embryon"), U("Insémination"), U("Courbe de température")}));
        QCOMPARE(methods->currentRow(), 0);
        QCOMPARE(Get<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("ultrasoundPage"));
        QCOMPARE(FocusedControl(), QStringLiteral("methodList"));

        auto* formula = Get<QComboBox>("crownRumpFormula");
        QStringList formulas;
        for (int i = 0; i < formula->count(); ++i) formulas << formula->itemText(i);
        QCOMPARE(formulas, (QStringList{"Robinson", "INTERGROWTH-21st", "Robinson BMUS"}));
        QCOMPARE(formula->currentText(), QStringLiteral("Robinson"));
        QCOMPARE(Get<DateField>("examDate")->date(), QD(2027, 1, 12));
        QCOMPARE(Get<QLineEdit>("crownRumpLength")->text(), QString());
        ExpectNoResultOnScreen("ultrasoundPage", U("Saisir la LCC en mm"));
        QCOMPARE(Get<QPushButton>("applyButton")->text(), U("Appliquer"));
        QCOMPARE(Get<QPushButton>("cancelButton")->text(), U("Annuler"));
    }

    void typingTheLengthWithTheFrenchSeparatorShowsTheResultAsItGoes() {
        TypeCrownRumpLength(QStringLiteral("6"));
        ExpectNoResultOnScreen("ultrasoundPage", U("LCC hors de la plage de datation : 45 à 84 mm"));
        Type(QStringLiteral("2,"));  // "62,": a separator with nothing after it does not read
        ExpectNoResultOnScreen("ultrasoundPage", U("LCC non reconnue : saisir un nombre de mm, par exemple 62,5"));
        Type(QStringLiteral("5"));
        ExpectWorkedExampleOnScreen();
        QVERIFY(m_applied.empty());
    }

    void lengthsWithoutAResultShowTheReasonAndDisableApply_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("just under Robinson's 45 mm") << "44,9" << U("LCC hors de la plage de datation : 45 à 84 mm");
        QTest::newRow("just over Robinson's 84 mm") << "84,1" << U("LCC hors de la plage de datation : 45 à 84 mm");
        QTest::newRow("two separators") << "6.2,5" << U("LCC non reconnue : saisir un nombre de mm, par exemple 62,5");
        QTest::newRow("the unit typed too")
            << "62 mm" << U("LCC non reconnue : saisir un nombre de mm, par exemple 62,5");
    }
    void lengthsWithoutAResultShowTheReasonAndDisableApply() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        TypeCrownRumpLength(QStringLiteral("62,5"));
        QVERIFY(Applicable());
        Get<QLineEdit>("crownRumpLength")->selectAll();
        Type(typed);
        ExpectNoResultOnScreen("ultrasoundPage", reason);
        Press(Qt::Key_Return);
        QVERIFY(m_applied.empty());
        QVERIFY(m_window->isVisible());
    }

    void erasingTheLengthAsksForIt() {
        TypeCrownRumpLength(QStringLiteral("62,5"));
        for (int i = 0; i < 4; ++i) Press(Qt::Key_Backspace);
        ExpectNoResultOnScreen("ultrasoundPage", U("Saisir la LCC en mm"));
    }

    void switchingTheFormulaRedatesAndNamesIt() {
        TypeCrownRumpLength(QStringLiteral("62,5"));
        Press(Qt::Key_Tab);  // Jumeaux
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("crownRumpFormula"));

        // INTERGROWTH 62,5 mm: 88 d = 12 SA + 4 j, start 12/01/2027 - 74 d = 30/10/2026,
        // 6 days after the last period's 24/10/2026.
        Press(Qt::Key_Down);
        QCOMPARE(Scan("formula"), U("INTERGROWTH-21st"));
        QCOMPARE(Scan("ageAtExam"), U("12 SA + 4 j"));
        QCOMPARE(Scan("conception"), U("30/10/2026"));
        QCOMPARE(Scan("due"), U("Accouchement le vendredi 30 juillet 2027"));
        QCOMPARE(Scan("fromScan"), U("Début de grossesse selon l'échographie : 30/10/2026"));
        QCOMPARE(Scan("difference"), U("Écart : 6 jours plus tard selon l'échographie"));

        // BMUS 62,5 mm: 88 d as well.
        Press(Qt::Key_Down);
        QCOMPARE(Scan("formula"), U("Robinson BMUS"));
        QCOMPARE(Scan("conception"), U("30/10/2026"));

        // The range follows the formula: 20 mm dates under INTERGROWTH only
        // (62 d = 8 SA + 6 j; start 12/01/2027 - 48 d = 25/11/2026, due 25/08/2027, a Wednesday).
        Press(Qt::Key_Up);
        auto* length = Get<QLineEdit>("crownRumpLength");
        length->selectAll();
        QTest::keyClicks(length, QStringLiteral("20"));
        QCOMPARE(Scan("ageAtExam"), U("8 SA + 6 j"));
        QCOMPARE(Scan("conception"), U("25/11/2026"));
        QCOMPARE(Scan("due"), U("Accouchement le mercredi 25 août 2027"));
        Get<QComboBox>("crownRumpFormula")->setFocus();
        Press(Qt::Key_Up);
        QCOMPARE(Get<QComboBox>("crownRumpFormula")->currentText(), QStringLiteral("Robinson"));
        ExpectNoResultOnScreen("ultrasoundPage", U("LCC hors de la plage de datation : 45 à 84 mm"));
    }

    // Each row: the method's place in the list, then keys typed field after field
    // (Tab between them), as the user would; Enter applies.
    void eachMethodDatesAndAppliesWithEnter_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("conception");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("cycleKind");
        QTest::addColumn<QString>("datation");
        QTest::newRow("scan: the worked example, Robinson 62,5 mm on 12/01/2027")
            << int(kScanRow) << "ultrasoundPage" << QStringList{"12012027", "62,5"} << "31/10/2026"
            << "Accouchement le samedi 31 juillet 2027"
            << "Calcul Echo"
            << "Echo LCC 62,5 mm le 12/01/2027 (Robinson)";
        QTest::newRow("scan: twins 62,5 and 60,1 mm, the larger dates")
            << int(kScanRow) << "ultrasoundPage" << QStringList{"12012027", "62,5", " ", "60,1"} << "31/10/2026"
            << "Accouchement le samedi 31 juillet 2027"
            << "Calcul Echo"
            << "Echo LCC 62,5 et 60,1 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)";
        QTest::newRow("second trimester: PC 180 mm, LF 33 mm on 05/03/2027: 143 d, start 27/10/2026")
            << int(kHeadRow) << "headCircumferencePage" << QStringList{"05032027", "180", "33"} << "27/10/2026"
            << "Accouchement le mardi 27 juillet 2027"
            << "Calcul Echo"
            << "Echo PC 180 mm LF 33 mm le 05/03/2027 (INTERGROWTH-21st)";
        QTest::newRow("second trimester: PC 172.5 mm alone, a point typed: 140 d, start 30/10/2026")
            << int(kHeadRow) << "headCircumferencePage" << QStringList{"05032027", "172.5"} << "30/10/2026"
            << "Accouchement le vendredi 30 juillet 2027"
            << "Calcul Echo"
            << "Echo PC 172,5 mm le 05/03/2027 (INTERGROWTH-21st)";
        QTest::newRow("report: 12 SA + 3 j on 05/01/2027, start 05/01/2027 - 73 d")
            << int(kReportRow) << "reportedTermPage" << QStringList{"05012027", "12 SA + 3 j"} << "24/10/2026"
            << "Accouchement le samedi 24 juillet 2027"
            << "Compte rendu"
            << "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)";
        QTest::newRow("report: 12+3 typed short")
            << int(kReportRow) << "reportedTermPage" << QStringList{"05012027", "12+3"} << "24/10/2026"
            << "Accouchement le samedi 24 juillet 2027"
            << "Compte rendu"
            << "Terme 12 SA + 3 j le 05/01/2027 (compte rendu)";
        QTest::newRow("cycles of 32 days from 05/01/2027: + 18 d")
            << int(kCycleRow) << "cycleLengthPage" << QStringList{"05012027", "32"} << "23/01/2027"
            << "Accouchement le samedi 23 octobre 2027" << U("Cycles de 32 jours")
            << U("Cycles de 32 jours, dernières règles le 05/01/2027");
        QTest::newRow("cycles of 28 days, as the list opens: the usual + 14 d")
            << int(kCycleRow) << "cycleLengthPage" << QStringList{"05012027"} << "19/01/2027"
            << "Accouchement le mardi 19 octobre 2027" << U("Cycles de 28 jours")
            << U("Cycles de 28 jours, dernières règles le 05/01/2027");
        QTest::newRow("IVF J5, as the list opens, on 03/02/2027: - 5 d")
            << int(kTransferRow) << "embryoTransferPage" << QStringList{"03022027"} << "29/01/2027"
            << "Accouchement le vendredi 29 octobre 2027"
            << "FIV J5"
            << "FIV J5 transfert le 03/02/2027";
        QTest::newRow("IVF J3 on 01/03/2028: - 3 d over the leap day")
            << int(kTransferRow) << "embryoTransferPage" << QStringList{"01032028", "J3"} << "27/02/2028"
            << "Accouchement le lundi 27 novembre 2028"
            << "FIV J3"
            << "FIV J3 transfert le 01/03/2028";
        QTest::newRow("insemination on 10/01/2027: the day itself")
            << int(kInseminationRow) << "inseminationPage" << QStringList{"10012027"} << "10/01/2027"
            << "Accouchement le dimanche 10 octobre 2027" << U("Insémination") << U("Insémination le 10/01/2027");
        QTest::newRow("temperature, first high 15/01/2027: the last low day, 14/01/2027")
            << int(kTemperatureRow) << "temperatureCurvePage" << QStringList{"15012027"} << "14/01/2027"
            << "Accouchement le jeudi 14 octobre 2027"
            << "Courbe de Temp" << U("Courbe de température, 1re température haute le 15/01/2027");
    }
    void eachMethodDatesAndAppliesWithEnter() {
        QFETCH(int, row);
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QString, conception);
        QFETCH(QString, due);
        QFETCH(QString, cycleKind);
        QFETCH(QString, datation);

        for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
        QCOMPARE(Get<QStackedWidget>("pages")->currentWidget()->objectName(), page);
        for (const QString& keys : fields) {
            Press(Qt::Key_Tab);
            Type(keys);
        }
        const QByteArray p = page.toLatin1();
        QCOMPARE(Text(p, "conception"), conception);
        QCOMPARE(Text(p, "due"), due);
        QVERIFY(Label(p, "conception")->isVisible());

        Press(Qt::Key_Return);  // from inside the last field typed
        QCOMPARE(m_applied.size(), std::size_t(1));
        const DatingResult& r = m_applied.front();
        QVERIFY(r.HasResult());
        QCOMPARE(QString::fromStdString(r.conceptionValue), conception);
        QCOMPARE(ToQDate(*r.conception).toString(QStringLiteral("dd/MM/yyyy")), conception);
        QCOMPARE(QString::fromStdString(r.dueText), due);
        QCOMPARE(QString::fromStdString(r.cycleKind), cycleKind);
        QCOMPARE(QString::fromStdString(r.datation), datation);
        QCOMPARE(r.twins, datation.contains(QStringLiteral("jumeaux")));
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Accepted));
    }

    void applyEmitsTheRulesResultOnceAndCloses() {
        TypeCrownRumpLength(QStringLiteral("62,5"));
        QTest::mouseClick(Get<QPushButton>("applyButton"), Qt::LeftButton);
        QCOMPARE(m_applied.size(), std::size_t(1));
        const DatingResult& r = m_applied.front();
        QCOMPARE(r.conception, D(2026, 10, 31));
        QCOMPARE(r.due, D(2027, 7, 31));
        QCOMPARE(r.conceptionValue, std::string("31/10/2026"));
        QCOMPARE(r.dueValue, std::string("31/07/2027"));
        QCOMPARE(r.dueText, std::string("Accouchement le samedi 31 juillet 2027"));
        QCOMPARE(r.ageAtExamDays, std::optional<int>(87));
        QCOMPARE(r.ageAtExamText, std::string("12 SA + 3 j"));
        QCOMPARE(r.cycleKind, std::string("Calcul Echo"));
        QCOMPARE(r.datation, std::string("Echo LCC 62,5 mm le 12/01/2027 (Robinson)"));
        QCOMPARE(r.noResultReason, std::string());
        QVERIFY(!m_window->isVisible());
    }

    void cancelAndEscapeEmitNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Annuler clicked") << "click";
        QTest::newRow("Annuler reached by Tab and Space") << "space";
        QTest::newRow("Esc in the LCC field") << "escape";
        QTest::newRow("Esc in the method list") << "escape in list";
    }
    void cancelAndEscapeEmitNothing() {
        QFETCH(QString, how);
        TypeCrownRumpLength(QStringLiteral("62,5"));
        if (how == "click") {
            QTest::mouseClick(Get<QPushButton>("cancelButton"), Qt::LeftButton);
        } else if (how == "space") {
            // Jumeaux, formula, the result's and the comparison's lines, Appliquer, Annuler.
            for (int i = 0; i < 20 && FocusedControl() != QLatin1String("cancelButton"); ++i) Press(Qt::Key_Tab);
            QCOMPARE(FocusedControl(), QStringLiteral("cancelButton"));
            Press(Qt::Key_Space);
        } else if (how == "escape") {
            Press(Qt::Key_Escape);
        } else {
            Get<QListWidget>("methodList")->setFocus();
            Press(Qt::Key_Escape);
        }
        QVERIFY(m_applied.empty());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
    }

    // Each page's every field, filled so that there is a result: Esc cancels from any of them.
    void escapeCancelsFromEveryFieldOfEveryPage_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("tabs");
        QTest::newRow("scan, LCC") << int(kScanRow) << 2;
        QTest::newRow("scan, twins' check box") << int(kScanRow) << 3;
        QTest::newRow("second trimester, exam date") << int(kHeadRow) << 1;
        QTest::newRow("second trimester, LF") << int(kHeadRow) << 3;
        QTest::newRow("report, date") << int(kReportRow) << 1;
        QTest::newRow("report, term") << int(kReportRow) << 2;
        QTest::newRow("cycles, length") << int(kCycleRow) << 2;
        QTest::newRow("IVF, embryo's age") << int(kTransferRow) << 2;
        QTest::newRow("insemination, date") << int(kInseminationRow) << 1;
        QTest::newRow("temperature, date") << int(kTemperatureRow) << 1;
    }
    void escapeCancelsFromEveryFieldOfEveryPage() {
        QFETCH(int, row);
        QFETCH(int, tabs);
        Get<QLineEdit>("crownRumpLength")->setText(QStringLiteral("62,5"));
        Get<QLineEdit>("headCircumference")->setText(QStringLiteral("180"));
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("12+3"));
        for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
        for (int i = 0; i < tabs; ++i) Press(Qt::Key_Tab);
        QVERIFY(Applicable());
        Press(Qt::Key_Escape);
        QVERIFY(m_applied.empty());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
    }

    void enterAppliesFromAnyFieldOnlyWithAResult_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("the method list") << "methodList";
        QTest::newRow("the exam date") << "examDate";
        QTest::newRow("the LCC field") << "crownRumpLength";
        QTest::newRow("the twins' check box") << "twins";
        QTest::newRow("the formula list") << "crownRumpFormula";
    }
    void enterAppliesFromAnyFieldOnlyWithAResult() {
        QFETCH(QString, field);
        auto* focused = Get<QWidget>(field.toLatin1());
        focused->setFocus();
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter);
        QVERIFY(m_applied.empty());
        QVERIFY(m_window->isVisible());

        Get<QListWidget>("methodList")->setFocus();
        TypeCrownRumpLength(QStringLiteral("62,5"));
        focused->setFocus();
        QCOMPARE(FocusedControl(), field);
        Press(Qt::Key_Return);
        QCOMPARE(m_applied.size(), std::size_t(1));
        QCOMPARE(m_applied.front().datation, std::string("Echo LCC 62,5 mm le 12/01/2027 (Robinson)"));
        QVERIFY(!m_window->isVisible());
    }

    // Each page with something typed that dates, so that "Appliquer" is in the chain: its fields,
    // then the lines of its result and of its comparison that show, in reading order, then the buttons.
    void tabWalksThePageTopToBottomThenTheButtons_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("twins");
        QTest::addColumn<QStringList>("order");
        const QStringList scanComparison = {"fromLastPeriod", "fromScan",      "difference", "datingRule",
                                            "termAtExam",     "acogThreshold", "acogVerdict"};
        const QStringList buttons = {"applyButton", "cancelButton", "methodList"};
        QTest::newRow("scan") << int(kScanRow) << false
                              << QStringList{"examDate",  "crownRumpLength", "twins", "crownRumpFormula",
                                             "ageAtExam", "conception",      "due",   "formula"} +
                                     scanComparison + buttons;
        QTest::newRow("scan, twins")
            << int(kScanRow) << true
            << QStringList{"examDate",         "crownRumpLength", "twins",      "secondCrownRumpLength",
                           "crownRumpFormula", "ageAtExam",       "conception", "due",
                           "formula",          "twinChoice"} +
                   scanComparison + buttons;
        // 180 mm against the form's last period: more than four weeks apart, said so.
        QTest::newRow("second trimester")
            << int(kHeadRow) << false
            << QStringList{"headExamDate", "headCircumference", "femurLength",    "ageAtExam",     "conception",
                           "due",          "formula",           "fromLastPeriod", "fromScan",      "difference",
                           "checkDates",   "datingRule",        "termAtExam",     "acogThreshold", "acogVerdict"} +
                   buttons;
        QTest::newRow("report") << int(kReportRow) << false
                                << QStringList{"reportDate",     "reportedTerm", "ageAtExam",  "conception", "due",
                                               "fromLastPeriod", "fromScan",     "difference", "termAtExam"} +
                                       buttons;
        QTest::newRow("cycles") << int(kCycleRow) << false
                                << QStringList{"cycleLastPeriod", "cycleDays", "conception", "due"} + buttons;
        QTest::newRow("IVF") << int(kTransferRow) << false
                             << QStringList{"transferDate", "embryoAge", "conception", "due"} + buttons;
        QTest::newRow("insemination") << int(kInseminationRow) << false
                                      << QStringList{"inseminationDate", "conception", "due"} + buttons;
        QTest::newRow("temperature") << int(kTemperatureRow) << false
                                     << QStringList{"firstHighReading", "conception", "due"} + buttons;
    }
    void tabWalksThePageTopToBottomThenTheButtons() {
        QFETCH(int, row);
        QFETCH(bool, twins);
        QFETCH(QStringList, order);
        // "Appliquer" enabled on every page that has something to type.
        Get<QLineEdit>("crownRumpLength")->setText(QStringLiteral("62,5"));
        Get<QLineEdit>("secondCrownRumpLength")->setText(QStringLiteral("60,1"));
        Get<QCheckBox>("twins")->setChecked(twins);
        Get<QLineEdit>("headCircumference")->setText(QStringLiteral("180"));
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("12+3"));
        Get<QListWidget>("methodList")->setFocus();
        for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
        QCOMPARE(FocusedControl(), QStringLiteral("methodList"));
        QVERIFY(Applicable());
        QStringList seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            Press(Qt::Key_Tab);
            seen << FocusedControl();
        }
        QCOMPARE(seen, order);
        // And back the same way.
        QStringList back;
        for (qsizetype i = 0; i < order.size(); ++i) {
            Press(Qt::Key_Backtab);
            back << FocusedControl();
        }
        QStringList expectedBack = order;
        expectedBack.removeLast();
        std::reverse(expectedBack.begin(), expectedBack.end());
        expectedBack << QStringLiteral("methodList");
        QCOMPARE(back, expectedBack);
    }

    void tabSkipsApplyWithoutAResult() {
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            Press(Qt::Key_Tab);
            seen << FocusedControl();
        }
        // The reason there is no result stands in the result's place.
        QCOMPARE(seen, (QStringList{"examDate", "crownRumpLength", "twins", "crownRumpFormula", "reason"}));
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("cancelButton"));
    }

    void typingTheExamDateRedatesLikeTheFormsFields() {
        TypeCrownRumpLength(QStringLiteral("45"));
        Press(Qt::Key_Backtab);
        QCOMPARE(FocusedControl(), QStringLiteral("examDate"));
        auto* exam = Get<DateField>("examDate");
        exam->SelectPart(0);
        Type(QStringLiteral("01032028"));  // day, month, year
        QCOMPARE(exam->date(), QD(2028, 3, 1));
        // 45 mm is 77 d: 01/03/2028 - 63 d back over 29 February = 29/12/2027.
        QCOMPARE(Scan("conception"), U("29/12/2027"));
        QCOMPARE(Scan("due"), U("Accouchement le vendredi 29 septembre 2028"));
    }

    void startResetsEveryFieldFromTheFormsNewDates() {
        // A first datation, changed everywhere, then applied.
        TypeCrownRumpLength(QStringLiteral("62,5"));
        Press(Qt::Key_Tab);
        Press(Qt::Key_Down);  // INTERGROWTH
        Get<QLineEdit>("cycleDays")->setText(QStringLiteral("40"));
        Get<QComboBox>("embryoAge")->setCurrentIndex(0);
        Get<QCheckBox>("twins")->setChecked(true);
        Get<QLineEdit>("secondCrownRumpLength")->setText(QStringLiteral("60"));
        Get<QLineEdit>("headCircumference")->setText(QStringLiteral("180"));
        Get<QLineEdit>("femurLength")->setText(QStringLiteral("33"));
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("12+3"));
        Get<QListWidget>("methodList")->setCurrentRow(kTransferRow);
        Press(Qt::Key_Return);
        QCOMPARE(m_applied.size(), std::size_t(1));
        QVERIFY(!m_window->isVisible());

        // The form now says 01/03/2028 and a last period on 01/12/2027.
        m_window->Start(D(2028, 3, 1), D(2027, 12, 1), kToday);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QCOMPARE(Get<QListWidget>("methodList")->currentRow(), 0);
        QCOMPARE(Get<QStackedWidget>("pages")->currentWidget()->objectName(), QStringLiteral("ultrasoundPage"));
        QCOMPARE(FocusedControl(), QStringLiteral("methodList"));
        for (const char* field :
             {"examDate", "headExamDate", "reportDate", "transferDate", "inseminationDate", "firstHighReading"})
            QCOMPARE(Get<DateField>(field)->date(), QD(2028, 3, 1));
        QCOMPARE(Get<DateField>("cycleLastPeriod")->date(), QD(2027, 12, 1));
        for (const char* field :
             {"crownRumpLength", "secondCrownRumpLength", "headCircumference", "femurLength", "reportedTerm"})
            QCOMPARE(Get<QLineEdit>(field)->text(), QString());
        QVERIFY(!Get<QCheckBox>("twins")->isChecked());
        QVERIFY(!Get<QLineEdit>("secondCrownRumpLength")->isVisible());
        QCOMPARE(Get<QComboBox>("crownRumpFormula")->currentText(), QStringLiteral("Robinson"));
        QCOMPARE(Get<QLineEdit>("cycleDays")->text(), QStringLiteral("28"));
        QCOMPARE(Get<QComboBox>("embryoAge")->currentText(), QStringLiteral("J5"));
        ExpectNoResultOnScreen("ultrasoundPage", U("Saisir la LCC en mm"));

        // The scan is compared with the new last period: 45 mm on 01/03/2028 gives
        // 29/12/2027; 01/12/2027 + 14 = 15/12/2027, 14 days earlier; 01/12/2027 to
        // 01/03/2028 is 31 + 31 + 29 = 91 d = 13 SA + 0 j, where 14 days exceed 7.
        TypeCrownRumpLength(QStringLiteral("45"));
        QCOMPARE(Scan("conception"), U("29/12/2027"));
        QCOMPARE(Scan("fromLastPeriod"), U("Début de grossesse selon les règles : 15/12/2027"));
        QCOMPARE(Scan("difference"), U("Écart : 14 jours plus tard selon l'échographie"));
        QCOMPARE(Scan("termAtExam"), U("Terme à l'examen selon les règles : 13 SA + 0 j"));
        QCOMPARE(Scan("acogVerdict"), U("Selon ce seuil, cet écart conduirait à redater"));
    }

    void startAfterCancelShowsTheSameWindowAgain() {
        TypeCrownRumpLength(QStringLiteral("62,5"));
        Press(Qt::Key_Escape);
        QVERIFY(!m_window->isVisible());
        m_window->Start(kExam, kLastPeriod, kToday);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QCOMPARE(m_form->findChildren<DatingWindow*>().size(), qsizetype(1));
        TypeCrownRumpLength(QStringLiteral("62,5"));
        ExpectWorkedExampleOnScreen();
    }

    void aDecimalPointReadsAsTheFrenchComma() {
        TypeCrownRumpLength(QStringLiteral("62.5"));  // a numeric keypad's point
        ExpectWorkedExampleOnScreen();
        Press(Qt::Key_Return);
        QCOMPARE(m_applied.size(), std::size_t(1));
        QCOMPARE(m_applied.front().datation, std::string("Echo LCC 62,5 mm le 12/01/2027 (Robinson)"));
    }

    // Robinson 60,1 mm is 86 d, 62,5 mm 87 d: the larger dates, whichever field holds it.
    void theTwinsCheckBoxShowsTheSecondLengthAndTheLargerDates() {
        TypeCrownRumpLength(QStringLiteral("60,1"));
        auto* second = Get<QLineEdit>("secondCrownRumpLength");
        QVERIFY(!second->isVisible());
        QVERIFY(!Label("ultrasoundPage", "twinChoice")->isVisible());
        QCOMPARE(Scan("conception"), U("01/11/2026"));  // 12/01/2027 - 72 d

        Press(Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("twins"));
        QCOMPARE(Get<QCheckBox>("twins")->text(), U("Jumeaux"));
        Press(Qt::Key_Space);
        QVERIFY(Get<QCheckBox>("twins")->isChecked());
        QVERIFY(second->isVisible());
        QVERIFY(SecondLengthCaption()->isVisible());
        ExpectNoResultOnScreen("ultrasoundPage", U("Saisir la 2e LCC en mm"));

        Press(Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("secondCrownRumpLength"));
        Type(QStringLiteral("62,5"));
        QCOMPARE(Scan("ageAtExam"), U("12 SA + 3 j"));
        QCOMPARE(Scan("conception"), U("31/10/2026"));
        QCOMPARE(Scan("twinChoice"), U("la plus grande, la 2e (62,5 mm) ; écart entre les jumeaux : 1 jour"));
        QVERIFY(Label("ultrasoundPage", "twinChoice")->isVisible());
        QCOMPARE(Scan("difference"), U("Écart : 7 jours plus tard selon l'échographie"));
        QVERIFY(Applicable());

        // A length outside 45-84 mm refuses the pair.
        second->selectAll();
        Type(QStringLiteral("44"));
        ExpectNoResultOnScreen("ultrasoundPage", U("2e LCC hors de la plage de datation des jumeaux : 45 à 84 mm"));
        second->selectAll();
        Type(QStringLiteral("62,5"));

        // Unchecked, the second length goes and one fetus is dated again.
        Press(Qt::Key_Backtab);
        QCOMPARE(FocusedControl(), QStringLiteral("twins"));
        Press(Qt::Key_Space);
        QVERIFY(!second->isVisible());
        QVERIFY(!SecondLengthCaption()->isVisible());
        QCOMPARE(Scan("conception"), U("01/11/2026"));
        QVERIFY(!Label("ultrasoundPage", "twinChoice")->isVisible());

        Press(Qt::Key_Space);
        Press(Qt::Key_Return);
        QCOMPARE(m_applied.size(), std::size_t(1));
        const DatingResult& r = m_applied.front();
        QVERIFY(r.twins);
        QCOMPARE(r.conception, D(2026, 10, 31));
        QCOMPARE(r.datation,
                 std::string("Echo LCC 60,1 et 62,5 mm (jumeaux, la plus grande) le 12/01/2027 (Robinson)"));
    }

    // PC 180 mm and LF 33 mm on 05/03/2027: 143 d = 20 SA + 3 j, start 27/10/2026. The last
    // period 10/10/2026 gives 24/10/2026 and a term of 146 d = 20 SA + 6 j, where ACOG redates
    // beyond 10 days.
    void theSecondTrimesterPageDatesByTheHeadAndComparesByAcog() {
        TypeFields(kHeadRow, {"05032027", "180", "33"});
        const char* page = "headCircumferencePage";
        QCOMPARE(Text(page, "ageAtExam"), U("20 SA + 3 j"));
        QCOMPARE(Text(page, "conception"), U("27/10/2026"));
        QCOMPARE(Text(page, "due"), U("Accouchement le mardi 27 juillet 2027"));
        QCOMPARE(Text(page, "formula"), U("INTERGROWTH-21st (PC et LF)"));
        QCOMPARE(Text(page, "fromLastPeriod"), U("Début de grossesse selon les règles : 24/10/2026"));
        QCOMPARE(Text(page, "fromScan"), U("Début de grossesse selon l'échographie : 27/10/2026"));
        QCOMPARE(Text(page, "difference"), U("Écart : 3 jours plus tard selon l'échographie"));
        QVERIFY(!Label(page, "checkDates")->isVisible());
        QCOMPARE(Text(page, "datingRule"),
                 U("Une datation par la LCC au 1er trimestre, quand elle existe, prime toujours sur celle-ci"));
        QCOMPARE(Text(page, "termAtExam"), U("Terme à l'examen selon les règles : 20 SA + 6 j"));
        QCOMPARE(Text(page, "acogThreshold"),
                 U("ACOG/AIUM/SMFM (Committee Opinion 700, 2017) : redater si l'écart dépasse 10 jours à ce terme"));
        QCOMPARE(Text(page, "acogVerdict"), U("Selon ce seuil, cet écart ne conduirait pas à redater"));
        QVERIFY(Label(page, "acogVerdict")->isVisible());
        QVERIFY(Applicable());

        // LF is optional: erased, PC alone gives 144 d.
        auto* femur = Get<QLineEdit>("femurLength");
        femur->selectAll();
        Press(Qt::Key_Backspace);
        QCOMPARE(Text(page, "ageAtExam"), U("20 SA + 4 j"));
        QCOMPARE(Text(page, "formula"), U("INTERGROWTH-21st (PC seul)"));

        // Past 24 SA + 6 j, nothing is dated.
        auto* head = Get<QLineEdit>("headCircumference");
        head->setFocus();
        head->selectAll();
        Type(QStringLiteral("240"));
        ExpectNoResultOnScreen(page, U("pas de datation échographique après 24 SA + 6 j"));
        Press(Qt::Key_Return);
        QVERIFY(m_applied.empty());
        QVERIFY(m_window->isVisible());
        head->selectAll();
        Type(QStringLiteral("90"));
        ExpectNoResultOnScreen(page, U("terme estimé avant 14 SA + 0 j : datation par la LCC"));
    }

    // "12 SA 3 j le 05/01/2027": start 24/10/2026, the very day the last period gives.
    void theReportPageComparesWithTheLastPeriodWithoutAThreshold() {
        TypeFields(kReportRow, {"05012027", "12 SA 3 j"});
        const char* page = "reportedTermPage";
        QCOMPARE(Get<QLineEdit>("reportedTerm")->placeholderText(), U("12 SA + 3 j"));
        QCOMPARE(Text(page, "ageAtExam"), U("12 SA + 3 j"));
        QCOMPARE(Text(page, "conception"), U("24/10/2026"));
        QCOMPARE(Text(page, "fromLastPeriod"), U("Début de grossesse selon les règles : 24/10/2026"));
        QCOMPARE(Text(page, "fromScan"), U("Début de grossesse selon le compte rendu : 24/10/2026"));
        QCOMPARE(Text(page, "difference"), U("Écart : aucun"));
        QCOMPARE(Text(page, "termAtExam"), U("Terme à la date du compte rendu selon les règles : 12 SA + 3 j"));
        for (const char* absent : {"checkDates", "datingRule", "acogThreshold", "acogVerdict"})
            QVERIFY2(!Label(page, absent)->isVisible(), absent);
        QVERIFY(Applicable());

        auto* term = Get<QLineEdit>("reportedTerm");
        term->selectAll();
        Type(QStringLiteral("12+7"));
        ExpectNoResultOnScreen(page, U("Jours du terme : 0 à 6 j"));
        term->selectAll();
        Type(QStringLiteral("12,3"));
        ExpectNoResultOnScreen(page, U("Terme non reconnu : saisir par exemple 12 SA + 3 j, 12 SA 3 j ou 12+3"));
        Press(Qt::Key_Escape);
        QVERIFY(m_applied.empty());
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
    }

    // Today is 20/01/2027, the form's last period 10/10/2026. Each row: the page, the other
    // fields filled so that only the date is wrong, the date field and what is typed there.
    void aDateAfterTodayOrBeforeTheLastPeriodGivesNoResult_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("dateField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");
        QTest::newRow("scan tomorrow") << int(kScanRow) << "examDate"
                                       << "21012027" << U("Date de l'examen postérieure à aujourd'hui (20/01/2027)");
        QTest::newRow("scan a year ahead")
            << int(kScanRow) << "examDate"
            << "20012028" << U("Date de l'examen postérieure à aujourd'hui (20/01/2027)");
        QTest::newRow("scan before the last period")
            << int(kScanRow) << "examDate"
            << "09102026" << U("Date de l'examen antérieure aux dernières règles du formulaire (10/10/2026)");
        QTest::newRow("second trimester tomorrow")
            << int(kHeadRow) << "headExamDate"
            << "21012027" << U("Date de l'examen postérieure à aujourd'hui (20/01/2027)");
        QTest::newRow("report before the last period")
            << int(kReportRow) << "reportDate"
            << "01102026" << U("Date du compte rendu antérieure aux dernières règles du formulaire (10/10/2026)");
        QTest::newRow("cycle's last period tomorrow")
            << int(kCycleRow) << "cycleLastPeriod"
            << "21012027" << U("Date des dernières règles postérieure à aujourd'hui (20/01/2027)");
        QTest::newRow("transfer tomorrow")
            << int(kTransferRow) << "transferDate"
            << "21012027" << U("Date du transfert postérieure à aujourd'hui (20/01/2027)");
        QTest::newRow("insemination before the last period")
            << int(kInseminationRow) << "inseminationDate"
            << "09102026" << U("Date de l'insémination antérieure aux dernières règles du formulaire (10/10/2026)");
        QTest::newRow("temperature rise tomorrow")
            << int(kTemperatureRow) << "firstHighReading"
            << "21012027" << U("Date de la 1re température haute postérieure à aujourd'hui (20/01/2027)");
    }
    void aDateAfterTodayOrBeforeTheLastPeriodGivesNoResult() {
        QFETCH(int, row);
        QFETCH(QString, dateField);
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        m_window->Start(kExam, kLastPeriod, D(2027, 1, 20));
        Get<QLineEdit>("crownRumpLength")->setText(QStringLiteral("62,5"));
        Get<QLineEdit>("headCircumference")->setText(QStringLiteral("180"));
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("12+3"));
        Get<QListWidget>("methodList")->setCurrentRow(row);
        const QByteArray page = Get<QStackedWidget>("pages")->currentWidget()->objectName().toLatin1();
        QVERIFY(Applicable());
        const QDate before = Get<DateField>(dateField.toLatin1())->date();

        TypeDate(dateField.toLatin1(), typed);
        ExpectNoResultOnScreen(page, reason);
        Press(Qt::Key_Return);
        Press(Qt::Key_Enter);
        QVERIFY(m_applied.empty());
        QVERIFY(m_window->isVisible());

        // The date back where it was: a result again.
        Get<DateField>(dateField.toLatin1())->setDate(before);
        QVERIFY(Label(page, "conception")->isVisible());
        QVERIFY(Applicable());
    }

    // An exam date that names no day gives no result, and is never read as another day.
    void anExamDateThatIsNoDayGivesNoResult() {
        Get<QLineEdit>("crownRumpLength")->setText(QStringLiteral("62,5"));
        QVERIFY(Applicable());
        TypeDate("examDate", QStringLiteral("31022027"));
        Press(Qt::Key_Tab);  // the typing ends: the text is read
        QCOMPARE(Get<DateField>("examDate")->text(), QStringLiteral("31/02/2027"));
        ExpectNoResultOnScreen("ultrasoundPage", U("Date de l'examen : « 31/02/2027 » n'est pas une date valide"));
        QVERIFY(!Applicable());
        Get<DateField>("examDate")->setFocus();
        Press(Qt::Key_Return);
        QVERIFY(m_applied.empty());
        TypeDate("examDate", QStringLiteral("12012027"));
        QVERIFY(Applicable());
    }

    // The cycle assistant's date is itself a last period: it may be earlier than the form's.
    void theCyclesOwnLastPeriodMayPrecedeTheForms() {
        m_window->Start(kExam, kLastPeriod, D(2027, 1, 20));
        Get<QListWidget>("methodList")->setCurrentRow(kCycleRow);
        TypeDate("cycleLastPeriod", QStringLiteral("01092026"));
        QCOMPARE(Text("cycleLengthPage", "conception"), U("15/09/2026"));
        QVERIFY(Applicable());
        TypeDate("cycleLastPeriod", QStringLiteral("20012027"));  // today itself
        QCOMPARE(Text("cycleLengthPage", "conception"), U("03/02/2027"));
        QVERIFY(Applicable());
    }

    // The last period 20/09/2026 gives 04/10/2026. Robinson 45 mm on 12/01/2027 is 77 d, start
    // 10/11/2026: 37 days later, a warning; 62,5 mm starts 31/10/2026: 27 days, none.
    void aScanMoreThanFourWeeksFromTheDatesWarnsAndCanStillBeApplied() {
        m_window->Start(kExam, D(2026, 9, 20), kToday);
        TypeCrownRumpLength(QStringLiteral("62,5"));
        QCOMPARE(Scan("difference"), U("Écart : 27 jours plus tard selon l'échographie"));
        QVERIFY(!Label("ultrasoundPage", "checkDates")->isVisible());
        auto* length = Get<QLineEdit>("crownRumpLength");
        length->selectAll();
        Type(QStringLiteral("45"));
        QCOMPARE(Scan("difference"), U("Écart : 37 jours plus tard selon l'échographie"));
        QCOMPARE(Scan("checkDates"), U("écart de 37 jours : vérifiez les dates"));
        QVERIFY(Label("ultrasoundPage", "checkDates")->isVisible());
        QVERIFY(Applicable());
        Press(Qt::Key_Return);
        QCOMPARE(m_applied.size(), std::size_t(1));
        QCOMPARE(m_applied.front().conception, D(2026, 11, 10));
    }

    // What the field shows is what is dated, or nothing is.
    void theCycleAssistantDatesOnlyWhatItShows_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("reason");  // empty: dated
        QTest::newRow("60, never 6") << "60" << U("durée de cycle : 20 à 45 jours");
        QTest::newRow("16, never 20") << "16" << U("durée de cycle : 20 à 45 jours");
        QTest::newRow("46") << "46" << U("durée de cycle : 20 à 45 jours");
        QTest::newRow("nothing") << "" << U("Saisir la durée du cycle en jours");
        QTest::newRow("a unit typed") << "32 j"
                                      << U("Durée du cycle non reconnue : saisir un nombre de jours, par exemple 32");
        QTest::newRow("20") << "20" << QString();
        QTest::newRow("45") << "45" << QString();
    }
    void theCycleAssistantDatesOnlyWhatItShows() {
        QFETCH(QString, typed);
        QFETCH(QString, reason);
        TypeFields(kCycleRow, {"05012027"});
        Press(Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("cycleDays"));
        QCOMPARE(Get<QLineEdit>("cycleDays")->selectedText(), QStringLiteral("28"));  // typing replaces it
        if (typed.isEmpty())
            Press(Qt::Key_Backspace);
        else
            Type(typed);
        QCOMPARE(Get<QLineEdit>("cycleDays")->text(), typed);
        Press(Qt::Key_Return);
        if (!reason.isEmpty()) {
            ExpectNoResultOnScreen("cycleLengthPage", reason);
            QVERIFY(m_applied.empty());
            QVERIFY(m_window->isVisible());
            return;
        }
        QCOMPARE(m_applied.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m_applied.front().cycleKind), U("Cycles de %1 jours").arg(typed));
    }

    void theCyclePageSaysWhichLengthsItDates() {
        QStringList texts;
        for (const QLabel* l : Get<QWidget>("cycleLengthPage")->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.contains(U("jours (20 à 45)")), qPrintable(texts.join(QStringLiteral(" | "))));
        QCOMPARE(Get<QLineEdit>("cycleDays")->accessibleName(), U("Durée du cycle en jours, de 20 à 45"));
    }

    // Results come and go as the user types, on every page: the window keeps one size,
    // and no text is cut.
    void theWindowKeepsItsSizeAsResultsComeAndGo() {
        const QSize opened = m_window->size();
        // A last period a year before: every comparison warns.
        m_window->Start(kExam, D(2025, 10, 1), kToday);
        TypeCrownRumpLength(QStringLiteral("62,5"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("scan");
        Press(Qt::Key_Tab);
        Press(Qt::Key_Space);  // twins
        Press(Qt::Key_Tab);
        Type(QStringLiteral("45"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("twins");
        Press(Qt::Key_Backspace);
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("twins without a second length");
        TypeDate("examDate", QStringLiteral("01012030"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("an exam after today");

        Get<QListWidget>("methodList")->setCurrentRow(kHeadRow);
        Get<QLineEdit>("headCircumference")->setText(QStringLiteral("180"));
        Get<QLineEdit>("femurLength")->setText(QStringLiteral("33"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("second trimester");
        Get<QLineEdit>("femurLength")->setText(QStringLiteral("3,3,3"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("second trimester, femur unreadable");
        Get<QListWidget>("methodList")->setCurrentRow(kReportRow);
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("12+3"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("report");
        Get<QLineEdit>("reportedTerm")->setText(QStringLiteral("douze"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("report unreadable");
        for (const int row : {int(kCycleRow), int(kTransferRow), int(kInseminationRow), int(kTemperatureRow)}) {
            Get<QListWidget>("methodList")->setCurrentRow(row);
            EXPECT_KEPT_SIZE_AND_NOTHING_CUT("another page");
        }
        TypeDate("firstHighReading", QStringLiteral("01102025"));
        EXPECT_KEPT_SIZE_AND_NOTHING_CUT("a temperature rise before the last period");
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::DatingWindowTest)
#include "dating_window_test.moc"
