// Top-level windows of ours that a screen reader takes for windows.
//
// Qt's accessibility gives a widget the role of the nearest Qt class it derives from: a QDialog
// is a dialog and a QMainWindow a window, but a window made from a plain QWidget (Qt::Window)
// is a "client" area, whatever its flags, which the AT-SPI bridge exposes as a "filler": Orca
// does not say its title when it becomes active. The windows named here are windows.
#pragma once

class QWidget;

namespace ovalune {

// The window's class is read as a window (its name, its title) from then on. To be called in
// its constructor before anything asks for its accessible interface: Qt keeps the first it made,
// and setting a title or a name makes one while a screen reader listens.
void ReadAsWindow(QWidget* window);

}  // namespace ovalune
