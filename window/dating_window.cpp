#include "window/dating_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <utility>

#include "dating_methods/crown_rump_length.h"
#include "dating_methods/last_period_comparison.h"
#include "window/announcer.h"
#include "window/date_field.h"
#include "window/line_edit_accessible.h"

namespace ovalune {

namespace {

// The cycle page opens on the usual 28-day cycle, which gives the form's own
// last period + 14 days; the transfer page on J5, a blastocyst.
constexpr int kUsualCycleDays = 28;
constexpr int kPreselectedEmbryoAge = 5;

template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A result text: selectable for copying, in the palette's own colours, and reached with Tab,
// so that a screen reader can read it again (with its row's caption, the label's buddy).
QLabel* ResultLabel(QWidget* parent, const char* name, bool bold = false) {
    auto* label = Named(new QLabel(parent), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);  // the flags alone give only the click's focus
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    return label;
}

// A page: its title, its fields, its result; the space left over stays below.
QVBoxLayout* PageLayout(QWidget* page, const QString& title) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(title, page);
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    heading->setFont(f);
    layout->addWidget(heading);
    return layout;
}

enum class FieldKind {
    Date,    // a DateField
    Text,    // a QLineEdit, read by the rules as typed, with its unit after it
    Choice,  // a QComboBox of items with their data
    Check,   // a QCheckBox, which may show other rows
};

// Where Start takes a date field's date from.
enum class DateStart { ReferenceDate, LastPeriod };

struct ChoiceItem {
    QString text;
    int data;
};

// One field of a page, in Tab order.
struct FieldRow {
    const char* name = nullptr;  // the object name, which the tests use too
    FieldKind kind = FieldKind::Date;
    QString label{};  // the row's caption, or a check box's own text
    QString accessibleName{};
    DateStart dateStart = DateStart::ReferenceDate;   // Date
    QString unit{};                                   // Text: after the field ("mm")
    QString startText{};                              // Text: what Start puts there
    QString widthSample = QStringLiteral("0000000");  // Text: the field is as wide as this
    QString placeholder{};                            // Text
    std::vector<ChoiceItem> choices{};                // Choice
    int startChoice = 0;                              // Choice: the data Start selects
    const char* shownWhen = nullptr;                  // the check box that shows this row; nullptr: always
};

}  // namespace

// The typed values of the window's fields, by object name, for a page's assistant.
class DatingWindow::Fields {
public:
    explicit Fields(const std::map<std::string, QWidget*>& widgets) : m_widgets(widgets) {}

    CalendarDate Date(const char* name) const { return ToCalendarDate(Get<DateField>(name)->date()); }
    std::string Text(const char* name) const { return Get<QLineEdit>(name)->text().toStdString(); }
    int Choice(const char* name) const { return Get<QComboBox>(name)->currentData().toInt(); }
    bool Checked(const char* name) const { return Get<QCheckBox>(name)->isChecked(); }

private:
    template <typename W>
    W* Get(const char* name) const {
        return static_cast<W*>(m_widgets.at(name));  // the table names only fields it builds
    }
    const std::map<std::string, QWidget*>& m_widgets;
};

// A row of the pages' table.
struct DatingWindow::MethodPage {
    const char* pageName = nullptr;  // the page's object name
    QString listText{};
    QString title{};
    std::vector<FieldRow> fields{};
    const char* datedField = nullptr;  // the date the method starts from: checked, and the comparison's exam
    DatedEvent datedEvent = DatedEvent::Exam;
    std::optional<ComparedDating> comparison{};  // none: no comparison with the last period
    QString ageCaption{};                        // empty: no age row
    bool showsFormula = false;
    bool showsTwinChoice = false;
    DatingResult (*compute)(const Fields& fields, const RegionalSettings& settings) = nullptr;
};

namespace {

using MethodPage = DatingWindow::MethodPage;
using Fields = DatingWindow::Fields;

FieldRow DateRow(const char* name, const char* label, const char* accessibleName,
                 DateStart start = DateStart::ReferenceDate) {
    return {.name = name,
            .kind = FieldKind::Date,
            .label = QString::fromUtf8(label),
            .accessibleName = QString::fromUtf8(accessibleName),
            .dateStart = start};
}

FieldRow LengthRow(const char* name, const char* label, const char* accessibleName, const char* shownWhen = nullptr) {
    return {.name = name,
            .kind = FieldKind::Text,
            .label = QString::fromUtf8(label),
            .accessibleName = QString::fromUtf8(accessibleName),
            .unit = QStringLiteral("mm"),
            .shownWhen = shownWhen};
}

std::vector<ChoiceItem> FormulaChoices() {
    std::vector<ChoiceItem> choices;
    for (const CrownRumpFormula f : kCrownRumpFormulas)
        choices.push_back({QString::fromStdString(CrownRumpFormulaName(f)), int(f)});
    return choices;
}

std::vector<ChoiceItem> EmbryoAgeChoices() {
    std::vector<ChoiceItem> choices;
    for (const int days : kTransferEmbryoAges) choices.push_back({QStringLiteral("J%1").arg(days), days});
    return choices;
}

// The pages, in the order of the method list.
const std::vector<MethodPage>& MethodPages() {
    static const std::vector<MethodPage> pages = {
        {.pageName = "ultrasoundPage",
         .listText = QString::fromUtf8("Échographie (LCC)"),
         .title = QString::fromUtf8("Échographie du 1er trimestre : longueur cranio-caudale"),
         .fields = {DateRow("examDate", "Date de l'examen :", "Date de l'examen"),
                    LengthRow("crownRumpLength", "LCC :", "LCC en mm"),
                    {.name = "twins",
                     .kind = FieldKind::Check,
                     .label = QString::fromUtf8("Jumeaux"),
                     .accessibleName = QString::fromUtf8("Jumeaux : une LCC pour chacun")},
                    LengthRow("secondCrownRumpLength", "2e LCC :", "2e LCC, celle du second jumeau, en mm", "twins"),
                    {.name = "crownRumpFormula",
                     .kind = FieldKind::Choice,
                     .label = QString::fromUtf8("Formule :"),
                     .accessibleName = QString::fromUtf8("Formule"),
                     .choices = FormulaChoices(),
                     .startChoice = int(kDefaultCrownRumpFormula)}},
         .datedField = "examDate",
         .datedEvent = DatedEvent::Exam,
         .comparison = ComparedDating::FirstTrimesterScan,
         .ageCaption = QString::fromUtf8("Terme à l'échographie :"),
         .showsFormula = true,
         .showsTwinChoice = true,
         .compute =
             [](const Fields& in, const RegionalSettings& s) {
                 const auto formula = static_cast<CrownRumpFormula>(in.Choice("crownRumpFormula"));
                 if (in.Checked("twins"))
                     return DateByTwinCrownRumpLengths(in.Date("examDate"), in.Text("crownRumpLength"),
                                                       in.Text("secondCrownRumpLength"), formula, s);
                 return DateByCrownRumpLength(in.Date("examDate"), in.Text("crownRumpLength"), formula, s);
             }},
        {.pageName = "headCircumferencePage",
         .listText = QString::fromUtf8("Échographie du 2e trimestre (PC, LF)"),
         .title = QString::fromUtf8("Échographie du 2e trimestre : périmètre crânien et longueur fémorale"),
         .fields = {DateRow("headExamDate", "Date de l'examen :", "Date de l'examen"),
                    LengthRow("headCircumference", "PC :", "PC, périmètre crânien en mm"),
                    LengthRow("femurLength", "LF (facultative) :", "LF (facultative), longueur fémorale en mm")},
         .datedField = "headExamDate",
         .datedEvent = DatedEvent::Exam,
         .comparison = ComparedDating::SecondTrimesterScan,
         .ageCaption = QString::fromUtf8("Terme à l'échographie :"),
         .showsFormula = true,
         .compute =
             [](const Fields& in, const RegionalSettings& s) {
                 return DateByHeadCircumference(in.Date("headExamDate"), in.Text("headCircumference"),
                                                in.Text("femurLength"), s);
             }},
        {.pageName = "reportedTermPage",
         .listText = QString::fromUtf8("Terme d'un compte rendu"),
         .title = QString::fromUtf8("Terme donné par un compte rendu ou un courrier"),
         .fields = {DateRow("reportDate", "Date du compte rendu :", "Date du compte rendu"),
                    {.name = "reportedTerm",
                     .kind = FieldKind::Text,
                     .label = QString::fromUtf8("Terme à cette date :"),
                     .accessibleName = QString::fromUtf8("Terme à cette date, en SA et jours"),
                     .widthSample = QStringLiteral("00 SA + 0 jours"),
                     .placeholder = QString::fromUtf8("12 SA + 3 j")}},
         .datedField = "reportDate",
         .datedEvent = DatedEvent::Report,
         .comparison = ComparedDating::Report,
         .ageCaption = QString::fromUtf8("Terme du compte rendu :"),
         .compute =
             [](const Fields& in, const RegionalSettings& s) {
                 return DateByReportedTerm(in.Date("reportDate"), in.Text("reportedTerm"), s);
             }},
        {.pageName = "cycleLengthPage",
         .listText = QString::fromUtf8("Cycles d'une autre durée"),
         .title = QString::fromUtf8("Cycles réguliers d'une autre durée que %1 jours").arg(kUsualCycleDays),
         .fields = {DateRow("cycleLastPeriod", "Premier jour des dernières règles :",
                            "Premier jour des dernières règles", DateStart::LastPeriod),
                    {.name = "cycleDays",
                     .kind = FieldKind::Text,
                     .label = QString::fromUtf8("Durée du cycle :"),
                     .accessibleName = QString::fromUtf8("Durée du cycle en jours, de %1 à %2")
                                           .arg(kShortestDatedCycle)
                                           .arg(kLongestDatedCycle),
                     .unit = QString::fromUtf8("jours (%1 à %2)").arg(kShortestDatedCycle).arg(kLongestDatedCycle),
                     .startText = QString::number(kUsualCycleDays),
                     .widthSample = QStringLiteral("0000")}},
         .datedField = "cycleLastPeriod",
         .datedEvent = DatedEvent::CycleLastPeriod,
         .compute =
             [](const Fields& in, const RegionalSettings& s) {
                 return DateByCycleLength(in.Date("cycleLastPeriod"), in.Text("cycleDays"), s);
             }},
        {.pageName = "embryoTransferPage",
         .listText = QString::fromUtf8("FIV : transfert d'embryon"),
         .title = QString::fromUtf8("FIV : transfert d'embryon frais ou congelé"),
         .fields = {DateRow("transferDate", "Date du transfert :", "Date du transfert"),
                    {.name = "embryoAge",
                     .kind = FieldKind::Choice,
                     .label = QString::fromUtf8("Âge de l'embryon :"),
                     .accessibleName = QString::fromUtf8("Âge de l'embryon au transfert"),
                     .choices = EmbryoAgeChoices(),
                     .startChoice = kPreselectedEmbryoAge}},
         .datedField = "transferDate",
         .datedEvent = DatedEvent::Transfer,
         .compute =
             [](const Fields& in, const RegionalSettings& s) {
                 return DateByEmbryoTransfer(in.Date("transferDate"), in.Choice("embryoAge"), s);
             }},
        {.pageName = "inseminationPage",
         .listText = QString::fromUtf8("Insémination"),
         .title = QString::fromUtf8("Insémination"),
         .fields = {DateRow("inseminationDate", "Date de l'insémination :", "Date de l'insémination")},
         .datedField = "inseminationDate",
         .datedEvent = DatedEvent::Insemination,
         .compute = [](const Fields& in,
                       const RegionalSettings& s) { return DateByInsemination(in.Date("inseminationDate"), s); }},
        {.pageName = "temperatureCurvePage",
         .listText = QString::fromUtf8("Courbe de température"),
         .title = QString::fromUtf8("Courbe de température"),
         .fields = {DateRow("firstHighReading",
                            "Date de la 1re température haute :", "Date de la 1re température haute")},
         .datedField = "firstHighReading",
         .datedEvent = DatedEvent::FirstHighTemperature,
         .compute = [](const Fields& in,
                       const RegionalSettings& s) { return DateByTemperatureCurve(in.Date("firstHighReading"), s); }},
    };
    return pages;
}

}  // namespace

DatingWindow::DatingWindow(const RegionalSettings& settings, QWidget* parent) : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("DatingWindow"));
    ReadLineEditsWhole();
    setWindowTitle(QStringLiteral("Datation de la grossesse"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    BuildControls();
    m_announcer = new Announcer(this);
    SizeForLongTexts();
    SetTabOrder();
    ConnectEvents();
}

void DatingWindow::BuildControls() {
    m_methodList = Named(new QListWidget(this), "methodList");
    m_methodList->setAccessibleName(QStringLiteral("Méthode de datation"));
    m_methodList->setSpacing(2);
    m_methodList->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_methodList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    m_pages = Named(new QStackedWidget(this), "pages");
    m_builtPages.resize(MethodPages().size());
    for (std::size_t i = 0; i < m_builtPages.size(); ++i) {
        m_methodList->addItem(MethodPages()[i].listText);
        m_pages->addWidget(BuildPage(MethodPages()[i], m_builtPages[i]));
    }

    // Plain buttons, not a QDialogButtonBox: the box makes itself a focus proxy of
    // its first button, which Tab would then reach straight from the method list.
    m_applyButton = Named(new QPushButton(QStringLiteral("Appliquer"), this), "applyButton");
    m_cancelButton = Named(new QPushButton(QStringLiteral("Annuler"), this), "cancelButton");
    m_applyButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_applyButton);
    buttons->addWidget(m_cancelButton);

    auto* body = new QHBoxLayout;
    body->addWidget(m_methodList);
    body->addWidget(m_pages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

QWidget* DatingWindow::BuildPage(const MethodPage& method, BuiltPage& built) {
    auto* page = Named(new QWidget, method.pageName);
    QVBoxLayout* layout = PageLayout(page, method.title);
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    layout->addLayout(fields);

    for (const FieldRow& row : method.fields) {
        QWidget* field = nullptr;
        switch (row.kind) {
        case FieldKind::Date:
            field = new DateField(QString::fromStdString(m_settings.shortDatePattern), page);
            fields->addRow(row.label, field);
            break;
        case FieldKind::Text: {
            auto* edit = new QLineEdit(page);
            edit->setMaxLength(24);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(row.widthSample) + 12);
            edit->setPlaceholderText(row.placeholder);
            auto* withUnit = new QHBoxLayout;
            withUnit->addWidget(edit);
            if (!row.unit.isEmpty()) withUnit->addWidget(new QLabel(row.unit, page));
            withUnit->addStretch();
            fields->addRow(row.label, withUnit);
            if (auto* label = qobject_cast<QLabel*>(fields->labelForField(withUnit))) label->setBuddy(edit);
            field = edit;
            break;
        }
        case FieldKind::Choice: {
            auto* combo = new QComboBox(page);
            for (const ChoiceItem& c : row.choices) combo->addItem(c.text, c.data);
            fields->addRow(row.label, combo);
            field = combo;
            break;
        }
        case FieldKind::Check:
            field = new QCheckBox(row.label, page);
            fields->addRow(QString(), field);
            break;
        }
        built.rows.push_back(fields->rowCount() - 1);
        field->setObjectName(QString::fromLatin1(row.name));
        field->setAccessibleName(row.accessibleName);
        m_fields[row.name] = field;
    }
    built.method = &method;
    built.fields = fields;

    built.result = BuildResultView(page, method, method.comparison ? &built.comparison : nullptr);
    layout->addWidget(built.result.shown, 1);
    return page;
}

QWidget* DatingWindow::BuildComparisonBox(QWidget* parent, ComparisonView& v) {
    auto* group =
        Named(new QGroupBox(QStringLiteral("Comparaison avec les dernières règles"), parent), "comparisonBox");
    auto* rows = new QVBoxLayout(group);
    v.fromLastPeriod = ResultLabel(group, "fromLastPeriod");
    v.fromScan = ResultLabel(group, "fromScan");
    v.difference = ResultLabel(group, "difference", true);
    v.checkDates = ResultLabel(group, "checkDates", true);
    v.rule = ResultLabel(group, "datingRule");
    v.termAtExam = ResultLabel(group, "termAtExam");
    v.acogThreshold = ResultLabel(group, "acogThreshold");
    v.acogVerdict = ResultLabel(group, "acogVerdict");
    for (QLabel* l : {v.fromLastPeriod, v.fromScan, v.difference, v.checkDates, v.rule}) rows->addWidget(l);
    rows->addSpacing(rows->spacing() * 2);  // what follows is for information only
    for (QLabel* l : {v.termAtExam, v.acogThreshold, v.acogVerdict}) rows->addWidget(l);
    return group;
}

// Every page names its labels alike; the page's own object name tells them apart.
// The comparison with the last period, where there is one, shows only with a result.
DatingWindow::ResultView DatingWindow::BuildResultView(QWidget* parent, const MethodPage& method,
                                                       ComparisonView* comparison) {
    ResultView v;
    v.shown = Named(new QStackedWidget(parent), "resultOrReason");

    auto* dated = new QWidget;
    auto* datedLayout = new QVBoxLayout(dated);
    datedLayout->setContentsMargins(0, 0, 0, 0);
    auto* box = Named(new QGroupBox(QStringLiteral("Résultat"), dated), "resultBox");
    auto* rows = new QFormLayout(box);
    if (!method.ageCaption.isEmpty()) {
        v.ageAtExam = ResultLabel(box, "ageAtExam", true);
        rows->addRow(method.ageCaption, v.ageAtExam);
    }
    v.conception = ResultLabel(box, "conception", true);
    rows->addRow(QStringLiteral("Début de grossesse :"), v.conception);
    v.due = ResultLabel(box, "due", true);
    rows->addRow(v.due);
    if (method.showsFormula) {
        v.formula = ResultLabel(box, "formula");
        rows->addRow(QStringLiteral("Formule utilisée :"), v.formula);
    }
    if (method.showsTwinChoice) {
        v.twinChoice = ResultLabel(box, "twinChoice");
        rows->addRow(QStringLiteral("LCC retenue :"), v.twinChoice);
    }
    datedLayout->addWidget(box);
    if (comparison != nullptr) datedLayout->addWidget(BuildComparisonBox(dated, *comparison));
    datedLayout->addStretch();

    auto* undated = new QWidget;
    auto* undatedLayout = new QVBoxLayout(undated);
    undatedLayout->setContentsMargins(0, 0, 0, 0);
    auto* reasonBox = Named(new QGroupBox(QStringLiteral("Résultat"), undated), "reasonBox");
    v.reason = ResultLabel(reasonBox, "reason", true);
    (new QVBoxLayout(reasonBox))->addWidget(v.reason);
    undatedLayout->addWidget(reasonBox);
    undatedLayout->addStretch();

    v.shown->addWidget(dated);
    v.shown->addWidget(undated);
    return v;
}

// Every page is laid out once with about the longest texts the rules write (a due
// date on a Wednesday in September, a two-digit threshold, the longest formula name,
// the twins' row and their second field, a warning), so that the window opens at the
// size it keeps while the user types.
void DatingWindow::SizeForLongTexts() {
    const CalendarDate exam = CalendarDate::FromYmd(2027, 3, 2);  // 45 mm: start 29/12/2026, due 29/09/2027
    DatingResult sample = DateByTwinCrownRumpLengths(exam, 84.0, 45.0, CrownRumpFormula::Robinson, m_settings);
    if (!sample.HasResult()) return;
    sample.formulaText = DateByHeadCircumference(exam, 180.0, 33.0, m_settings).formulaText;
    LastPeriodComparison comparison =
        CompareWithLastPeriod(CalendarDate::FromYmd(2025, 11, 1), exam, *sample.conception, m_settings);
    comparison.ruleText = kHeadCircumferenceRuleText;
    // About the longest reason in place of a result.
    const std::optional<DatingResult> refused = RefuseImpossibleDate(
        DatedEvent::FirstHighTemperature, exam, CalendarDate::FromYmd(2027, 3, 3), exam, m_settings);
    for (const BuiltPage& page : m_builtPages) {
        ShowResult(page.result, sample);
        if (refused) page.result.reason->setText(QString::fromStdString(refused->noResultReason));
        if (page.comparison.rule != nullptr) ShowComparison(page.comparison, comparison);
    }
    for (const BuiltPage& page : m_builtPages)
        for (std::size_t i = 0; i < page.rows.size(); ++i)
            if (page.method->fields[i].shownWhen != nullptr) page.fields->setRowVisible(page.rows[i], true);
    // Held by the pages themselves: the window is sized when first shown, once the
    // method list knows its own width.
    // Nothing is shown yet, and Qt passes a size change up only through shown widgets.
    ensurePolished();  // the style's margins and fonts, which the hint below counts
    for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
    m_pages->setMinimumSize(m_pages->sizeHint());
    ShowDependentRows();
}

void DatingWindow::SetTabOrder() {
    // Hidden pages and rows drop out of the chain by themselves: one chain serves every page.
    // The fields, then what they give, in reading order: the result (or the reason there is
    // none), then the comparison.
    QList<QWidget*> order = {m_methodList};
    for (const BuiltPage& page : m_builtPages)
        for (const FieldRow& row : page.method->fields) order << m_fields.at(row.name);
    for (const BuiltPage& page : m_builtPages) {
        const ResultView& r = page.result;
        const ComparisonView& c = page.comparison;
        for (QLabel* label :
             {r.ageAtExam, r.conception, r.due, r.formula, r.twinChoice, r.reason, c.fromLastPeriod, c.fromScan,
              c.difference, c.checkDates, c.rule, c.termAtExam, c.acogThreshold, c.acogVerdict})
            if (label != nullptr) order << label;
    }
    order << m_applyButton << m_cancelButton;
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    setTabOrder(m_cancelButton, m_methodList);
}

void DatingWindow::ConnectEvents() {
    connect(m_methodList, &QListWidget::currentRowChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_pages, &QStackedWidget::currentChanged, this, &DatingWindow::Refresh);
    for (const auto& [name, field] : m_fields) {
        if (auto* date = qobject_cast<DateField*>(field)) {
            connect(date, &DateField::dateChanged, this, &DatingWindow::Refresh);
            connect(date, &DateField::unreadChanged, this, &DatingWindow::Refresh);
        } else if (auto* edit = qobject_cast<QLineEdit*>(field))
            connect(edit, &QLineEdit::textChanged, this, &DatingWindow::Refresh);
        else if (auto* combo = qobject_cast<QComboBox*>(field))
            connect(combo, &QComboBox::currentIndexChanged, this, &DatingWindow::Refresh);
        else if (auto* check = qobject_cast<QCheckBox*>(field))
            connect(check, &QCheckBox::toggled, this, [this] {
                ShowDependentRows();
                Refresh();
            });
    }
    connect(m_applyButton, &QPushButton::clicked, this, &DatingWindow::OnApply);
    connect(m_cancelButton, &QPushButton::clicked, this, &DatingWindow::reject);
}

// A row that a check box shows (the second twin's length) is there only while it is checked.
void DatingWindow::ShowDependentRows() {
    for (const BuiltPage& page : m_builtPages) {
        for (std::size_t i = 0; i < page.rows.size(); ++i) {
            const FieldRow& row = page.method->fields[i];
            if (row.shownWhen != nullptr)
                page.fields->setRowVisible(page.rows[i],
                                           static_cast<QCheckBox*>(m_fields.at(row.shownWhen))->isChecked());
        }
    }
}

void DatingWindow::Start(CalendarDate referenceDate, CalendarDate lastPeriod, CalendarDate today) {
    m_lastPeriodOfForm = lastPeriod;
    m_today = today;
    for (const auto& [name, field] : m_fields)
        if (auto* date = qobject_cast<DateField*>(field))
            date->SetTwoDigitYears(TwoDigitYearRule::Nearest, [this] { return ToQDate(m_today); });
    {
        // One refresh at the end, not one per field.
        std::vector<std::unique_ptr<QSignalBlocker>> quiet;
        quiet.push_back(std::make_unique<QSignalBlocker>(m_methodList));
        quiet.push_back(std::make_unique<QSignalBlocker>(m_pages));
        for (const BuiltPage& page : m_builtPages) {
            for (const FieldRow& row : page.method->fields) {
                QWidget* field = m_fields.at(row.name);
                quiet.push_back(std::make_unique<QSignalBlocker>(field));
                switch (row.kind) {
                case FieldKind::Date:
                    static_cast<DateField*>(field)->setDate(
                        ToQDate(row.dateStart == DateStart::LastPeriod ? lastPeriod : referenceDate));
                    break;
                case FieldKind::Text:
                    static_cast<QLineEdit*>(field)->setText(row.startText);
                    break;
                case FieldKind::Choice: {
                    auto* combo = static_cast<QComboBox*>(field);
                    combo->setCurrentIndex(combo->findData(row.startChoice));
                    break;
                }
                case FieldKind::Check:
                    static_cast<QCheckBox*>(field)->setChecked(false);
                    break;
                }
            }
        }
        m_methodList->setCurrentRow(0);
        m_pages->setCurrentIndex(0);
    }
    ShowDependentRows();
    Refresh();
    m_announcer->AnnounceWhenQuiet(QString());
    m_announced = Summary();  // the window's first result is read where it stands, not announced
    open();
    raise();
    activateWindow();
    m_methodList->setFocus(Qt::OtherFocusReason);
}

DatingResult DatingWindow::ComputeCurrentResult() const {
    const MethodPage& method = *m_builtPages[static_cast<std::size_t>(m_pages->currentIndex())].method;
    const Fields fields(m_fields);
    // A date field whose text names no day gives no result: its last day is not what it shows.
    for (const FieldRow& row : method.fields) {
        const auto* date = qobject_cast<const DateField*>(m_fields.at(row.name));
        if (date == nullptr || date->UnreadReason() == DateField::Unread::No) continue;
        DatingResult none;
        QString label = row.label;
        if (label.endsWith(u':')) label.chop(1);
        none.noResultReason =
            (label.trimmed() + QStringLiteral(" : « ") + date->text() + QStringLiteral(" » n'est pas une date valide"))
                .toStdString();
        return none;
    }
    if (std::optional<DatingResult> refused = RefuseImpossibleDate(method.datedEvent, fields.Date(method.datedField),
                                                                   m_lastPeriodOfForm, m_today, m_settings))
        return *std::move(refused);
    return method.compute(fields, m_settings);
}

void DatingWindow::Refresh() {
    const BuiltPage& page = m_builtPages[static_cast<std::size_t>(m_pages->currentIndex())];
    m_result = ComputeCurrentResult();
    ShowResult(page.result, m_result);
    if (page.method->comparison && m_result.HasResult()) {
        ShowComparison(page.comparison,
                       CompareWithLastPeriod(m_lastPeriodOfForm, Fields(m_fields).Date(page.method->datedField),
                                             *m_result.conception, m_settings, *page.method->comparison));
    }
    m_applyButton->setEnabled(m_result.HasResult());
    if (const QString summary = Summary(); summary != m_announced) {
        m_announced = summary;
        m_announcer->AnnounceWhenQuiet(summary);
    }
}

// What a change of the result says: the start of pregnancy and the due date, and how far the
// scan or report is from the last period; or the reason there is no result.
QString DatingWindow::Summary() const {
    const BuiltPage& page = m_builtPages[static_cast<std::size_t>(m_pages->currentIndex())];
    if (!m_result.HasResult()) return page.result.reason->text();
    QStringList said = {QStringLiteral("Début de grossesse : ") + page.result.conception->text(),
                        page.result.due->text()};
    for (QLabel* line : {page.comparison.difference, page.comparison.checkDates})
        if (line != nullptr && !line->text().isEmpty() && !line->isHidden()) said << line->text();
    return said.join(QStringLiteral(". "));
}

// Without a result the reason takes the result's place; the result's texts stay
// behind it, hidden, and keep their room.
void DatingWindow::ShowResult(const ResultView& view, const DatingResult& result) {
    view.reason->setText(QString::fromStdString(result.noResultReason));
    view.shown->setCurrentIndex(result.HasResult() ? 0 : 1);
    if (!result.HasResult()) return;
    view.conception->setText(QString::fromStdString(result.conceptionValue));
    view.due->setText(QString::fromStdString(result.dueText));
    if (view.ageAtExam != nullptr) view.ageAtExam->setText(QString::fromStdString(result.ageAtExamText));
    if (view.formula != nullptr) view.formula->setText(QString::fromStdString(result.formulaText));
    if (view.twinChoice != nullptr) {
        view.twinChoice->setText(QString::fromStdString(result.twinChoiceText));
        auto* rows = static_cast<QFormLayout*>(view.twinChoice->parentWidget()->layout());
        rows->setRowVisible(view.twinChoice, result.twins);
    }
}

// Lines the comparison does not have (the report's rule and threshold, a warning
// within four weeks) are hidden rather than left empty.
void DatingWindow::ShowComparison(const ComparisonView& view, const LastPeriodComparison& c) {
    const std::pair<QLabel*, const std::string*> lines[] = {
        {view.fromLastPeriod, &c.fromLastPeriodText},
        {view.fromScan, &c.fromScanText},
        {view.difference, &c.differenceText},
        {view.checkDates, &c.checkDatesText},
        {view.rule, &c.ruleText},
        {view.termAtExam, &c.termAtExamText},
        {view.acogThreshold, &c.acogThresholdText},
        {view.acogVerdict, &c.acogVerdictText},
    };
    for (const auto& [label, text] : lines) {
        label->setText(QString::fromStdString(*text));
        label->setVisible(!text->empty());
    }
}

void DatingWindow::OnApply() {
    if (!m_result.HasResult()) return;
    const DatingResult result = m_result;
    emit applied(result);
    accept();
}

}  // namespace ovalune
