#include "window/calendar_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dating/dating_rules.h"
#include "pregnancy_calendar/calendar_texts.h"
#include "window/announcer.h"
#include "window/date_field.h"
#include "window/document_dialogs.h"
#include "window/legible_rows.h"
#include "window/window_role.h"

namespace ovalune {

namespace {

// A caption constant without the space that follows it on the page: "Patiente :".
QString Caption(const char* text) { return QString::fromUtf8(text).trimmed(); }

constexpr char kWindowTitle[] = "Calendrier de la grossesse";
constexpr char kCurrentMarker[] = "▶";
constexpr char kCurrentMarkerTip[] = "En cours à la date de référence";
constexpr char kTermColumnTip[] = "Terme en semaines d'aménorrhée à la première date écrite";
// Where a row stands on the reference day, as a screen reader reads it in the marker's column:
// what the marker, the bold and the dimming show.
constexpr char kCurrentWords[] = "en cours";
constexpr char kPastWords[] = "passé";
constexpr char kUpcomingWords[] = "à venir";

const char* TimingWords(SpanTiming timing) {
    switch (timing) {
    case SpanTiming::Current:
        return kCurrentWords;
    case SpanTiming::Past:
        return kPastWords;
    case SpanTiming::Upcoming:
        break;
    }
    return kUpcomingWords;
}

// A cell as a screen reader reads it: its column's title before its text; nothing of its own when empty.
QVariant WithColumnTitle(const char* title, const QString& text) {
    if (text.isEmpty()) return {};
    return QString::fromUtf8(title) + QStringLiteral(" : ") + text;
}

QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // a patient's name is text, never markup
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* NoteLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A choice list of the facts group: each value's text, the value itself as the item's data.
template <typename Value, std::size_t N, typename Text>
QComboBox* ChoiceList(QWidget* parent, const char* name, const char* accessibleName, const Value (&values)[N],
                      Text text) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setAccessibleName(QString::fromUtf8(accessibleName));
    for (const Value v : values) list->addItem(QString::fromStdString(std::string(text(v))), int(v));
    return list;
}

template <typename Value>
Value Chosen(const QComboBox* list) {
    return Value(list->currentData().toInt());
}

void Choose(QComboBox* list, int value) {
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findData(value));
}

}  // namespace

CalendarWindow::CalendarWindow(const RegionalSettings& settings, MessageBoxes& boxes, PreferencesStore& preferences,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_settings(settings), m_boxes(boxes), m_preferences(preferences) {
    ReadAsWindow(this);
    setObjectName(QStringLiteral("CalendarWindow"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));
    m_announcer = new Announcer(this);
    BuildControls();
    ConnectEvents();
}

void CalendarWindow::BuildControls() {
    auto* header = new QGridLayout;
    const auto addPair = [&](int row, int column, const char* caption, QLabel* value) {
        auto* label = new QLabel(Caption(caption), this);
        label->setBuddy(value);
        header->addWidget(label, row, column);
        header->addWidget(value, row, column + 1);
    };
    patientName = ValueLabel(this, "patientName");
    patientName->setWordWrap(true);
    referenceDate = ValueLabel(this, "referenceDate");
    startDate = ValueLabel(this, "startDate");
    dueDate = ValueLabel(this, "dueDate");
    addPair(0, 0, kPatientCaption, patientName);
    addPair(0, 3, "Date de référence :", referenceDate);
    addPair(1, 0, kStartCaption, startDate);
    addPair(1, 3, kDueCaption, dueDate);
    header->setColumnMinimumWidth(2, 4 * fontMetrics().averageCharWidth());
    header->setColumnStretch(5, 1);

    auto* leave = new QGroupBox(QStringLiteral("Congé de maternité"), this);
    leave->setObjectName(QStringLiteral("leaveChoices"));
    atLeastTwoChildren = new QCheckBox(QString::fromUtf8(kAtLeastTwoChildrenChoiceText), leave);
    atLeastTwoChildren->setObjectName(QStringLiteral("atLeastTwoChildren"));
    leaveWeeks = NoteLabel(leave, "leaveWeeks", "");
    auto* leaveLayout = new QVBoxLayout(leave);
    leaveLayout->addWidget(atLeastTwoChildren);
    leaveLayout->addWidget(leaveWeeks);
    leaveLayout->addStretch(1);

    auto* choices = new QHBoxLayout;
    choices->addWidget(BuildFactsGroup(), 0);
    choices->addWidget(leave, 1);

    calendarTable = new QTableWidget(0, ColumnCount, this);
    calendarTable->setObjectName(QStringLiteral("calendarTable"));
    calendarTable->setAccessibleName(QString::fromUtf8(kWindowTitle));
    const auto headerItem = [](const char* text, const char* tip) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(text));
        if (tip != nullptr) item->setToolTip(QString::fromUtf8(tip));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return item;
    };
    calendarTable->setHorizontalHeaderItem(MarkerColumn, headerItem("", kCurrentMarkerTip));
    calendarTable->setHorizontalHeaderItem(EventColumn, headerItem(kEventColumnTitle, nullptr));
    calendarTable->setHorizontalHeaderItem(DatesColumn, headerItem(kDatesColumnTitle, nullptr));
    calendarTable->setHorizontalHeaderItem(TermColumn, headerItem(kTermColumnTitle, kTermColumnTip));
    calendarTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    calendarTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    calendarTable->setSelectionMode(QAbstractItemView::SingleSelection);
    calendarTable->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    calendarTable->setAlternatingRowColors(true);
    KeepAlternateRowsLegible(calendarTable);
    calendarTable->setShowGrid(false);
    calendarTable->setWordWrap(true);
    calendarTable->verticalHeader()->hide();
    calendarTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* columns = calendarTable->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(EventColumn, QHeaderView::Stretch);  // wraps when the window is narrow

    calendarNotes = NoteLabel(this, "calendarNotes", "");

    printAction = new QAction(QStringLiteral("Imprimer…"), this);
    printAction->setObjectName(QStringLiteral("printAction"));
    printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    pdfAction = new QAction(QStringLiteral("Enregistrer en PDF…"), this);
    pdfAction->setObjectName(QStringLiteral("pdfAction"));
    pdfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* closeAction = new QAction(QStringLiteral("Fermer"), this);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {printAction, pdfAction, closeAction}) {
        a->setShortcutContext(Qt::WindowShortcut);  // this window's own keys, apart from the form's
        addAction(a);
    }
    printAction->setEnabled(false);  // nothing to print before the first consultation
    pdfAction->setEnabled(false);

    const auto button = [this](QAction* action, const char* name) {
        auto* b = new QPushButton(action->text(), this);
        b->setObjectName(QString::fromLatin1(name));
        if (!action->shortcut().isEmpty())
            b->setToolTip(action->text() + QStringLiteral(" (") +
                          action->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, b, &QPushButton::setEnabled);
        b->setEnabled(action->isEnabled());
        return b;
    };
    printButton = button(printAction, "printButton");
    pdfButton = button(pdfAction, "pdfButton");
    closeButton = button(closeAction, "closeButton");
    savedPdf = NoteLabel(this, "savedPdf", "");
    savedPdf->setWordWrap(false);
    savedPdf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long path never widens the window
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addWidget(savedPdf, 1);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(choices);
    layout->addWidget(calendarTable, 1);
    layout->addWidget(calendarNotes);
    layout->addLayout(buttons);

    const QList<QWidget*> order = {rhesus,      toxoplasmosis, primipara,          multiplicity,
                                   birthKnown,  birthDate,     atLeastTwoChildren, calendarTable,
                                   printButton, pdfButton,     closeButton};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    calendarTable->setFocus();  // the arrows browse the rows at once
}

// Rhésus, Toxoplasmose, primipare and Grossesse multiple as lists at their defaults, and the
// birth: a check box "Né(e)(s) le" that shows the date, so that "not born yet" is a state of
// its own, with no date on screen, and the date field is out of the Tab order until it means something.
QWidget* CalendarWindow::BuildFactsGroup() {
    auto* group = new QGroupBox(QString::fromUtf8(kPatientFactsGroupTitle), this);
    group->setObjectName(QStringLiteral("patientFacts"));
    rhesus = ChoiceList(group, "rhesus", kRhesusChoiceText, kRhesusChoices, RhesusText);
    toxoplasmosis =
        ChoiceList(group, "toxoplasmosis", kToxoplasmosisChoiceText, kToxoplasmosisChoices, ToxoplasmosisText);
    primipara = ChoiceList(group, "primipara", kPrimiparaChoiceText, kPrimiparaChoices, PrimiparaText);
    multiplicity = ChoiceList(group, "multiplicity", kMultiplicityChoiceText, kMultiplicityChoices, MultiplicityText);
    birthKnown = new QCheckBox(QString::fromUtf8(kBirthDateChoiceText), group);
    birthKnown->setObjectName(QStringLiteral("birthKnown"));
    birthDate = new DateField(QString::fromStdString(m_settings.shortDatePattern), group);
    birthDate->setObjectName(QStringLiteral("birthDate"));
    birthDate->setAccessibleName(QStringLiteral("Date de naissance de l'enfant"));
    birthDate->setVisible(false);
    birthDate->installEventFilter(this);  // the birth of before each typing
    // Two digits of a year: the nearest to the consultation, as the form's pregnancy dates.
    birthDate->SetTwoDigitYears(TwoDigitYearRule::Nearest, [this] { return ToQDate(m_reference); });
    birthDate->setMinimumWidth(birthDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                               birthDate->fontMetrics().height() * 2);
    birthNotice = NoteLabel(group, "birthNotice", "");
    birthNotice->hide();
    Choose(rhesus, int(m_facts.rhesus));  // the defaults, not the lists' first items
    Choose(toxoplasmosis, int(m_facts.toxoplasmosis));
    Choose(primipara, int(m_facts.primipara));
    Choose(multiplicity, int(m_facts.multiplicity));

    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto caption = [group](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text) + QStringLiteral(" :"), group);
        label->setBuddy(buddy);
        return label;
    };
    form->addRow(caption(kRhesusChoiceText, rhesus), rhesus);
    form->addRow(caption(kToxoplasmosisChoiceText, toxoplasmosis), toxoplasmosis);
    form->addRow(caption(kPrimiparaChoiceText, primipara), primipara);
    form->addRow(caption(kMultiplicityChoiceText, multiplicity), multiplicity);
    form->addRow(birthKnown, birthDate);
    form->addRow(birthNotice);
    return group;
}

void CalendarWindow::ConnectEvents() {
    // A leave choice made before the first consultation waits for it.
    connect(atLeastTwoChildren, &QCheckBox::toggled, this, [this] {
        if (m_calendar) Recompute();
    });
    for (QComboBox* list : {rhesus, toxoplasmosis, primipara, multiplicity})
        connect(list, &QComboBox::currentIndexChanged, this, &CalendarWindow::OnFactEdited);
    connect(birthKnown, &QCheckBox::toggled, this, &CalendarWindow::OnBirthKnownToggled);
    connect(birthDate, &DateField::dateChanged, this, &CalendarWindow::OnBirthDateChanged);
    connect(birthDate, &DateField::unreadChanged, this, &CalendarWindow::OnBirthDateChanged);
    connect(printAction, &QAction::triggered, this, &CalendarWindow::OnPrint);
    connect(pdfAction, &QAction::triggered, this, &CalendarWindow::OnSavePdf);
    connect(findChild<QAction*>(QStringLiteral("closeAction")), &QAction::triggered, this, &QWidget::close);
}

void CalendarWindow::ShowConsultation(const std::string& name, CalendarDate conception, CalendarDate reference,
                                      const PatientFacts& facts, const VaccinationCampaigns& campaigns) {
    m_patientName = name;
    m_conception = conception;
    m_reference = reference;
    m_campaigns = campaigns;
    // The facts this window told come back as the record's: the controls show them already
    // (the birth field perhaps in the middle of a typing), so they stay as they are.
    if (facts != m_facts && facts != m_told) ShowFacts(facts);
    m_told.reset();
    m_facts = facts;
    Recompute();
    ShowBirthNotice();
    // A date refused for the former start of pregnancy that the new one accepts is taken now,
    // so that what the field shows without a notice is the calendar's birth.
    TakeBirthDateShown();
}

// The controls whose fact differs from the one shown before; their signals blocked, since
// these are the record's facts, not the user's edits.
void CalendarWindow::ShowFacts(const PatientFacts& facts) {
    if (facts.rhesus != m_facts.rhesus) Choose(rhesus, int(facts.rhesus));
    if (facts.toxoplasmosis != m_facts.toxoplasmosis) Choose(toxoplasmosis, int(facts.toxoplasmosis));
    if (facts.primipara != m_facts.primipara) Choose(primipara, int(facts.primipara));
    if (facts.multiplicity != m_facts.multiplicity) Choose(multiplicity, int(facts.multiplicity));
    if (facts.birth != m_facts.birth || birthKnown->isChecked() != facts.birth.has_value()) {
        const QSignalBlocker quietBox(birthKnown), quietDate(birthDate);
        birthKnown->setChecked(facts.birth.has_value());
        birthDate->setVisible(facts.birth.has_value());
        // The day being typed comes back as the birth: the field, in the middle of its typing, stays.
        if (facts.birth && birthDate->date() != ToQDate(*facts.birth)) birthDate->setDate(ToQDate(*facts.birth));
    }
}

void CalendarWindow::Tell(const PatientFacts& facts) {
    m_told = facts;
    emit factsChanged(facts);
}

void CalendarWindow::OnFactEdited() {
    PatientFacts edited = m_facts;
    edited.rhesus = Chosen<Rhesus>(rhesus);
    edited.toxoplasmosis = Chosen<ToxoplasmosisImmunity>(toxoplasmosis);
    edited.primipara = Chosen<bool>(primipara);
    edited.multiplicity = Chosen<Multiplicity>(multiplicity);
    if (edited != m_facts) Tell(edited);
}

// Ticked, the date shown is the birth: the one last shown if the calendar takes it, otherwise
// the reference day if it does, otherwise the due date; then the user types the real one.
void CalendarWindow::OnBirthKnownToggled(bool known) {
    birthDate->setVisible(known);
    PatientFacts edited = m_facts;
    edited.birth.reset();
    if (known) {
        CalendarDate shown = ToCalendarDate(birthDate->date());
        if (!BirthDateAccepted(m_conception, shown))
            shown = BirthDateAccepted(m_conception, m_reference) ? m_reference : DueDateFromConception(m_conception);
        {
            const QSignalBlocker quiet(birthDate);
            birthDate->setDate(ToQDate(shown));
        }
        edited.birth = shown;
    }
    ShowBirthNotice();
    if (edited != m_facts) Tell(edited);
}

// Each day the field names while typed is taken when the calendar accepts it, as the form's
// dates are; a day it refuses, or a text that names no day, puts back the birth of before the
// typing, so that a typing that ends on either leaves the facts as they were.
void CalendarWindow::OnBirthDateChanged() {
    ShowBirthNotice();
    if (!birthKnown->isChecked()) return;
    if (birthDate->UnreadReason() == DateField::Unread::No &&
        BirthDateAccepted(m_conception, ToCalendarDate(birthDate->date()))) {
        TakeBirthDateShown();
    } else if (m_facts.birth != m_birthBeforeTyping) {
        PatientFacts edited = m_facts;
        edited.birth = m_birthBeforeTyping;
        Tell(edited);
    }
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == birthDate && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_birthBeforeTyping = m_facts.birth;
    }
    return QWidget::eventFilter(watched, event);
}

// The day the field names becomes the birth when the box is ticked and the calendar takes it;
// otherwise the notice says why not and the facts stay.
void CalendarWindow::TakeBirthDateShown() {
    if (!birthKnown->isChecked() || birthDate->UnreadReason() != DateField::Unread::No) return;
    const CalendarDate shown = ToCalendarDate(birthDate->date());
    if (!BirthDateAccepted(m_conception, shown) || m_facts.birth == shown) return;
    PatientFacts edited = m_facts;
    edited.birth = shown;
    Tell(edited);
}

void CalendarWindow::ShowBirthNotice() {
    std::string notice;
    if (birthKnown->isChecked()) {
        const DateField::Unread unread = birthDate->UnreadReason();
        if (unread == DateField::Unread::NoSuchDay || unread == DateField::Unread::Incomplete)
            notice = BirthDateUnreadText(birthDate->text().toStdString(), unread == DateField::Unread::Incomplete);
        else if (unread == DateField::Unread::OutOfRange ||
                 !BirthDateAccepted(m_conception, ToCalendarDate(birthDate->date())))
            notice = BirthDateRefusedText(m_conception, m_settings);
    }
    const QString text = notice.empty() ? QString() : QStringLiteral("⚠ ") + QString::fromStdString(notice);
    birthNotice->setText(text);
    birthNotice->setVisible(!text.isEmpty());
    birthDate->setToolTip(QString::fromStdString(notice));
}

CalendarInputs CalendarWindow::Inputs() const {
    CalendarInputs inputs;
    inputs.facts = m_facts;
    inputs.atLeastTwoChildren = atLeastTwoChildren->isChecked();
    inputs.campaigns = m_campaigns;
    return inputs;
}

void CalendarWindow::Recompute() {
    m_calendar = BuildPregnancyCalendar(m_conception, Inputs(), m_settings, Audience::Practitioner);
    printAction->setEnabled(true);
    pdfAction->setEnabled(true);
    ShowCalendar();
    if (!m_sized && isVisible()) {
        m_sized = true;
        resize(sizeHint());
    }
}

// Writes into the table's existing items, so that the scroll position and the selection
// stay where the user left them.
void CalendarWindow::ShowCalendar() {
    const PregnancyCalendar& calendar = *m_calendar;
    patientName->setText(QString::fromStdString(m_patientName));
    referenceDate->setText(QString::fromStdString(FormatShortDate(m_reference, m_settings)));
    startDate->setText(QString::fromStdString(FormatShortDate(calendar.start, m_settings)));
    dueDate->setText(QString::fromStdString(FormatLongDate(calendar.due, m_settings)));
    leaveWeeks->setText(QString::fromStdString(LeaveWeeksText(Inputs().Leave(), calendar.leave)));
    QStringList notes;
    for (const std::string& note : calendar.notes) notes << QString::fromStdString(note);
    calendarNotes->setText(notes.join(u'\n'));

    const int rowCount = int(calendar.rows.size());
    if (calendarTable->rowCount() != rowCount) {
        const int first = calendarTable->rowCount();
        calendarTable->setRowCount(rowCount);
        for (int r = first; r < rowCount; ++r)
            for (int c = 0; c < ColumnCount; ++c) calendarTable->setItem(r, c, new QTableWidgetItem);
    }
    // Rows that ended before the reference day take the palette's disabled text, made legible
    // where a theme's is too faint to read; the rows that hold the day are bold and marked.
    const QBrush dimmed(LegibleDimmedText(palette()));
    QFont bold = calendarTable->font();
    bold.setBold(true);
    {
        // Each cell's own change notice would make the view fit every column to its contents
        // again, once per cell (88 times); the whole table gets one notice below instead.
        const QSignalBlocker quiet(calendarTable->model());
        for (int r = 0; r < rowCount; ++r) {
            const CalendarRow& row = calendar.rows[std::size_t(r)];
            const SpanTiming timing = TimingOn(row.dates, m_reference);
            const bool current = timing == SpanTiming::Current;
            // The row's note under its label, the assumed birth under its dates: the columns
            // stay narrow enough for the window.
            QString event = QString::fromStdString(LabelWithCondition(row));
            if (!row.note.empty()) event += u'\n' + QString::fromStdString(row.note);
            QString dates = QString::fromStdString(row.datesText);
            if (!row.assumption.empty()) dates += u'\n' + QString::fromStdString(row.assumption);
            const QString texts[ColumnCount] = {
                current ? QString::fromUtf8(kCurrentMarker) : QString(), event, dates,
                row.termShown ? QString::fromStdString(FormatWeeksAndDays(row.termDays)) : QString()};
            // A screen reader reads in words what the marker and the dimming show, and each
            // cell of the row gives the row's source as its description.
            const QVariant read[ColumnCount] = {QString::fromUtf8(TimingWords(timing)), QVariant(),
                                                WithColumnTitle(kDatesColumnTitle, dates),
                                                WithColumnTitle(kTermColumnTitle, texts[TermColumn])};
            const QVariant source = row.source.empty()
                                        ? QVariant()
                                        : QVariant(QStringLiteral("Source : ") + QString::fromStdString(row.source));
            for (int c = 0; c < ColumnCount; ++c) {
                QTableWidgetItem* item = calendarTable->item(r, c);
                item->setText(texts[c]);
                item->setData(Qt::FontRole, current ? QVariant(bold) : QVariant());
                item->setData(Qt::ForegroundRole, timing == SpanTiming::Past ? QVariant(dimmed) : QVariant());
                item->setData(Qt::AccessibleTextRole, read[c]);
                item->setData(Qt::AccessibleDescriptionRole, source);
            }
            calendarTable->item(r, MarkerColumn)
                ->setToolTip(current ? QString::fromUtf8(kCurrentMarkerTip) : QString());
            calendarTable->item(r, EventColumn)->setToolTip(source.toString());
        }
    }
    QAbstractItemModel* model = calendarTable->model();
    emit model->dataChanged(model->index(0, 0), model->index(rowCount - 1, ColumnCount - 1));
}

CalendarHandout CalendarWindow::Handout() const {
    const CalendarInputs inputs = Inputs();
    return {m_patientName, m_reference, inputs.Leave(),
            BuildPregnancyCalendar(m_conception, inputs, m_settings, Audience::Patient),
            m_preferences.Load().practitioner};
}

// Wide enough for every column unwrapped, tall enough for every row, within the screen.
QSize CalendarWindow::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    int tableWidth = 2 * calendarTable->frameWidth() + calendarTable->verticalScrollBar()->sizeHint().width();
    const QAbstractItemView* view = calendarTable;  // QTableView hides the column hint it inherits
    for (int c = 0; c < ColumnCount; ++c)
        tableWidth += std::max(view->sizeHintForColumn(c), calendarTable->horizontalHeader()->sectionSizeHint(c));
    const QMargins margins = layout()->contentsMargins();
    hint.setWidth(std::max(hint.width(), tableWidth + margins.left() + margins.right()));
    // Each row's lines unwrapped at this width, in the bold of the marked rows, with the style's item margins.
    QFont bold = calendarTable->font();
    bold.setBold(true);
    const int lineHeight = QFontMetrics(bold).lineSpacing();
    const int itemMargins = QFontMetrics(bold).height() - lineHeight +
                            2 * (calendarTable->style()->pixelMetric(QStyle::PM_FocusFrameVMargin) + 1);
    int rowsHeight = calendarTable->horizontalHeader()->sizeHint().height() + 2 * calendarTable->frameWidth();
    for (int r = 0; r < calendarTable->rowCount(); ++r) {
        qsizetype lines = 1;
        for (int c = 0; c < ColumnCount; ++c)
            lines = std::max(lines, calendarTable->item(r, c)->text().count(u'\n') + 1);
        rowsHeight += int(lines) * lineHeight + itemMargins;
    }
    // The notes wrap: their height at this width, not at the narrower width of the plain hint.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(hint.width()) : hint.height();
    hint.setHeight(height - calendarTable->sizeHint().height() + rowsHeight);
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size() * 9 / 10;
        hint = hint.boundedTo(room);
    }
    return hint;
}

// The first show with rows takes the whole hint: a window with word-wrapped notes would
// otherwise get the height its layout finds for the width, which leaves most rows scrolled
// away. A window shown before its first consultation takes it when the rows arrive.
void CalendarWindow::showEvent(QShowEvent* event) {
    if (!m_sized && m_calendar) {
        m_sized = true;
        resize(sizeHint());
    }
    QWidget::showEvent(event);
}

void CalendarWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && m_calendar) ShowCalendar();
}

void CalendarWindow::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    UseA4Page(printer);
    printer.setDocName(HandoutFileName(m_patientName, m_reference).chopped(4));
    const CalendarHandout handout = Handout();
    if (!PreviewAndPrint(*this, printer,
                         [&](QPrinter& target) { return PrintCalendarHandout(target, handout, m_settings); }))
        m_boxes.Show(PrintRefusedText(printer.printerName().toStdString()), kPrintRefusedTitle, MessageIcon::Warning,
                     MessageButtons::Ok);
}

void CalendarWindow::OnSavePdf() {
    const CalendarHandout handout = Handout();
    const QString path = AskPdfPath(*this, QStringLiteral("Enregistrer le calendrier en PDF"),
                                    HandoutFileName(handout.patientName, handout.reference), m_preferences);
    if (path.isEmpty()) return;
    const PdfSaveOutcome outcome = SaveCalendarHandoutPdf(path, handout, m_settings);
    if (!outcome.saved) {
        m_boxes.Show(PdfNotSavedText(QDir::toNativeSeparators(path).toStdString(), outcome.reason.toStdString()),
                     kPdfNotSavedTitle, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    RememberDocumentFolder(m_preferences, path);
    savedPdf->setText(QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(path));
    savedPdf->setToolTip(savedPdf->text());
    m_announcer->Announce(savedPdf->text());
}

}  // namespace ovalune
