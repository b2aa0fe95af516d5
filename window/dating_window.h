// "Datation de la grossesse": the dating assistants' window, a dialog of Form1 that shows their results.
//
// What happens on a key press: the user types "62,5" in the LCC field -> the
// field reports textChanged -> Refresh checks the page's date against today and
// the form's last period (RefuseImpossibleDate, dating_methods/), asks the page's
// assistant (DateByCrownRumpLength) for a DatingResult and, for the scans and the
// report, CompareWithLastPeriod for the comparison -> the page shows their texts,
// or the reason there is no result, and "Appliquer" is enabled only with a result.
// "Appliquer" (or Enter) emits applied with that very result and closes; Form1
// then sets DT_DDG and Combo1 itself. The window keeps no rule of its own.
//
// For a screen reader: each new result (or reason there is none) is announced once the
// typing pauses (Announcer); every line of the result and of the comparison is reached with
// Tab after the page's fields, read with its row's caption.
//
// Every page is a row of one table (MethodPages in dating_window.cpp): its list
// text, its fields in Tab order, the date its method starts from, what its result
// shows and the assistant it asks. A new method is a new row.
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "dating/calendar.h"
#include "dating/regional_settings.h"
#include "dating_methods/dating_methods.h"
#include "dating_methods/last_period_comparison.h"

class QFormLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace ovalune {

class Announcer;

class DatingWindow : public QDialog {
    Q_OBJECT
public:
    // Builds the widgets only: Start fills them. Nothing is read from disk.
    DatingWindow(const RegionalSettings& settings, QWidget* parent);

    // Shows the window, window-modal, for the form's current dates: every field
    // starts afresh (every exam, report, transfer, insemination and temperature date =
    // referenceDate, the cycle's last period = lastPeriod, lengths and the term empty,
    // one fetus, Robinson, 28-day cycle, J5), on the first-trimester scan's page with
    // the focus on the method list. lastPeriod is also the one the scans and the report
    // are compared with, and before which no exam may lie; today is the clock's date,
    // after which no date may lie.
    void Start(CalendarDate referenceDate, CalendarDate lastPeriod, CalendarDate today);

signals:
    // "Appliquer": the result has a start of pregnancy (conception); the window closes next.
    void applied(const ovalune::DatingResult& result);

public:
    // A row of the pages' table, and the typed values its assistant reads (dating_window.cpp).
    struct MethodPage;
    class Fields;

private:
    // One page's result, or in its place the reason it has none. Both are pages
    // of one stack, so the window keeps its size as results come and go.
    struct ResultView {
        QStackedWidget* shown = nullptr;
        QLabel* ageAtExam = nullptr;  // the scans and the report only
        QLabel* conception = nullptr;
        QLabel* due = nullptr;
        QLabel* formula = nullptr;     // the scans only
        QLabel* twinChoice = nullptr;  // the first-trimester scan only: shown for twins
        QLabel* reason = nullptr;
    };
    // The comparison with the last period, on the pages that have one.
    struct ComparisonView {
        QLabel* fromLastPeriod = nullptr;
        QLabel* fromScan = nullptr;
        QLabel* difference = nullptr;
        QLabel* checkDates = nullptr;  // shown only beyond four weeks apart
        QLabel* rule = nullptr;
        QLabel* termAtExam = nullptr;
        QLabel* acogThreshold = nullptr;
        QLabel* acogVerdict = nullptr;
    };
    struct BuiltPage {
        const MethodPage* method = nullptr;
        QFormLayout* fields = nullptr;
        std::vector<int> rows;  // each field's row in fields, in the table's order
        ResultView result;
        ComparisonView comparison;  // all null without one
    };

    void BuildControls();
    QWidget* BuildPage(const MethodPage& method, BuiltPage& built);
    QWidget* BuildComparisonBox(QWidget* parent, ComparisonView& view);
    ResultView BuildResultView(QWidget* parent, const MethodPage& method, ComparisonView* comparison);
    void SizeForLongTexts();
    void SetTabOrder();
    void ConnectEvents();
    void ShowDependentRows();

    DatingResult ComputeCurrentResult() const;
    void Refresh();
    void ShowResult(const ResultView& view, const DatingResult& result);
    void ShowComparison(const ComparisonView& view, const LastPeriodComparison& c);
    void OnApply();
    QString Summary() const;

    const RegionalSettings m_settings;
    CalendarDate m_lastPeriodOfForm = kFirstFieldDate;
    CalendarDate m_today = kLastFieldDate;
    DatingResult m_result;

    QListWidget* m_methodList = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::vector<BuiltPage> m_builtPages;       // in the order of the list
    std::map<std::string, QWidget*> m_fields;  // every page's fields, by object name
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    Announcer* m_announcer = nullptr;  // each new result, once the typing pauses
    QString m_announced;               // the last result announced (or shown at the opening)
};

}  // namespace ovalune
