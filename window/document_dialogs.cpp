/*
 * Implements the save-path dialog, the remembered document folder and the print preview declared
 * in the header. The start folder is read from the stored preferences at each call, and
 * RememberDocumentFolder writes it back after a save, so the next AskPdfPath from any window opens
 * there.
 */
#include "window/document_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>

#include "practice/preferences.h"

namespace ovalune {

namespace {

// Each fallback is used only if that folder exists at the moment of the call, since a remembered
// or standard folder may have been removed meanwhile; the home path is returned without that
// check.
QString StartFolder(const PreferencesStore& preferences) {
    const QString last = QString::fromStdString(preferences.Load().lastDocumentFolder);
    if (!last.isEmpty() && QDir(last).exists()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

}  // namespace

QString AskPdfPath(QWidget& parent, const QString& title, const QString& proposedName,
                   const PreferencesStore& preferences) {
    QFileDialog dialog(&parent, title, StartFolder(preferences), QStringLiteral("Documents PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("pdfFileDialog"));
    // Non-native so that the dialog looks the same on every desktop and the object name and button
    // labels set below take effect, which Qt applies only to its own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // With AcceptSave and AnyFile, a typed name without an extension gets .pdf added, so
    // "échéancier" is saved as "échéancier.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Enregistrer"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    dialog.selectFile(proposedName);
    // Both a cancel and an acceptance with no file selected count as not chosen, and the function
    // then returns an empty string.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Back to the window and its control (with no window manager, nothing else would).
    parent.activateWindow();
    if (QWidget* last = parent.focusWidget()) last->setFocus(Qt::OtherFocusReason);
    return chosen ? dialog.selectedFiles().constFirst() : QString();
}

void RememberDocumentFolder(PreferencesStore& preferences, const QString& savedPath) {
    Preferences kept = preferences.Load();
    kept.lastDocumentFolder = QFileInfo(savedPath).absolutePath().toStdString();
    preferences.Save(kept);
}

bool PreviewAndPrint(QWidget& parent, QPrinter& printer, const std::function<bool(QPrinter&)>& print) {
    bool refused = false;
    QPrintPreviewDialog preview(&printer, &parent);
    preview.setObjectName(QStringLiteral("printPreview"));
    if (const QScreen* s = parent.screen()) preview.resize(s->availableGeometry().size() * 3 / 4);
    // paintRequested can fire more than once: on each preview refresh and again when printing. A
    // single failed pass sets refused, and nothing sets it back, so one refusal makes the whole
    // call return false.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
        if (!print(*target) || target->printerState() == QPrinter::Error) refused = true;
    });
    preview.exec();
    return !refused;
}

}  // namespace ovalune
