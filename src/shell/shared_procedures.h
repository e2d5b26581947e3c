#pragma once
// Small procedures that windows of every subsystem call.

#include <QString>
#include <QVariant>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace shell {

// Appends a whole regular file to a binary value (Null stays Null for an
// empty file); anything else (a FIFO, a device, a folder) shows why it is
// not read and returns false.
bool StorePictureFile(QVariant& field, const QString& path);
// Writes a binary value back into a file in 2048-byte chunks, the remainder
// first; values that are Null or shorter than 8 bytes write nothing.
bool ExtractFieldToFile(const QVariant& field, const QString& path);
// The sizes of the chunks ExtractFieldToFile writes for n bytes, in order.
QList<int> extractChunkSizes(qint64 n);

// Centres a window (a child window's frame, or a top-level window) in the
// main window's client area; a top-level window keeps its title bar on the
// screen.
void CenterInMainWindow(QWidget* window);
// Centres a top-level window on its screen (the whole screen, not the main
// window), its title bar kept on the screen.
void CenterOnScreen(QWidget* window);
// Fits every column whose header alignment is not "general" to its widest
// cell plus 90 twips.
void AutoFitGridColumns(platform::FlexGrid* grid, QWidget* window);

// Key filters: the key code to keep, or 0 to drop it (after the message).
int DecimalKeyFilter(int key, QLineEdit* box);
int DigitKeyFilter(int key, QLineEdit* box);
// The code a key filter is given for a typed key: Backspace 8, Enter 13, Esc
// 27, else its character; 0 for a key that types none (an arrow, Home).
int filterKeyCode(const QKeyEvent& key);
// Runs the filters on every typed key of a box, and holds pasted text to
// the same characters (shell/input_rules.h).
void installDecimalKeyFilter(QLineEdit* box);
void installDigitKeyFilter(QLineEdit* box);

void ShowProcError(int errorNumber, const QString& procedureName, const QString& windowCaption = {});
// Selects the item whose text, blanks trimmed, equals text, blanks trimmed.
void SelectComboText(QComboBox* combo, const QString& text);

} // namespace shell
