// Form1 on every desktop: the result fields' colours and the rows of every table (the patients
// window, the name's completion list, the calendar) measured (WCAG 2.x contrast) under a light, a dark and a
// high-contrast palette, one without a usable alternate row colour, and KDE sessions (Breeze Dark,
// and a high-contrast scheme that gives no alternate background); and every control inside its
// frame at each screen scale the tests run with.
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cmath>
#include <fstream>
#include <memory>

#include "fakes/fixed_clock.h"
#include "fakes/memory_preferences.h"
#include "fakes/recording_commands.h"
#include "fakes/scripted_message_boxes.h"
#include "history_loader/history_loader.h"
#include "platform/history_file_linux.h"
#include "qt_test_main.h"
#include "window/calendar_window.h"
#include "window/form1.h"
#include "window/patients_window.h"

namespace ovalune {

namespace {

// WCAG 2.x relative luminance of an sRGB colour.
double Luminance(const QColor& c) {
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette DarkFusionPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, QColor(35, 35, 35));
    return p;
}

QPalette HighContrastPalette() {
    QPalette p(Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::yellow);
    p.setColor(QPalette::Button, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, Qt::cyan);
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// A scheme that gives no alternate row colour: Qt keeps its light default under the scheme's white text.
QPalette NoAlternatePalette() {
    QPalette p = HighContrastPalette();
    p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    return p;
}

const char* const kResultFields[] = {"Age", "JG", "SA", "DPA"};

// Three patients, so that a table shows two rows besides the selected one.
const char kHistory[] =
    "[Dupont Marie (26/01/1978)]\r\nDATE=09/03/2003\r\nR\xE8gles=10/12/2002\r\nConception=24/12/2002\r\n"
    "[Dupuis Claire (14/07/1985)]\r\nDATE=02/03/2003\r\nR\xE8gles=01/01/2003\r\nConception=15/01/2003\r\n"
    "[Dupré Anne (05/05/1982)]\r\nDATE=28/02/2003\r\nR\xE8gles=20/11/2002\r\nConception=04/12/2002\r\n";

}  // namespace

class Form1ThemeTest : public QObject {
    Q_OBJECT

    FixedClock m_clock{CalendarDate::FromYmd(2024, 3, 15)};
    RegionalSettings m_settings = FrenchFranceSettings();
    RecordingCommands m_commands;
    ScriptedMessageBoxes m_boxes;
    MemoryPreferences m_preferences;
    HistoryLoader m_history{"/opt/ovalune/HISTORIQUE.TXT", m_settings, OpenHistoryFile};

    std::unique_ptr<Form1> NewForm() {
        auto form = std::make_unique<Form1>(m_clock, m_settings, m_history, m_commands, m_boxes, m_preferences, [] {});
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the form was not exposed");
        return form;
    }

    // Every result field: its text against its painted background, in every state of the window.
    void CheckResultFieldsAreLegible(Form1& form) {
        for (const char* name : kResultFields) {
            auto* field = form.findChild<QLineEdit*>(QString::fromLatin1(name));
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QColor text = field->palette().color(group, QPalette::Text);
                const QColor base = field->palette().color(group, QPalette::Base);
                const double ratio = ContrastRatio(text, base);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                      .arg(QString::fromLatin1(name), text.name(), base.name())
                                                      .arg(ratio, 0, 'f', 1)));
            }
            // The style paints that background: a point of the field that holds no text.
            const QImage painted = field->grab().toImage();
            const QColor background = painted.pixelColor(painted.width() - 4, painted.height() / 2);
            QCOMPARE(background.name(), field->palette().color(QPalette::Active, QPalette::Base).name());
        }
    }

    // A row's painted background, at its right end, where no text is: what the style filled it with.
    static QColor RowBackground(QAbstractItemView* view, int row) {
        const QImage painted = view->viewport()->grab().toImage();
        const QRect cell = view->visualRect(view->model()->index(row, view->model()->columnCount() - 1));
        return painted.pixelColor(cell.right() - 2, cell.center().y());
    }

    // Every other row of every table reads: the alternate background and the plain one both
    // contrast with the text, and are what the rows are painted with.
    void CheckTableRowsAreLegible() {
        QTemporaryDir dir;
        const std::string path = dir.filePath(QStringLiteral("HISTORIQUE.TXT")).toStdString();
        std::ofstream(path, std::ios::binary) << kHistory;
        HistoryLoader history(path, m_settings, OpenHistoryFile);
        auto form = std::make_unique<Form1>(m_clock, m_settings, history, m_commands, m_boxes, m_preferences, [] {});
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        history.Start();
        QTRY_VERIFY(history.Latest() != nullptr);

        auto* name = form->findChild<QLineEdit*>(QStringLiteral("NOM"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("du"));
        auto* proposals = form->findChild<QTreeView*>(QStringLiteral("patientProposalList"));
        QTRY_VERIFY(proposals != nullptr && proposals->isVisible());
        PatientsWindow patients(history, form.get());
        patients.show();
        QVERIFY(QTest::qWaitForWindowExposed(&patients));
        auto* table = patients.findChild<QTableView*>(QStringLiteral("patients"));
        QCOMPARE(table->model()->rowCount(), 3);
        // DDG 30/09/2027 on 25/12/2027: the first rows have ended, their text dimmed.
        CalendarWindow calendar(m_settings, m_boxes, m_preferences, form.get());
        calendar.ShowConsultation("Dupont", CalendarDate::FromYmd(2027, 9, 30), CalendarDate::FromYmd(2027, 12, 25),
                                  PatientFacts{}, VaccinationCampaigns{});
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        auto* calendarRows = calendar.findChild<QTableWidget*>(QStringLiteral("calendarTable"));
        calendarRows->clearSelection();

        // The completion list has no row highlighted; the window's first row is selected.
        const struct {
            QAbstractItemView* view;
            int plainRow, alternateRow;
        } tables[] = {{proposals, 0, 1}, {table, 2, 1}, {calendarRows, 2, 1}};
        for (const auto& t : tables) {
            const QString view = t.view->objectName();
            for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                const QPalette p = t.view->palette();
                const QColor text = p.color(group, QPalette::Text);
                for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) {
                    const double ratio = ContrastRatio(text, p.color(group, role));
                    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                          .arg(view, text.name(), p.color(group, role).name())
                                                          .arg(ratio, 0, 'f', 1)));
                }
            }
            // The calendar's ended rows are dimmed, and still read on either background.
            for (int r = 0; r < t.view->model()->rowCount(); ++r) {
                const QVariant dimmed = t.view->model()->index(r, 1).data(Qt::ForegroundRole);
                if (!dimmed.isValid()) continue;
                const QColor text = dimmed.value<QBrush>().color();
                for (const QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase}) {
                    const QColor background = t.view->palette().color(QPalette::Active, role);
                    const double ratio = ContrastRatio(text, background);
                    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1, dimmed row %2: %3 on %4, %5:1")
                                                          .arg(view)
                                                          .arg(r)
                                                          .arg(text.name(), background.name())
                                                          .arg(ratio, 0, 'f', 1)));
                }
            }
            const QPalette p = t.view->palette();
            QCOMPARE(RowBackground(t.view, t.plainRow).name(), p.color(QPalette::Active, QPalette::Base).name());
            QCOMPARE(RowBackground(t.view, t.alternateRow).name(),
                     p.color(QPalette::Active, QPalette::AlternateBase).name());
        }
    }

private slots:
    void resultFieldsAreLegibleUnderEveryPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light (Fusion)") << QApplication::style()->standardPalette();
        QTest::newRow("dark (Fusion)") << DarkFusionPalette();
        QTest::newRow("high contrast") << HighContrastPalette();
    }
    void resultFieldsAreLegibleUnderEveryPalette() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        const auto form = NewForm();
        CheckResultFieldsAreLegible(*form);
        QApplication::setPalette(before);
    }

    void tableRowsAreLegibleUnderEveryPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light (Fusion)") << QApplication::style()->standardPalette();
        QTest::newRow("dark (Fusion)") << DarkFusionPalette();
        QTest::newRow("high contrast") << HighContrastPalette();
        QTest::newRow("no alternate background") << NoAlternatePalette();
    }
    void tableRowsAreLegibleUnderEveryPalette() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        QApplication::setPalette(palette);
        CheckTableRowsAreLegible();
        QApplication::setPalette(before);
    }

    // Run in the KDE sessions set up by CTest: Breeze Dark (form1_theme_kde), and a
    // high-contrast scheme without BackgroundAlternate (form1_theme_kde_high_contrast), whose
    // own alternate rows would be near-white under white text.
    void tableRowsAreLegibleInAKdeSession() {
        if (qEnvironmentVariable("XDG_CURRENT_DESKTOP") != QLatin1String("KDE"))
            QSKIP("runs in the KDE sessions set up by CTest (form1_theme_kde, form1_theme_kde_high_contrast)");
        if (qEnvironmentVariable("XDG_CONFIG_HOME").endsWith(QLatin1String("high-contrast"))) {
            const QPalette scheme = QApplication::palette();
            QCOMPARE(scheme.color(QPalette::Base), QColor(0, 0, 0));
            QVERIFY(ContrastRatio(scheme.color(QPalette::AlternateBase), scheme.color(QPalette::Text)) < 4.5);
        }
        CheckTableRowsAreLegible();
    }

    // The form's own look: blue bold figures and regular days on light yellow, the due date bold on grey.
    void theResultFieldsKeepTheFormsColours() {
        const auto form = NewForm();
        const struct {
            const char* name;
            QColor text, base;
            bool bold;
        } rows[] = {{"Age", QColor(0, 0, 255), QColor(255, 255, 225), true},
                    {"JG", QColor(0, 0, 0), QColor(255, 255, 225), false},
                    {"SA", QColor(0, 0, 255), QColor(255, 255, 225), true},
                    {"DPA", QColor(0, 0, 0), QColor(200, 200, 200), true}};
        for (const auto& r : rows) {
            auto* field = form->findChild<QLineEdit*>(QString::fromLatin1(r.name));
            QCOMPARE(field->palette().color(QPalette::Text), r.text);
            QCOMPARE(field->palette().color(QPalette::Base), r.base);
            QCOMPARE(field->font().bold(), r.bold);
        }
    }

    // Run under XDG_CURRENT_DESKTOP=KDE with a Breeze Dark kdeglobals, on a real X display:
    // Qt's own KDE theme gives the application the dark palette.
    void resultFieldsAreLegibleInAKdeBreezeDarkSession() {
        if (qEnvironmentVariable("XDG_CURRENT_DESKTOP") != QLatin1String("KDE"))
            QSKIP("runs in the KDE session set up by CTest (form1_theme_kde)");
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(49, 54, 59));
        QCOMPARE(QApplication::palette().color(QPalette::Base), QColor(35, 38, 41));
        const auto form = NewForm();
        CheckResultFieldsAreLegible(*form);
    }

    void controlsLieInsideTheirFrames() {
        const auto form = NewForm();
        for (QGroupBox* frame : form->findChildren<QGroupBox*>()) {
            const QRect inside = frame->contentsRect();
            for (QWidget* control : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY2(inside.contains(control->geometry()),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves %6's inside %7,%8 %9x%10 (scale %11)")
                                        .arg(control->objectName())
                                        .arg(control->x())
                                        .arg(control->y())
                                        .arg(control->width())
                                        .arg(control->height())
                                        .arg(frame->objectName())
                                        .arg(inside.x())
                                        .arg(inside.y())
                                        .arg(inside.width())
                                        .arg(inside.height())
                                        .arg(form->devicePixelRatio())));
        }
    }
};

}  // namespace ovalune

OVALUNE_QTEST_MAIN(ovalune::Form1ThemeTest)
#include "form1_theme_test.moc"
