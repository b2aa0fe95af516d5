// Form1 driven as a user would: real key presses on the real widgets, commands recorded by a fake.
#include "window/form1.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_commands.h"
#include "fakes/scripted_message_boxes.h"
#include "file_bytes.h"
#include "history_loader/history_loader.h"
#include "platform/history_file_linux.h"
#include "qt_test_main.h"
#include "widget_lookup.h"
#include "window/calendar_window.h"
#include "window/date_field.h"
#include "window/dating_window.h"
#include "window/due_list_window.h"
#include "window/patient_completion.h"
#include "window/patients_window.h"
#include "window/preferences_window.h"

namespace ovalune {

namespace {
CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
QDate QD(int y, int m, int d) { return QDate(y, m, d); }
}  // namespace

class Form1Test : public QObject {
    Q_OBJECT

private:
    FixedClock m_clock{D(2024, 3, 15)};
    RegionalSettings m_settings = FrenchFranceSettings();
    std::unique_ptr<RecordingCommands> m_commands;
    ScriptedMessageBoxes m_boxes;
    MemoryPreferences m_preferences;
    std::unique_ptr<HistoryLoader> m_history;
    std::unique_ptr<Form1> m_form;
    int m_quits = 0;

    template <typename W>
    W* Get(const char* name) {
        return NamedControl<W>(m_form.get(), name);
    }
    QString Text(const char* name) { return Get<QLineEdit>(name)->text(); }

    // Types into the day part of a date field, as a user editing one part of the date does.
    void TypeDay(const char* field, const char* digits) {
        auto* edit = Get<DateField>(field);
        edit->setFocus();
        edit->SelectPart(0);
        QTest::keyClicks(edit, QString::fromLatin1(digits));
    }

    // A form over the real loader of the history at path, shown and active.
    void OpenForm(const std::string& historyPath) {
        m_form.reset();
        m_history = std::make_unique<HistoryLoader>(historyPath, m_settings, OpenHistoryFile);
        m_form = std::make_unique<Form1>(m_clock, m_settings, *m_history, *m_commands, m_boxes, m_preferences,
                                         [this] { ++m_quits; });
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    // The form on a history in `dir` holding exactly these bytes (Windows-1252, as saved).
    void OpenFormOn(const QTemporaryDir& dir, const std::string& bytes) {
        const std::string history = dir.filePath(QStringLiteral("HISTORIQUE.TXT")).toStdString();
        WriteBytes(history, bytes);
        QCOMPARE(ReadBytes(history), bytes);
        OpenForm(history);
    }

private slots:
    void init() {
        m_commands = std::make_unique<RecordingCommands>();
        m_quits = 0;
        OpenForm("/opt/ovalune/HISTORIQUE.TXT");
    }
    void cleanup() {
        m_form.reset();
        m_history.reset();
    }

    // Today's consultation (15/03/2024): 25 years and 1 completed month, 28 days since 16/02.
    void startupShowsTheComputedRecord() {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Ovalune v.1"));
        QCOMPARE(Get<DateField>("DT_NOW")->date(), QD(2024, 3, 15));
        QCOMPARE(Get<DateField>("DT_DDN")->date(), QD(1999, 1, 26));
        QCOMPARE(Get<DateField>("DT_DDR")->date(), QD(2024, 2, 2));
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 16));
        QCOMPARE(Text("NOM"), QStringLiteral("NOM du Patient"));
        QCOMPARE(Text("Age"), QStringLiteral("25 ans 1 mois"));
        QCOMPARE(Text("JG"), QStringLiteral("28 j.de grossesse"));
        QCOMPARE(Text("SA"), QStringLiteral("6 Sem. d'Aménorrhée"));
        QCOMPARE(Text("DPA"), QStringLiteral("Accouchement le samedi 16 novembre 2024"));
        QCOMPARE(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("Cycles réguliers"));
        QVERIFY(!Get<QLabel>("Label4")->isVisible());  // nothing to question
        QCOMPARE(FocusedControl(), QStringLiteral("NOM"));
        QCOMPARE(m_form->HistoryPath(), std::string("/opt/ovalune/HISTORIQUE.TXT"));
        QCOMPARE(Get<DateField>("DT_DDR")->minimumDate(), QD(1601, 1, 1));
        QCOMPARE(Get<DateField>("DT_DDR")->maximumDate(), QD(9999, 12, 31));
    }

    void typingAtStartUpReplacesTheDefaultName() {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Martin"));
        QCOMPARE(Text("NOM"), QStringLiteral("Martin"));
        QCOMPARE(m_form->Record().patientName, std::string("Martin"));
    }

    void typingALastPeriodMovesTheConceptionAndEveryFigure() {
        TypeDay("DT_DDR", "10");  // 10/02/2024
        QCOMPARE(Get<DateField>("DT_DDR")->date(), QD(2024, 2, 10));
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 24));
        QCOMPARE(m_form->Record().conceptionDate, D(2024, 2, 24));
        QCOMPARE(Text("JG"), QStringLiteral("20 j.de grossesse"));
        QCOMPARE(Text("DPA"), QStringLiteral("Accouchement le dimanche 24 novembre 2024"));
    }

    void typingAConceptionLeavesTheLastPeriodAlone() {
        TypeDay("DT_DDG", "20");
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 20));
        QCOMPARE(Get<DateField>("DT_DDR")->date(), QD(2024, 2, 2));
        QCOMPARE(Text("DPA"), QStringLiteral("Accouchement le mercredi 20 novembre 2024"));

        TypeDay("DT_DDR", "05");  // a new last period overrides the hand-picked conception
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 19));
    }

    void typingAReferenceDateRecomputesAgeAndPregnancy() {
        Get<DateField>("DT_NOW")->setFocus();
        Get<DateField>("DT_NOW")->SelectPart(2);
        // 16/02/2024 -> 15/03/2025: 366 + 27 = 393 days, 56 weeks and 1 day.
        QTest::keyClicks(Get<DateField>("DT_NOW"), QStringLiteral("2025"));
        QCOMPARE(Get<DateField>("DT_NOW")->date(), QD(2025, 3, 15));
        QCOMPARE(Text("Age"), QStringLiteral("26 ans 1 mois"));
        QCOMPARE(Text("JG"), QStringLiteral("393 j.de grossesse"));
        QCOMPARE(Text("SA"), QStringLiteral("58,1 Sem. d'Aménorrhée"));
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 16));
    }

    void typingABirthDateChangesOnlyTheAge() {
        const QString jg = Text("JG");
        auto* birth = Get<DateField>("DT_DDN");
        birth->setFocus();
        birth->SelectPart(1);
        QTest::keyClicks(birth, QStringLiteral("02"));  // 26/02/1999: one month younger
        QCOMPARE(Text("Age"), QStringLiteral("25 ans "));
        QCOMPARE(Text("JG"), jg);
    }

    void nameAndCycleKindGoStraightIntoTheRecord() {
        auto* nom = Get<QLineEdit>("NOM");
        nom->selectAll();
        QTest::keyClicks(nom, QStringLiteral("Dupont"));
        QCOMPARE(m_form->Record().patientName, std::string("Dupont"));

        auto* combo = Get<QComboBox>("Combo1");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        QCOMPARE(items, (QStringList{"...", "Calcul Echo", "Courbe de Temp", "Cycles Non réguliers", "Cycles réguliers",
                                     "Insémination"}));
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QStringLiteral("Grossesse gemellaire"));
        QCOMPARE(m_form->Record().cycleKind, std::string("Grossesse gemellaire"));
        QCOMPARE(combo->count(), 6);
        combo->setCurrentIndex(1);
        QCOMPARE(m_form->Record().cycleKind, std::string("Calcul Echo"));
    }

    void resultFieldsRefuseTyping() {
        for (const char* name : {"Age", "JG", "SA", "DPA"}) {
            auto* field = Get<QLineEdit>(name);
            const QString before = field->text();
            field->setFocus();
            QTest::keyClicks(field, QStringLiteral("xyz"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QCOMPARE(field->text(), before);
            QVERIFY(field->hasFocus());
        }
    }

    // A tired hand's dates, typed after entering the field by Tab (or Shift+Tab) as a user
    // does, then leaving it: what lands in the field, what the other fields keep. Start-up
    // on 15/03/2024: born 26/01/1999, last period 02/02/2024, conception 16/02/2024.
    void typedDatesLandInTheirOwnField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("keys");  // "<Tab>", "<Backtab>", "<KP.>" (the keypad's point), or text
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<bool>("unread");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<bool>("notice");  // something for the form to question
        const auto row = [](const char* label, const char* field, QStringList keys, QDate expected, bool unread,
                            const char* focusAfter, bool notice = false) {
            QTest::newRow(label) << QString::fromLatin1(field) << keys << expected << unread
                                 << QString::fromLatin1(focusAfter) << (notice || unread);
        };
        const QDate born = QD(1999, 1, 26), lastPeriod = QD(2024, 2, 2), today = QD(2024, 3, 15);
        row("birth with slashes", "DT_DDN", {"14/03/1992", "<Tab>"}, QD(1992, 3, 14), false, "DT_DDR");
        row("birth in eight digits", "DT_DDN", {"14031992", "<Tab>"}, QD(1992, 3, 14), false, "DT_DDR");
        row("birth with dashes and short parts", "DT_DDN", {"4-3-1992", "<Tab>"}, QD(1992, 3, 4), false, "DT_DDR");
        row("birth with the keypad's point", "DT_DDN", {"14", "<KP.>", "03", "<KP.>", "1992", "<Tab>"}, QD(1992, 3, 14),
            false, "DT_DDR");
        row("birth, 92 is 1992", "DT_DDN", {"140392", "<Tab>"}, QD(1992, 3, 14), false, "DT_DDR");
        row("birth, 08 is 2008", "DT_DDN", {"14/03/08", "<Tab>"}, QD(2008, 3, 14), false, "DT_DDR");
        row("birth, 24 is this year", "DT_DDN", {"01/01/24", "<Tab>"}, QD(2024, 1, 1), false, "DT_DDR", true);
        row("birth, 25 is 1925", "DT_DDN", {"01/01/25", "<Tab>"}, QD(1925, 1, 1), false, "DT_DDR", true);
        row("last period, 25 is next year", "DT_DDR", {"15/03/25", "<Tab>"}, QD(2025, 3, 15), false, "Combo1", true);
        row("last period, 97 is 1997", "DT_DDR", {"010197", "<Tab>"}, QD(1997, 1, 1), false, "Combo1", true);
        row("reference date, 23 is last year", "DT_NOW", {"01/06/23", "<Tab>"}, QD(2023, 6, 1), false, "JG", true);
        row("31 February is no day", "DT_DDN", {"31021992", "<Tab>"}, born, true, "DT_DDR");
        row("day 00 is no day", "DT_DDN", {"00/05/1992", "<Tab>"}, born, true, "DT_DDR");
        row("month 13 is no month", "DT_DDR", {"31/13/2023", "<Tab>"}, lastPeriod, true, "Combo1");
        row("29 February of a common year", "DT_NOW", {"29022023", "<Tab>"}, today, true, "JG");
        row("a year left unfinished", "DT_DDN", {"14/03/199", "<Tab>"}, born, true, "DT_DDR");
        row("a year before the range", "DT_DDN", {"14/03/1500", "<Tab>"}, born, true, "DT_DDR");
        row("Shift+Tab enters on the day", "DT_DDN", {"<Backtab>", "15", "<Tab>"}, QD(1999, 1, 15), false, "DT_DDR");
    }
    void typedDatesLandInTheirOwnField() {
        QFETCH(QString, field);
        QFETCH(QStringList, keys);
        QFETCH(QDate, expected);
        QFETCH(bool, unread);
        QFETCH(QString, focusAfter);
        QFETCH(bool, notice);
        // Entered from the control before it in the Tab order, or, for Shift+Tab, from the one after.
        const QMap<QString, QString> before = {
            {"DT_DDN", "NOM"}, {"DT_DDR", "DT_DDN"}, {"DT_DDG", "Combo1"}, {"DT_NOW", "DPA"}};
        const QMap<QString, QString> after = {{"DT_DDN", "DT_DDR"}};
        const bool backwards = keys.first() == QLatin1String("<Backtab>");
        Get<DateField>(qPrintable(field))->SelectPart(2);  // left on its year last time
        m_form->findChild<QWidget*>(backwards ? after[field] : before[field])->setFocus();
        QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (backwards) keys.removeFirst();
        QCOMPARE(FocusedControl(), field);
        for (const QString& k : keys) {
            QWidget* w = QApplication::focusWidget();
            if (k == QLatin1String("<Tab>"))
                QTest::keyClick(w, Qt::Key_Tab);
            else if (k == QLatin1String("<KP.>"))
                QTest::keyClick(w, Qt::Key_Period, Qt::KeypadModifier);
            else
                QTest::keyClicks(w, k);
        }
        const Consultation& r = m_form->Record();
        auto* typed = Get<DateField>(qPrintable(field));
        QCOMPARE(typed->date(), expected);
        QCOMPARE(typed->UnreadReason() != DateField::Unread::No, unread);
        QCOMPARE(FocusedControl(), focusAfter);
        // The other fields keep their days (the conception follows a new last period), and
        // the list and the name their texts.
        const QDate lastPeriod = field == QLatin1String("DT_DDR") ? expected : QD(2024, 2, 2);
        if (field != QLatin1String("DT_NOW")) QCOMPARE(Get<DateField>("DT_NOW")->date(), QD(2024, 3, 15));
        if (field != QLatin1String("DT_DDN")) QCOMPARE(Get<DateField>("DT_DDN")->date(), QD(1999, 1, 26));
        QCOMPARE(Get<DateField>("DT_DDR")->date(), lastPeriod);
        QCOMPARE(Get<DateField>("DT_DDG")->date(), lastPeriod.addDays(14));
        QCOMPARE(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("Cycles réguliers"));
        QCOMPARE(Text("NOM"), QStringLiteral("NOM du Patient"));
        // The record follows the field's day, and knows when its text names none.
        QCOMPARE(ToQDate(field == QLatin1String("DT_NOW")   ? r.referenceDate
                         : field == QLatin1String("DT_DDN") ? r.birthDate
                                                            : r.lastPeriodDate),
                 expected);
        QCOMPARE(r.unreadDates.size(), std::size_t(unread ? 1 : 0));
        QCOMPARE(Get<QLabel>("Label4")->isVisible(), notice);
    }

    // A day that does not exist stays as typed: framed, described, told under the figures,
    // and named in the save's confirmation; the notice goes once the field names a day.
    void aDayThatDoesNotExistIsToldAndNeverReplaced() {
        auto* birth = Get<DateField>("DT_DDN");
        Get<QLineEdit>("NOM")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(birth, QStringLiteral("31/02/1992"));
        QTest::keyClick(birth, Qt::Key_Tab);
        QCOMPARE(birth->text(), QStringLiteral("31/02/1992"));
        QVERIFY(!birth->accessibleDescription().isEmpty());
        QCOMPARE(Get<QLabel>("Label4")->text(), QStringLiteral("⚠ Le 31/02/1992 n'existe pas (date de naissance)."));
        QCOMPARE(Text("Age"), QStringLiteral("25 ans 1 mois"));  // the day before the typing: 26/01/1999

        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_commands->saved.size(), std::size_t(1));
        QCOMPARE(m_commands->saved[0].unreadDates, (std::vector<UnreadDate>{{DateInput::Birth, "31/02/1992", false}}));
        QCOMPARE(m_commands->saved[0].birthDate, D(1999, 1, 26));

        birth->setFocus();
        QTest::keyClick(birth, Qt::Key_Tab, Qt::NoModifier);  // leaving without typing changes nothing
        QCOMPARE(birth->text(), QStringLiteral("31/02/1992"));
        birth->setFocus();
        birth->SelectPart(1);
        QTest::keyClicks(birth, QStringLiteral("03"));
        QCOMPARE(birth->date(), QD(1992, 3, 31));
        QTest::keyClick(birth, Qt::Key_Tab);
        QVERIFY(birth->accessibleDescription().isEmpty());
        QVERIFY(!Get<QLabel>("Label4")->isVisible());
        QVERIFY(m_form->Record().unreadDates.empty());
    }

    // A date still being typed is read before a command uses it: "92" is 1992 for the save.
    void aCommandReadsTheDateBeingTyped() {
        auto* birth = Get<DateField>("DT_DDN");
        Get<QLineEdit>("NOM")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(birth, QStringLiteral("14/03/92"));
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_commands->saved.size(), std::size_t(1));
        QCOMPARE(m_commands->saved[0].birthDate, D(1992, 3, 14));
        QCOMPARE(birth->text(), QStringLiteral("14/03/1992"));
    }

    // The calendar opens from the keyboard, and a day picked there is the field's.
    void theCalendarPopUpPicksADay() {
        auto* lastPeriod = Get<DateField>("DT_DDR");
        lastPeriod->setFocus();
        QTest::keyClick(lastPeriod, Qt::Key_Down, Qt::AltModifier);
        auto* calendar = lastPeriod->findChild<QCalendarWidget*>();
        QVERIFY(calendar != nullptr);
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QD(2024, 2, 2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(lastPeriod->date(), QD(2024, 2, 3));
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 17));
        QCOMPARE(FocusedControl(), QStringLiteral("DT_DDR"));

        QTest::keyClick(lastPeriod, Qt::Key_F4);
        QTRY_VERIFY(calendar->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(lastPeriod->date(), QD(2024, 2, 3));
    }

    // Up and Down step the part under the keyboard.
    void arrowKeysStepThePartUnderTheKeyboard() {
        auto* lastPeriod = Get<DateField>("DT_DDR");
        lastPeriod->setFocus();
        lastPeriod->SelectPart(0);
        QTest::keyClick(lastPeriod, Qt::Key_Up);
        QCOMPARE(lastPeriod->date(), QD(2024, 2, 3));
        QTest::keyClick(lastPeriod, Qt::Key_Right);
        QTest::keyClick(lastPeriod, Qt::Key_Down);
        QCOMPARE(lastPeriod->date(), QD(2024, 1, 3));
    }

    void tabWalksTheFormsOrderAndComesBack() {
        const QStringList expected = {"DT_DDN", "DT_DDR", "Combo1", "DT_DDG",   "Age",      "DPA",
                                      "DT_NOW", "JG",     "SA",     "Command1", "Command2", "NOM"};
        QStringList seen;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << FocusedControl();
        }
        QCOMPARE(seen, expected);
    }

    void shortcutsReachTheirCommands() {
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_H, Qt::ControlModifier);
        QTest::keyClick(m_form.get(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_commands->calls, (std::vector<std::string>{"save", "history", "print"}));
        QCOMPARE(m_commands->lastPath, std::string("/opt/ovalune/HISTORIQUE.TXT"));
        QCOMPARE(m_quits, 0);
        QTest::keyClick(m_form.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(m_quits, 1);
        QCOMPARE(m_commands->calls.size(), std::size_t(3));
    }

    void toolsMenuFollowsFileAndItsWindowsWaitForFirstUse() {
        QStringList menus;
        for (QAction* a : m_form->menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"&Fichier", "&Outils"}));  // Alt+F, Alt+O
        const QList<QAction*> items = m_form->findChild<QMenu*>(QStringLiteral("mnuTOOLS"))->actions();
        QStringList captions, keys;
        for (QAction* a : items) {
            captions << a->text();
            keys << a->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(captions, (QStringList{"&Retrouver une patiente…", "&Datation…", "&Calendrier de la grossesse…",
                                        "Échéancier de la &semaine…"}));
        QCOMPARE(keys, (QStringList{"Ctrl+F", "Ctrl+D", "Ctrl+K", "Ctrl+E"}));
        QVERIFY(m_form->findChild<PatientsWindow*>() == nullptr);
        QVERIFY(m_form->findChild<DatingWindow*>() == nullptr);
        QVERIFY(m_form->findChild<CalendarWindow*>() == nullptr);
        QVERIFY(m_form->findChild<PreferencesWindow*>() == nullptr);
        QVERIFY(m_form->findChild<DueListWindow*>() == nullptr);
    }

    // The menus' shortcuts reach their windows from inside a text field, whose own editing
    // keys (Ctrl+E, end of line; Ctrl+K, delete to its end) would otherwise take them.
    void theToolsShortcutsWorkFromATextField() {
        auto* nom = Get<QLineEdit>("NOM");
        nom->setFocus();
        nom->setCursorPosition(0);
        QTest::keyClick(nom, Qt::Key_E, Qt::ControlModifier);
        auto* dueList = m_form->findChild<DueListWindow*>();
        QVERIFY(dueList != nullptr);
        QTRY_VERIFY(dueList->isVisible());
        QCOMPARE(nom->cursorPosition(), 0);
        dueList->close();
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        nom->setFocus();
        QTest::keyClick(nom, Qt::Key_K, Qt::ControlModifier);
        QTRY_VERIFY(m_form->findChild<CalendarWindow*>() != nullptr);
        QCOMPARE(Text("NOM"), QStringLiteral("NOM du Patient"));
    }

    // "Préférences…" opens on what the store holds, and what is saved there is kept there.
    void thePreferencesOpenFromTheFileMenuOnWhatIsKept() {
        m_preferences.kept.practitioner.name = "Claire Martin";
        m_form->findChild<QAction*>(QStringLiteral("mnuPREFERENCES"))->trigger();
        auto* preferences = m_form->findChild<PreferencesWindow*>();
        QVERIFY(preferences != nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(preferences));
        QCOMPARE(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("Claire Martin"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(", sage-femme"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!preferences->isVisible());
        QCOMPARE(m_preferences.kept.practitioner.name, std::string("Claire Martin, sage-femme"));
    }

    // The calendar takes the vaccination campaigns the preferences hold, and follows a season
    // saved through "Préférences…". Last period 02/02/2024: the RSV window runs from 32 SA,
    // 13/09/2024, to 36 SA + 6 j, 17/10/2024.
    void theCalendarFollowsThePreferencesCampaigns() {
        m_preferences.kept.campaigns.rsv = {{10, 1}, {1, 31}};
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        auto* calendar = m_form->findChild<CalendarWindow*>();
        QTRY_VERIFY(calendar != nullptr && calendar->isVisible());
        const auto rsvDates = [calendar] {
            auto* table = calendar->findChild<QTableWidget*>(QStringLiteral("calendarTable"));
            for (int r = 0; r < table->rowCount(); ++r)
                if (table->item(r, CalendarWindow::EventColumn)
                        ->text()
                        .startsWith(QStringLiteral("Vaccination contre le VRS")))
                    return table->item(r, CalendarWindow::DatesColumn)->text();
            return QString();
        };
        QCOMPARE(rsvDates(), QStringLiteral("du mardi 01 octobre 2024 au jeudi 17 octobre 2024"));

        // Another season kept since (by the program on another workstation), then saved here.
        m_preferences.kept.campaigns.rsv = {{9, 1}, {1, 31}};
        m_form->findChild<QAction*>(QStringLiteral("mnuPREFERENCES"))->trigger();
        auto* preferences = m_form->findChild<PreferencesWindow*>();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(preferences));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!preferences->isVisible());
        QCOMPARE(rsvDates(), QStringLiteral("du vendredi 13 septembre 2024 au jeudi 17 octobre 2024"));
    }

    // Opens the dating window as the user does, once it holds the keyboard.
    DatingWindow* OpenDating() {
        QTest::keyClick(m_form.get(), Qt::Key_D, Qt::ControlModifier);
        auto* dating = m_form->findChild<DatingWindow*>();
        if (dating == nullptr) qFatal("Ctrl+D opened no dating window");
        if (!QTest::qWaitFor([dating] { return dating->isVisible() && QApplication::activeWindow() == dating; }))
            qFatal("the dating window did not take the keyboard");
        return dating;
    }

    // 45 mm on 26/01/2003 with Robinson: 8.052·√45 + 23.73 = 77.7 → 77 days = 11 SA + 0 j, so the
    // start is 26/01/2003 − 63 days = 24/11/2002, 63 days ago (9 weeks: "11" SA). The last period
    // is first put before the exam (01/11/2002), which may not follow it.
    void aDatingAssistantsResultGoesIntoTheConceptionFieldAsAPickWould() {
        Get<DateField>("DT_NOW")->setDate(QD(2003, 1, 26));
        Get<DateField>("DT_DDR")->setDate(QD(2002, 11, 1));
        QTest::keyClick(m_form.get(), Qt::Key_D, Qt::ControlModifier);
        auto* dating = m_form->findChild<DatingWindow*>();
        QVERIFY(dating != nullptr);
        QTRY_VERIFY(dating->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dating));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the exam date, then the LCC
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dating->isVisible());

        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2002, 11, 24));
        QCOMPARE(Get<DateField>("DT_DDR")->date(), QD(2002, 11, 1));  // the last period stays as typed
        QCOMPARE(Text("JG"), QStringLiteral("63 j.de grossesse"));
        QCOMPARE(Text("SA"), QStringLiteral("11 Sem. d'Aménorrhée"));
        QCOMPARE(Text("DPA"), QStringLiteral("Accouchement le dimanche 24 août 2003"));
        QCOMPARE(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("Calcul Echo"));
        QCOMPARE(m_form->Record().cycleKind, std::string("Calcul Echo"));
        QCOMPARE(m_form->Record().datingMethod, std::string("Echo LCC 45 mm le 26/01/2003 (Robinson)"));

        TypeDay("DT_DDG", "25");  // a hand edit: the start is the user's own again
        QCOMPARE(m_form->Record().datingMethod, std::string());
        QCOMPARE(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("Calcul Echo"));
    }

    // The clock says 15/03/2024: an exam on the 16th has not happened yet.
    void theDatingWindowKnowsToday() {
        Get<DateField>("DT_NOW")->setDate(QD(2024, 3, 16));
        DatingWindow* dating = OpenDating();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        const auto* reason =
            dating->findChild<QWidget*>(QStringLiteral("ultrasoundPage"))->findChild<QLabel*>(QStringLiteral("reason"));
        QCOMPARE(reason->text(), QStringLiteral("Date de l'examen postérieure à aujourd'hui (15/03/2024)"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dating->isVisible());
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 16));

        // On the 15th itself, 45 mm dates: 15/03/2024 − 63 d = 12/01/2024.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dating->isVisible());
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        Get<DateField>("DT_NOW")->setDate(QD(2024, 3, 15));
        OpenDating();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dating->isVisible());
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 1, 12));
    }

    // A cycle of another length is named as such in the cycle list, a text of its own; the list's
    // items stay as they are. Last period 02/02/2024 + (32 − 14) d = 20/02/2024.
    void cyclesOfAnotherLengthAreNamedWithTheirLength() {
        DatingWindow* dating = OpenDating();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the second-trimester scan
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the report
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // cycles
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);   // their last period: the form's
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("32"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dating->isVisible());

        auto* combo = Get<QComboBox>("Combo1");
        QCOMPARE(combo->currentText(), QStringLiteral("Cycles de 32 jours"));
        QCOMPARE(m_form->Record().cycleKind, std::string("Cycles de 32 jours"));
        QCOMPARE(combo->count(), 6);
        QCOMPARE(combo->findText(QStringLiteral("Cycles de 32 jours")), -1);
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2024, 2, 20));
        QCOMPARE(m_form->Record().datingMethod, std::string("Cycles de 32 jours, dernières règles le 02/02/2024"));
    }

    void cancellingTheDatingAssistantChangesNothing() {
        const Consultation before = m_form->Record();
        QTest::keyClick(m_form.get(), Qt::Key_D, Qt::ControlModifier);
        auto* dating = m_form->findChild<DatingWindow*>();
        QTRY_VERIFY(dating->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dating));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("62,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dating->isVisible());
        QVERIFY(m_form->Record() == before);
    }

    // The calendar follows the form: Ctrl+K opens it on the form's dates, then every edit shows there.
    void theCalendarFollowsTheForm() {
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        auto* calendar = m_form->findChild<CalendarWindow*>();
        QVERIFY(calendar != nullptr);
        QTRY_VERIFY(calendar->isVisible());
        const auto shown = [calendar](const char* name) {
            return calendar->findChild<QLabel*>(QString::fromLatin1(name))->text();
        };
        QCOMPARE(shown("startDate"), QStringLiteral("16/02/2024"));
        QCOMPARE(shown("patientName"), QStringLiteral("NOM du Patient"));

        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        TypeDay("DT_DDR", "10");  // conception 24/02/2024
        QCOMPARE(shown("startDate"), QStringLiteral("24/02/2024"));
        TypeDay("DT_DDG", "20");
        QCOMPARE(shown("startDate"), QStringLiteral("20/02/2024"));
        auto* nom = Get<QLineEdit>("NOM");
        nom->setFocus();
        nom->selectAll();
        QTest::keyClicks(nom, QStringLiteral("Dupont"));
        QCOMPARE(shown("patientName"), QStringLiteral("Dupont"));
        QCOMPARE(shown("dueDate"), QStringLiteral("mercredi 20 novembre 2024"));
    }

    // A fact changed in the calendar goes into the record, which the calendar then shows, and
    // the save takes it; Ctrl+S in the form saves the record as it stands.
    void theCalendarsFactsGoIntoTheRecordAndTheSave() {
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        auto* calendar = m_form->findChild<CalendarWindow*>();
        QTRY_VERIFY(calendar != nullptr && calendar->isVisible());
        auto* rhesus = calendar->findChild<QComboBox*>(QStringLiteral("rhesus"));
        rhesus->setFocus();
        QTest::keyClick(rhesus, Qt::Key_Up);
        QTest::keyClick(rhesus, Qt::Key_Up);  // inconnu -> positif -> négatif
        QCOMPARE(m_form->Record().facts.rhesus, Rhesus::Negative);
        auto* known = calendar->findChild<QCheckBox*>(QStringLiteral("birthKnown"));
        known->setFocus();
        QTest::keyClick(known, Qt::Key_Space);  // born on the reference day, 15/03/2024, for now
        QCOMPARE(m_form->Record().facts.birth, std::optional(D(2024, 3, 15)));

        // The form's dates move the calendar, the facts stay.
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        TypeDay("DT_DDR", "10");
        QCOMPARE(m_form->Record().facts.rhesus, Rhesus::Negative);
        QCOMPARE(rhesus->currentText(), QStringLiteral("négatif"));
        QTest::keyClick(m_form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_commands->saved.size(), std::size_t(1));
        QCOMPARE(m_commands->saved[0].facts.rhesus, Rhesus::Negative);
        QCOMPARE(m_commands->saved[0].facts.birth, std::optional(D(2024, 3, 15)));
    }

    // Two equal crown-rump lengths date twins: the pregnancy becomes twins in the record and the calendar.
    void aTwinDatingMakesThePregnancyTwins() {
        Get<DateField>("DT_NOW")->setDate(QD(2024, 3, 15));
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        auto* calendar = m_form->findChild<CalendarWindow*>();
        QTRY_VERIFY(calendar != nullptr && calendar->isVisible());
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        const auto dateTwins = [this] {
            DatingWindow* dating = OpenDating();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the exam date, then the LCC
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // "Jumeaux"
            if (!qobject_cast<QCheckBox*>(QApplication::focusWidget())->isChecked())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the second LCC
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return QTest::qWaitFor([dating] { return !dating->isVisible(); });
        };
        QVERIFY(dateTwins());
        QVERIFY2(m_form->Record().datingMethod.find("jumeaux") != std::string::npos,
                 m_form->Record().datingMethod.c_str());
        QCOMPARE(m_form->Record().facts.multiplicity, Multiplicity::Twins);
        QCOMPARE(calendar->findChild<QComboBox*>(QStringLiteral("multiplicity"))->currentText(),
                 QStringLiteral("gémellaire"));
        // Triplets set by hand stay triplets after another twin dating.
        auto* multiplicity = calendar->findChild<QComboBox*>(QStringLiteral("multiplicity"));
        multiplicity->setFocus();
        QTest::keyClick(multiplicity, Qt::Key_Down);
        QCOMPARE(m_form->Record().facts.multiplicity, Multiplicity::TripletsOrMore);
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));
        QVERIFY(dateTwins());
        QCOMPARE(m_form->Record().facts.multiplicity, Multiplicity::TripletsOrMore);
    }

    // A recalled patient brings her facts; the next one, without any, brings the defaults.
    void aRecallPutsBackHerFactsAndTheCalendarShowsThem() {
        QTemporaryDir dir;
        OpenFormOn(dir,
                   "[Martin (01/02/1980)]\r\nDATE=01/03/2003\r\nR\xE8gles=01/01/2003\r\nConception=15/01/2003\r\n"
                   "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nR\xE8gles=10/12/2002\r\nConception=24/12/2002\r\n"
                   "Rh\xE9sus=n\xE9gatif\r\nGrossesse=g\xE9mellaire\r\nNaissance de l'enfant=20/09/2003\r\n");
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        auto* calendar = m_form->findChild<CalendarWindow*>();
        QTRY_VERIFY(calendar != nullptr && calendar->isVisible());
        // The calendar takes the focus when it opens; give it back to the form only once it has.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(calendar));
        m_form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(m_form.get()));

        const auto recall = [this](const char* typed) {
            auto* nom = Get<QLineEdit>("NOM");
            nom->setFocus();
            nom->selectAll();
            QTest::keyClicks(nom, QString::fromLatin1(typed));
            auto* completion = m_form->findChild<PatientCompletion*>();
            QTRY_VERIFY_WITH_TIMEOUT(completion->IsShown(), 5000);
            QTest::keyClick(nom, Qt::Key_Down);
            QTest::keyClick(nom, Qt::Key_Return);
        };
        recall("du");
        QCOMPARE(m_form->Record().facts, (PatientFacts{Rhesus::Negative, ToxoplasmosisImmunity::Unknown, false,
                                                       Multiplicity::Twins, D(2003, 9, 20)}));
        QCOMPARE(calendar->findChild<QComboBox*>(QStringLiteral("rhesus"))->currentText(), QStringLiteral("négatif"));
        QCOMPARE(calendar->findChild<QComboBox*>(QStringLiteral("multiplicity"))->currentText(),
                 QStringLiteral("gémellaire"));
        QVERIFY(calendar->findChild<QCheckBox*>(QStringLiteral("birthKnown"))->isChecked());
        QCOMPARE(calendar->findChild<DateField*>(QStringLiteral("birthDate"))->date(), QD(2003, 9, 20));

        recall("ma");
        QCOMPARE(m_form->Record().patientName, std::string("Martin"));
        QCOMPARE(m_form->Record().facts, PatientFacts{});
        QCOMPARE(calendar->findChild<QComboBox*>(QStringLiteral("rhesus"))->currentText(), QStringLiteral("inconnu"));
        QVERIFY(!calendar->findChild<QCheckBox*>(QStringLiteral("birthKnown"))->isChecked());
    }

    // Two saved patients; Dupont's conception was set apart from her last period (by a scan).
    // Typing "du" proposes her; choosing her puts back her name and dates in the form's order.
    void choosingAProposedPatientRecallsHerAsIfTyped() {
        QTemporaryDir dir;
        OpenFormOn(dir,
                   "[Martin (01/02/1980)]\r\nDATE=01/03/2003\r\nR\xE8gles=01/01/2003\r\nConception=15/01/2003\r\n"
                   "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\nR\xE8gles=10/12/2002\r\nConception=28/12/2002\r\n"
                   "Datation=Echo LCC 45 mm le 09/03/2003 (Robinson)\r\n");

        auto* nom = Get<QLineEdit>("NOM");
        QTest::keyClicks(nom, QStringLiteral("du"));
        auto* completion = m_form->findChild<PatientCompletion*>();
        QTRY_VERIFY_WITH_TIMEOUT(completion->IsShown(), 5000);
        QCOMPARE(completion->ProposalList()->model()->rowCount(), 1);
        QTest::keyClick(nom, Qt::Key_Down);
        QTest::keyClick(nom, Qt::Key_Return);

        QCOMPARE(Text("NOM"), QStringLiteral("Dupont"));
        QCOMPARE(m_form->Record().patientName, std::string("Dupont"));
        QCOMPARE(Get<DateField>("DT_DDN")->date(), QD(1978, 1, 26));
        QCOMPARE(Get<DateField>("DT_DDR")->date(), QD(2002, 12, 10));
        QCOMPARE(Get<DateField>("DT_DDG")->date(), QD(2002, 12, 28));  // not the last period + 14
        QCOMPARE(Text("DPA"), QStringLiteral("Accouchement le dimanche 28 septembre 2003"));
        QCOMPARE(m_form->Record().datingMethod, std::string("Echo LCC 45 mm le 09/03/2003 (Robinson)"));
        QCOMPARE(Get<DateField>("DT_NOW")->date(), QD(2024, 3, 15));  // the reference date stays
        QCOMPARE(Get<QComboBox>("Combo1")->currentText(), QStringLiteral("Cycles réguliers"));
        QVERIFY(!completion->IsShown());
    }

    void withoutAChoiceTheNameIsTypedAndTabMovesOn() {
        QTemporaryDir dir;
        OpenFormOn(dir, "[Dupont (26/01/1978)]\r\nDATE=09/03/2003\r\n");
        auto* nom = Get<QLineEdit>("NOM");
        QTest::keyClicks(nom, QStringLiteral("Dup"));
        auto* completion = m_form->findChild<PatientCompletion*>();
        QTRY_VERIFY_WITH_TIMEOUT(completion->IsShown(), 5000);
        QTest::keyClick(nom, Qt::Key_Tab);
        QCOMPARE(FocusedControl(), QStringLiteral("DT_DDN"));
        QCOMPARE(m_form->Record().patientName, std::string("Dup"));
        QCOMPARE(Get<DateField>("DT_DDN")->date(), QD(1999, 1, 26));
    }

    void menuShowsItsCaptionsAndShortcuts() {
        const QList<QAction*> items = m_form->findChild<QMenu*>(QStringLiteral("mnuFILE"))->actions();
        QStringList captions, keys;
        for (QAction* a : items) {
            captions << a->text();
            keys << a->shortcut().toString(QKeySequence::PortableText);
        }
        QCOMPARE(captions, (QStringList{"&Sauver les données", "&Historique", "&Imprimer le certificat",
                                        "&Préférences…", "&Quitter"}));
        QCOMPARE(keys, (QStringList{"Ctrl+S", "Ctrl+H", "Ctrl+P", "", "Ctrl+Q"}));
    }

    void saveButtonSavesAndEnterOrEscapeTriggerNothing() {
        auto* save = Get<QToolButton>("Command1");
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Return);
        QTest::keyClick(save, Qt::Key_Escape);
        QVERIFY(m_commands->calls.empty());
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(m_commands->calls, std::vector<std::string>{"save"});
    }

    void quitButtonEndsWithoutTheSaveQuestion() {
        QTest::mouseClick(Get<QToolButton>("Command2"), Qt::LeftButton);
        QCOMPARE(m_quits, 1);
        m_form->close();  // the event loop ending destroys the window; nothing more may be asked
        QVERIFY(m_commands->calls.empty());
    }

    void closingTheWindowOffersToSaveOnceAndCloses() {
        QTest::keyClicks(Get<QLineEdit>("NOM"), QStringLiteral("X"));
        QVERIFY(m_form->close());
        QCOMPARE(m_commands->calls, std::vector<std::string>{"save"});
        QCOMPARE(m_commands->saved.front().patientName, m_form->Record().patientName);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_quits, 0);
    }

    void theLongestTextsFitTheirFields() {
        // Negative figures at start-up grow with the years; a due date in September on a Wednesday is the longest.
        const struct {
            const char* field;
            const char* text;
        } rows[] = {{"Age", "-99 ans -11 mois"},
                    {"JG", "-10154 j.de grossesse"},
                    {"SA", "-1448,6 Sem. d'Aménorrhée"},
                    {"DPA", "Accouchement le mercredi 29 septembre 2027"},
                    {"NOM", "Marie-Bérengère Dupont-Martin"}};
        for (const auto& r : rows) {
            auto* field = Get<QLineEdit>(r.field);
            const int room = field->contentsRect().width() - 8;  // frame and the editor's own margins
            QVERIFY2(field->fontMetrics().horizontalAdvance(QString::fromUtf8(r.text)) <= room, r.field);
        }
        for (const char* name : {"DT_NOW", "DT_DDN", "DT_DDR", "DT_DDG"}) {
            auto* edit = Get<DateField>(name);
            edit->setDate(QD(2028, 12, 28));
            const int room =
                edit->contentsRect().width() - edit->textMargins().left() - edit->textMargins().right() - 4;
            QVERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) <= room, name);
        }
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::Form1Test)
#include "form1_test.moc"
