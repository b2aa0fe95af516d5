// The form and its windows as a screen reader is given them, read in process through Qt's
// accessibility interfaces (what the AT-SPI bridge reads): names, roles, labels, states, and the
// events sent while the user types, chooses in the name's completion list or looks for a patient.
// Qt sends these events only while its accessibility is active, that is under a session with the
// AT-SPI bus: CTest runs this test through tests/a11y/session.sh.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <fstream>
#include <memory>
#include <vector>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_commands.h"
#include "fakes/scripted_message_boxes.h"
#include "history_loader/history_loader.h"
#include "modal_dialogs.h"
#include "platform/history_file_linux.h"
#include "qt_test_main.h"
#include "widget_lookup.h"
#include "window/calendar_window.h"
#include "window/date_field.h"
#include "window/dating_window.h"
#include "window/due_list_window.h"
#include "window/form1.h"
#include "window/patients_window.h"
#include "window/preferences_window.h"

namespace ovalune {

namespace {

// Three patients: "du" proposes the first two, latest consultation first.
const char kHistory[] =
    "[Dupont Marie (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans 1 mois\r\nR\xE8gles=10/12/2002\r\n"
    "Conception=24/12/2002\r\nAccouchement=24/09/2003\r\nJours de grossesse=75\r\nSA=12,5\r\n"
    "[Dupuis Claire (14/07/1985)]\r\nDATE=02/03/2003\r\nR\xE8gles=01/01/2003\r\nConception=15/01/2003\r\n"
    "Accouchement=15/10/2003\r\nSA=8,5\r\n"
    "[Martin Anne (05/05/1982)]\r\nDATE=28/02/2003\r\nR\xE8gles=20/11/2002\r\nConception=04/12/2002\r\n"
    "Accouchement=27/08/2003\r\nSA=14\r\n";

// An event as the bridge passes it on: what it is about, and how that object reads then.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
};

std::vector<Heard> g_heard;

void Hear(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    g_heard.push_back({event->type(), event->object(), about != nullptr ? about->role() : QAccessible::NoRole,
                       about != nullptr ? about->text(QAccessible::Name) : QString()});
}

// What the announcements said, in order.
QStringList Announced() {
    QStringList said;
    for (const Heard& h : g_heard)
        if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification) said << h.name;
    return said;
}

QString LastAnnounced() {
    const QStringList said = Announced();
    return said.isEmpty() ? QString() : said.last();
}

int AnnouncedContaining(const QString& part) {
    int n = 0;
    for (const QString& said : Announced()) n += said.contains(part) ? 1 : 0;
    return n;
}

const Heard* LastFocus() {
    for (auto h = g_heard.rbegin(); h != g_heard.rend(); ++h)
        if (h->type == QAccessible::Focus) return &*h;
    return nullptr;
}

// The events of one kind about one object.
int EventsAbout(const QObject* object, std::initializer_list<QAccessible::Event> types) {
    int n = 0;
    for (const Heard& h : g_heard)
        for (const QAccessible::Event t : types) n += (h.object == object && h.type == t) ? 1 : 0;
    return n;
}

constexpr std::initializer_list<QAccessible::Event> kTextEvents = {
    QAccessible::TextInserted, QAccessible::TextRemoved, QAccessible::TextUpdated, QAccessible::TextCaretMoved};

QAccessibleInterface* Of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// A caption as words: its mnemonic, punctuation and case set aside ("N° &RPPS :" gives "n rpps").
QString Words(const QString& caption) {
    const QString shown = QString(caption).remove(u'&');
    QString words;
    for (const QChar c : shown) words += c.isLetterOrNumber() ? c.toLower() : QChar(u' ');
    return words.simplified();
}

bool LabelledBy(QObject* field, QObject* label) {
    for (const auto& [target, relation] : Of(field)->relations(QAccessible::Label))
        if (target->object() == label) return true;
    return false;
}

// The words of the labels a screen reader reads for a field: its "labelled by" relation's
// targets, but the group boxes that hold it (Orca leaves out a label that is an ancestor).
QString LabelsRead(QObject* field) {
    QStringList read;
    for (const auto& [target, relation] : Of(field)->relations(QAccessible::Label)) {
        bool ancestor = false;
        for (QObject* o = field->parent(); o != nullptr; o = o->parent()) ancestor = ancestor || o == target->object();
        if (!ancestor) read << target->text(QAccessible::Name);
    }
    return read.join(u' ');
}

// Every labelled input of a window: its visible label is its buddy, in its name, and its relation.
void CheckLabelledInputs(QWidget* window) {
    int checked = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* field = label->buddy();
        if (field == nullptr || qobject_cast<QLabel*>(field) != nullptr) continue;  // a result reads its caption
        const QString name = Of(field)->text(QAccessible::Name);
        const QString labelName = Of(label)->text(QAccessible::Name);
        const QString why = QStringLiteral("%1 « %2 », label « %3 »").arg(field->objectName(), name, label->text());
        // An editable combo box is named by its text under Linux: its label's own name says what it is.
        const QString named = qobject_cast<QComboBox*>(field) != nullptr ? labelName : name;
        QVERIFY2(Words(named).contains(Words(label->text())), qPrintable(why));
        QVERIFY2(Words(labelName).contains(Words(label->text())), qPrintable(why));
        QVERIFY2(LabelledBy(field, label), qPrintable(why));
        ++checked;
    }
    QVERIFY2(checked > 0, qPrintable(window->objectName()));
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FixedClock m_clock{CalendarDate::FromYmd(2024, 3, 15)};
    RegionalSettings m_settings = FrenchFranceSettings();
    RecordingCommands m_commands;
    ScriptedMessageBoxes m_boxes;
    MemoryPreferences m_preferences;
    std::unique_ptr<HistoryLoader> m_history;
    std::unique_ptr<Form1> m_form;

    template <typename W>
    W* Get(const char* name) {
        return NamedControl<W>(m_form.get(), name);
    }

    // The form with the history read, active, its name field holding the keyboard.
    void OpenForm() {
        m_form = std::make_unique<Form1>(m_clock, m_settings, *m_history, m_commands, m_boxes, m_preferences, [] {});
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_history->Start();
        QTRY_VERIFY(m_history->Latest() != nullptr);
        QTRY_COMPARE(QApplication::focusWidget(), Get<QWidget>("NOM"));
        g_heard.clear();
    }

    // Entered as by Tab, its first part selected once the screen reader was told of the focus.
    void Enter(DateField* field, int part) {
        field->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(field->selectedText().isEmpty(), false);
        field->SelectPart(part);
    }

    void TypeInName(const QString& text) {
        auto* name = Get<QLineEdit>("NOM");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, text);
    }

    // The active window once it is of that class (nullptr after the bound).
    static QWidget* WaitForActive(const char* className) {
        const auto active = [className] {
            return QApplication::activeWindow() != nullptr && QApplication::activeWindow()->inherits(className);
        };
        return QTest::qWaitFor(active, 5000) ? QApplication::activeWindow() : nullptr;
    }

private slots:
    void initTestCase() {
        QTRY_VERIFY2(QAccessible::isActive(), "Qt's accessibility is off: run under tests/a11y/session.sh");
        QAccessible::installUpdateHandler(Hear);
        QVERIFY(m_dir.isValid());
        const std::string path = m_dir.filePath(QStringLiteral("HISTORIQUE.TXT")).toStdString();
        std::ofstream(path, std::ios::binary) << kHistory;
        m_history = std::make_unique<HistoryLoader>(path, m_settings, OpenHistoryFile);
    }
    void init() { OpenForm(); }
    void cleanup() {
        ++ModalWaitGeneration();
        m_form.reset();
        g_heard.clear();
    }

    // ---- Names, labels, roles, states.

    // The label a sighted user reads is the field's buddy and is in its name; the form's
    // texts stay as they are. Combo1's is never shown: its name under Linux is its text.
    void theFormsLabelsAreTheirFieldsNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");  // the label's text on screen; empty: not shown
        QTest::addColumn<QString>("read");   // what a screen reader reads for the field
        QTest::newRow("reference date") << "DT_NOW"
                                        << "Label3"
                                        << "Date de référence"
                                        << "Date de référence";
        QTest::newRow("last period") << "DT_DDR"
                                     << "Label2"
                                     << "Dern. Règles"
                                     << "Dern. Règles : date des dernières règles";
        QTest::newRow("conception") << "DT_DDG"
                                    << "Label1"
                                    << "Conception"
                                    << "Conception : date de début de grossesse";
        QTest::newRow("cycle kind") << "Combo1"
                                    << "cycleKindLabel"
                                    << ""
                                    << "Type de cycle";
    }
    void theFormsLabelsAreTheirFieldsNames() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        QFETCH(QString, read);
        auto* f = m_form->findChild<QWidget*>(field);
        auto* l = m_form->findChild<QLabel*>(label);
        QCOMPARE(l->buddy(), f);
        QCOMPARE(l->isVisible(), !shown.isEmpty());
        if (!shown.isEmpty()) QCOMPARE(l->text(), shown);
        QVERIFY(LabelledBy(f, l));
        QCOMPARE(LabelsRead(f), read);
        if (qobject_cast<QComboBox*>(f) == nullptr) QCOMPARE(Of(f)->text(QAccessible::Name), read);
    }

    void fieldsWithoutAVisibleLabelKeepClearNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("name") << "NOM"
                              << "Nom de la patiente" << false;
        QTest::newRow("birth") << "DT_DDN"
                               << "Date de naissance" << false;
        QTest::newRow("age") << "Age"
                             << "Âge" << true;
        QTest::newRow("days") << "JG"
                              << "Jours de grossesse" << true;
        QTest::newRow("weeks") << "SA"
                               << "Semaines d'aménorrhée" << true;
        QTest::newRow("due date") << "DPA"
                                  << "Date prévue d'accouchement" << true;
    }
    void fieldsWithoutAVisibleLabelKeepClearNames() {
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(bool, readOnly);
        QAccessibleInterface* f = Of(m_form->findChild<QWidget*>(field));
        QCOMPARE(f->text(QAccessible::Name), name);
        QCOMPARE(f->role(), QAccessible::EditableText);
        QCOMPARE(bool(f->state().readOnly), readOnly);
        QVERIFY(f->state().focusable);
        QVERIFY(LabelsRead(m_form->findChild<QWidget*>(field)).isEmpty());  // nothing shadows the name
    }

    // A line's last character is read: its one attribute run covers the whole text.
    void aFieldsTextIsReadToItsLastCharacter() {
        QAccessibleTextInterface* due = Of(Get<QLineEdit>("DPA"))->textInterface();
        const QString text = Get<QLineEdit>("DPA")->text();
        int start = -1, end = -1;
        due->attributes(3, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
        QCOMPARE(due->textAtOffset(0, QAccessible::LineBoundary, &start, &end), text);
    }

    void everyLabelledInputOfEveryWindowCarriesItsLabel() {
        CheckLabelledInputs(m_form.get());
        DatingWindow dating(m_settings, m_form.get());
        dating.Start(CalendarDate::FromYmd(2024, 3, 15), CalendarDate::FromYmd(2024, 2, 2), m_clock.Today());
        for (QCheckBox* twins : dating.findChildren<QCheckBox*>()) twins->setChecked(true);  // every row shown
        CheckLabelledInputs(&dating);
        dating.reject();
        PatientsWindow patients(*m_history, m_form.get());
        CheckLabelledInputs(&patients);
        PreferencesWindow preferences(m_preferences, m_form.get());
        CheckLabelledInputs(&preferences);
        CalendarWindow calendar(m_settings, m_boxes, m_preferences, m_form.get());
        calendar.ShowConsultation("Dupont", CalendarDate::FromYmd(2024, 2, 16), m_clock.Today(), PatientFacts{},
                                  VaccinationCampaigns{});
        CheckLabelledInputs(&calendar);
        // The birth's field is captioned by its check box, "Né(e)(s) le", not by a label.
        QVERIFY(Of(calendar.findChild<DateField*>(QStringLiteral("birthDate")))
                    ->text(QAccessible::Name)
                    .startsWith(QStringLiteral("Né(e)(s) le")));
        DueListWindow dueList(m_settings, *m_history, m_preferences, m_boxes, m_form.get());
        CheckLabelledInputs(&dueList);
    }

    void aDateFieldsCalendarButtonIsNamed() {
        QAccessibleInterface* field = Of(Get<DateField>("DT_DDN"));
        QStringList buttons;
        for (int i = 0; i < field->childCount(); ++i)
            if (field->child(i)->role() == QAccessible::Button) buttons << field->child(i)->text(QAccessible::Name);
        QCOMPARE(buttons, QStringList{QStringLiteral("Ouvrir le calendrier")});
    }

    // ---- Menus from the keyboard.

    void menusOpenWithTheirMnemonicsAndF10_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << QKeyCombination(Qt::AltModifier, Qt::Key_F) << "mnuFILE";
        QTest::newRow("Alt+O") << QKeyCombination(Qt::AltModifier, Qt::Key_O) << "mnuTOOLS";
        QTest::newRow("F10") << QKeyCombination(Qt::NoModifier, Qt::Key_F10) << "mnuFILE";
    }
    void menusOpenWithTheirMnemonicsAndF10() {
        QFETCH(QKeyCombination, key);
        QFETCH(QString, menu);
        auto* name = Get<QLineEdit>("NOM");
        const QString before = name->text();
        QTest::keyClick(name, key.key(), key.keyboardModifiers());
        QTRY_COMPARE(QApplication::activePopupWidget(), m_form->findChild<QMenu*>(menu));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(name->text(), before);  // nothing typed by the key
        // Once open, each item has a letter of its own.
        QSet<QChar> letters;
        for (QAction* item : m_form->findChild<QMenu*>(menu)->actions()) {
            const qsizetype amp = item->text().indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < item->text().size(), qPrintable(item->text()));
            letters.insert(item->text()[amp + 1].toLower());
        }
        QCOMPARE(letters.size(), m_form->findChild<QMenu*>(menu)->actions().size());
    }

    // ---- What typing sends.

    // A keystroke in a date writes only the fields whose text changes; the fields without
    // the keyboard select nothing. Reference 15/03/2024, born 26/01/1999, last period 02/02/2024.
    void aKeystrokeWritesOnlyTheFieldsThatChange_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QStringList>("unchanged");
        QTest::newRow("last period's day: the age stays")
            << "DT_DDR" << 0 << "10" << QStringList{"DT_DDG", "JG", "SA", "DPA"}
            << QStringList{"Age", "DT_NOW", "DT_DDN"};
        QTest::newRow("birth month: only the age moves")
            << "DT_DDN" << 1 << "02" << QStringList{"Age"} << QStringList{"JG", "SA", "DPA", "DT_DDR", "DT_DDG"};
    }
    void aKeystrokeWritesOnlyTheFieldsThatChange() {
        QFETCH(QString, field);
        QFETCH(int, part);
        QFETCH(QString, digits);
        QFETCH(QStringList, changed);
        QFETCH(QStringList, unchanged);
        auto* typed = m_form->findChild<DateField*>(field);
        Enter(typed, part);
        g_heard.clear();
        QTest::keyClicks(typed, digits);
        for (const QString& name : changed)
            QVERIFY2(EventsAbout(m_form->findChild<QWidget*>(name), kTextEvents) > 0, qPrintable(name));
        for (const QString& name : unchanged)
            QVERIFY2(EventsAbout(m_form->findChild<QWidget*>(name), kTextEvents) == 0, qPrintable(name));
        for (const Heard& h : g_heard)
            if (h.type == QAccessible::TextSelectionChanged) QCOMPARE(h.object, static_cast<QObject*>(typed));
    }

    // A notice that appears is announced once the typing pauses: born 2020, 4 years old.
    void aNewNoticeIsAnnounced() {
        auto* birth = Get<DateField>("DT_DDN");
        Enter(birth, 2);
        QTest::keyClicks(birth, QStringLiteral("2020"));
        QTRY_COMPARE(AnnouncedContaining(QStringLiteral("Âge inhabituel pour une grossesse : 4 ans")), 1);
        QVERIFY(!Announced().join(u' ').contains(u'⚠'));  // the sign is for the eyes
    }

    // ---- The completion list.

    // However the list is left, the screen reader is back on the name field, and no row still
    // claims the focus.
    void theCompletionIsAnnouncedAndGivesTheFocusBackToTheName_data() {
        QTest::addColumn<QStringList>("keys");  // once the first row is highlighted
        QTest::addColumn<QString>("name");      // the field's text afterwards
        QTest::newRow("a choice") << QStringList{"Return"} << "Dupont Marie";
        QTest::newRow("Escape") << QStringList{"Escape"} << "du";
        QTest::newRow("Up above the first row") << QStringList{"Up"} << "du";
        QTest::newRow("typing") << QStringList{"p"} << "dup";
    }
    void theCompletionIsAnnouncedAndGivesTheFocusBackToTheName() {
        QFETCH(QStringList, keys);
        QFETCH(QString, name);
        auto* field = Get<QLineEdit>("NOM");
        TypeInName(QStringLiteral("du"));
        QTRY_COMPARE(Announced(), QStringList{QStringLiteral("2 patientes proposées, flèche bas pour choisir")});
        auto* list = m_form->findChild<QTreeView*>(QStringLiteral("patientProposalList"));
        QVERIFY(list->isVisible());

        QTest::keyClick(field, Qt::Key_Down);
        QVERIFY(LastFocus() != nullptr);
        QCOMPARE(LastFocus()->object, static_cast<QObject*>(list));
        QCOMPARE(LastFocus()->name, QStringLiteral("Dupont Marie"));
        // The row is read cell after cell, each named by its column.
        QAccessibleTableInterface* rows = Of(list)->tableInterface();
        QStringList row;
        for (int c = 0; c < rows->columnCount(); ++c) row << rows->cellAt(0, c)->text(QAccessible::Name);
        QCOMPARE(row, (QStringList{"Dupont Marie", "Naissance : 26/01/1978", "Dernière consultation : 09/03/2003",
                                   "Accouchement prévu : 24/09/2003"}));

        for (const QString& key : keys) {
            if (key == QLatin1String("Down")) QTest::keyClick(field, Qt::Key_Down);
            if (key == QLatin1String("Up")) QTest::keyClick(field, Qt::Key_Up);
            if (key == QLatin1String("Return")) QTest::keyClick(field, Qt::Key_Return);
            if (key == QLatin1String("Escape")) QTest::keyClick(field, Qt::Key_Escape);
            if (key == QLatin1String("p")) QTest::keyClicks(field, key);
        }
        QCOMPARE(field->text(), name);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(LastFocus()->object, static_cast<QObject*>(field));
        QVERIFY(Of(field)->state().focused);
        for (int r = 0; r < rows->rowCount(); ++r)
            for (int c = 0; c < rows->columnCount(); ++c)
                QVERIFY2(!rows->cellAt(r, c)->state().focused, qPrintable(rows->cellAt(r, c)->text(QAccessible::Name)));
    }

    // After a recall the form says whom it took back and her due date, once.
    void aRecallIsAnnouncedWithTheDueDate() {
        TypeInName(QStringLiteral("du"));
        QTRY_VERIFY(m_form->findChild<QTreeView*>(QStringLiteral("patientProposalList"))->isVisible());
        QTest::keyClick(Get<QLineEdit>("NOM"), Qt::Key_Down);
        QTest::keyClick(Get<QLineEdit>("NOM"), Qt::Key_Return);
        const QString said = QStringLiteral("Dupont Marie : Accouchement le mercredi 24 septembre 2003");
        QTRY_COMPARE(AnnouncedContaining(said), 1);
        QCOMPARE(Get<QLineEdit>("DPA")->text(), QStringLiteral("Accouchement le mercredi 24 septembre 2003"));
    }

    // ---- The patients window.

    void searchingKeepsTheScreenReaderInTheSearchField() {
        QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
        QWidget* window = WaitForActive("ovalune::PatientsWindow");
        QVERIFY(window != nullptr);
        auto* search = window->findChild<QLineEdit*>(QStringLiteral("search"));
        auto* table = window->findChild<QTableView*>(QStringLiteral("patients"));
        QCOMPARE(QApplication::focusWidget(), search);
        g_heard.clear();

        QTest::keyClicks(search, QStringLiteral("du"));
        for (const Heard& h : g_heard)
            if (h.type == QAccessible::Focus) QCOMPARE(h.object, static_cast<QObject*>(search));
        QTRY_COMPARE(LastAnnounced(), QStringLiteral("2 patientes sur 3"));
        QCOMPARE(table->model()->rowCount(), 2);

        // The arrows read the rows, as the table's own keys would; typing brings it back.
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(LastFocus()->object, static_cast<QObject*>(table));
        QCOMPARE(LastFocus()->name, QStringLiteral("Dupuis Claire"));
        QTest::keyClicks(search, QStringLiteral("p"));
        QCOMPARE(LastFocus()->object, static_cast<QObject*>(search));
        QTest::keyClicks(search, QStringLiteral("x"));
        QTRY_COMPARE(LastAnnounced(), QStringLiteral("Aucune patiente ne correspond à « dupx »."));

        // Each opening starts in the search field, even after the table had the keyboard.
        QTest::keyClick(search, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), table);
        QTest::keyClick(table, Qt::Key_Escape);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(WaitForActive("ovalune::Form1") != nullptr);
        QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(WaitForActive("ovalune::PatientsWindow") != nullptr);
        QCOMPARE(QApplication::focusWidget(), search);
        QCOMPARE(search->selectedText(), QStringLiteral("dupx"));  // typing replaces the last search
    }

    void aRecallFromThePatientsWindowIsAnnouncedInTheForm() {
        QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
        QWidget* window = WaitForActive("ovalune::PatientsWindow");
        QVERIFY(window != nullptr);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("martin"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!window->isVisible());
        QVERIFY(WaitForActive("ovalune::Form1") != nullptr);
        QCOMPARE(Get<QLineEdit>("NOM")->text(), QStringLiteral("Martin Anne"));
        QTRY_COMPARE(AnnouncedContaining(QStringLiteral("Martin Anne : ") + Get<QLineEdit>("DPA")->text()), 1);
    }

    // ---- Datation.

    // 45 mm on 26/01/2003 (Robinson): 11 SA + 0 j, start 24/11/2002, due Sunday 24/08/2003; the
    // last period 01/11/2002 gives a start on 15/11/2002, 9 days earlier. Born 1978: no notice.
    void aDatingResultIsAnnouncedReachedWithTabAndItsDueDateSaidInTheForm() {
        Get<DateField>("DT_NOW")->setDate(QDate(2003, 1, 26));
        Get<DateField>("DT_DDN")->setDate(QDate(1978, 1, 26));
        Get<DateField>("DT_DDR")->setDate(QDate(2002, 11, 1));
        QTest::keyClick(m_form.get(), Qt::Key_D, Qt::ControlModifier);
        QWidget* dating = WaitForActive("ovalune::DatingWindow");
        QVERIFY(dating != nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the exam date, then the LCC
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("45"));
        QTRY_COMPARE(LastAnnounced(), QStringLiteral("Début de grossesse : 24/11/2002. Accouchement le dimanche 24 "
                                                     "août 2003. Écart : 9 jours plus tard selon l'échographie"));

        // Tab goes on from the fields to the result's lines, each read with its caption.
        QStringList reached;
        for (int i = 0; i < 20 && QApplication::focusWidget()->objectName() != QLatin1String("applyButton"); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (auto* line = qobject_cast<QLabel*>(QApplication::focusWidget()))
                reached << (LabelsRead(line) + u' ' + Of(line)->text(QAccessible::Name)).trimmed();
        }
        QCOMPARE(reached.mid(0, 5),
                 (QStringList{"Terme à l'échographie : 11 SA + 0 j", "Début de grossesse : 24/11/2002",
                              "Accouchement le dimanche 24 août 2003", "Formule utilisée : Robinson",
                              "Début de grossesse selon les règles : 15/11/2002"}));
        QVERIFY(reached.contains(QStringLiteral("Écart : 9 jours plus tard selon l'échographie")));

        g_heard.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dating->isVisible());
        QVERIFY(WaitForActive("ovalune::Form1") != nullptr);
        QTRY_COMPARE(Announced(), QStringList{QStringLiteral("Accouchement le dimanche 24 août 2003")});
    }

    // ---- The calendar.

    // Opened from the form as the user opens it (Ctrl+K), on DDG 30/09/2027 and 25/12/2027.
    QWidget* OpenCalendar() {
        Get<DateField>("DT_NOW")->setDate(QDate(2027, 12, 25));
        Get<DateField>("DT_DDG")->setDate(QDate(2027, 9, 30));
        QTest::keyClick(m_form.get(), Qt::Key_K, Qt::ControlModifier);
        return WaitForActive("ovalune::CalendarWindow");
    }

    // A window for the screen reader, which names it by its title, and still the form's own
    // window, over it and not modal: the calendar (Ctrl+K) and the week's due list (Ctrl+E).
    void theFormsOwnWindowsAreReadAsWindows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::newRow("the calendar") << int(Qt::Key_K) << QStringLiteral("ovalune::CalendarWindow")
                                      << QStringLiteral("Calendrier de la grossesse");
        QTest::newRow("the due list") << int(Qt::Key_E) << QStringLiteral("ovalune::DueListWindow")
                                      << QStringLiteral("Échéancier de la semaine");
    }

    void theFormsOwnWindowsAreReadAsWindows() {
        QFETCH(int, key);
        QFETCH(QString, className);
        QFETCH(QString, title);
        QTest::keyClick(m_form.get(), Qt::Key(key), Qt::ControlModifier);
        QWidget* calendar = WaitForActive(className.toLatin1().constData());
        QVERIFY(calendar != nullptr);
        const QAccessible::Role role = Of(calendar)->role();
        QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog,
                 qPrintable(QStringLiteral("role %1").arg(role)));
        QCOMPARE(Of(calendar)->text(QAccessible::Name), title);
        QCOMPARE(Of(calendar)->parent()->role(), QAccessible::Application);
        QVERIFY(calendar->isWindow());
        QCOMPARE(calendar->parentWidget(), static_cast<QWidget*>(m_form.get()));
        QCOMPARE(calendar->windowModality(), Qt::NonModal);
    }

    // What the marker and the dimming tell the eyes is read in words, with the columns' names,
    // and the row's source is its description; the cells show what they showed. On 25/12/2027
    // the declaration (no later than 29/12/2027) holds the day, the 1st-trimester ultrasound
    // (02/12 to 22/12/2027) has ended, the 2nd exam (from 30/12/2027) is ahead.
    void theCalendarsRowsAreReadWithWhereTheyStandAndTheirSource_data() {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("read");  // the row's cells as read
        QTest::addColumn<QString>("marker");    // the marker cell as shown
        QTest::addColumn<QString>("source");
        QTest::newRow("current") << "Déclaration de grossesse et 1er examen prénatal obligatoire"
                                 << QStringList{"en cours",
                                                "Déclaration de grossesse et 1er examen prénatal obligatoire",
                                                "Dates : au plus tard le mercredi 29 décembre 2027"}
                                 << "▶"
                                 << "Source : Code de la santé publique, art. R2122-1";
        QTest::newRow("past") << "Échographie du 1er trimestre et dépistage combiné"
                              << QStringList{"passé", "Échographie du 1er trimestre et dépistage combiné",
                                             "Dates : du jeudi 02 décembre 2027 au mercredi 22 décembre 2027"}
                              << ""
                              << "Source : Arrêté du 23 juin 2009 modifié en 2018";
        // A note under the label is a sentence of its own, not run on into the label.
        QTest::newRow("current, with a note")
            << "Vaccination contre la grippe, campagne 2027-2028"
            << QStringList{"en cours",
                           "Vaccination contre la grippe, campagne 2027-2028. À tout terme de la grossesse.",
                           "Dates : du vendredi 15 octobre 2027 au lundi 31 janvier 2028"}
            << "▶"
            << "Source : HCSP 2012, vaccination contre la grippe des femmes enceintes";
        QTest::newRow("upcoming") << "2e examen prénatal obligatoire (4e mois)"
                                  << QStringList{"à venir", "2e examen prénatal obligatoire (4e mois)",
                                                 "Dates : du jeudi 30 décembre 2027 au samedi 29 janvier 2028"}
                                  << ""
                                  << "Source : Code de la santé publique, art. R2122-1";
    }
    void theCalendarsRowsAreReadWithWhereTheyStandAndTheirSource() {
        QFETCH(QString, event);
        QFETCH(QStringList, read);
        QFETCH(QString, marker);
        QFETCH(QString, source);
        QWidget* calendar = OpenCalendar();
        QVERIFY(calendar != nullptr);
        auto* table = calendar->findChild<QTableWidget*>(QStringLiteral("calendarTable"));
        int row = -1;
        for (int r = 0; r < table->rowCount() && row < 0; ++r)
            if (table->item(r, CalendarWindow::EventColumn)->text().section(u'\n', 0, 0) == event) row = r;
        QVERIFY2(row >= 0, qPrintable(event));
        QAccessibleTableInterface* rows = Of(table)->tableInterface();
        QCOMPARE(rows->columnCount(), int(CalendarWindow::ColumnCount));
        QStringList cells;
        for (int c = 0; c < CalendarWindow::ColumnCount; ++c) {
            QAccessibleInterface* cell = rows->cellAt(row, c);
            if (c != CalendarWindow::TermColumn) cells << cell->text(QAccessible::Name);
            QCOMPARE(cell->text(QAccessible::Description), source);
        }
        QCOMPARE(cells, read);
        // The term, where the row shows one, says it is the term.
        const QString term = table->item(row, CalendarWindow::TermColumn)->text();
        QCOMPARE(rows->cellAt(row, CalendarWindow::TermColumn)->text(QAccessible::Name),
                 term.isEmpty() ? QString() : QStringLiteral("Terme : ") + term);
        QCOMPARE(table->item(row, CalendarWindow::MarkerColumn)->text(), marker);
        QVERIFY(table->item(row, CalendarWindow::DatesColumn)->text().startsWith(read[2].mid(8)));
        // Down reads the next row from its first cell, where the row says where it stands.
        table->setFocus();
        table->setCurrentCell(row > 0 ? row - 1 : row + 1, CalendarWindow::MarkerColumn);
        g_heard.clear();
        QTest::keyClick(table, row > 0 ? Qt::Key_Down : Qt::Key_Up);
        QVERIFY(LastFocus() != nullptr);
        QCOMPARE(LastFocus()->object, static_cast<QObject*>(table));
        QCOMPARE(LastFocus()->name, read[0]);
    }

    // The day of the due date has no source: no description to read.
    void theDueDatesRowHasNoDescription() {
        QWidget* calendar = OpenCalendar();
        QVERIFY(calendar != nullptr);
        auto* table = calendar->findChild<QTableWidget*>(QStringLiteral("calendarTable"));
        QAccessibleTableInterface* rows = Of(table)->tableInterface();
        int checked = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, CalendarWindow::EventColumn)->text().section(u'\n', 0, 0) ==
                QStringLiteral("Date prévue de l'accouchement")) {
                QCOMPARE(rows->cellAt(r, CalendarWindow::EventColumn)->text(QAccessible::Description), QString());
                ++checked;
            }
        QCOMPARE(checked, 1);
    }

    // "Enregistré : …" under the buttons is announced once the window is active again.
    void theCalendarsSavedPdfIsAnnounced() {
        QWidget* calendar = OpenCalendar();
        QVERIFY(calendar != nullptr);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("calendrier.pdf"));
        WhenModalOpens<QFileDialog>([&](QFileDialog* dialog) {
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            if (field == nullptr || !dialog->isAncestorOf(field)) return dialog->reject();
            QTest::keyClicks(field, path);
            QTest::keyClick(field, Qt::Key_Return);
        });
        g_heard.clear();
        QTest::keyClick(calendar, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(path));
        calendar->activateWindow();  // what the window manager does when the dialog closes
        const QString said = QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(path);
        QTRY_COMPARE(Announced(), QStringList{said});
        QCOMPARE(calendar->findChild<QLabel*>(QStringLiteral("savedPdf"))->text(), said);
    }

    // ---- Préférences.

    // Each day and month of a campaign is read with the campaign and the word beside it on
    // screen, "du" or "au"; the first day also with the caption its mnemonic goes to. Under
    // Linux a list's name is its text: the months are read through a label never shown.
    void aCampaignsFieldsAreReadWithTheWordsBesideThem_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QStringList>("shown");  // the visible labels that label it
        QTest::newRow("RSV, first day") << "rsvOpensDay"
                                        << "Campagne VRS du : jour" << QStringList{"&VRS :", "du"};
        QTest::newRow("RSV, first month") << "rsvOpensMonth"
                                          << "Campagne VRS du : mois" << QStringList{};
        QTest::newRow("RSV, last day") << "rsvClosesDay"
                                       << "Campagne VRS au : jour" << QStringList{"au"};
        QTest::newRow("RSV, last month") << "rsvClosesMonth"
                                         << "Campagne VRS au : mois" << QStringList{};
        QTest::newRow("flu, first day") << "fluOpensDay"
                                        << "Campagne de la grippe du : jour" << QStringList{"&Grippe :", "du"};
        QTest::newRow("flu, last month") << "fluClosesMonth"
                                         << "Campagne de la grippe au : mois" << QStringList{};
    }
    void aCampaignsFieldsAreReadWithTheWordsBesideThem() {
        QFETCH(QString, field);
        QFETCH(QString, read);
        QFETCH(QStringList, shown);
        PreferencesWindow preferences(m_preferences, m_form.get());
        preferences.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&preferences));
        auto* f = preferences.findChild<QWidget*>(field);
        QVERIFY(f != nullptr);
        QCOMPARE(LabelsRead(f), read);
        if (qobject_cast<QComboBox*>(f) == nullptr) QCOMPARE(Of(f)->text(QAccessible::Name), read);
        QStringList visible;
        for (const auto& [target, relation] : Of(f)->relations(QAccessible::Label))
            if (auto* label = qobject_cast<QLabel*>(target->object()); label != nullptr && label->isVisible())
                visible << label->text();
        QCOMPARE(visible, shown);
        preferences.reject();
    }

    void aProblemThatStopsTheSaveIsAnnounced() {
        PreferencesWindow preferences(m_preferences, m_form.get());
        preferences.Start();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&preferences));
        preferences.findChild<QLineEdit*>(QStringLiteral("rpps"))->setText(QStringLiteral("123"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(AnnouncedContaining(QStringLiteral("Impossible d'enregistrer")) == 1);
        QCOMPARE(LastFocus()->object, preferences.findChild<QObject*>(QStringLiteral("rpps")));
        preferences.reject();
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::AccessibilityTest)
#include "accessibility_test.moc"
