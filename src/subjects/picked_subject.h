#pragma once
// A box showing a subject as text, with the subject's code and name kept
// beside it as data: what the subject picker writes into a box, and what a
// window showing a stored subject in such a box does. Callers read the code
// and name here, never out of the text.

#include <QString>

class QLineEdit;

namespace subjects {

void showPicked(QLineEdit* box, const QString& text, const QString& code, const QString& name);
QString pickedCode(const QLineEdit* box);
QString pickedName(const QLineEdit* box);

} // namespace subjects
