// The dialogs a window's document goes through: where to save it as a PDF, and the print preview.
#pragma once

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace ovalune {

class PreferencesStore;

// Qt's own save dialog (the same on every desktop, the file name field focused, so that a
// typed path and Enter save there), opened in the last folder a document was saved to, then
// the user's documents folder, then her home. The chosen path; empty when she cancelled.
// The focus goes back to the parent's last control either way.
QString AskPdfPath(QWidget& parent, const QString& title, const QString& proposedName,
                   const PreferencesStore& preferences);

// The folder of a document just saved, for the next save from any window, in this run and the next.
void RememberDocumentFolder(PreferencesStore& preferences, const QString& savedPath);

// The print preview at three quarters of the screen; `print` draws the document on the printer
// and says whether it could. False when a printer refused the job.
bool PreviewAndPrint(QWidget& parent, QPrinter& printer, const std::function<bool(QPrinter&)>& print);

}  // namespace ovalune
