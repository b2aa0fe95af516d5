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

// A cell's lines as one spoken text: a screen reader runs lines together, so each line after
// the first is a new sentence, or an aside when it opens with a bracket.
QString Spoken(const QString& text) {
    QStringList lines = text.split(u'\n');
    QString spoken = lines.takeFirst();
    for (const QString& line : lines) {
        const bool aside = line.startsWith(u'(');
        if (!aside && !spoken.endsWith(u'.')) spoken += u'.';
        spoken += u' ' + line;
    }
    return spoken;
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
    m_patientName = ValueLabel(this, "patientName");
    m_patientName->setWordWrap(true);
    m_referenceDate = ValueLabel(this, "referenceDate");
    m_startDate = ValueLabel(this, "startDate");
    m_dueDate = ValueLabel(this, "dueDate");
    addPair(0, 0, kPatientCaption, m_patientName);
    addPair(0, 3, "Date de référence :", m_referenceDate);
    addPair(1, 0, kStartCaption, m_startDate);
    addPair(1, 3, kDueCaption, m_dueDate);
    header->setColumnMinimumWidth(2, 4 * fontMetrics().averageCharWidth());
    header->setColumnStretch(5, 1);

    auto* leave = new QGroupBox(QStringLiteral("Congé de maternité"), this);
    leave->setObjectName(QStringLiteral("leaveChoices"));
    m_atLeastTwoChildren = new QCheckBox(QString::fromUtf8(kAtLeastTwoChildrenChoiceText), leave);
    m_atLeastTwoChildren->setObjectName(QStringLiteral("atLeastTwoChildren"));
    m_leaveWeeks = NoteLabel(leave, "leaveWeeks", "");
    auto* leaveLayout = new QVBoxLayout(leave);
    leaveLayout->addWidget(m_atLeastTwoChildren);
    leaveLayout->addWidget(m_leaveWeeks);
    leaveLayout->addStretch(1);

    auto* choices = new QHBoxLayout;
    choices->addWidget(BuildFactsGroup(), 0);
    choices->addWidget(leave, 1);

    m_calendarTable = new QTableWidget(0, ColumnCount, this);
    m_calendarTable->setObjectName(QStringLiteral("calendarTable"));
    m_calendarTable->setAccessibleName(QString::fromUtf8(kWindowTitle));
    const auto headerItem = [](const char* text, const char* tip) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(text));
        if (tip != nullptr) item->setToolTip(QString::fromUtf8(tip));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return item;
    };
    m_calendarTable->setHorizontalHeaderItem(MarkerColumn, headerItem("", kCurrentMarkerTip));
    m_calendarTable->setHorizontalHeaderItem(EventColumn, headerItem(kEventColumnTitle, nullptr));
    m_calendarTable->setHorizontalHeaderItem(DatesColumn, headerItem(kDatesColumnTitle, nullptr));
    m_calendarTable->setHorizontalHeaderItem(TermColumn, headerItem(kTermColumnTitle, kTermColumnTip));
    m_calendarTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calendarTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_calendarTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_calendarTable->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    m_calendarTable->setAlternatingRowColors(true);
    KeepAlternateRowsLegible(m_calendarTable);
    m_calendarTable->setShowGrid(false);
    m_calendarTable->setWordWrap(true);
    m_calendarTable->verticalHeader()->hide();
    m_calendarTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QHeaderView* columns = m_calendarTable->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::ResizeToContents);
    columns->setSectionResizeMode(EventColumn, QHeaderView::Stretch);  // wraps when the window is narrow

    m_calendarNotes = NoteLabel(this, "calendarNotes", "");

    m_printAction = new QAction(QStringLiteral("Imprimer…"), this);
    m_printAction->setObjectName(QStringLiteral("printAction"));
    m_printAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_pdfAction = new QAction(QStringLiteral("Enregistrer en PDF…"), this);
    m_pdfAction->setObjectName(QStringLiteral("pdfAction"));
    m_pdfAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    auto* closeAction = new QAction(QStringLiteral("Fermer"), this);
    closeAction->setObjectName(QStringLiteral("closeAction"));
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    for (QAction* a : {m_printAction, m_pdfAction, closeAction}) {
        a->setShortcutContext(Qt::WindowShortcut);  // this window's own keys, apart from the form's
        addAction(a);
    }
    m_printAction->setEnabled(false);  // nothing to print before the first consultation
    m_pdfAction->setEnabled(false);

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
    m_printButton = button(m_printAction, "printButton");
    m_pdfButton = button(m_pdfAction, "pdfButton");
    m_closeButton = button(closeAction, "closeButton");
    m_savedPdf = NoteLabel(this, "savedPdf", "");
    m_savedPdf->setWordWrap(false);
    m_savedPdf->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // a long path never widens the window
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_pdfButton);
    buttons->addWidget(m_savedPdf, 1);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(choices);
    layout->addWidget(m_calendarTable, 1);
    layout->addWidget(m_calendarNotes);
    layout->addLayout(buttons);

    const QList<QWidget*> order = {m_rhesus,      m_toxoplasmosis, m_primipara,          m_multiplicity,
                                   m_birthKnown,  m_birthDate,     m_atLeastTwoChildren, m_calendarTable,
                                   m_printButton, m_pdfButton,     m_closeButton};
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    m_calendarTable->setFocus();  // the arrows browse the rows at once
}

// Rhésus, Toxoplasmose, primipare and Grossesse multiple as lists at their defaults, and the
// birth: a check box "Né(e)(s) le" that shows the date, so that "not born yet" is a state of
// its own, with no date on screen, and the date field is out of the Tab order until it means something.
QWidget* CalendarWindow::BuildFactsGroup() {
    auto* group = new QGroupBox(QString::fromUtf8(kPatientFactsGroupTitle), this);
    group->setObjectName(QStringLiteral("patientFacts"));
    m_rhesus = ChoiceList(group, "rhesus", kRhesusChoiceText, kRhesusChoices, RhesusText);
    m_toxoplasmosis =
        ChoiceList(group, "toxoplasmosis", kToxoplasmosisChoiceText, kToxoplasmosisChoices, ToxoplasmosisText);
    m_primipara = ChoiceList(group, "primipara", kPrimiparaChoiceText, kPrimiparaChoices, PrimiparaText);
    m_multiplicity = ChoiceList(group, "multiplicity", kMultiplicityChoiceText, kMultiplicityChoices, MultiplicityText);
    m_birthKnown = new QCheckBox(QString::fromUtf8(kBirthDateChoiceText), group);
    m_birthKnown->setObjectName(QStringLiteral("birthKnown"));
    m_birthDate = new DateField(QString::fromStdString(m_settings.shortDatePattern), group);
    m_birthDate->setObjectName(QStringLiteral("birthDate"));
    m_birthDate->setAccessibleName(QStringLiteral("Né(e)(s) le : date de naissance de l'enfant"));
    m_birthDate->setVisible(false);
    m_birthDate->installEventFilter(this);  // the birth of before each typing
    // Two digits of a year: the nearest to the consultation, as the form's pregnancy dates.
    m_birthDate->SetTwoDigitYears(TwoDigitYearRule::Nearest, [this] { return ToQDate(m_reference); });
    m_birthDate->setMinimumWidth(m_birthDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) +
                                 m_birthDate->fontMetrics().height() * 2);
    m_birthNotice = NoteLabel(group, "birthNotice", "");
    m_birthNotice->hide();
    Choose(m_rhesus, int(m_facts.rhesus));  // the defaults, not the lists' first items
    Choose(m_toxoplasmosis, int(m_facts.toxoplasmosis));
    Choose(m_primipara, int(m_facts.primipara));
    Choose(m_multiplicity, int(m_facts.multiplicity));

    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    const auto caption = [group](const char* text, QWidget* buddy) {
        auto* label = new QLabel(QString::fromUtf8(text) + QStringLiteral(" :"), group);
        label->setBuddy(buddy);
        return label;
    };
    form->addRow(caption(kRhesusChoiceText, m_rhesus), m_rhesus);
    form->addRow(caption(kToxoplasmosisChoiceText, m_toxoplasmosis), m_toxoplasmosis);
    form->addRow(caption(kPrimiparaChoiceText, m_primipara), m_primipara);
    form->addRow(caption(kMultiplicityChoiceText, m_multiplicity), m_multiplicity);
    form->addRow(m_birthKnown, m_birthDate);
    form->addRow(m_birthNotice);
    return group;
}

void CalendarWindow::ConnectEvents() {
    // A leave choice made before the first consultation waits for it.
    connect(m_atLeastTwoChildren, &QCheckBox::toggled, this, [this] {
        if (m_calendar) Recompute();
    });
    for (QComboBox* list : {m_rhesus, m_toxoplasmosis, m_primipara, m_multiplicity})
        connect(list, &QComboBox::currentIndexChanged, this, &CalendarWindow::OnFactEdited);
    connect(m_birthKnown, &QCheckBox::toggled, this, &CalendarWindow::OnBirthKnownToggled);
    connect(m_birthDate, &DateField::dateChanged, this, &CalendarWindow::OnBirthDateChanged);
    connect(m_birthDate, &DateField::unreadChanged, this, &CalendarWindow::OnBirthDateChanged);
    connect(m_printAction, &QAction::triggered, this, &CalendarWindow::OnPrint);
    connect(m_pdfAction, &QAction::triggered, this, &CalendarWindow::OnSavePdf);
    connect(findChild<QAction*>(QStringLiteral("closeAction")), &QAction::triggered, this, &QWidget::close);
}

void CalendarWindow::ShowConsultation(const std::string& name, CalendarDate conception, CalendarDate reference,
                                      const PatientFacts& facts, const VaccinationCampaigns& campaigns) {
    m_patient = name;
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
    if (facts.rhesus != m_facts.rhesus) Choose(m_rhesus, int(facts.rhesus));
    if (facts.toxoplasmosis != m_facts.toxoplasmosis) Choose(m_toxoplasmosis, int(facts.toxoplasmosis));
    if (facts.primipara != m_facts.primipara) Choose(m_primipara, int(facts.primipara));
    if (facts.multiplicity != m_facts.multiplicity) Choose(m_multiplicity, int(facts.multiplicity));
    if (facts.birth != m_facts.birth || m_birthKnown->isChecked() != facts.birth.has_value()) {
        const QSignalBlocker quietBox(m_birthKnown), quietDate(m_birthDate);
        m_birthKnown->setChecked(facts.birth.has_value());
        m_birthDate->setVisible(facts.birth.has_value());
        // The day being typed comes back as the birth: the field, in the middle of its typing, stays.
        if (facts.birth && m_birthDate->date() != ToQDate(*facts.birth)) m_birthDate->setDate(ToQDate(*facts.birth));
    }
}

void CalendarWindow::Tell(const PatientFacts& facts) {
    m_told = facts;
    emit factsChanged(facts);
}

void CalendarWindow::OnFactEdited() {
    PatientFacts edited = m_facts;
    edited.rhesus = Chosen<Rhesus>(m_rhesus);
    edited.toxoplasmosis = Chosen<ToxoplasmosisImmunity>(m_toxoplasmosis);
    edited.primipara = Chosen<bool>(m_primipara);
    edited.multiplicity = Chosen<Multiplicity>(m_multiplicity);
    if (edited != m_facts) Tell(edited);
}

// Ticked, the date shown is the birth: the one last shown if the calendar takes it, otherwise
// the reference day if it does, otherwise the due date; then the user types the real one.
void CalendarWindow::OnBirthKnownToggled(bool known) {
    m_birthDate->setVisible(known);
    PatientFacts edited = m_facts;
    edited.birth.reset();
    if (known) {
        CalendarDate shown = ToCalendarDate(m_birthDate->date());
        if (!BirthDateAccepted(m_conception, shown))
            shown = BirthDateAccepted(m_conception, m_reference) ? m_reference : DueDateFromConception(m_conception);
        {
            const QSignalBlocker quiet(m_birthDate);
            m_birthDate->setDate(ToQDate(shown));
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
    if (!m_birthKnown->isChecked()) return;
    if (m_birthDate->UnreadReason() == DateField::Unread::No &&
        BirthDateAccepted(m_conception, ToCalendarDate(m_birthDate->date()))) {
        TakeBirthDateShown();
    } else if (m_facts.birth != m_birthBeforeTyping) {
        PatientFacts edited = m_facts;
        edited.birth = m_birthBeforeTyping;
        Tell(edited);
    }
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_birthDate && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_birthBeforeTyping = m_facts.birth;
    }
    return QWidget::eventFilter(watched, event);
}

// The day the field names becomes the birth when the box is ticked and the calendar takes it;
// otherwise the notice says why not and the facts stay.
void CalendarWindow::TakeBirthDateShown() {
    if (!m_birthKnown->isChecked() || m_birthDate->UnreadReason() != DateField::Unread::No) return;
    const CalendarDate shown = ToCalendarDate(m_birthDate->date());
    if (!BirthDateAccepted(m_conception, shown) || m_facts.birth == shown) return;
    PatientFacts edited = m_facts;
    edited.birth = shown;
    Tell(edited);
}

void CalendarWindow::ShowBirthNotice() {
    std::string notice;
    if (m_birthKnown->isChecked()) {
        const DateField::Unread unread = m_birthDate->UnreadReason();
        if (unread == DateField::Unread::NoSuchDay || unread == DateField::Unread::Incomplete)
            notice = BirthDateUnreadText(m_birthDate->text().toStdString(), unread == DateField::Unread::Incomplete);
        else if (unread == DateField::Unread::OutOfRange ||
                 !BirthDateAccepted(m_conception, ToCalendarDate(m_birthDate->date())))
            notice = BirthDateRefusedText(m_conception, m_settings);
    }
    const QString text = notice.empty() ? QString() : QStringLiteral("⚠ ") + QString::fromStdString(notice);
    m_birthNotice->setText(text);
    m_birthNotice->setVisible(!text.isEmpty());
    m_birthDate->setToolTip(QString::fromStdString(notice));
}

CalendarInputs CalendarWindow::Inputs() const {
    CalendarInputs inputs;
    inputs.facts = m_facts;
    inputs.atLeastTwoChildren = m_atLeastTwoChildren->isChecked();
    inputs.campaigns = m_campaigns;
    return inputs;
}

void CalendarWindow::Recompute() {
    m_calendar = BuildPregnancyCalendar(m_conception, Inputs(), m_settings, Audience::Practitioner);
    m_printAction->setEnabled(true);
    m_pdfAction->setEnabled(true);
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
    m_patientName->setText(QString::fromStdString(m_patient));
    m_referenceDate->setText(QString::fromStdString(FormatShortDate(m_reference, m_settings)));
    m_startDate->setText(QString::fromStdString(FormatShortDate(calendar.start, m_settings)));
    m_dueDate->setText(QString::fromStdString(FormatLongDate(calendar.due, m_settings)));
    m_leaveWeeks->setText(QString::fromStdString(LeaveWeeksText(Inputs().Leave(), calendar.leave)));
    QStringList notes;
    for (const std::string& note : calendar.notes) notes << QString::fromStdString(note);
    m_calendarNotes->setText(notes.join(u'\n'));

    const int rowCount = int(calendar.rows.size());
    if (m_calendarTable->rowCount() != rowCount) {
        const int first = m_calendarTable->rowCount();
        m_calendarTable->setRowCount(rowCount);
        for (int r = first; r < rowCount; ++r)
            for (int c = 0; c < ColumnCount; ++c) m_calendarTable->setItem(r, c, new QTableWidgetItem);
    }
    // Rows that ended before the reference day take the palette's disabled text, made legible
    // where a theme's is too faint to read; the rows that hold the day are bold and marked.
    const QBrush dimmed(LegibleDimmedText(palette()));
    QFont bold = m_calendarTable->font();
    bold.setBold(true);
    {
        // Each cell's own change notice would make the view fit every column to its contents
        // again, once per cell (88 times); the whole table gets one notice below instead.
        const QSignalBlocker quiet(m_calendarTable->model());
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
            const QVariant read[ColumnCount] = {QString::fromUtf8(TimingWords(timing)),
                                                event.contains(u'\n') ? QVariant(Spoken(event)) : QVariant(),
                                                WithColumnTitle(kDatesColumnTitle, Spoken(dates)),
                                                WithColumnTitle(kTermColumnTitle, texts[TermColumn])};
            const QVariant source = row.source.empty()
                                        ? QVariant()
                                        : QVariant(QStringLiteral("Source : ") + QString::fromStdString(row.source));
            for (int c = 0; c < ColumnCount; ++c) {
                QTableWidgetItem* item = m_calendarTable->item(r, c);
                item->setText(texts[c]);
                item->setData(Qt::FontRole, current ? QVariant(bold) : QVariant());
                item->setData(Qt::ForegroundRole, timing == SpanTiming::Past ? QVariant(dimmed) : QVariant());
                item->setData(Qt::AccessibleTextRole, read[c]);
                item->setData(Qt::AccessibleDescriptionRole, source);
            }
            m_calendarTable->item(r, MarkerColumn)
                ->setToolTip(current ? QString::fromUtf8(kCurrentMarkerTip) : QString());
            m_calendarTable->item(r, EventColumn)->setToolTip(source.toString());
        }
    }
    QAbstractItemModel* model = m_calendarTable->model();
    emit model->dataChanged(model->index(0, 0), model->index(rowCount - 1, ColumnCount - 1));
}

CalendarHandout CalendarWindow::Handout() const {
    const CalendarInputs inputs = Inputs();
    return {m_patient, m_reference, inputs.Leave(),
            BuildPregnancyCalendar(m_conception, inputs, m_settings, Audience::Patient),
            m_preferences.Load().practitioner};
}

// Wide enough for every column unwrapped, tall enough for every row, within the screen.
QSize CalendarWindow::sizeHint() const {
    QSize hint = QWidget::sizeHint();
    int tableWidth = 2 * m_calendarTable->frameWidth() + m_calendarTable->verticalScrollBar()->sizeHint().width();
    const QAbstractItemView* view = m_calendarTable;  // QTableView hides the column hint it inherits
    for (int c = 0; c < ColumnCount; ++c)
        tableWidth += std::max(view->sizeHintForColumn(c), m_calendarTable->horizontalHeader()->sectionSizeHint(c));
    const QMargins margins = layout()->contentsMargins();
    hint.setWidth(std::max(hint.width(), tableWidth + margins.left() + margins.right()));
    // Each row's lines unwrapped at this width, in the bold of the marked rows, with the style's item margins.
    QFont bold = m_calendarTable->font();
    bold.setBold(true);
    const int lineHeight = QFontMetrics(bold).lineSpacing();
    const int itemMargins = QFontMetrics(bold).height() - lineHeight +
                            2 * (m_calendarTable->style()->pixelMetric(QStyle::PM_FocusFrameVMargin) + 1);
    int rowsHeight = m_calendarTable->horizontalHeader()->sizeHint().height() + 2 * m_calendarTable->frameWidth();
    for (int r = 0; r < m_calendarTable->rowCount(); ++r) {
        qsizetype lines = 1;
        for (int c = 0; c < ColumnCount; ++c)
            lines = std::max(lines, m_calendarTable->item(r, c)->text().count(u'\n') + 1);
        rowsHeight += int(lines) * lineHeight + itemMargins;
    }
    // The notes wrap: their height at this width, not at the narrower width of the plain hint.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(hint.width()) : hint.height();
    hint.setHeight(height - m_calendarTable->sizeHint().height() + rowsHeight);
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
    printer.setDocName(HandoutFileName(m_patient, m_reference).chopped(4));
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
    m_savedPdf->setText(QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(path));
    m_savedPdf->setToolTip(m_savedPdf->text());
    m_announcer->Announce(m_savedPdf->text());
}

}  // namespace ovalune
