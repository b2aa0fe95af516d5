// The patients window and the name completion driven as a user would, over a real history file
// read by the real loader: typing, filtering, sorting by date, recalling, and nothing without a choice.
#include "window/patients_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include "file_bytes.h"
#include "history_loader/history_loader.h"
#include "platform/history_file_linux.h"
#include "platform/ini_profile_writer.h"
#include "qt_test_main.h"
#include "window/patient_completion.h"

namespace ovalune {

namespace {

CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }

// Birth dates chosen so that their text order (03/11 < 05/05 < 14/07 < 26/01) is not their date order.
const char kHistory[] =
    "[Dupont Marie (26/01/1978)]\r\nDATE=09/03/2003\r\nAGE=25 ans 1 mois\r\nR\xE8gles=10/12/2002\r\n"
    "Conception=26/12/2002\r\nAccouchement=24/09/2003\r\nJours de grossesse=75\r\nSA=12,5\r\n"
    "[\xC9lo\xEFse Dupuis (14/07/1985)]\r\nDATE=02/03/2003\r\nR\xE8gles=01/01/2003\r\nConception=15/01/2003\r\n"
    "Accouchement=15/10/2003\r\nSA=8,5\r\n"
    "[Dupont-Martin Claire (03/11/1990)]\r\nDATE=1/23/2003\r\nR\xE8gles=12/28/2002\r\nConception=10/01/2003\r\n"
    "Accouchement=10/18/2003\r\nSA=3,5\r\n"
    "[Martin Anne (05/05/1982)]\r\nDATE=28/02/2003\r\nR\xE8gles=20/11/2002\r\nConception=04/12/2002\r\n"
    "Accouchement=27/08/2003\r\nSA=14\r\n";

// The texts of a view's rows, cells joined by " | ".
QStringList Rows(const QAbstractItemModel* model) {
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QStringList L(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* s : utf8) list << QString::fromUtf8(s);
    return list;
}

QStringList Names(const QAbstractItemModel* model) {
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r) names << model->index(r, 0).data().toString();
    return names;
}

// A small form: the name field, a field after it, and the completion on the first.
struct Form {
    QWidget window;
    QLineEdit* name = new QLineEdit(&window);
    QLineEdit* next = new QLineEdit(&window);
    Form() {
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(name);
        layout->addWidget(next);
        layout->addStretch();
        QWidget::setTabOrder(name, next);
    }
};

PatientRecall RecallIn(const QSignalSpy& spy, int i = 0) { return spy.at(i).at(0).value<PatientRecall>(); }

}  // namespace

class PatientsWidgetsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::string m_path;
    std::unique_ptr<HistoryLoader> m_loader;

    // Shows the form with the completion, the loader's first index read.
    std::unique_ptr<Form> ShownForm(std::unique_ptr<PatientCompletion>& completion) {
        auto form = std::make_unique<Form>();
        completion = std::make_unique<PatientCompletion>(*form->name, *m_loader);
        form->window.show();
        form->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&form->window)) qFatal("the form did not show");
        form->name->setFocus();
        m_loader->Start();
        if (!QTest::qWaitFor([&] { return m_loader->Latest() != nullptr; }, 5000)) qFatal("no index");
        return form;
    }

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("HISTORIQUE.TXT")).toStdString();
        WriteBytes(m_path, kHistory);
        m_loader = std::make_unique<HistoryLoader>(m_path, FrenchFranceSettings(), OpenHistoryFile);
    }
    void cleanup() { m_loader.reset(); }

    // ---- The completion in the name field.

    void twoTypedCharactersProposeThePatientsLatestConsultationFirst() {
        std::unique_ptr<PatientCompletion> completion;
        auto form = ShownForm(completion);
        QTest::keyClicks(form->name, QStringLiteral("d"));
        QVERIFY(!completion->IsShown());
        QTest::keyClicks(form->name, QStringLiteral("U"));
        QVERIFY(completion->IsShown());
        QCOMPARE(Rows(completion->ProposalList()->model()),
                 (QStringList{QStringLiteral("Dupont Marie | 26/01/1978 | 09/03/2003 | 24/09/2003"),
                              QStringLiteral("Éloïse Dupuis | 14/07/1985 | 02/03/2003 | 15/10/2003"),
                              // Its dates were written under American settings: marked, and last.
                              QStringLiteral("Dupont-Martin Claire | 03/11/1990 | 1/23/2003 * | 10/18/2003 *")}));
        QVERIFY(completion->ProposalList()
                    ->parentWidget()
                    ->findChild<QLabel*>(QStringLiteral("unreadableNote"))
                    ->isVisible());
        QCOMPARE(form->name->text(), QStringLiteral("dU"));  // the field keeps what was typed
        QCOMPARE(QApplication::focusWidget(), form->name);

        QTest::keyClicks(form->name, QStringLiteral("pont-m"));  // a hyphen typed as in the name, or a space
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Dupont Marie", "Dupont-Martin Claire"}));
        QTest::keyClicks(form->name, QStringLiteral("art"));
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Dupont-Martin Claire"}));
        form->name->clear();
        QTest::keyClicks(form->name, QStringLiteral("ÉLO"));  // accents and case do not count
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Éloïse Dupuis"}));
        form->name->clear();
        QTest::keyClicks(form->name, QStringLiteral("elo"));
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Éloïse Dupuis"}));
        form->name->clear();
        QTest::keyClicks(form->name, QStringLiteral("pon"));  // inside a word: nothing
        QVERIFY(!completion->IsShown());
        form->name->clear();
        QTest::keyClicks(form->name, QStringLiteral("mart"));  // the start of a second word
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Martin Anne", "Dupont-Martin Claire"}));
        QTest::keyClick(form->name, Qt::Key_Backspace);
        QTest::keyClick(form->name, Qt::Key_Backspace);
        QTest::keyClick(form->name, Qt::Key_Backspace);
        QVERIFY(!completion->IsShown());  // one character left
    }

    void arrowsThenEnterRecallTheHighlightedPatient() {
        std::unique_ptr<PatientCompletion> completion;
        auto form = ShownForm(completion);
        QSignalSpy recalls(completion.get(), &PatientCompletion::recallRequested);
        QSignalSpy returns(form->name, &QLineEdit::returnPressed);
        QTest::keyClicks(form->name, QStringLiteral("dup"));
        QTest::keyClick(form->name, Qt::Key_Down);
        QTest::keyClick(form->name, Qt::Key_Down);
        QTest::keyClick(form->name, Qt::Key_Down);
        QTest::keyClick(form->name, Qt::Key_Up);
        QTest::keyClick(form->name, Qt::Key_Return);
        QCOMPARE(recalls.count(), 1);
        QCOMPARE(RecallIn(recalls),
                 (PatientRecall{"Éloïse Dupuis", D(1985, 7, 14), D(2003, 1, 1), D(2003, 1, 15), {}, {}}));
        QCOMPARE(returns.count(), 0);  // the choice's Enter is the list's
        QVERIFY(!completion->IsShown());
        QCOMPARE(form->name->text(), QStringLiteral("dup"));  // setting the fields is Form1's
    }

    void aClickRecallsThePatientAndUnreadableDatesStayOut() {
        std::unique_ptr<PatientCompletion> completion;
        auto form = ShownForm(completion);
        QSignalSpy recalls(completion.get(), &PatientCompletion::recallRequested);
        QTest::keyClicks(form->name, QStringLiteral("claire"));
        QTreeView* list = completion->ProposalList();
        // Through the window system's way in, so that a click gives the focus as a real one does.
        const QPoint row =
            list->viewport()->mapTo(&form->window, list->visualRect(list->model()->index(0, 0)).center());
        QSignalSpy focusChanges(qApp, &QApplication::focusChanged);
        QTest::mouseClick(form->window.windowHandle(), Qt::LeftButton, {}, row);
        QCOMPARE(focusChanges.count(), 0);  // the list never took the focus, not even for the click
        QCOMPARE(recalls.count(), 1);
        // Only the 12/28/2002 last period does not read (month 28); 10/01/2003 reads as 10 January.
        QCOMPARE(RecallIn(recalls),
                 (PatientRecall{"Dupont-Martin Claire", D(1990, 11, 3), std::nullopt, D(2003, 1, 10), {}, {}}));
        QVERIFY(!completion->IsShown());
        QCOMPARE(QApplication::focusWidget(), form->name);  // the click took no focus
    }

    void withoutAChoiceTypingTabAndTheFieldsSignalsStayAsTheyAre() {
        // The same keys into a plain field and into one with the completion.
        const auto type = [](QLineEdit* field, QWidget* window) {
            QSignalSpy edits(field, &QLineEdit::textEdited);
            QSignalSpy returns(field, &QLineEdit::returnPressed);
            QTest::keyClicks(field, QStringLiteral("dup"));
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QStringLiteral("po"));
            QTest::keyClick(field, Qt::Key_Left);
            QTest::keyClicks(field, QStringLiteral("x"));
            QTest::keyClick(field, Qt::Key_Return);
            QStringList seen;
            for (const auto& e : edits) seen << e.at(0).toString();
            seen << QStringLiteral("returns %1").arg(returns.count());
            QTest::keyClick(field, Qt::Key_Tab);
            seen << QStringLiteral("focus on %1")
                        .arg(QApplication::focusWidget() == window->findChildren<QLineEdit*>().at(1)
                                 ? QStringLiteral("the next field")
                                 : QStringLiteral("elsewhere"));
            return seen;
        };
        Form plain;
        plain.window.show();
        plain.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plain.window));
        plain.name->setFocus();
        const QStringList withoutCompletion = type(plain.name, &plain.window);
        plain.window.hide();

        std::unique_ptr<PatientCompletion> completion;
        auto form = ShownForm(completion);
        QSignalSpy recalls(completion.get(), &PatientCompletion::recallRequested);
        const QStringList withCompletion = type(form->name, &form->window);
        QCOMPARE(withCompletion, withoutCompletion);
        QCOMPARE(withCompletion.last(), QStringLiteral("focus on the next field"));
        QCOMPARE(recalls.count(), 0);

        // Enter with the list open and no row highlighted: the field's own Enter, no recall.
        form->name->setFocus();
        form->name->clear();
        QSignalSpy returns(form->name, &QLineEdit::returnPressed);
        QTest::keyClicks(form->name, QStringLiteral("dup"));
        QVERIFY(completion->IsShown());
        QTest::keyClick(form->name, Qt::Key_Return);
        QCOMPARE(returns.count(), 1);
        QCOMPARE(recalls.count(), 0);
        QVERIFY(!completion->IsShown());
        // Down then Up back above the first row: again no row, no recall.
        QTest::keyClicks(form->name, QStringLiteral("o"));
        QTest::keyClick(form->name, Qt::Key_Down);
        QTest::keyClick(form->name, Qt::Key_Up);
        QTest::keyClick(form->name, Qt::Key_Return);
        QCOMPARE(returns.count(), 2);
        QCOMPARE(recalls.count(), 0);

        // Tab while the list is open: the focus moves on as before, the list closes, nothing is recalled.
        form->name->setFocus();
        form->name->clear();
        QTest::keyClicks(form->name, QStringLiteral("mar"));
        QVERIFY(completion->IsShown());
        QTest::keyClick(form->name, Qt::Key_Down);
        QTest::keyClick(form->name, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->next);
        QVERIFY(!completion->IsShown());
        QCOMPARE(form->name->text(), QStringLiteral("mar"));

        // Escape closes the list; a text set by the program closes it too.
        form->name->setFocus();
        QTest::keyClicks(form->name, QStringLiteral("t"));
        QVERIFY(completion->IsShown());
        QTest::keyClick(form->name, Qt::Key_Escape);
        QVERIFY(!completion->IsShown());
        QTest::keyClicks(form->name, QStringLiteral("i"));
        QVERIFY(completion->IsShown());
        form->name->setText(QStringLiteral("NOM du Patient"));
        QVERIFY(!completion->IsShown());
        QCOMPARE(recalls.count(), 0);
    }

    void theListFollowsAnOutsideWriteToTheHistory() {
        std::unique_ptr<PatientCompletion> completion;
        auto form = ShownForm(completion);
        QTest::keyClicks(form->name, QStringLiteral("pet"));
        QVERIFY(!completion->IsShown());
        QVERIFY(IniProfileWriter()
                    .StoreProfileValues("Petit Zoé (01/02/1993)", {{"DATE", "10/03/2003"}, {"Règles", "01/02/2003"}},
                                        m_path)
                    .stored);
        QTRY_VERIFY_WITH_TIMEOUT(completion->IsShown(), 5000);
        QCOMPARE(Names(completion->ProposalList()->model()), L({"Petit Zoé"}));
        QCOMPARE(form->name->text(), QStringLiteral("pet"));
    }

    // ---- The patients window.

    void listsFiltersAndSaysWhereTheHistoryIs() {
        QWidget parent;
        PatientsWindow window(*m_loader, &parent);
        QVERIFY(m_loader->Latest() == nullptr);  // nothing read before the window shows
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Retrouver une patiente"));
        QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        auto* table = window.findChild<QTableView*>(QStringLiteral("patients"));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, 5000);
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers,
                 L({"Nom", "Naissance", "Dernière consultation", "Dernières règles", "Accouchement prévu", "SA"}));
        QCOMPARE(Rows(table->model()),
                 (QStringList{QStringLiteral("Dupont Marie | 26/01/1978 | 09/03/2003 | 10/12/2002 | 24/09/2003 | 12,5"),
                              QStringLiteral("Éloïse Dupuis | 14/07/1985 | 02/03/2003 | 01/01/2003 | 15/10/2003 | 8,5"),
                              QStringLiteral("Martin Anne | 05/05/1982 | 28/02/2003 | 20/11/2002 | 27/08/2003 | 14"),
                              QStringLiteral("Dupont-Martin Claire | 03/11/1990 | 1/23/2003 * | 12/28/2002 * | "
                                             "10/18/2003 * | 3,5")}));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("historyPath"))->text(), QString::fromStdString(m_path));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("unreadableNote"))->isVisible());
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit*>(QStringLiteral("search")));

        auto* search = window.findChild<QLineEdit*>(QStringLiteral("search"));
        QTest::keyClicks(search, QStringLiteral("DUP"));
        QCOMPARE(Names(table->model()), L({"Dupont Marie", "Éloïse Dupuis", "Dupont-Martin Claire"}));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("3 patientes sur 4 — Entrée ou double-clic : reprendre la patiente dans la fiche."));
        QTest::keyClicks(search, QStringLiteral("ont mart"));
        QCOMPARE(Names(table->model()), L({"Dupont-Martin Claire"}));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("pon"));
        QCOMPARE(table->model()->rowCount(), 0);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("status"))->text(),
                 QStringLiteral("Aucune patiente ne correspond à « pon »."));

        QSignalSpy open(&window, &PatientsWindow::openHistoryRequested);
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("openInEditor")), Qt::LeftButton);
        QCOMPARE(open.count(), 1);
        QVERIFY(window.isVisible());
    }

    void columnsSortByDateNotByText() {
        QWidget parent;
        PatientsWindow window(*m_loader, &parent);
        window.show();
        auto* table = window.findChild<QTableView*>(QStringLiteral("patients"));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, 5000);
        QHeaderView* header = table->horizontalHeader();
        const auto clickColumn = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                     header->height() / 2));
        };
        clickColumn(1);  // Naissance, ascending: 1978, 1982, 1985, 1990 (as text: 03/11, 05/05, 14/07, 26/01)
        QCOMPARE(Names(table->model()), L({"Dupont Marie", "Martin Anne", "Éloïse Dupuis", "Dupont-Martin Claire"}));
        clickColumn(1);  // descending
        QCOMPARE(Names(table->model()), L({"Dupont-Martin Claire", "Éloïse Dupuis", "Martin Anne", "Dupont Marie"}));
        clickColumn(4);  // Accouchement prévu, ascending: the unreadable one first, then 27/08, 24/09, 15/10
        QCOMPARE(Names(table->model()), L({"Dupont-Martin Claire", "Martin Anne", "Dupont Marie", "Éloïse Dupuis"}));
        clickColumn(5);  // SA as numbers: 3,5 < 8,5 < 12,5 < 14
        QCOMPARE(Names(table->model()), L({"Dupont-Martin Claire", "Éloïse Dupuis", "Dupont Marie", "Martin Anne"}));
        clickColumn(0);  // names without regard to accents: Dupont Marie, Dupont-Martin, Éloïse, Martin
        QCOMPARE(Names(table->model()), L({"Dupont Marie", "Dupont-Martin Claire", "Éloïse Dupuis", "Martin Anne"}));
    }

    void enterOrADoubleClickRecallsThePatientAndClosesTheWindow() {
        QWidget parent;
        PatientsWindow window(*m_loader, &parent);
        QSignalSpy recalls(&window, &PatientsWindow::recallRequested);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* table = window.findChild<QTableView*>(QStringLiteral("patients"));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, 5000);
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("search"));
        QTest::keyClicks(search, QStringLiteral("mart"));  // Martin Anne (selected), then Dupont-Martin Claire
        QTest::keyClick(search, Qt::Key_Down);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(recalls.count(), 1);
        QCOMPARE(RecallIn(recalls),
                 (PatientRecall{"Dupont-Martin Claire", D(1990, 11, 3), std::nullopt, D(2003, 1, 10), {}, {}}));
        QVERIFY(!window.isVisible());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        search->clear();
        const QRect row = table->visualRect(table->model()->index(2, 0));  // Martin Anne
        // A double-click is a click and then the double-click event, as the window system sends them.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(recalls.count(), 2);
        QCOMPARE(RecallIn(recalls, 1),
                 (PatientRecall{"Martin Anne", D(1982, 5, 5), D(2002, 11, 20), D(2002, 12, 4), {}, {}}));
        QVERIFY(!window.isVisible());

        window.show();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(recalls.count(), 2);
    }

    void anOutsideWriteRefreshesTheListKeepingTheSearchAndTheSelection() {
        QWidget parent;
        PatientsWindow window(*m_loader, &parent);
        window.show();
        auto* table = window.findChild<QTableView*>(QStringLiteral("patients"));
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 4, 5000);
        auto* search = window.findChild<QLineEdit*>(QStringLiteral("search"));
        QTest::keyClicks(search, QStringLiteral("mart"));
        QTest::keyClick(search, Qt::Key_Down);  // Dupont-Martin Claire
        QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("Dupont-Martin Claire"));

        // Another workstation saves a new patient whose consultation is the latest.
        QVERIFY(IniProfileWriter()
                    .StoreProfileValues("Marteau Inès (07/07/1987)", {{"DATE", "11/03/2003"}}, m_path)
                    .stored);
        QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 3, 5000);
        QCOMPARE(Names(table->model()), L({"Marteau Inès", "Martin Anne", "Dupont-Martin Claire"}));
        QCOMPARE(search->text(), QStringLiteral("mart"));
        QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("Dupont-Martin Claire"));
        QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    }

    void aHistoryThatCannotBeReadIsSaidSo() {
        WriteBytes(m_path, std::string("\xFF\xFE[\0A\0]\0", 8));
        QWidget parent;
        PatientsWindow window(*m_loader, &parent);
        window.show();
        auto* status = window.findChild<QLabel*>(QStringLiteral("status"));
        QTRY_VERIFY_WITH_TIMEOUT(status->text().startsWith(QStringLiteral("L'historique n'est pas un fichier texte")),
                                 5000);
        QCOMPARE(window.findChild<QTableView*>(QStringLiteral("patients"))->model()->rowCount(), 0);
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::PatientsWidgetsTest)
#include "patients_window_test.moc"
