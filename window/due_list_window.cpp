/*
 * Lists the events due in one week for the patients of the shared history index, keeps only the
 * kinds checked, and lets the user change weeks, recall a patient, save the list as a PDF or print
 * it. Every change of week, kinds or published index goes through Compute, which runs the work on
 * the global thread pool. The result comes back as a queued call to Computed, which keeps it only
 * if it answers the latest request number. The model holds only a pointer to m_texts, so that
 * vector changes only together with a model reset. Worker is shared between the window and its
 * pending tasks and lets the destructor cut them off under its mutex.
 */
#include "window/due_list_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>
#include <mutex>

#include "history_loader/patient_history.h"
#include "pregnancy_calendar/calendar_texts.h"
#include "window/announcer.h"
#include "window/date_field.h"
#include "window/document_dialogs.h"
#include "window/legible_rows.h"
#include "window/window_role.h"

namespace ovalune {

// The lines of the list as the table shows them: the texts computed with it.
class DueListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The model keeps the pointer, not a copy of the lines, so the vector must outlive the model
    // or be shown again before it changes; the reset makes the views drop every index they held.
    void Show(const std::vector<DueLineTexts>* texts) {
        beginResetModel();
        m_texts = texts;
        endResetModel();
    }
    // A flat table: a valid parent, meaning a child level, has no rows, and a model that has no
    // list yet has none either.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || m_texts == nullptr ? 0 : int(m_texts->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(std::size(kDueListColumns));
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (m_texts == nullptr || !index.isValid()) return {};
        // A screen reader reads a row cell after cell: each cell but the name says which column it is.
        if (role == Qt::AccessibleTextRole && index.column() > 0)
            return QString::fromUtf8(kDueListColumns[std::size_t(index.column())]) + QStringLiteral(" : ") +
                   data(index, Qt::DisplayRole).toString();
        // Column 0 arrives here with AccessibleTextRole as well, so the name is read as plain
        // text; every other role gets an empty value.
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
        // The row is not checked here: rowCount already keeps it below m_texts' size.
        const DueLineTexts& line = (*m_texts)[std::size_t(index.row())];
        switch (index.column()) {
        case 0:
            return QString::fromStdString(line.name);
        case 1:
            return QString::fromStdString(line.birthDate);
        case 2:
            return QString::fromStdString(line.term);
        case 3:
            return QString::fromStdString(line.event);
        case 4:
            return QString::fromStdString(line.happening);
        case 5:
            return QString::fromStdString(line.date);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        // section indexes kDueListColumns directly; columnCount keeps it below that array's size.
        return QString::fromUtf8(kDueListColumns[std::size_t(section)]);
    }

private:
    const std::vector<DueLineTexts>* m_texts = nullptr;
};

// The computing threads run detached, so that closing the window never waits for them. They
// reach the window through this, under the lock: once the window is gone, a list is dropped.
struct DueListWindow::Worker {
    // The mutex guards window. A task checks the pointer and posts its result while holding the
    // lock, so the destructor's lock waits for any post already under way.
    std::mutex mutex;
    DueListWindow* window = nullptr;
};

DueListWindow::DueListWindow(const RegionalSettings& settings, PatientHistory& history, PreferencesStore& preferences,
                             MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_settings(settings),
      m_history(history),
      m_preferences(preferences),
      m_boxes(boxes),
      m_worker(std::make_shared<Worker>()) {
    ReadAsWindow(this);
    // The pointer is set before the index signal is connected, so no task can start while Worker
    // still holds null.
    m_worker->window = this;
    setObjectName(QStringLiteral("DueListWindow"));
    setWindowTitle(QString::fromUtf8(kDueListTitle));
    m_announcer = new Announcer(this);
    BuildControls();
    connect(&m_history, &PatientHistory::indexPublished, this, &DueListWindow::Compute);
}

// Once this lock is taken and window is null, a task that finishes later finds null and drops its
// list without touching the window.
DueListWindow::~DueListWindow() {
    const std::lock_guard<std::mutex> lock(m_worker->mutex);
    m_worker->window = nullptr;
}

void DueListWindow::BuildControls() {
    m_previousWeek = new QPushButton(QStringLiteral("◀ Semaine précédente"), this);
    m_previousWeek->setObjectName(QStringLiteral("previousWeek"));
    m_previousWeek->setToolTip(QStringLiteral("Page précédente"));
    m_nextWeek = new QPushButton(QStringLiteral("Semaine suivante ▶"), this);
    m_nextWeek->setObjectName(QStringLiteral("nextWeek"));
    m_nextWeek->setToolTip(QStringLiteral("Page suivante"));
    m_weekDay = new DateField(QString::fromStdString(m_settings.shortDatePattern), this);
    m_weekDay->setObjectName(QStringLiteral("weekDay"));
    m_weekDay->setAccessibleName(QStringLiteral("Semaine du : un jour de la semaine"));
    m_weekDay->setMinimumWidth(m_weekDay->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 32);
    auto* weekDayCaption = new QLabel(QStringLiteral("&Semaine du :"), this);
    weekDayCaption->setBuddy(m_weekDay);
    m_weekText = new QLabel(this);
    m_weekText->setObjectName(QStringLiteral("weekText"));
    QFont bold = m_weekText->font();
    bold.setBold(true);
    m_weekText->setFont(bold);
    auto* weekRow = new QHBoxLayout;
    weekRow->addWidget(m_previousWeek);
    weekRow->addWidget(weekDayCaption);
    weekRow->addWidget(m_weekDay);
    weekRow->addWidget(m_nextWeek);
    weekRow->addSpacing(12);
    weekRow->addWidget(m_weekText, 1);

    auto* kinds = new QGroupBox(QStringLiteral("Événements"), this);
    kinds->setObjectName(QStringLiteral("kinds"));
    auto* kindsLayout = new QGridLayout(kinds);
    // The kinds checked last time come from the preferences; each box is checked when its kind's
    // bit is set in that set.
    const DueKindSet kept = m_preferences.Load().dueListKinds;
    for (const DueKind kind : kDueKinds) {
        auto* box =
            new QCheckBox(QString::fromUtf8(DueKindText(kind).data(), qsizetype(DueKindText(kind).size())), kinds);
        box->setObjectName(QStringLiteral("kind%1").arg(int(kind)));
        box->setChecked((kept & KindBit(kind)) != 0);
        // The boxes fill a grid five wide: the seventh box (i = 6) goes to row 6 / 5 = 1, column 6
        // % 5 = 1.
        const int i = int(m_kinds.size());
        kindsLayout->addWidget(box, i / 5, i % 5);
        connect(box, &QCheckBox::toggled, this, &DueListWindow::KindsChanged);
        m_kinds.push_back(box);
    }

    m_model = new DueListModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("dueList"));
    m_table->setAccessibleName(QStringLiteral("Échéances de la semaine"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 3 takes the width left over, and the other columns fit their content.
    m_table->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionsClickable(false);
    KeepAlternateRowsLegible(m_table);
    connect(m_table, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { RecallLine(i.row()); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);

    m_pdfButton = new QPushButton(QStringLiteral("Enregistrer en PDF…"), this);
    m_pdfButton->setObjectName(QStringLiteral("pdfButton"));
    m_printButton = new QPushButton(QStringLiteral("Imprimer…"), this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_closeButton = new QPushButton(QStringLiteral("Fermer"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_pdfButton);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(weekRow);
    layout->addWidget(kinds);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // The shortcuts are window-wide actions, so Ctrl+S and Ctrl+P work whichever control has the
    // focus.
    const auto shortcut = [this](QKeyCombination key, void (DueListWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    shortcut(Qt::CTRL | Qt::Key_S, &DueListWindow::OnSavePdf);
    shortcut(Qt::CTRL | Qt::Key_P, &DueListWindow::OnPrint);
    connect(m_pdfButton, &QPushButton::clicked, this, &DueListWindow::OnSavePdf);
    connect(m_printButton, &QPushButton::clicked, this, &DueListWindow::OnPrint);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_previousWeek, &QPushButton::clicked, this, [this] { MoveTo(m_week.Previous()); });
    connect(m_nextWeek, &QPushButton::clicked, this, [this] { MoveTo(m_week.Next()); });
    connect(m_weekDay, &DateField::dateChanged, this,
            [this](const QDate& day) { MoveTo(DueWeek::Holding(ToCalendarDate(day))); });

    // The chain set below runs m_nextWeek, each kind box, the table, PDF, print, close; the week
    // row's own links come last and place previous and the date field ahead of m_nextWeek, which
    // gives previous, date, next, kinds, table, buttons.
    const QList<QWidget*> order = {m_previousWeek, m_weekDay, m_nextWeek};
    QWidget* previous = m_nextWeek;
    for (QCheckBox* box : m_kinds) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_table);
    setTabOrder(m_table, m_pdfButton);
    setTabOrder(m_pdfButton, m_printButton);
    setTabOrder(m_printButton, m_closeButton);
    setTabOrder(order[0], order[1]);
    setTabOrder(order[1], order[2]);
    if (const QScreen* s = screen()) resize(s->availableGeometry().size() * 3 / 4);
}

void DueListWindow::ShowWeekHolding(CalendarDate day) {
    // Compute is connected to indexPublished in the constructor, so if an index is published after
    // this call, the shown week is computed again.
    m_history.Start();  // another workstation may have saved since
    MoveTo(DueWeek::Holding(day));
    show();
    raise();
    activateWindow();
    m_table->setFocus(Qt::OtherFocusReason);
}

// Page Up and Page Down move the week from anywhere in the window but the table, where
// they keep scrolling its lines; Enter on a line recalls its patient; Esc closes.
void DueListWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp:
        MoveTo(m_week.Previous());
        return;
    case Qt::Key_PageDown:
        MoveTo(m_week.Next());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter recalls a patient only from the table and only when it has a current line;
        // otherwise the key goes on to QWidget's handling.
        if (m_table->hasFocus() && m_table->currentIndex().isValid()) {
            RecallLine(m_table->currentIndex().row());
            return;
        }
        break;
    case Qt::Key_Escape:
        close();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void DueListWindow::MoveTo(DueWeek week) {
    m_week = week;
    m_weekText->setText(QString::fromStdString(DueWeekText(week, m_settings)));
    // The date field moves to the Monday only when its day lies outside the new week, so a day the
    // user typed inside that week is kept. The blocker stops this setDate from emitting
    // dateChanged, which would call MoveTo again.
    if (m_weekDay->date() < ToQDate(week.monday) || m_weekDay->date() > ToQDate(week.Sunday())) {
        const QSignalBlocker quiet(m_weekDay);
        m_weekDay->setDate(ToQDate(week.monday));
    }
    Compute();
}

DueKindSet DueListWindow::ChosenKinds() const {
    DueKindSet kinds = 0;
    // m_kinds was filled in kDueKinds' order, so box i stands for kDueKinds[i].
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->isChecked()) kinds |= KindBit(kDueKinds[i]);
    return kinds;
}

void DueListWindow::KindsChanged() {
    // The choice is written to the preferences store at each toggle, and the constructor reads it
    // back from there.
    Preferences kept = m_preferences.Load();
    kept.dueListKinds = ChosenKinds();
    m_preferences.Save(kept);
    Compute();
}

// Off this thread: the index is shared and never changed, so a thread may read it while the
// window goes on.
void DueListWindow::Compute() {
    const std::shared_ptr<const PatientIndex> index = m_history.Latest();
    // The request number goes up even when there is no index yet, so a list still being computed
    // for an earlier request is dropped when it arrives.
    const unsigned request = ++m_request;
    if (!index) {
        m_status->setText(QStringLiteral("Lecture de l'historique…"));
        return;
    }
    // The task captures only copies and shared pointers (worker, index, week, kinds, campaigns,
    // settings), so it reads no member of the window while it runs.
    QThreadPool::globalInstance()->start([worker = m_worker, request, index, week = m_week, kinds = ChosenKinds(),
                                          campaigns = m_preferences.Load().campaigns, settings = m_settings] {
        DueList list = ComputeDueList(*index, week, kinds, campaigns);
        std::vector<DueLineTexts> texts = DescribeDueList(list, *index, campaigns, settings);
        // The lock is held through the post, so the destructor cannot clear window between this
        // check and invokeMethod.
        const std::lock_guard<std::mutex> lock(worker->mutex);
        if (DueListWindow* window = worker->window)
            QMetaObject::invokeMethod(
                window,
                [window, request, list = std::move(list), texts = std::move(texts), index]() mutable {
                    window->Computed(request, std::move(list), std::move(texts), index);
                },
                Qt::QueuedConnection);
    });
}

void DueListWindow::Computed(unsigned request, DueList list, std::vector<DueLineTexts> texts,
                             std::shared_ptr<const PatientIndex> index) {
    if (request != m_request) return;  // a newer week, kinds or index was asked for since
    m_list = std::move(list);
    m_texts = std::move(texts);
    m_index = std::move(index);
    m_model->Show(&m_texts);
    m_table->resizeRowsToContents();
    // For example, no lines give "Aucun événement cette semaine.", one gives the singular, and
    // three give "3 événements cette semaine.".
    QString status = m_texts.empty()       ? QStringLiteral("Aucun événement cette semaine.")
                     : m_texts.size() == 1 ? QStringLiteral("1 événement cette semaine.")
                                           : QStringLiteral("%1 événements cette semaine.").arg(m_texts.size());
    if (m_list.skipped > 0) status += QLatin1Char(' ') + QString::fromStdString(SkippedSectionsText(m_list.skipped));
    // The status is set, and announced with the week's text while the window is visible, only when
    // it differs from the one shown, so computing the same count again says nothing.
    if (status != m_status->text()) {
        m_status->setText(status);
        if (isVisible())
            m_announcer->AnnounceWhenQuiet(QString::fromStdString(DueWeekText(m_week, m_settings)) +
                                           QStringLiteral(" : ") + status);
    }
    emit listShown();
}

void DueListWindow::RecallLine(int row) {
    // m_list and m_index are set together in Computed, so a row inside the lines refers to a
    // patient position in m_index.
    if (row < 0 || std::size_t(row) >= m_list.lines.size() || !m_index) return;
    emit recallRequested(RecallOf(m_index->Patient(m_list.lines[std::size_t(row)].position)));
}

DueListDocument DueListWindow::Document() const {
    DueListDocument document;
    document.week = m_week;
    document.weekText = DueWeekText(m_week, m_settings);
    QStringList chosen;
    for (std::size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i]->isChecked()) chosen << m_kinds[i]->text();
    // With every box checked the text reads "Événements : tous"; otherwise it lists the checked
    // boxes' texts joined by commas, and with none checked only "Événements : " remains.
    document.kindsText = (chosen.size() == int(m_kinds.size()) ? QStringLiteral("Événements : tous")
                                                               : QStringLiteral("Événements : ") + chosen.join(", "))
                             .toStdString();
    document.lines = m_texts;
    document.skipped = m_list.skipped;
    document.practitioner = m_preferences.Load().practitioner;
    return document;
}

void DueListWindow::OnSavePdf() {
    const QString path = AskPdfPath(*this, QStringLiteral("Enregistrer l'échéancier en PDF"),
                                    QString::fromStdString(DueListFileName(m_week)), m_preferences);
    // An empty path means the user cancelled. After a failed save a warning is shown and the
    // remembered folder stays as it was; only a saved document moves it.
    if (path.isEmpty()) return;
    const PdfSaveOutcome outcome = SaveDueListPdf(path, Document());
    if (!outcome.saved) {
        m_boxes.Show(DueListNotSavedText(QDir::toNativeSeparators(path).toStdString(), outcome.reason.toStdString()),
                     kPdfNotSavedTitle, MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    RememberDocumentFolder(m_preferences, path);
    m_status->setText(QStringLiteral("Enregistré : ") + QDir::toNativeSeparators(path));
    m_announcer->Announce(m_status->text());
}

void DueListWindow::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QString::fromUtf8(kDueListTitle));
    // The document is copied once before the preview opens, so every paint pass draws the same
    // list even if a newer Computed runs while the modal preview is open.
    const DueListDocument document = Document();
    if (!PreviewAndPrint(*this, printer, [&](QPrinter& target) { return PrintDueList(target, document); }))
        m_boxes.Show(DueListPrintRefusedText(printer.printerName().toStdString()), kPrintRefusedTitle,
                     MessageIcon::Warning, MessageButtons::Ok);
}

}  // namespace ovalune
